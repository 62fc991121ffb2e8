#include "platform/host/window_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace host {
namespace {

int ignoreXError(Display*, XErrorEvent*) { return 0; }
bool g_xErrorSeen = false;
int noteXError(Display*, XErrorEvent*) {
    g_xErrorSeen = true;
    return 0;
}

bool environmentIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, value) == 0;
}

// Only SDL's software path shows the window's own pixels, which a put changes for good: an
// OpenGL or other renderer may keep a picture of its own and show it again over them.
bool softwarePresentation() {
    return environmentIs("SDL_RENDER_DRIVER", "software") &&
           environmentIs("SDL_FRAMEBUFFER_ACCELERATION", "0");
}

// One colour channel of a true-colour visual: where its bits lie.
struct Channel {
    int shift = 0;
    int bits = 0;
    explicit Channel(unsigned long mask) {
        if (mask == 0) return;
        while ((mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        while ((mask & 1) != 0) {
            mask >>= 1;
            ++bits;
        }
    }
    unsigned long place(uint8_t value) const {
        const unsigned long v = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8)
                                          : static_cast<unsigned long>(value) >> (8 - bits);
        return v << shift;
    }
};

// Visuals whose pixels are the colour channels' bits side by side, as SDL writes them: true
// colour, and direct colour (whose colour maps SDL fills as straight ramps).
bool maskedPixels(int visualClass) {
    return visualClass == TrueColor || visualClass == DirectColor;
}

}  // namespace

bool putWindowPixels(const uint8_t* pixels, int pitch, int width, int height,
                     const uint8_t* palette, const PixelArea* areas, int count) {
    if (pixels == nullptr || palette == nullptr || count <= 0 || !softwarePresentation())
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
    Display* d = info.info.x11.display;
    const ::Window w = info.info.x11.window;
    if (d == nullptr || w == 0) return false;

    info.info.x11.lock_func();
    int (*previousHandler)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreXError);
    bool put = false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d, w, &attributes) != 0 && attributes.width == width &&
        attributes.height == height && attributes.visual != nullptr &&
        maskedPixels(attributes.visual->c_class) && attributes.map_state == IsViewable) {
        const Channel red(attributes.visual->red_mask);
        const Channel green(attributes.visual->green_mask);
        const Channel blue(attributes.visual->blue_mask);
        unsigned long colour[256];
        for (int i = 0; i < 256; ++i) {
            const uint8_t* c = palette + 3 * i;
            colour[i] = red.place(c[0]) | green.place(c[1]) | blue.place(c[2]);
        }
        GC gc = XCreateGC(d, w, 0, nullptr);
        XSetErrorHandler(noteXError);
        g_xErrorSeen = false;
        std::vector<char> data;
        for (int a = 0; a < count; ++a) {
            const PixelArea& r = areas[a];
            if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > width ||
                r.y + r.h > height)
                continue;
            XImage* image = XCreateImage(
                d, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0, nullptr,
                static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), 32, 0);
            if (image == nullptr) continue;
            data.assign(static_cast<size_t>(image->bytes_per_line) * r.h, 0);
            image->data = data.data();
            for (int y = 0; y < r.h; ++y) {
                const uint8_t* row = pixels + static_cast<size_t>(r.y + y) * pitch + r.x;
                for (int x = 0; x < r.w; ++x) XPutPixel(image, x, y, colour[row[x]]);
            }
            XPutImage(d, w, gc, image, 0, 0, r.x, r.y, static_cast<unsigned>(r.w),
                      static_cast<unsigned>(r.h));
            image->data = nullptr;  // the vector's
            XDestroyImage(image);
        }
        XFreeGC(d, gc);
        // Any error (the window gone under us) comes back before the handler is given back.
        XSync(d, False);
        put = !g_xErrorSeen;
    }
    XSetErrorHandler(previousHandler);
    info.info.x11.unlock_func();
    return put;
}

}  // namespace host
