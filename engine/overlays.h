#pragma once
// Guides and rubber bands drawn straight into the screen surface over the canvas: lines,
// crosshairs, diagonals, the squash hyperbola and rotation arc of the cutout tools, the
// grab-handle ring, dashed lines and rectangles; and the plain fills of the screen. They
// change only screen pixels, never a sheet; the next repaint of the canvas paints over them,
// which is why several queue their rectangle (in canvas coordinates, screen minus (48, 12)).
//
// Screen coordinates throughout; the canvas occupies x 48..767, y 12..587. Every routine writes
// only pixels on the surface, and does nothing when the surface is not valid (lock failed).

#include <cstdint>

#include "engine/surface.h"

// Guides are drawn in interface colour 3; the screen clear uses 0.
constexpr uint8_t kOverlayColour = 3;

// Every byte of the surface, padding included, := 0.
void clearScreen(const Surface& screen);
// Rows y..y+h-1, columns x..x+w-1 := index, clipped to the screen.
void fillScreenRect(const Surface& screen, int x, int y, int w, int h, uint8_t index);
// One pixel, when it lies on the screen.
void putOverlayPixel(const Surface& screen, int x, int y);

// A solid line with both ends drawn; queues its bounding box grown by 3 on each side.
// Lines with a coordinate beyond +-65536 are not drawn (no caller produces them).
void drawOverlayLine(const Surface& screen, DirtySink* canvas, int x0, int y0, int x1, int y1);
// A 7 x 7 ring around (x, y); nothing within 4 pixels of the screen's edge.
void drawHandleMarker(const Surface& screen, int x, int y);
// The dashed arc of the rotate drag from angle 0 to angle (folded into 0..2 pi), and, when the
// pen is closer to the centre than radius, its arm as a solid line.
void drawAngleArc(const Surface& screen, DirtySink* canvas, int cx, int cy, double angle,
                  int radius, int penX, int penY);
// The constant-area hyperbola through (x0, y0) for squash scaling; nothing unless x0 < x1 and
// y0 < y1.
void drawSquashGuide(const Surface& screen, int x0, int y0, int x1, int y1);
// Dashed 4 on, 4 off; nothing for equal points or a point outside x 0..800, y 0..600.
void drawDashedLine(const Surface& screen, int x0, int y0, int x1, int y1);
// The 45-degree lines through (x, y) to the canvas edges, rising or falling to the right;
// nothing when (x, y) is off the canvas. Each queues the two canvas areas beside it.
void drawRisingDiagonal(const Surface& screen, DirtySink* canvas, int x, int y);
void drawFallingDiagonal(const Surface& screen, DirtySink* canvas, int x, int y);
// Canvas row y and canvas column x, solid or 4 on, 4 off from the canvas edge.
void drawCrosshair(const Surface& screen, int x, int y);
void drawDottedCrosshair(const Surface& screen, int x, int y);
// A dashed rectangle between two corners, inside the canvas only; nothing when the corners are
// equal or width + height < 32.
void drawMarchingRect(const Surface& screen, int x0, int y0, int x1, int y1);
