#include "app/core/thumbnail.h"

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
