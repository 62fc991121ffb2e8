#include "platform/host/display_settings.h"

#include <cstdlib>

namespace host {

// sdl12-compat runs the SDL 1.2 interface over SDL 2, which by default presents through an
// OpenGL renderer. The program draws every pixel itself into an 8-bit surface and presents
// small changed areas; it needs neither OpenGL nor its scaling. Where there is no graphics
// card (a virtual X server, many laptops under remote desktops) OpenGL is Mesa's software
// rasteriser: measured on an idle desk under Xvfb, 8 extra threads, about 125% of a core and
// 115 MB resident, against one thread, 12% and 24 MB with these settings; a full flip costs
// about 6 ms through OpenGL and 0.6 ms without, a 16 x 16 area 0.13 ms and 0.01 ms.
//   SDL_RENDER_DRIVER=software       SDL 2's own software renderer instead of OpenGL;
//   SDL_FRAMEBUFFER_ACCELERATION=0   the window's pixels go straight to the window system
//                                    (shared memory images on X11), not through a renderer;
//   SDL12COMPAT_OPENGL_SCALING=0     no OpenGL for sdl12-compat's scaling either.
// The first two only count together (either alone leaves OpenGL in the road).
void chooseDisplaySettings() {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
}

}  // namespace host
