/*
 * Checks how pen and eraser settings turn into raw size and opacity values under stylus pressure,
 * and how pen presets move to and from the live settings. It also checks the 256 x 256 blend
 * tables, indexed old * 256 + ink, that give each pixel's result when drawing, recolouring and
 * erasing, plus the clone remap. Pixels hold a class in the top two bits and a lightness in the
 * low six, with 0x7F blank.
 */
#include <gtest/gtest.h>

#include "engine/blend_tables.h"
#include "engine/pen_settings.h"

namespace {

TEST(PenRaw, SettingAndPressure) {
    struct Case {
        uint32_t value;
        bool scales;
        int pressure;
        double raw;
    } cases[] = {
        {0, true, 255, 63.0},
        {63, true, 255, 0.0},
        {40, false, 0, 23.0},
        {0, true, 0, 0.0},
        {56, true, 255, 7.0},
        // (raw * pressure) * 1/255 in that order: raw * (pressure * 1/255) ends a bit higher.
        {0, true, 35, 8.647058823529411},
    };
    // The cases fit 63 - value, times pressure / 255 when scaling is on: 40 unscaled gives 23, 56
    // at full pressure 7, and 0 at pressure 35 gives 63 * 35 / 255 = 8.647.
    for (const Case& c : cases)
        EXPECT_EQ(rawFromSetting(c.value, c.scales, c.pressure), c.raw)
            << c.value << " " << c.pressure;
}

TEST(PenRaw, PenAndEraserReadTheirOwnSwitches) {
    PenSettings s = kInitialPenSettings;  // pen: shade scales; eraser: size scales
    computePenFromPressure(s, 0);
    EXPECT_EQ(s.penOpacityRaw, 0.0);
    // Pen size does not scale, so pressure 0 still leaves a radius of 7, while the pressure-scaled
    // opacity drops to 0.
    EXPECT_EQ(s.penRadiusRaw, 7.0);
    computeEraserFromPressure(s, 0);
    EXPECT_EQ(s.eraserOpacityRaw, 63.0);
    EXPECT_EQ(s.eraserRadiusRaw, 0.0);
    // Raw 63 maps to opacity 63 / 64 and radius 63 / 12.
    EXPECT_EQ(strokeOpacityFromRaw(63.0), 0.984375);
    EXPECT_EQ(strokeRadiusFromRaw(63.0), 5.25);
}

TEST(PenPresets, UseAndStoreTouchThePenOnly) {
    PenSettings s = kInitialPenSettings;
    usePenPreset(s, kBuiltInPenPresets[2]);
    EXPECT_EQ(s.penPressureSize, 1);
    EXPECT_EQ(s.penPressureShade, 0);
    EXPECT_EQ(s.penSize, 45u);
    EXPECT_EQ(s.penShade, 40u);
    // The eraser fields keep their initial values.
    EXPECT_EQ(s.eraserPressureSize, 1);
    EXPECT_EQ(s.eraserSize, 0u);
    PenPreset stored{};
    s.penSize = 12;
    storePenPreset(stored, s);
    // Storing reads the live pen fields back into the preset, the changed size included.
    EXPECT_EQ(stored.size, 12);
    EXPECT_EQ(stored.shade, 40);
    EXPECT_EQ(stored.pressureSize, 1);
}

class BlendTables : public ::testing::Test {
protected:
    // Built once for the whole suite; the tables are globals read by every test below.
    static void SetUpTestSuite() { buildBlendTables(); }
    struct Case {
        int old, ink, result;
    };
    static void check(const uint8_t* table, std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(table[c.old * 256 + c.ink], c.result)
                << std::hex << "old " << c.old << " ink " << c.ink;
    }
};

// Within one class the darker lightness wins either way round: 0x50 with ink 0x48 gives 0x48, and
// 0x48 with ink 0x50 stays.
TEST_F(BlendTables, Draw) {
    check(g_blendDraw, {
                           {0x7F, 0x7F, 0x7F},
                           {0x45, 0x7F, 0x45},  // blank ink changes nothing
                           {0x7F, 0x45, 0x45},
                           {0x7F, 0x85, 0x85},
                           {0x7F, 0xBF, 0xBF},
                           {0x7F, 0xC0, 0xC0},
                           {0x85, 0x7E, 0x7E},  // black lighter than a blue line still replaces it
                           {0x45, 0x80, 0x45},  // blue darker than a black line leaves it
                           {0x50, 0x48, 0x48},
                           {0x48, 0x50, 0x48},
                           {0x90, 0x88, 0x88},
                           {0xD0, 0x45, 0xC5},
                           {0x50, 0xC5, 0x45},  // the old class keeps, the darker lightness wins
                       });
}

TEST_F(BlendTables, Recolour) {
    // Recolouring moves black pixels to blue at the same lightness (0x45 to 0x85) and leaves
    // blank, blue and red ones alone; ink 0x7F changes nothing.
    check(g_blendToBlue, {{0x45, 0x40, 0x85},
                          {0x7E, 0x80, 0xBE},
                          {0x7F, 0x40, 0x7F},
                          {0x85, 0x40, 0x85},
                          {0xC5, 0x40, 0xC5},
                          {0x45, 0x7F, 0x45}});
    // 0xBF, blue lightness 63, stays blue rather than becoming blank 0x7F.
    check(g_blendToBlack, {{0x85, 0x40, 0x45},
                           {0xBE, 0x40, 0x7E},
                           {0xBF, 0x40, 0xBF},
                           {0x45, 0x40, 0x45},
                           {0x85, 0x7F, 0x85}});
}

TEST_F(BlendTables, Erase) {
    // Ink 0x40 leaves every pixel as it is, and ink 0x79 blanks every pixel from 0x40 up.
    for (int old = 0; old < 256; ++old) EXPECT_EQ(g_blendErase[old * 256 + 0x40], old);
    for (int old = 0x40; old < 256; ++old) EXPECT_EQ(g_blendErase[old * 256 + 0x79], 0x7F) << old;
    // Otherwise erasing raises a lower lightness to the ink's and keeps the class, e.g. 0x85 with
    // 0x5F gives blue lightness 31, 0x9F; a pixel below 0x40 turns blank.
    check(g_blendErase, {
                            {0x45, 0x78, 0x78},
                            {0x45, 0x5F, 0x5F},
                            {0x60, 0x5F, 0x60},
                            {0x85, 0x5F, 0x9F},
                            {0xC5, 0x60, 0xE0},
                            {0xC5, 0x7E, 0x7F},  // a cleared layout pixel is blank
                            {0x10, 0x41, 0x7F},
                        });
}

TEST_F(BlendTables, CloneRemap) {
    const struct {
        int pixel, index;
    } cases[] = {{0x40, 32}, {0x7E, 47}, {0x7F, 47}, {0x80, 48}, {0xBB, 62}, {0xBC, 47},
                 {0xBF, 47}, {0xC4, 33}, {0xFE, 47}, {0xFF, 47}, {0x10, 47}};
    // Black 0x40 maps to 32, blue 0x80 to 48 and 0xBB to 62, red 0xC4 to 33; 0x7E, 0x7F, values
    // below 0x40 and the lightest blue and red pixels listed map to 47.
    for (const auto& c : cases) EXPECT_EQ(g_cloneRemap[c.pixel], c.index) << std::hex << c.pixel;
}

}  // namespace
