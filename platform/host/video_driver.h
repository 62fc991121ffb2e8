#pragma once
// Which SDL video driver the display starts on.

namespace host {

// Makes SDL start on X11 unless the caller named a driver in SDL_VIDEODRIVER (the tests name
// "dummy"). Left to itself, SDL 2 under sdl12-compat falls back to its offscreen driver when
// no X display can be opened, and the program would run on with no window at all.
void chooseVideoDriver();

}  // namespace host
