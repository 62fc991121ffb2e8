/*
 * Checks the display palettes built from a layout tint. The normal and inverse drawing palettes
 * carry a red ramp that follows the tint colour. The layout-edit variant fades the drawing and
 * uses untinted red. The export palette copies the drawing ramps. Each palette holds 256 RGB
 * colours indexed by pixel value, with 0x40, 0x80 and 0xC0 starting the black, blue and red ramps;
 * switching modes rewrites entries in place.
 */
#include "engine/palettes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

// Colours print as (r, g, b) in failure messages.
void PrintTo(const PaletteColour& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

namespace {

constexpr int kBlack = 0x40, kBlue = 0x80, kRed = 0xC0;

PaletteColour rgb(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// Builds a fresh set for one tint; tests copy it to switch modes without touching the original.
DisplayPalettes built(int tint) {
    DisplayPalettes p;
    buildDisplayPalettes(p, tint);
    return p;
}

TEST(TintBase, EndsAndMiddle) {
    EXPECT_EQ(tintBaseColour(0), rgb(205, 39, 0));
    // Tint 128 fits a linear blend from the first colour to white: 205 + 50 * 128 / 255 = 230.1,
    // 39 + 216 * 128 / 255 = 147.4 and 255 * 128 / 255 = 128, each truncated.
    EXPECT_EQ(tintBaseColour(128), rgb(230, 147, 128));
    EXPECT_EQ(tintBaseColour(255), rgb(255, 255, 255));
}

TEST(DrawingPalette, LayoutLinesFollowTheTint) {
    const DisplayPalettes p0 = built(0);
    EXPECT_EQ(p0.normal.colours[kRed], rgb(205, 39, 0));
    EXPECT_EQ(p0.normal.colours[kRed + 63], rgb(254, 251, 251));

    const DisplayPalettes p128 = built(128);
    EXPECT_EQ(p128.normal.colours[kRed], rgb(230, 147, 128));
    // The normal ramp rises from the tint toward white by l / 64: 230 + 25 * 63 / 64 = 254.6 gives
    // 254.
    EXPECT_EQ(p128.normal.colours[kRed + 63], rgb(254, 253, 253));
    // The inverse end is T - T * 63 / 64: 230 gives 3.59, so 3, and 147 gives 2.29, so 2.
    EXPECT_EQ(p128.inverse.colours[kRed + 63], rgb(3, 2, 2));
    // The inverse ramp truncates T - T * l / 64 as a whole: 230 - 3.59375 is 226, not 227.
    EXPECT_EQ(p128.inverse.colours[kRed + 1], rgb(226, 144, 126));

    const DisplayPalettes p255 = built(255);
    for (int l = 0; l < 64; ++l) EXPECT_EQ(p255.normal.colours[kRed + l], rgb(255, 255, 255)) << l;
    EXPECT_EQ(p255.inverse.colours[kRed], rgb(255, 255, 255));
    EXPECT_EQ(p255.inverse.colours[kRed + 63], rgb(3, 3, 3));
}

TEST(DrawingPalette, UntintedLayoutEqualsTheLayoutEditRamp) {
    DisplayPalettes drawing = built(0);
    DisplayPalettes editing = drawing;
    applyLayoutEditPalette(editing);
    for (int l = 0; l < 64; ++l)
        EXPECT_EQ(drawing.normal.colours[kRed + l], editing.normal.colours[kRed + l]) << l;
}

TEST(DrawingPalette, PencilRampsAndBlank) {
    const DisplayPalettes p = built(kDefaultLayoutTint);
    EXPECT_EQ(p.normal.colours[kBlack + 62], rgb(248, 248, 248));
    EXPECT_EQ(p.normal.colours[0x7F], rgb(255, 255, 255));
    EXPECT_EQ(p.inverse.colours[0x7F], rgb(3, 3, 3));
    EXPECT_EQ(p.normal.colours[kBlue], rgb(96, 126, 255));
    EXPECT_EQ(p.normal.colours[kBlue + 63], rgb(252, 252, 255));
    EXPECT_EQ(p.inverse.colours[kBlue + 63], rgb(1, 1, 3));
    EXPECT_EQ(p.normal.colours[16], rgb(0, 0, 128));
    EXPECT_EQ(p.inverse.colours[16], rgb(128, 128, 255));
    EXPECT_EQ(p.normal.colours[47], rgb(249, 224, 198));
    EXPECT_EQ(p.inverse.colours[32], rgb(250, 226, 198));
    for (const Palette* pal : {&p.exportPalette, &p.normal, &p.inverse})
        EXPECT_EQ(pal->colours[0], rgb(0, 0, 0));
}

TEST(LayoutEditPalette, FadedDrawingAndFullRed) {
    DisplayPalettes p = built(200);
    applyLayoutEditPalette(p);
    // The tint of 200 does not reach the red ramp here: it matches the untinted build, from (205,
    // 39, 0) at its base.
    EXPECT_EQ(p.normal.colours[kBlack + 61], rgb(253, 253, 253));
    EXPECT_EQ(p.normal.colours[kBlack + 62], rgb(255, 255, 255));
    EXPECT_EQ(p.inverse.colours[kBlack + 61], rgb(2, 2, 2));
    EXPECT_EQ(p.inverse.colours[0x7F], rgb(0, 0, 0));
    EXPECT_EQ(p.normal.colours[kBlue + 63], rgb(253, 254, 255));
    EXPECT_EQ(p.inverse.colours[kBlue + 63], rgb(2, 3, 3));
    EXPECT_EQ(p.normal.colours[kRed + 63], rgb(254, 251, 251));
    EXPECT_EQ(p.inverse.colours[kRed], rgb(205, 39, 0));
    EXPECT_EQ(p.inverse.colours[kRed + 63], rgb(3, 2, 2));
    EXPECT_EQ(p.normal.colours[32], rgb(161, 133, 109));
    EXPECT_EQ(p.inverse.colours[53], rgb(127, 94, 110));
    EXPECT_EQ(p.inverse.colours[16], rgb(128, 128, 255));
}

TEST(DisplayPalettes, SwitchingModesBackRestoresEveryEntry) {
    const DisplayPalettes first = built(154);
    DisplayPalettes p = first;
    applyLayoutEditPalette(p);
    // Returning to drawing mode rebuilds every entry the layout-edit pass changed, so all 256
    // match a fresh build.
    applyDrawingPalette(p, 154);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(p.normal.colours[i], first.normal.colours[i]) << i;
        EXPECT_EQ(p.inverse.colours[i], first.inverse.colours[i]) << i;
    }
    // Index 0 picks the normal palette and 1 the inverse.
    EXPECT_EQ(&selectedPalette(p, 0), &p.normal);
    EXPECT_EQ(&selectedPalette(p, 1), &p.inverse);
}

TEST(ExportPalette, DrawingRampsWithUntintedRed) {
    const DisplayPalettes p = built(128);
    // Entries 1..63 are black in the export palette, while 0x40..0xBF copy the normal display
    // ramps.
    for (int i = 1; i < 64; ++i) EXPECT_EQ(p.exportPalette.colours[i], rgb(0, 0, 0)) << i;
    for (int i = kBlack; i < kRed; ++i)
        EXPECT_EQ(p.exportPalette.colours[i], p.normal.colours[i]) << i;
    EXPECT_EQ(p.exportPalette.colours[kRed], rgb(205, 39, 0));
    // The tint of the desk never reaches the export palette.
    DisplayPalettes q = p;
    applyDrawingPalette(q, 255);
    applyLayoutEditPalette(q);
    // The 768 bytes are the 256 RGB triples.
    EXPECT_EQ(0, std::memcmp(q.exportPalette.bytes(), p.exportPalette.bytes(), 768));
}

TEST(DisplayPalettes, TintOutOfRangeIsClamped) {
    DisplayPalettes p = built(0);
    // Tints are clamped to 0..255: 1000 acts as 255, giving a white red base, and -5 acts as 0.
    applyDrawingPalette(p, 1000);
    EXPECT_EQ(p.normal.colours[kRed], rgb(255, 255, 255));
    applyDrawingPalette(p, -5);
    EXPECT_EQ(p.normal.colours[kRed], rgb(205, 39, 0));
}

TEST(NormalDrawingPalette, MatchesTheApplicationBuild) {
    const Palette standalone = normalDrawingPalette();
    const DisplayPalettes p = built(kDefaultLayoutTint);
    EXPECT_EQ(0, std::memcmp(standalone.bytes(), p.normal.bytes(), 768));
    EXPECT_EQ(standalone.bytes()[3 * 0x7F], 255);
}

}  // namespace
