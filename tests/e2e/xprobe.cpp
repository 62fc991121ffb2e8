// Looks at what the X server shows, for the end-to-end tests:
//   xprobe shot <window> <file.ppm>         saves the window's pixels as a PPM picture
//   xprobe pixel <window> <x> <y>           prints "r g b" of one pixel
//   xprobe colours <window> <x> <y> <w> <h> prints how many distinct colours the area holds
//   xprobe count <window> <x> <y> <w> <h> <r> <g> <b>  prints how many pixels have that colour
//   xprobe close <window>                   asks the window to close, as a window manager's
//                                           close button does (WM_DELETE_WINDOW)
// <window> is a decimal or hexadecimal window id, or "root".

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

struct Rgb {
    unsigned r, g, b;
};

Rgb pixelOf(XImage* image, int x, int y) {
    unsigned long p = XGetPixel(image, x, y);
    auto channel = [p](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<unsigned>((p >> shift) & mask) * 255 / (mask ? mask : 1);
    };
    return {channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
}

int usage() {
    std::fprintf(stderr, "usage: xprobe shot|pixel|colours|count <window> ...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "xprobe: no display\n");
        return 1;
    }
    Window w = std::strcmp(argv[2], "root") == 0 ? DefaultRootWindow(d) : std::strtoul(argv[2], nullptr, 0);
    if (std::strcmp(argv[1], "close") == 0) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        const Status sent = XSendEvent(d, w, False, NoEventMask, &e);
        XCloseDisplay(d);
        return sent ? 0 : 1;
    }
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d, w, &attrs)) return 1;
    XImage* image = XGetImage(d, w, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    const char* cmd = argv[1];
    if (std::strcmp(cmd, "shot") == 0 && argc == 4) {
        FILE* f = std::fopen(argv[3], "wb");
        if (f == nullptr) return 1;
        std::fprintf(f, "P6\n%d %d\n255\n", attrs.width, attrs.height);
        for (int y = 0; y < attrs.height; ++y)
            for (int x = 0; x < attrs.width; ++x) {
                Rgb c = pixelOf(image, x, y);
                unsigned char rgb[3] = {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                        static_cast<unsigned char>(c.b)};
                std::fwrite(rgb, 1, 3, f);
            }
        std::fclose(f);
        XDestroyImage(image);
        XCloseDisplay(d);
        return 0;
    }
    if (std::strcmp(cmd, "pixel") == 0 && argc == 5) {
        Rgb c = pixelOf(image, std::atoi(argv[3]), std::atoi(argv[4]));
        std::printf("%u %u %u\n", c.r, c.g, c.b);
        XDestroyImage(image);
        XCloseDisplay(d);
        return 0;
    }
    if ((std::strcmp(cmd, "colours") == 0 && argc == 7) || (std::strcmp(cmd, "count") == 0 && argc == 10)) {
        int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), w0 = std::atoi(argv[5]), h0 = std::atoi(argv[6]);
        std::set<unsigned> seen;
        long count = 0;
        for (int y = y0; y < y0 + h0 && y < attrs.height; ++y)
            for (int x = x0; x < x0 + w0 && x < attrs.width; ++x) {
                Rgb c = pixelOf(image, x, y);
                seen.insert(c.r << 16 | c.g << 8 | c.b);
                if (argc == 10 && c.r == std::strtoul(argv[7], nullptr, 10) &&
                    c.g == std::strtoul(argv[8], nullptr, 10) && c.b == std::strtoul(argv[9], nullptr, 10))
                    ++count;
            }
        std::printf("%ld\n", argc == 10 ? count : static_cast<long>(seen.size()));
        XDestroyImage(image);
        XCloseDisplay(d);
        return 0;
    }
    XDestroyImage(image);
    XCloseDisplay(d);
    return usage();
}
