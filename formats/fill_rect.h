#pragma once
// A rectangle filled with one palette index, given by two corners in either order: the far row
// and column are not filled, nothing is filled when the corners are equal, rows outside the
// surface are left alone, and a rectangle whose left edge lies left of the surface is not filled.

#include "engine/surface.h"

void fillRectOn(const Surface& target, int x1, int y1, int x2, int y2, int colour);
