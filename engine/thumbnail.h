#pragma once
// The box rule that reduces a 720 x 576 sheet to its 45 x 36 thumbnail: one thumbnail pixel
// for each 16 x 16 box of the sheet. A thumbnail pixel is 64 plus the box's mean lightness
// (black pencil), moved to blue pencil when the box's blue-pencil pixels outnumber all its
// other non-blank pixels. Blank pixels (0x7F) count on both sides, so a tie stays black.

#include <cstdint>

#include "engine/pixel.h"

constexpr int kThumbBox = 16;  // sheet pixels per thumbnail pixel, across and down
static_assert(kFrameWidth == kThumbWidth * kThumbBox && kFrameHeight == kThumbHeight * kThumbBox,
              "the thumbnail boxes tile the sheet exactly");

// The thumbnail pixel of one 16 x 16 box whose top-left pixel is box; rows are stride bytes
// apart.
uint8_t thumbnailBoxPixel(const uint8_t* box, int stride);

// Recomputes the boxes of columns firstColumn..firstColumn + columns - 1 and rows
// firstRow..firstRow + rows - 1 from the sheet (kFrameWidth bytes a row) into the thumbnail
// (kThumbWidth bytes a row). The caller keeps the boxes inside 45 x 36.
void reduceThumbnailBoxes(const uint8_t* sheet, uint8_t* thumbnail, int firstColumn, int firstRow,
                          int columns, int rows);

// The whole thumbnail of a sheet.
void reduceToThumbnail(const uint8_t* sheet, uint8_t* thumbnail);

// Which boxes of a live thumbnail may no longer match its sheet, one byte per box (nonzero:
// stale), so that repainting the canvas works out again only boxes whose pixels changed.
// Marked by whatever changes the sheet, cleared where the boxes are reduced again.
void markThumbnailBoxes(uint8_t* stale, int x, int y, int width,
                        int height);  // a sheet rectangle, clipped
void markAllThumbnailBoxes(uint8_t* stale);
// reduceThumbnailBoxes for the stale boxes of the range only; their marks are cleared.
void refreshThumbnailBoxes(const uint8_t* sheet, uint8_t* thumbnail, uint8_t* stale,
                           int firstColumn, int firstRow, int columns, int rows);
