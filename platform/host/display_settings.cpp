#include "platform/host/display_settings.h"

#include <cstdlib>

namespace host {

// sdl12-compat runs the SDL 1.2 interface over SDL 2, which by default presents through an
// OpenGL renderer. The program draws every pixel itself into an 8-bit palettized surface shown
// one to one (800 x 600 in a window of that size, or a mode of that size), and presents small
// changed areas: nothing is scaled, blended or rotated on the way to the screen, so the
// renderer has nothing to do but copy, and the palette lookup to the window's pixels is the
// same work on either path. It needs neither OpenGL nor its scaling. Where there is no graphics
// card (a virtual X server, many laptops under remote desktops) OpenGL is Mesa's software
// rasteriser: measured on a desk under Xvfb that still flipped every step, 8 extra threads,
// about 125% of a core and 115 MB resident, against one thread, 12% and 24 MB with these
// settings; a full flip costs about 6 ms through OpenGL and 0.6 ms without, a 16 x 16 area
// 0.13 ms and 0.01 ms; and the start to the desk, which loads and sets up Mesa on the OpenGL
// path, took about 3 s there against about 0.4 s without.
//   SDL_RENDER_DRIVER=software       SDL 2's own software renderer instead of OpenGL;
//   SDL_FRAMEBUFFER_ACCELERATION=0   the window's pixels go straight to the window system
//                                    (shared memory images on X11), not through a renderer;
//   SDL12COMPAT_OPENGL_SCALING=0     no OpenGL for sdl12-compat's scaling either.
// The first two only count together (either alone leaves OpenGL in the road).
//
// SDL 2 opens an X input method at start; with no input-method server that is Xlib's own,
// which reads and parses the locale's compose table (half a megabyte of text for the UTF-8
// locales: about 20 ms of the start on a desk under Xvfb, a tenth of it). The program reads
// the keyboard as key codes and makes the characters of its fields itself; it never takes
// composed text, so the table gives it nothing:
//   XCOMPOSEFILE=/dev/null           an empty compose table; keys reach the program as they
//                                    are pressed, dead keys included, as on its home system.
// SDL 2 has no setting that leaves the input method closed, so the table is what is dropped.
void chooseDisplaySettings() {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

}  // namespace host
