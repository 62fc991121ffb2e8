#include "platform/sound_device.h"

#include <SDL.h>


bool SoundDevice::init() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    started_ = true;
    return true;
}

void SoundDevice::shutdown() {
    if (!started_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}
