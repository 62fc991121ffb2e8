// Text measuring and drawing with the proportional and the digit font.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/font.h"

namespace {

TEST(FontMetrics, WidthsOfTexts) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"Load", 28},     {"   ", 21},       {"", 0},          {"\xC8", 7},
        {"\x7F\x01", 14}, {"Quit LMV?", 61}, {"UserMenu", 59},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(measureText(g_glyphTable, c.text), c.width) << c.text;
        EXPECT_EQ(measureText(g_appGlyphTable, c.text), c.width) << c.text;
    }
    EXPECT_EQ(measureText(g_glyphTable, nullptr), 0);
}

// A skin whose every pixel tells where it came from: value = (x + 3 y) % 250 + 2.
struct CodedSkin {
    Picture skin;
    CodedSkin() {
        skin.pixels = static_cast<uint8_t*>(std::malloc(800 * 600));
        skin.width = 800;
        skin.height = 600;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                skin.pixels[y * 800 + x] = static_cast<uint8_t>((x + 3 * y) % 250 + 2);
    }
    static uint8_t at(int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 250 + 2); }
};

struct Target {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(100 * 20, 0);
    Surface surface{bytes.data(), 100, 100, 20};
    uint8_t at(int x, int y) const { return bytes[y * 100 + x]; }
};

TEST(FontDrawing, GlyphsComeFromTheirCellsAndHighCodesDrawTheBlank) {
    CodedSkin coded;
    Target target;
    // 'A' (picture x 208, width 8), code 200 (the blank at x 10, width 7), '~' (x 625).
    drawGlyphTextOn(target.surface, coded.skin, g_appGlyphTable, "A\xC8~", 4, 2, kGlyphRowLabel);
    EXPECT_EQ(target.at(4, 2), CodedSkin::at(208, 532));
    EXPECT_EQ(target.at(11, 9), CodedSkin::at(215, 539));
    EXPECT_EQ(target.at(12, 2), CodedSkin::at(10, 532));
    EXPECT_EQ(target.at(19, 2), CodedSkin::at(625, 532));
    EXPECT_EQ(target.at(24, 2), CodedSkin::at(630, 532));
    EXPECT_EQ(target.at(25, 2), 0);
    EXPECT_EQ(target.at(4, 10), 0);

    // A single glyph row, as the scroller draws its slivers.
    Target sliver;
    drawGlyphTextOn(sliver.surface, coded.skin, g_glyphTable, "A", 0, 5, kGlyphRowText, 7, 1);
    EXPECT_EQ(sliver.at(0, 5), CodedSkin::at(208, 549));
    EXPECT_EQ(sliver.at(0, 6), 0);
    EXPECT_EQ(sliver.at(0, 4), 0);
    Target none;
    drawGlyphTextOn(none.surface, coded.skin, g_glyphTable, "A", 0, 5, kGlyphRowText, 0, 0);
    EXPECT_EQ(none.bytes, Target().bytes);
}

TEST(FontDrawing, DigitsAdvanceFiveAndSkipCharactersWithoutGlyphs) {
    CodedSkin coded;
    Target target;
    drawDigitTextOn(target.surface, coded.skin, "12:05", 0, 0);
    EXPECT_EQ(target.at(0, 0), CodedSkin::at(25, 562));   // '1'
    EXPECT_EQ(target.at(10, 0), CodedSkin::at(70, 562));  // the colon at atlas x 70
    EXPECT_EQ(target.at(23, 4), CodedSkin::at(48, 566));  // '5', last column, last row
    EXPECT_EQ(target.at(24, 0), 0);                       // the fifth column is never drawn
    Target skipped;
    drawDigitTextOn(skipped.surface, coded.skin, "a 1", 0, 0);
    EXPECT_EQ(skipped.at(0, 0), 0);
    EXPECT_EQ(skipped.at(10, 0), CodedSkin::at(25, 562));
}

}  // namespace
