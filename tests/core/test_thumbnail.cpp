// The box rule of thumbnails, against a plain per-pixel reference.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/thumbnail.h"

namespace {

// The rule as written: sum (p & 63) + 64, a blue count (blue pencil and blank pixels) and an
// other count (everything outside blue pencil, blank included).
uint8_t referenceBox(const uint8_t* sheet, int column, int row) {
    int sum = 0, blue = 0, other = 0;
    for (int y = row * 16; y < row * 16 + 16; ++y) {
        for (int x = column * 16; x < column * 16 + 16; ++x) {
            uint8_t p = sheet[y * kFrameWidth + x];
            sum += (p & 63) + 64;
            bool isBlue = p >= 0x80 && p <= 0xBF;
            if (isBlue || p == 0x7F) ++blue;
            if (!isBlue) ++other;
        }
    }
    int value = sum >> 8;
    if (blue > other) value += 64;
    return static_cast<uint8_t>(value);
}

std::vector<uint8_t> referenceThumbnail(const std::vector<uint8_t>& sheet) {
    std::vector<uint8_t> thumb(kThumbBytes);
    for (int r = 0; r < kThumbHeight; ++r)
        for (int c = 0; c < kThumbWidth; ++c)
            thumb[r * kThumbWidth + c] = referenceBox(sheet.data(), c, r);
    return thumb;
}

// One box filled by a rule of its pixel index 0..255, in a sheet of the given stride.
TEST(ThumbnailBox, Cases) {
    struct Case {
        const char* name;
        uint8_t (*pixel)(int i);
        uint8_t expected;
    };
    const Case cases[] = {
        {"blank", [](int) -> uint8_t { return 0x7F; }, 0x7F},
        {"all 0x80", [](int) -> uint8_t { return 0x80; }, 0x80},
        {"all 0x40", [](int) -> uint8_t { return 0x40; }, 0x40},
        // 128 blue (0x80) + 128 blank: blue count 256 against 128; mean lightness 31.5 -> 31.
        {"half blue half blank", [](int i) -> uint8_t { return i < 128 ? 0x80 : 0x7F; }, 0x80 + 31},
        // 128 blue + 128 black: 128 against 128 stays black.
        {"half blue half black", [](int i) -> uint8_t { return i % 2 ? 0x80 : 0x40; }, 0x40},
        // Three blue, two black, the rest blank: blue wins; mean lightness 251 * 63 / 256 -> 61.
        {"blue outnumbers black",
         [](int i) -> uint8_t { return i < 3   ? 0x80
                                       : i < 5 ? 0x40
                                               : 0x7F; }, 0x80 + 61},
        // Red and interface pixels count as other, with their lightness.
        {"red layout", [](int) -> uint8_t { return 0xC5; }, 0x45},
        {"interface", [](int) -> uint8_t { return 0x3F; }, 0x7F},
    };
    for (int stride : {16, kFrameWidth}) {
        for (const Case& c : cases) {
            std::vector<uint8_t> box(stride * 16, 0x00);
            for (int i = 0; i < 256; ++i) box[(i / 16) * stride + i % 16] = c.pixel(i);
            EXPECT_EQ(c.expected, thumbnailBoxPixel(box.data(), stride))
                << c.name << " stride " << stride;
        }
    }
}

TEST(Thumbnail, WholeSheetMatchesReference) {
    std::mt19937 rng(7);
    std::vector<uint8_t> sheet(kFrameBytes);
    // Patches of one class with random lightness, so that boxes land on both sides of the rule
    // and on ties.
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            unsigned mix = ((x / 5) * 7 + (y / 3) * 13) % 4;
            uint8_t base = mix == 0 ? 0x40 : mix == 1 ? 0x80 : mix == 2 ? 0x7F : 0xC0;
            sheet[y * kFrameWidth + x] =
                base == 0x7F ? base : static_cast<uint8_t>(base | (rng() & 63));
        }
    std::vector<uint8_t> thumb(kThumbBytes, 0);
    reduceToThumbnail(sheet.data(), thumb.data());
    EXPECT_EQ(referenceThumbnail(sheet), thumb);
}

TEST(Thumbnail, RectangleOfBoxesTouchesOnlyThoseBoxes) {
    std::vector<uint8_t> sheet(kFrameBytes, 0x40);
    std::vector<uint8_t> thumb(kThumbBytes, 0x11);
    reduceThumbnailBoxes(sheet.data(), thumb.data(), 44, 35, 1, 1);  // the last box
    reduceThumbnailBoxes(sheet.data(), thumb.data(), 2, 3, 4, 2);
    for (int r = 0; r < kThumbHeight; ++r)
        for (int c = 0; c < kThumbWidth; ++c) {
            bool inside = (c == 44 && r == 35) || (c >= 2 && c < 6 && r >= 3 && r < 5);
            EXPECT_EQ(inside ? 0x40 : 0x11, thumb[r * kThumbWidth + c]) << c << "," << r;
        }
}

}  // namespace
