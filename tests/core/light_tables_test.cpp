/*
 * Checks the fade lookup tables, the per-slot and per-layer table families built from light
 * settings, and how light presets are used and stored. The fade tables lift a pixel's lightness
 * toward 63 within its class (0x40, 0x80 and 0xC0 start the classes, and the low six bits hold the
 * lightness). The red variants also move black and blue pixels into the red class. The expected
 * values fit lightness + (63 - lightness) * fade, truncated.
 */
#include "engine/light_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Rebuilds one shared static table on every call, so a reference from an earlier call sees the
// newest fade; tests that compare two fades build their own tables.
LookupTable& fadeLut(float fade) {
    static LookupTable table;
    buildFadeLut(table, fade);
    return table;
}

TEST(FadeLut, Float32FadeIsWidenedNotRetyped) {
    // 0.7f is 0.699999988: lightness 53 lifts by 6.99999988 to 59, where a double 0.7 gives 60.
    const LookupTable& t = fadeLut(0.7f);
    EXPECT_EQ(t[0x40 + 53], 0x40 + 59);
    EXPECT_EQ(t[0x80 + 53], 0x80 + 59);
    // Lightness 0 lifts by 63 * 0.699999988 = 44.09..., which truncates to 44.
    EXPECT_EQ(t[0x40], 0x40 + 44);
}

TEST(FadeLut, LayerFadeValues) {
    // Lightness 0 becomes 0x19 = 25 and 0x20 becomes 0x2C = 44, the same values the 0.4 layer
    // fades reach in EachFamilyFromItsFade.
    const LookupTable& t = fadeLut(kLayerFade);
    EXPECT_EQ(t[0x40], 0x59);
    EXPECT_EQ(t[0x60], 0x6C);
    EXPECT_EQ(t[0x80], 0x99);
    LookupTable red;
    // The red table sends black and blue pixels alike to the red class (0xD9 is 0xC0 + 25), and
    // blank 0x7F to red lightness 63.
    buildRedFadeLut(red, kLayerFade);
    EXPECT_EQ(red[0x40], 0xD9);
    EXPECT_EQ(red[0x80], 0xD9);
    EXPECT_EQ(red[0x7F], 0xFF);
}

TEST(FadeLut, EndsAreIdentityAndWhite) {
    const LookupTable& none = fadeLut(0.0f);
    for (int p = 0; p < 256; ++p) EXPECT_EQ(none[p], p);
    const LookupTable& full = fadeLut(1.0f);
    for (int p = 0x40; p < 256; ++p) EXPECT_EQ(full[p], (p & 0xC0) | 63) << p;
}

TEST(FadeLut, KeepsClassAndBlankForEveryFade) {
    for (float fade : {0.05f, 0.4f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f, 0.999999f}) {
        const LookupTable& t = fadeLut(fade);
        EXPECT_EQ(t[0x7F], 0x7F) << fade;
        for (int p = 0x40; p < 256; ++p) {
            EXPECT_EQ(t[p] & 0xC0, p & 0xC0) << fade << " " << p;
            EXPECT_GE(t[p], p) << fade << " " << p;
        }
    }
}

// Fades above 1 behave like 1, while negative and NaN fades leave every pixel as it is.
TEST(FadeLut, StrayFadesAreClamped) {
    LookupTable high;
    buildFadeLut(high, 7.5f);
    LookupTable white;
    buildFadeLut(white, 1.0f);
    EXPECT_EQ(0, std::memcmp(high, white, 256));
    for (float bad : {-3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const LookupTable& t = fadeLut(bad);
        for (int p = 0; p < 256; ++p) EXPECT_EQ(t[p], p) << bad;
    }
}

TEST(LightTables, EachFamilyFromItsFade) {
    LightPreset light = kFactoryLightSettings;
    // Layer 5 has fade 0, so its plain table is the identity and its red table only changes class:
    // 0x80 becomes 0xC0.
    const float layerFades[kLayerCount] = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.0f};
    static LightTables tables;
    buildLightTables(tables, light, layerFades);
    // Slot 3: fade 0.7, inverse fade 0.4.
    EXPECT_EQ(tables.lightLut[3][0x40 + 53], 0x40 + 59);
    EXPECT_EQ(tables.lightLutInverse[3][0x40], 0x59);
    EXPECT_EQ(tables.layerLut[0][0x60], 0x6C);
    EXPECT_EQ(0, std::memcmp(tables.layerLut, tables.layerLutInverse, sizeof tables.layerLut));
    EXPECT_EQ(
        0, std::memcmp(tables.layerLutRed, tables.layerLutRedInverse, sizeof tables.layerLutRed));
    EXPECT_EQ(tables.layerLutRed[0][0x80], 0xD9);
    EXPECT_EQ(tables.layerLutRed[5][0x80], 0xC0);
    EXPECT_EQ(tables.layerLut[5][0x80], 0x80);
}

TEST(LightPresets, UsingAPresetKeepsTheLiveInverseFades) {
    LightPreset live = kFactoryLightSettings;
    // Zero-initialised, so the preset's inverse fades are all 0; live.inverseFade[3] keeping 0.4
    // shows they are not taken from the preset.
    LightPreset preset{};
    preset.enabled[0] = 1;
    preset.frameOffset[0] = -16;
    preset.fade[0] = 0.5f;
    useLightPreset(live, preset);
    EXPECT_EQ(live.enabled[0], 1);
    EXPECT_EQ(live.enabled[1], 0);
    EXPECT_EQ(live.frameOffset[0], -16);
    EXPECT_EQ(live.fade[0], 0.5f);
    EXPECT_EQ(live.inverseFade[3], 0.4f);

    LightPreset stored{};
    storeLightPreset(stored, kFactoryLightSettings);
    EXPECT_EQ(stored.frameOffset[7], 1);
    EXPECT_EQ(stored.fade[0], 0.95f);
    EXPECT_EQ(stored.inverseFade[0], 0.0f);
}

}  // namespace
