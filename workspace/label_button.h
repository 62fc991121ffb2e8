#pragma once
// Pieces of the atlas that several panels and screens draw.

#include <cstdint>

class Picture;

// A label button 16 high: its left end, its middle slices and its right end, lit or not.
// Nothing is drawn narrower than 32 or without an atlas (false then); the caller writes the
// label at (x + 5, y + 3) in the label font.
bool drawLabelButtonFrame(Picture* atlas, int x, int y, int width, int32_t lit);

// A command's 32 x 32 icon, lit or not. Nothing for ids without a table row or without an
// atlas, nor for the empty slot unless drawEmpty is set (only the setup screen's grids show it).
void drawSkinIcon(Picture* atlas, int32_t command, int x, int y, int32_t highlighted,
                  int32_t drawEmpty);
