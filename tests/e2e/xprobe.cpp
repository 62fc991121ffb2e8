// Looks at what the X server shows, for the end-to-end tests:
//   xprobe shot <window> <file.ppm>         saves the window's pixels as a PPM picture
//   xprobe pixel <window> <x> <y>           prints "r g b" of one pixel
//   xprobe colours <window> <x> <y> <w> <h> prints how many distinct colours the area holds
//   xprobe count <window> <x> <y> <w> <h> <r> <g> <b>  prints how many pixels have that colour
//   xprobe sum <window> <x> <y> <w> <h>     prints a checksum of the area's pixels, row by row:
//                                           two areas that show the same picture give the same sum
//   xprobe close <window>                   asks the window to close, as a window manager's
//                                           close button does (WM_DELETE_WINDOW)
//   xprobe click <window> <x> <y>           moves the pointer to (x, y) and presses and
//                                           releases the left button there, all sent at once:
//                                           a click of no length, as a tablet tap or a busy
//                                           machine delivers one
//   xprobe announce-fullscreen root         writes on the root window what a window manager
//                                           that carries out full screen writes there
//                                           (_NET_SUPPORTING_WM_CHECK, naming the root itself,
//                                           and _NET_SUPPORTED with _NET_WM_STATE_FULLSCREEN),
//                                           with no window manager behind it
//   xprobe wait <seconds> <window> <condition>  polls until the condition holds; exit 0 then,
//                                           1 when the time runs out (with what was last seen
//                                           on standard error). Conditions:
//       viewable                            the window is mapped and viewable
//       focus                               the window (or a window inside it) has the keyboard
//       wm                                  a window manager runs: it holds the root's
//                                           substructure redirection and names its check
//                                           window there (_NET_SUPPORTING_WM_CHECK); looked at
//                                           without taking either; <window> is not read
//       pixel <x> <y> is|not <r> <g> <b>    the pixel has (has not) that colour
//       area <x> <y> <w> <h> has|lacks <r> <g> <b>  some (no) pixel of the area has it
//       colours <x> <y> <w> <h> above <n>   the area holds more than n distinct colours
// <window> is a decimal or hexadecimal window id, or "root". A window that is not viewable
// (yet, or any more) has no pixels: the one-shot commands then fail, and waits keep waiting.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

struct Rgb {
    unsigned r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Area {
    int x, y, w, h;
};

// X errors (a window that went away, or is not viewable for XGetImage) are answers here,
// not reasons to end the process.
int g_lastXError = 0;
int recordXError(Display*, XErrorEvent* e) {
    g_lastXError = e->error_code;
    return 0;
}

Rgb pixelOf(XImage* image, int x, int y) {
    unsigned long p = XGetPixel(image, x, y);
    auto channel = [p](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<unsigned>(((p >> shift) & mask) * 255 / (mask ? mask : 1));
    };
    return {channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
}

// The area's pixels, clipped to the window; null when the window shows nothing (unmapped,
// gone, or the area lies outside it). The area is moved to what was read.
XImage* grab(Display* d, Window w, Area* area) {
    XWindowAttributes attrs;
    g_lastXError = 0;
    if (!XGetWindowAttributes(d, w, &attrs) || g_lastXError != 0) return nullptr;
    if (attrs.map_state != IsViewable) return nullptr;
    if (area->w < 0) {
        *area = Area{0, 0, attrs.width, attrs.height};
    }
    if (area->x < 0) {
        area->w += area->x;
        area->x = 0;
    }
    if (area->y < 0) {
        area->h += area->y;
        area->y = 0;
    }
    if (area->x + area->w > attrs.width) area->w = attrs.width - area->x;
    if (area->y + area->h > attrs.height) area->h = attrs.height - area->y;
    if (area->w <= 0 || area->h <= 0) return nullptr;
    XImage* image = XGetImage(d, w, area->x, area->y, static_cast<unsigned>(area->w),
                              static_cast<unsigned>(area->h), AllPlanes, ZPixmap);
    XSync(d, False);
    if (g_lastXError != 0) {
        if (image != nullptr) XDestroyImage(image);
        return nullptr;
    }
    return image;
}

bool parseRgb(char** argv, Rgb* c) {
    c->r = static_cast<unsigned>(std::strtoul(argv[0], nullptr, 10));
    c->g = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    c->b = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    return true;
}

std::string rgbText(const Rgb& c) {
    char text[40];
    std::snprintf(text, sizeof text, "%u %u %u", c.r, c.g, c.b);
    return text;
}

// What one look at the area found: the distinct colours, how many pixels had the given colour,
// the first pixel's colour.
struct Look {
    bool ok = false;
    std::set<unsigned> colours;
    long matching = 0;
    Rgb first{0, 0, 0};
    uint64_t sum = 1469598103934665603ull;  // FNV-1a over the colours in reading order
};

Look look(Display* d, Window w, Area area, const Rgb* colour) {
    Look result;
    XImage* image = grab(d, w, &area);
    if (image == nullptr) return result;
    result.ok = true;
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            const Rgb c = pixelOf(image, x, y);
            if (x == 0 && y == 0) result.first = c;
            result.colours.insert(c.r << 16 | c.g << 8 | c.b);
            if (colour != nullptr && c == *colour) ++result.matching;
            for (const unsigned channel : {c.r, c.g, c.b})
                result.sum = (result.sum ^ channel) * 1099511628211ull;
        }
    }
    XDestroyImage(image);
    return result;
}

bool hasFocus(Display* d, Window w) {
    Window focus;
    int revert;
    XGetInputFocus(d, &focus, &revert);
    // The focus may rest on a window inside ours; walk up to the root.
    while (focus != None && focus != PointerRoot) {
        if (focus == w) return true;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        g_lastXError = 0;
        if (!XQueryTree(d, focus, &root, &parent, &children, &count) || g_lastXError != 0)
            return false;
        if (children != nullptr) XFree(children);
        if (parent == root || parent == None) return false;
        focus = parent;
    }
    return false;
}

// The window a property of w names; 0 when it names none.
Window windowProperty(Display* d, Window w, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    g_lastXError = 0;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        g_lastXError == 0 && type == XA_WINDOW && format == 32 && count == 1)
        named = static_cast<Window>(reinterpret_cast<unsigned long*>(data)[0]);
    if (data != nullptr) XFree(data);
    return named;
}

// A window manager has taken the display: some client holds the root window's substructure
// redirection, and a check window of its own (not the root) is named on the root and names
// itself, with the list of what it supports beside it, as the window managers of the tests
// write once they run. Only looked at: asking for the redirection ourselves, even for a moment,
// would refuse a window manager that starts meanwhile.
bool windowManagerRuns(Display* d) {
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attrs;
    g_lastXError = 0;
    if (!XGetWindowAttributes(d, root, &attrs) || g_lastXError != 0) return false;
    if ((attrs.all_event_masks & SubstructureRedirectMask) == 0) return false;
    const Window check = windowProperty(d, root, "_NET_SUPPORTING_WM_CHECK");
    if (check == 0 || check == root ||
        windowProperty(d, check, "_NET_SUPPORTING_WM_CHECK") != check)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool supported =
        XGetWindowProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), 0, 1, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && count > 0;
    if (data != nullptr) XFree(data);
    return supported;
}

double now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// One test of a wait condition; seen says what was found, for the message on a timeout.
// Gives -1 for a condition that cannot be read.
int testCondition(Display* d, Window w, int argc, char** argv, std::string* seen) {
    const std::string kind = argc > 0 ? argv[0] : "";
    if (kind == "viewable" && argc == 1) {
        XWindowAttributes attrs;
        g_lastXError = 0;
        const bool known = XGetWindowAttributes(d, w, &attrs) && g_lastXError == 0;
        *seen = !known                          ? "no such window"
                : attrs.map_state == IsViewable ? "viewable"
                                                : "not viewable";
        return known && attrs.map_state == IsViewable;
    }
    if (kind == "focus" && argc == 1) {
        const bool focused = hasFocus(d, w);
        *seen = focused ? "focused" : "not focused";
        return focused;
    }
    if (kind == "wm" && argc == 1) {
        const bool runs = windowManagerRuns(d);
        *seen = runs ? "a window manager" : "no window manager";
        return runs;
    }
    const bool pixel = kind == "pixel" && argc == 7;
    const bool area = kind == "area" && argc == 9;
    if (pixel || area) {
        const int at = pixel ? 3 : 5;
        const std::string how = argv[at];
        const bool wanted = how == "is" || how == "has";
        if (pixel ? how != "is" && how != "not" : how != "has" && how != "lacks") return -1;
        Rgb colour;
        parseRgb(argv + at + 1, &colour);
        Area box{std::atoi(argv[1]), std::atoi(argv[2]), 1, 1};
        if (area) {
            box.w = std::atoi(argv[3]);
            box.h = std::atoi(argv[4]);
        }
        const Look l = look(d, w, box, &colour);
        if (!l.ok) {
            *seen = "no pixels";
            return 0;
        }
        *seen = pixel ? rgbText(l.first) : std::to_string(l.matching) + " pixels of that colour";
        return (l.matching > 0) == wanted;
    }
    if (kind == "colours" && argc == 7 && std::strcmp(argv[5], "above") == 0) {
        const Area area{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                        std::atoi(argv[4])};
        const Look l = look(d, w, area, nullptr);
        if (!l.ok) {
            *seen = "no pixels";
            return 0;
        }
        *seen = std::to_string(l.colours.size()) + " colours";
        return static_cast<long>(l.colours.size()) > std::atol(argv[6]);
    }
    return -1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: xprobe shot|pixel|colours|count|sum|close|click <window> ... | wait "
                 "<seconds> <window> ...\n");
    return 2;
}

int waitFor(Display* d, double seconds, Window w, int argc, char** argv) {
    const double end = now() + seconds;
    std::string seen;
    for (;;) {
        const int r = testCondition(d, w, argc, argv, &seen);
        if (r < 0) return usage();
        if (r > 0) return 0;
        if (now() >= end) break;
        const timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    std::string what;
    for (int i = 0; i < argc; ++i) what += std::string(i ? " " : "") + argv[i];
    std::fprintf(stderr, "xprobe: still not \"%s\" after %.0f s (%s)\n", what.c_str(), seconds,
                 seen.c_str());
    return 1;
}

// The pointer to (x, y) of the window, then the left button pressed and released with no time
// between: the server queues the three events together.
int clickAt(Display* d, Window w, int x, int y) {
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(d, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "xprobe: the server has no XTEST\n");
        return 1;
    }
    Window child;
    int rootX, rootY;
    g_lastXError = 0;
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rootX, &rootY, &child) ||
        g_lastXError != 0)
        return 1;
    XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    return g_lastXError == 0 ? 0 : 1;
}

Window windowArg(Display* d, const char* text) {
    return std::strcmp(text, "root") == 0 ? DefaultRootWindow(d) : std::strtoul(text, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "xprobe: no display\n");
        return 1;
    }
    XSetErrorHandler(recordXError);
    const char* cmd = argv[1];
    int result = 2;
    if (std::strcmp(cmd, "wait") == 0 && argc >= 5) {
        result = waitFor(d, std::atof(argv[2]), windowArg(d, argv[3]), argc - 4, argv + 4);
        XCloseDisplay(d);
        return result;
    }
    const Window w = windowArg(d, argv[2]);
    if (std::strcmp(cmd, "close") == 0) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        g_lastXError = 0;
        const Status sent = XSendEvent(d, w, False, NoEventMask, &e);
        XSync(d, False);
        XCloseDisplay(d);
        return sent && g_lastXError == 0 ? 0 : 1;
    }
    if (std::strcmp(cmd, "click") == 0 && argc == 5) {
        result = clickAt(d, w, std::atoi(argv[3]), std::atoi(argv[4]));
        XCloseDisplay(d);
        return result;
    }
    if (std::strcmp(cmd, "announce-fullscreen") == 0) {
        const Window root = DefaultRootWindow(d);
        XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&root), 1);
        const Atom states[2] = {XInternAtom(d, "_NET_WM_STATE", False),
                                XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False)};
        XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(states), 2);
        g_lastXError = 0;
        XSync(d, False);
        XCloseDisplay(d);
        return g_lastXError == 0 ? 0 : 1;
    }
    if (std::strcmp(cmd, "shot") == 0 && argc == 4) {
        Area area{0, 0, -1, -1};
        XImage* image = grab(d, w, &area);
        FILE* f = image != nullptr ? std::fopen(argv[3], "wb") : nullptr;
        if (f != nullptr) {
            std::fprintf(f, "P6\n%d %d\n255\n", area.w, area.h);
            for (int y = 0; y < area.h; ++y) {
                for (int x = 0; x < area.w; ++x) {
                    const Rgb c = pixelOf(image, x, y);
                    const unsigned char rgb[3] = {static_cast<unsigned char>(c.r),
                                                  static_cast<unsigned char>(c.g),
                                                  static_cast<unsigned char>(c.b)};
                    std::fwrite(rgb, 1, 3, f);
                }
            }
            result = std::fclose(f) == 0 ? 0 : 1;
        } else {
            result = 1;
        }
        if (image != nullptr) XDestroyImage(image);
    } else if (std::strcmp(cmd, "pixel") == 0 && argc == 5) {
        const Look l = look(d, w, Area{std::atoi(argv[3]), std::atoi(argv[4]), 1, 1}, nullptr);
        if (l.ok) std::printf("%s\n", rgbText(l.first).c_str());
        result = l.ok ? 0 : 1;
    } else if ((std::strcmp(cmd, "colours") == 0 && argc == 7) ||
               (std::strcmp(cmd, "count") == 0 && argc == 10)) {
        const Area area{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                        std::atoi(argv[6])};
        Rgb colour{0, 0, 0};
        if (argc == 10) parseRgb(argv + 7, &colour);
        const Look l = look(d, w, area, argc == 10 ? &colour : nullptr);
        if (l.ok)
            std::printf("%ld\n", argc == 10 ? l.matching : static_cast<long>(l.colours.size()));
        result = l.ok ? 0 : 1;
    } else if (std::strcmp(cmd, "sum") == 0 && argc == 7) {
        const Area area{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                        std::atoi(argv[6])};
        const Look l = look(d, w, area, nullptr);
        if (l.ok) std::printf("%016llx\n", static_cast<unsigned long long>(l.sum));
        result = l.ok ? 0 : 1;
    }
    XCloseDisplay(d);
    return result == 2 ? usage() : result;
}
