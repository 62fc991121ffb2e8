#include "engine/thumbnail.h"

#include <algorithm>
#include <cstring>

uint8_t thumbnailBoxPixel(const uint8_t* box, int stride) {
    // Every term is small: the lightness sum is at most 256 * 63, so plain ints suffice. The
    // inner loop has no branches so that the compiler can run it on vectors.
    int lightness = 0;
    int bluePencil = 0;
    int blank = 0;
    for (int y = 0; y < kThumbBox; ++y) {
        const uint8_t* row = box + y * stride;
        for (int x = 0; x < kThumbBox; ++x) {
            uint8_t p = row[x];
            lightness += p & 0x3F;
            bluePencil += (p >> 6) == 2;
            blank += p == kBlankPixel;
        }
    }
    constexpr int kBoxPixels = kThumbBox * kThumbBox;
    // (sum of ((p & 63) + 64)) >> 8 is 64 plus the mean lightness, rounded down.
    int value = (lightness + 64 * kBoxPixels) >> 8;
    // Blank pixels count for blue and for the others alike; every other pixel counts once.
    int blueCount = bluePencil + blank;
    int otherCount = kBoxPixels - bluePencil;
    if (blueCount > otherCount) value += 64;
    return static_cast<uint8_t>(value);
}

void reduceThumbnailBoxes(const uint8_t* sheet, uint8_t* thumbnail, int firstColumn, int firstRow,
                          int columns, int rows) {
    for (int r = firstRow; r < firstRow + rows; ++r) {
        const uint8_t* boxRow = sheet + r * kThumbBox * kFrameWidth;
        for (int c = firstColumn; c < firstColumn + columns; ++c)
            thumbnail[r * kThumbWidth + c] = thumbnailBoxPixel(boxRow + c * kThumbBox, kFrameWidth);
    }
}

void reduceToThumbnail(const uint8_t* sheet, uint8_t* thumbnail) {
    reduceThumbnailBoxes(sheet, thumbnail, 0, 0, kThumbWidth, kThumbHeight);
}

void markThumbnailBoxes(uint8_t* stale, int x, int y, int width, int height) {
    // In 64 bits, so that no rectangle from a caller can overflow the sums.
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + width, kFrameWidth);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + height, kFrameHeight);
    if (left >= right || top >= bottom) return;
    const int64_t firstColumn = left / kThumbBox, lastColumn = (right - 1) / kThumbBox;
    for (int64_t r = top / kThumbBox; r <= (bottom - 1) / kThumbBox; ++r)
        std::memset(stale + r * kThumbWidth + firstColumn, 1,
                    static_cast<size_t>(lastColumn - firstColumn + 1));
}

void markAllThumbnailBoxes(uint8_t* stale) { std::memset(stale, 1, kThumbBytes); }

void refreshThumbnailBoxes(const uint8_t* sheet, uint8_t* thumbnail, uint8_t* stale,
                           int firstColumn, int firstRow, int columns, int rows) {
    for (int r = firstRow; r < firstRow + rows; ++r) {
        const uint8_t* boxRow = sheet + r * kThumbBox * kFrameWidth;
        for (int c = firstColumn; c < firstColumn + columns; ++c) {
            uint8_t& mark = stale[r * kThumbWidth + c];
            if (mark == 0) continue;
            thumbnail[r * kThumbWidth + c] = thumbnailBoxPixel(boxRow + c * kThumbBox, kFrameWidth);
            mark = 0;
        }
    }
}
