/*
 * Points SDL at X11 unless the caller already named another driver.
 */
#include "platform/host/video_driver.h"

#include <cstdlib>

namespace host {

void chooseVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // An empty value counts as unnamed; overwrite 1 replaces it.
    if (chosen == nullptr || *chosen == '\0') setenv("SDL_VIDEODRIVER", "x11", 1);
}

}  // namespace host
