#pragma once
// A label button 16 high from the atlas: its left end, its middle slices and its right end,
// lit or not. Nothing is drawn narrower than 32 or without an atlas (false then); the caller
// writes the label at (x + 5, y + 3) in the label font.

#include <cstdint>

class Picture;

bool drawLabelButtonFrame(Picture* atlas, int x, int y, int width, int32_t lit);
