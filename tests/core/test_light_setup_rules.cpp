// The light setup screen's working copy: the screen order of the slots, the knobs' readings,
// and the sideways drag that keeps each side's four offsets apart and in order.

#include <gtest/gtest.h>

#include <array>

#include "engine/light_setup_rules.h"

namespace {

using Offsets = std::array<int, 4>;

// Slots 0 to 3 hold the earlier frames and 4 to 7 the later ones, so side(slots, 0) and
// side(slots, 4) read the left and right groups.
Offsets side(const LightSetupSlots& slots, int first) {
    return {slots[first].offset, slots[first + 1].offset, slots[first + 2].offset,
            slots[first + 3].offset};
}

// workingSlotsFrom puts the live slots into screen order: screen slot s shows live slot
// liveSlotOf(s), and the offsets read −4..−1 then 1..4 from left to right.
TEST(LightSetupRules, ScreenOrderShowsEarlierFramesLeftAndTheNearestInTheMiddle) {
    LightSetupSlots slots;
    workingSlotsFrom(kFactoryLightSettings, slots);
    const int offsets[] = {-4, -3, -2, -1, 1, 2, 3, 4};
    for (int s = 0; s < kLightSetupSlots; ++s) {
        EXPECT_EQ(offsets[s], slots[s].offset) << s;
        EXPECT_EQ(kFactoryLightSettings.enabled[liveSlotOf(s)], slots[s].enabled) << s;
        // The knob sits at trunc(fade x 94) of the fade as stored (0.7f is just under 0.7).
        EXPECT_EQ(
            static_cast<int>(static_cast<double>(kFactoryLightSettings.fade[liveSlotOf(s)]) * 94.0),
            slots[s].position);
    }
    // Spot checks of the truncation: 65 at the nearest earlier slot, 89 at the farthest.
    EXPECT_EQ(65, slots[3].position);
    EXPECT_EQ(89, slots[0].position);
}

// After a round trip, offsets and fades come back as they were, while every inverse fade is
// recomputed; the same four values repeat for both sides.
TEST(LightSetupRules, StoringRewritesEveryInverseFadeFromTheFade) {
    LightSetupSlots slots;
    workingSlotsFrom(kFactoryLightSettings, slots);
    LightPreset live = kFactoryLightSettings;
    storeWorkingSlots(slots, live);
    const float expected[] = {0.76f, 0.72f, 0.64f, 0.56f, 0.76f, 0.72f, 0.64f, 0.56f};
    for (int i = 0; i < kLightSlots; ++i) {
        EXPECT_NEAR(expected[i], live.inverseFade[i], 1e-6) << i;
        EXPECT_EQ(kFactoryLightSettings.frameOffset[i], live.frameOffset[i]) << i;
        EXPECT_EQ(kFactoryLightSettings.fade[i], live.fade[i]) << i;
    }
    // A preset keeps its inverse fades.
    LightPreset preset = {};
    // Seeded with a value storeWorkingSlotsInPreset must leave alone, unlike storeWorkingSlots
    // above.
    preset.inverseFade[2] = 0.25f;
    // Screen slot 2 lands at live index 2 of the preset.
    slots[2].fade = 0.5;
    slots[2].offset = -9;
    storeWorkingSlotsInPreset(slots, preset);
    EXPECT_EQ(0.5f, preset.fade[2]);
    EXPECT_EQ(-9, preset.frameOffset[2]);
    EXPECT_EQ(0.25f, preset.inverseFade[2]);
    // Screen slot 4 is live slot 7.
    slots[4].offset = 5;
    storeWorkingSlotsInPreset(slots, preset);
    EXPECT_EQ(5, preset.frameOffset[7]);
}

// The factory slots turn off only the outermost slot on each side and raise the fade toward the
// outside; each knob position is trunc(fade × 94).
TEST(LightSetupRules, FactorySlotsShowThreeEitherSide) {
    LightSetupSlots slots;
    factoryWorkingSlots(slots);
    const int enabled[] = {0, 1, 1, 1, 1, 1, 1, 0};
    const double fades[] = {0.95, 0.9, 0.8, 0.7, 0.7, 0.8, 0.9, 0.95};
    for (int s = 0; s < kLightSetupSlots; ++s) {
        EXPECT_EQ(enabled[s], slots[s].enabled);
        EXPECT_EQ(fades[s], slots[s].fade);
        EXPECT_EQ(static_cast<int>(fades[s] * 94), slots[s].position);
    }
    EXPECT_EQ((Offsets{-4, -3, -2, -1}), side(slots, 0));
    EXPECT_EQ((Offsets{1, 2, 3, 4}), side(slots, 4));
}

// Each case starts from the factory slots; a moved slot pushes its neighbours so each side stays
// strictly increasing. Later slots keep to 1..16, so the first later slot stops at 13 = 16 − 3;
// earlier slots keep to −16..−1, so the farthest can go no higher than −4.
TEST(LightSetupRules, SidewaysDragKeepsEachSideInOrder) {
    struct Case {
        const char* name;
        int slot;
        int offset;
        Offsets left, right;
    };
    const Case cases[] = {
        {"the first later slot to 3 pushes the others", 4, 3, {-4, -3, -2, -1}, {3, 4, 5, 6}},
        {"the first later slot stops at 13", 4, 20, {-4, -3, -2, -1}, {13, 14, 15, 16}},
        {"the last later slot cannot pass the three before it",
         7,
         2,
         {-4, -3, -2, -1},
         {1, 2, 3, 4}},
        {"the last later slot pushes none going out", 7, 16, {-4, -3, -2, -1}, {1, 2, 3, 16}},
        {"never onto the current frame", 4, -5, {-4, -3, -2, -1}, {1, 2, 3, 4}},
        {"the nearest earlier slot pushes the ones before it",
         3,
         -5,
         {-8, -7, -6, -5},
         {1, 2, 3, 4}},
        {"the nearest earlier slot stays left of the current frame",
         3,
         4,
         {-4, -3, -2, -1},
         {1, 2, 3, 4}},
        {"the farthest earlier slot stops at -16", 0, -30, {-16, -3, -2, -1}, {1, 2, 3, 4}},
        {"the farthest earlier slot leaves room for three", 0, -1, {-4, -3, -2, -1}, {1, 2, 3, 4}},
        {"a middle slot pushes both ways", 1, -12, {-13, -12, -2, -1}, {1, 2, 3, 4}},
        {"a middle later slot pushes the farther ones", 5, 9, {-4, -3, -2, -1}, {1, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        LightSetupSlots slots;
        factoryWorkingSlots(slots);
        moveSlotSideways(slots, c.slot, c.offset);
        EXPECT_EQ(c.left, side(slots, 0)) << c.name;
        EXPECT_EQ(c.right, side(slots, 4)) << c.name;
    }
}

// For every offset from −16 to 16 and grab points 0, 7 and 15 across a column, draggedOffset
// undoes slotColumnX.
TEST(LightSetupRules, KnobReadings) {
    // The pen's x over a column gives that column's offset, on either side of the current frame.
    for (int offset = -16; offset <= 16; ++offset) {
        for (const int grab : {0, 7, 15}) {
            EXPECT_EQ(offset, draggedOffset(slotColumnX(offset) + grab, grab))
                << offset << " " << grab;
        }
    }
    // Readings before the track clamp to 0 and past it to 93, the top of the range the fade and
    // tint readings below accept.
    EXPECT_EQ(0, knobPosition(300, 5, 365));
    EXPECT_EQ(10, knobPosition(380, 5, 365));
    EXPECT_EQ(93, knobPosition(599, 5, 365));
    // The fade reading is position / 94, so the knob's top position 93 gives 93/94 and never a
    // full 1.0.
    EXPECT_DOUBLE_EQ(0.0, fadeAtPosition(0));
    EXPECT_NEAR(93.0 / 94.0, fadeAtPosition(93), 1e-12);
    // The tint knob reaches 252 at the bottom; 255 comes only from the settings.
    EXPECT_EQ(0, tintAtPosition(0));
    // tintPosition(255) gives 94, one past the knob's top position 93, and 128 gives 47.
    EXPECT_EQ(252, tintAtPosition(93));
    EXPECT_EQ(0, tintPosition(0));
    EXPECT_EQ(94, tintPosition(255));
    EXPECT_EQ(47, tintPosition(128));
}

// Fades run from swatch 127 at 0 down to 64 at 1, and out-of-range fades clamp to those ends;
// tints run from 192 at 0 up to 255, with negatives clamped to 192.
TEST(LightSetupRules, SwatchesStayInTheirRamps) {
    EXPECT_EQ(127, slotSwatchIndex(0.0));
    EXPECT_EQ(64, slotSwatchIndex(1.0));
    EXPECT_EQ(82, slotSwatchIndex(0.7));  // trunc(127 - 44.1)
    EXPECT_EQ(127, slotSwatchIndex(-3.0));
    EXPECT_EQ(64, slotSwatchIndex(7.0));
    EXPECT_EQ(255, tintSwatchIndex(255));
    EXPECT_EQ(192, tintSwatchIndex(0));
    EXPECT_EQ(192, tintSwatchIndex(-40));
}

}  // namespace
