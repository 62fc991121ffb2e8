/*
 * Moves rectangles of 8-bit pixels between buffers. In each row blitter both pointers step by
 * width plus their skip after every row, so the skips are the gaps between rows and not strides.
 * drawSprite trims its rectangle first to the source picture and then to the target, moving the
 * source corner and the screen position together, and then writes each row by mode.
 */
#include "platform/blitters.h"

#include <algorithm>
#include <cstring>

void blitSkipBlank(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
                   int destinationSkip) {
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < width; ++i) {
            const uint8_t value = source[i];
            if (value != 0x7F) destination[i] = value;
        }
        source += width + sourceSkip;
        destination += width + destinationSkip;
    }
}

void blitCopy(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
              int destinationSkip) {
    for (int r = 0; r < rows; ++r) {
        // memmove keeps a row right even when the source and destination bytes overlap.
        std::memmove(destination, source, static_cast<size_t>(width));
        source += width + sourceSkip;
        destination += width + destinationSkip;
    }
}

void blitCopyLoop(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
                  int destinationSkip) {
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < width; ++i) destination[i] = source[i];
        source += width + sourceSkip;
        destination += width + destinationSkip;
    }
}

void blitBlend(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
               int destinationSkip, const uint8_t* table) {
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < width; ++i) {
            // The destination byte picks a 256-byte block and the source byte the entry in it, so
            // indices run 0..65535.
            destination[i] = table[static_cast<unsigned>(destination[i]) * 256u + source[i]];
        }
        source += width + sourceSkip;
        destination += width + destinationSkip;
    }
}

void blitRemap(const uint8_t* source, uint8_t* destination, int rows, int width, int sourceSkip,
               int destinationSkip, const uint8_t* table) {
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < width; ++i) destination[i] = table[source[i]];
        source += width + sourceSkip;
        destination += width + destinationSkip;
    }
}

bool drawSprite(const Surface& target, const Surface& source, int sourceX, int sourceY, int width,
                int height, int x, int y, SpriteMode mode) {
    // Only a zero or negative size gives false; invalid surfaces and fully clipped rectangles
    // below still give true.
    if (width <= 0 || height <= 0) return false;
    if (!target.valid() || !source.valid()) return true;

    // The source rectangle is kept inside the source picture: a piece that reaches past the
    // picture's edge shows only the part that exists (the screen position moves with it).
    if (sourceX < 0) {
        // Example: sourceX -3, width 10, x 5 gives sourceX 0, width 7, x 8, so the visible part
        // stays where it would have been.
        width += sourceX;
        x -= sourceX;
        sourceX = 0;
    }
    if (sourceY < 0) {
        height += sourceY;
        y -= sourceY;
        sourceY = 0;
    }
    // A rectangle starting past the source's right or bottom edge ends here with width or height
    // at or below zero.
    width = std::min(width, source.width - sourceX);
    height = std::min(height, source.height - sourceY);
    if (width <= 0 || height <= 0) return true;

    // Clip against the target.
    if (x >= target.width || y >= target.height || x <= -width || y <= -height) return true;
    // Example on a 320-wide target: x -5, width 10 leaves width 5, sourceX moved 5 right and x 0.
    if (x < 0) {
        width += x;
        sourceX -= x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        sourceY -= y;
        y = 0;
    }
    width = std::min(width, target.width - x);
    height = std::min(height, target.height - y);

    for (int r = 0; r < height; ++r) {
        const uint8_t* in = source.row(sourceY + r) + sourceX;
        uint8_t* out = target.row(y + r) + x;
        switch (mode) {
            case SpriteMode::SkipZero:
                for (int i = 0; i < width; ++i)
                    if (in[i] != 0) out[i] = in[i];
                break;
            case SpriteMode::SkipZeroOne:
                for (int i = 0; i < width; ++i)
                    if (in[i] > 1) out[i] = in[i];
                break;
            case SpriteMode::Highlight:
                for (int i = 0; i < width; ++i) {
                    // The target's own value alone decides the result; the source byte serves only
                    // as a mask.
                    if (in[i] > 1) out[i] = (out[i] >= 64 && out[i] <= 95) ? 27 : 16;
                }
                break;
        }
    }
    return true;
}
