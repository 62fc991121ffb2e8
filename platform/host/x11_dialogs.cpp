#include "platform/host/x11_dialogs.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/clock.h"
#include "platform/host/close_signals.h"

namespace host {
namespace {

// One connection for the boxes, the splash and the screen size, opened at the first need and
// kept until the program ends. An X server resets itself whenever its last client leaves, and a
// connection made while it resets is refused. With a connection of its own for each of these,
// closed after use, the program was often that last client between two start-up steps (on a
// bare server: no window manager, no desktop), so the next connection failed now and then,
// more often under load: a box that never showed, or SDL's own connection, after which SDL
// went on without a window. Held open, this connection keeps the server from resetting under
// the program for its whole run.
Display* openDisplay() {
    static Display* display = nullptr;
    static bool failed = false;
    if (display != nullptr || failed) return display;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return nullptr;
    // A reset the last other client set off may still be under way: it passes within moments.
    for (int attempt = 0; attempt < 5 && display == nullptr; ++attempt) {
        if (attempt > 0) sleepMs(100);
        errno = 0;
        display = XOpenDisplay(nullptr);
        if (display == nullptr && errno != ECONNRESET && errno != EAGAIN) break;
    }
    failed = display == nullptr;
    return display;
}

void setAbove(Display* d, Window w) {
    Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&above), 1);
}

std::vector<std::string> splitLines(const char* text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (*p != '\r') {
            line += *p;
        }
    }
    lines.push_back(line);
    return lines;
}

// A dialog must never end the program: Xlib's default handler exits on any error, and asking
// for the focus of a window the window manager has not shown yet is one.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

struct Splash {
    Display* display = nullptr;
    Window window = 0;
    XImage* image = nullptr;
    GC gc = nullptr;
    int width = 0, height = 0;
};
Splash g_splash;

void drawSplash() {
    if (g_splash.image == nullptr) return;
    XPutImage(g_splash.display, g_splash.window, g_splash.gc, g_splash.image, 0, 0, 0, 0,
              g_splash.width, g_splash.height);
    XFlush(g_splash.display);
}

}  // namespace

X11BoxResult showX11MessageBox(const char* caption, const char* text) {
    Display* d = openDisplay();
    if (d == nullptr) return X11BoxNoDisplay;
    int (*previousHandler)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreXError);
    int screen = DefaultScreen(d);
    XFontStruct* font = XLoadQueryFont(d, "fixed");
    if (font == nullptr) {
        XSetErrorHandler(previousHandler);
        return X11BoxNoDisplay;
    }
    std::vector<std::string> lines = splitLines(text ? text : "");
    int lineHeight = font->ascent + font->descent + 2;
    int textWidth = 0;
    for (const std::string& l : lines)
        textWidth = std::max(textWidth, XTextWidth(font, l.c_str(), static_cast<int>(l.size())));
    const int margin = 16, buttonW = 72, buttonH = 24;
    int width = std::max(textWidth + 2 * margin, 240);
    int height = margin + lineHeight * static_cast<int>(lines.size()) + margin + buttonH + margin;
    int sw = DisplayWidth(d, screen), sh = DisplayHeight(d, screen);
    unsigned long bg = 0xE8E8E8, fg = 0x101010;
    Window w = XCreateSimpleWindow(d, RootWindow(d, screen), (sw - width) / 2, (sh - height) / 2,
                                   width, height, 1, fg, bg);
    XStoreName(d, w, caption ? caption : "");
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(d, w, &hints);
    setAbove(d, w);
    Atom deleteAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &deleteAtom, 1);
    XSelectInput(d, w,
                 ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                     ButtonReleaseMask | StructureNotifyMask);
    // A key held down repeats as presses alone, and comes up once: the box answers at that one
    // release (below).
    XkbSetDetectableAutoRepeat(d, True, nullptr);
    GC gc = XCreateGC(d, w, 0, nullptr);
    XSetFont(d, gc, font->fid);
    XMapRaised(d, w);

    int bx = (width - buttonW) / 2, by = height - margin - buttonH;
    X11BoxResult result = X11BoxDismissed;
    bool done = false;
    // The box answers a key when it comes up, not when it goes down: closed at the press, the
    // box would leave the key down on its way to the program's window, which takes the
    // keyboard next and would see it held. Only a key pressed in the box counts.
    unsigned answerKey = 0;
    // Another client may destroy the box's window; that closes the box.
    bool destroyed = false;
    while (!done) {
        if (closeSignalPending()) {
            result = X11BoxClosedBySignal;
            break;
        }
        if (XPending(d) == 0) {
            // Sleeps until the server sends something or the close request's pipe wakes us.
            pollfd waits[2] = {{ConnectionNumber(d), POLLIN, 0}, {closeSignalFd(), POLLIN, 0}};
            if (poll(waits, waits[1].fd >= 0 ? 2 : 1, -1) > 0 && (waits[1].revents & POLLIN))
                drainCloseSignalFd();
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.xany.window != w) continue;  // the connection is shared with the splash
        switch (e.type) {
            case Expose: {
                if (e.xexpose.count == 0) XSetInputFocus(d, w, RevertToParent, CurrentTime);
                XSetForeground(d, gc, fg);
                for (size_t i = 0; i < lines.size(); ++i)
                    XDrawString(d, w, gc, margin,
                                margin + font->ascent + lineHeight * static_cast<int>(i),
                                lines[i].c_str(), static_cast<int>(lines[i].size()));
                XSetForeground(d, gc, 0xFFFFFF);
                XFillRectangle(d, w, gc, bx, by, buttonW, buttonH);
                XSetForeground(d, gc, fg);
                XDrawRectangle(d, w, gc, bx, by, buttonW, buttonH);
                int tw = XTextWidth(font, "OK", 2);
                XDrawString(d, w, gc, bx + (buttonW - tw) / 2,
                            by + (buttonH + font->ascent - font->descent) / 2, "OK", 2);
                break;
            }
            case KeyPress: {
                KeySym k = XLookupKeysym(&e.xkey, 0);
                if (k == XK_Return || k == XK_KP_Enter || k == XK_Escape || k == XK_space)
                    answerKey = e.xkey.keycode;
                break;
            }
            case KeyRelease:
                if (answerKey != 0 && e.xkey.keycode == answerKey) done = true;
                break;
            case DestroyNotify:
                destroyed = true;
                done = true;
                break;
            case ButtonRelease:
                if (e.xbutton.x >= bx && e.xbutton.x < bx + buttonW && e.xbutton.y >= by &&
                    e.xbutton.y < by + buttonH)
                    done = true;
                break;
            case ClientMessage:
                if (static_cast<Atom>(e.xclient.data.l[0]) == deleteAtom) done = true;
                break;
            default:
                break;
        }
    }
    XFreeGC(d, gc);
    if (!destroyed) XDestroyWindow(d, w);
    XFreeFont(d, font);
    XSync(d, False);
    XSetErrorHandler(previousHandler);
    return result;
}

bool openSplashWindow(const uint8_t* rgb, int width, int height, int x, int y) {
    closeSplashWindow();
    Display* d = openDisplay();
    if (d == nullptr) return false;
    int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    int depth = DefaultDepth(d, screen);
    XSetWindowAttributes attrs{};
    attrs.override_redirect = True;
    attrs.background_pixel = 0;
    Window w = XCreateWindow(d, RootWindow(d, screen), x, y, width, height, 0, CopyFromParent,
                             InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
    XStoreName(d, w, "Lumivane");
    g_splash.display = d;
    g_splash.window = w;
    g_splash.gc = XCreateGC(d, w, 0, nullptr);
    g_splash.width = width;
    g_splash.height = height;
    if (depth >= 24 && visual->c_class == TrueColor) {
        // 32-bit pixels in the server's own channel order.
        uint32_t* pixels =
            static_cast<uint32_t*>(std::malloc(static_cast<size_t>(width) * height * 4));
        if (pixels != nullptr) {
            auto shiftOf = [](unsigned long mask) {
                int s = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++s;
                }
                return s;
            };
            int rs = shiftOf(visual->red_mask), gs = shiftOf(visual->green_mask),
                bs = shiftOf(visual->blue_mask);
            for (int i = 0; i < width * height; ++i)
                pixels[i] = (uint32_t(rgb[3 * i]) << rs) | (uint32_t(rgb[3 * i + 1]) << gs) |
                            (uint32_t(rgb[3 * i + 2]) << bs);
            g_splash.image = XCreateImage(d, visual, depth, ZPixmap, 0,
                                          reinterpret_cast<char*>(pixels), width, height, 32, 0);
            if (g_splash.image == nullptr) std::free(pixels);
        }
    }
    XSelectInput(d, w, ExposureMask);
    XMapRaised(d, w);
    XSync(d, False);
    drawSplash();
    return true;
}

void closeSplashWindow() {
    if (g_splash.display == nullptr) return;
    if (g_splash.image != nullptr) XDestroyImage(g_splash.image);  // frees the pixels too
    XFreeGC(g_splash.display, g_splash.gc);
    XDestroyWindow(g_splash.display, g_splash.window);
    XSync(g_splash.display, False);
    g_splash = Splash();
}

bool x11ScreenSize(int* width, int* height) {
    Display* d = openDisplay();
    if (d == nullptr) return false;
    *width = DisplayWidth(d, DefaultScreen(d));
    *height = DisplayHeight(d, DefaultScreen(d));
    return true;
}

bool raiseSdlWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
    Display* d = info.info.x11.display;
    // Without a window manager there is no frame window; the video window itself is raised.
    Window w = info.info.x11.wmwindow != 0 ? info.info.x11.wmwindow : info.info.x11.window;
    if (d == nullptr || w == 0) return false;
    info.info.x11.lock_func();
    int (*previousHandler)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreXError);
    XMapRaised(d, w);
    Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = active;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XSync(d, False);
    XSetErrorHandler(previousHandler);
    info.info.x11.unlock_func();
    return true;
}

}  // namespace host

namespace host {

bool sdlWindowOrigin(int* x, int* y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
    Display* d = info.info.x11.display;
    info.info.x11.lock_func();
    ::Window child;
    int rx = 0, ry = 0;
    Bool ok = XTranslateCoordinates(d, info.info.x11.window, DefaultRootWindow(d), 0, 0, &rx, &ry,
                                    &child);
    info.info.x11.unlock_func();
    if (!ok) return false;
    *x = rx;
    *y = ry;
    return true;
}

namespace {

// Runs `look` on SDL's own connection to the X server, under its lock and with X errors
// ignored; gives `fallback` when the video window is no X11 window.
template <typename Look>
bool lookAtSdlDisplay(bool fallback, Look look) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return fallback;
    Display* d = info.info.x11.display;
    if (d == nullptr || info.info.x11.window == 0) return fallback;
    info.info.x11.lock_func();
    int (*previousHandler)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreXError);
    const bool result = look(d, info.info.x11.window);
    XSetErrorHandler(previousHandler);
    info.info.x11.unlock_func();
    return result;
}

// The window a property of `w` names; 0 when it has none.
::Window windowProperty(Display* d, ::Window w, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        named = static_cast<::Window>(reinterpret_cast<unsigned long*>(data)[0]);
    if (data != nullptr) XFree(data);
    return named;
}

}  // namespace

bool fullScreenGrantable() {
    return lookAtSdlDisplay(true, [](Display* d, ::Window) {
        const ::Window root = DefaultRootWindow(d);
        // A window manager of the freedesktop.org kind names a window of its own on the root,
        // which names itself again.
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        const ::Window manager = windowProperty(d, root, check);
        if (manager == 0 || windowProperty(d, manager, check) != manager) return false;
        const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
        const Atom fullScreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool listed = false;
        if (XGetWindowProperty(d, root, supported, 0, 1024, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success &&
            type == XA_ATOM && format == 32) {
            const unsigned long* atoms = reinterpret_cast<unsigned long*>(data);
            for (unsigned long i = 0; i < count && !listed; ++i) listed = atoms[i] == fullScreen;
        }
        if (data != nullptr) XFree(data);
        return listed;
    });
}

bool sdlWindowFillsScreen(int waitMs) {
    for (int waited = 0;; waited += 10) {
        const bool covers = lookAtSdlDisplay(true, [](Display* d, ::Window w) {
            XWindowAttributes window{}, root{};
            ::Window child;
            int x = 0, y = 0;
            // The screen's size from the server itself: the connection's own record of it
            // changes only as SDL reads its events.
            return XGetWindowAttributes(d, w, &window) != 0 &&
                   XGetWindowAttributes(d, DefaultRootWindow(d), &root) != 0 &&
                   XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child) != 0 &&
                   window.map_state == IsViewable && x <= 0 && y <= 0 &&
                   x + window.width >= root.width && y + window.height >= root.height;
        });
        if (covers) return true;
        if (waited >= waitMs) return false;
        sleepMs(10);
    }
}

}  // namespace host
