#pragma once
// The 8-bit row blitters that move rectangles of bytes between buffers, and the clipped sprite
// copy behind every picture drawing. All work on plain buffers.

#include <cstdint>

#include "engine/surface.h"

// Each processes rows x width bytes; after a row the source advances by sourceSkip and the
// destination by destinationSkip (the distances from the end of one row to the start of the
// next). rows and width are at least 1.
void blitSkipBlank(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
                   int destinationSkip);  // 0x7F (blank) leaves the destination as it was
void blitCopy(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
              int destinationSkip);
void blitCopyLoop(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
                  int destinationSkip);
// destination := table[destination * 256 + source]; table holds 65,536 bytes.
void blitBlend(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
               int destinationSkip, const uint8_t* table);
// destination := table[source]; table holds 256 bytes.
void blitRemap(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
               int destinationSkip, const uint8_t* table);

enum class SpriteMode {
    SkipZero,     // index 0 transparent (a whole picture)
    SkipZeroOne,  // indices 0 and 1 transparent (every atlas piece)
    Highlight,    // source pixels above 1 are a mask: the target becomes 27 over 64..95, else 16
};

// Draws the source rectangle (sourceX, sourceY, width, height) of `source` with its top-left at
// (x, y) of `target`, clipped to the target and to the source. Gives false when width or height
// is 0 or less, true otherwise (also when nothing is visible).
bool drawSprite(const Surface& target, const Surface& source, int sourceX, int sourceY, int width,
                int height, int x, int y, SpriteMode mode);
