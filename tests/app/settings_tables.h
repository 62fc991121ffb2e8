#pragma once
// The built-in pen presets, the initial pen settings and the factory light settings, written
// out as their tables give them rather than taken from the constants the code copies, so that
// a changed value in the code fails the tests that use these.

#include <gtest/gtest.h>

#include "engine/light_tables.h"
#include "engine/pen_settings.h"

struct PenPresetRow {
    int32_t pressureSize, pressureShade, size, shade;
};
constexpr PenPresetRow kPenPresetTable[kPenPresetCount] = {
    {0, 0, 56, 0}, {1, 1, 50, 20}, {1, 0, 45, 40}, {0, 1, 36, 20}, {1, 0, 24, 10},
};

constexpr int32_t kFactoryEnabled[kLightSlots] = {0, 1, 1, 1, 0, 1, 1, 1};
constexpr int32_t kFactoryFrameOffset[kLightSlots] = {-4, -3, -2, -1, 4, 3, 2, 1};
constexpr float kFactoryFade[kLightSlots] = {0.95f, 0.9f, 0.8f, 0.7f, 0.95f, 0.9f, 0.8f, 0.7f};
constexpr float kFactoryInverseFade[kLightSlots] = {0.8f, 0.7f, 0.6f, 0.4f, 0.8f, 0.7f, 0.6f, 0.4f};

inline void expectFactoryLight(const LightPreset& light) {
    for (int s = 0; s < kLightSlots; ++s) {
        EXPECT_EQ(kFactoryEnabled[s], light.enabled[s]) << "slot " << s;
        EXPECT_EQ(kFactoryFrameOffset[s], light.frameOffset[s]) << "slot " << s;
        EXPECT_EQ(kFactoryFade[s], light.fade[s]) << "slot " << s;
        EXPECT_EQ(kFactoryInverseFade[s], light.inverseFade[s]) << "slot " << s;
    }
}

inline void expectPenPreset(const PenPresetRow& row, int32_t pressureSize, int32_t pressureShade,
                            int64_t size, int64_t shade, int k) {
    EXPECT_EQ(row.pressureSize, pressureSize) << "preset " << k + 1;
    EXPECT_EQ(row.pressureShade, pressureShade) << "preset " << k + 1;
    EXPECT_EQ(row.size, size) << "preset " << k + 1;
    EXPECT_EQ(row.shade, shade) << "preset " << k + 1;
}

// The pen and eraser before the configuration is read.
inline void expectInitialPenSettings(const PenSettings& s) {
    EXPECT_EQ(0, s.penPressureSize);
    EXPECT_EQ(1, s.penPressureShade);
    EXPECT_EQ(56u, s.penSize);
    EXPECT_EQ(0u, s.penShade);
    EXPECT_EQ(1, s.eraserPressureSize);
    EXPECT_EQ(0, s.eraserPressureShade);
    EXPECT_EQ(0u, s.eraserSize);
    EXPECT_EQ(0u, s.eraserShade);
    EXPECT_EQ(32.0, s.penOpacityRaw);
    EXPECT_EQ(16.0, s.penRadiusRaw);
    EXPECT_EQ(32.0, s.eraserOpacityRaw);
    EXPECT_EQ(16.0, s.eraserRadiusRaw);
}
