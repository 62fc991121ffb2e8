#pragma once
// Small changes of the screen put straight into the SDL video window through its X connection.
// sdl12-compat shows a changed area only by converting and copying the whole surface (at once
// for an update of all of it, else a display frame later from its event pump): about 0.8 ms of
// the program's time for every change however small, where a caret's blink changes 16 pixels
// twice a second. Here only the changed pixels travel, as one small image each.

#include <cstdint>

namespace host {

struct PixelArea {
    int x, y, w, h;
};

// Puts the areas of an 8-bit picture (`width` x `height`, rows `pitch` bytes apart, the colours
// of its indices in `palette`: 256 RGB triples) into the SDL window, where the window shows the
// picture one to one: a window of exactly that size, shown, on a visual whose pixels are the
// colour channels side by side, presented by SDL's software path (the display settings'
// defaults in force). False, with nothing put, elsewhere:
// then SDL must present the areas.
bool putWindowPixels(const uint8_t* pixels, int pitch, int width, int height,
                     const uint8_t* palette, const PixelArea* areas, int count);

}  // namespace host
