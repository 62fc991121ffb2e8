// The light setup screen on a whole Application, driven step by step through the input record:
// the knobs and tracks of the slots and of the tint, the check boxes, the preset buttons, and
// what OK, Esc, Shift+Space and Cancel leave in the live settings and on the desk.

#include <gtest/gtest.h>

#include "tests/app/test_step_fixture.h"
#include "workspace/light_setup_screen.h"

namespace {

// Screen slot 3 is the frame before the current one (offset -1): its column is at x 369.
constexpr int kSlot3X = 369 + 8;

class LightSetupTest : public StepFixture {
protected:
    void open() {
        input.keys.down[KeyLeftShift] = 1;
        input.keys.down[KeySpace] = 1;
        stepOnce();
        input.keys.down[KeyLeftShift] = 0;
        ASSERT_EQ(ModeLightSetup, app->screenMode);
        // The screen's first step.
        stepWith(10, 10, false);
        ASSERT_EQ(ModeLightSetup, app->screenMode);
    }
    LightSetupScreen& screen() { return *app->screens.lightSetupScreen; }
    const Widget* box(int id) {
        for (int i = 0; i < screen().widgetCount(); ++i) {
            const Widget& w = screen().widgetAt(i);
            if (w.type == WidgetCheckbox && w.id == id) return &w;
        }
        return nullptr;
    }
    // The pointer comes to (x0, y0), presses, moves to (x1, y1) and lifts there.
    void drag(int x0, int y0, int x1, int y1) {
        stepWith(x0, y0, false);
        stepWith(x0, y0, true);
        stepWith(x1, y1, true);
        stepWith(x1, y1, false);
    }
    void tap(int x, int y) {
        stepWith(x, y, false);
        click(x, y);
    }
    void pressOk() { tap(32, 568); }
    void pressCancel() { tap(768, 568); }
};

TEST_F(LightSetupTest, DraggingAKnobChangesTheFadeThatOkStores) {
    const LightPreset before = app->lightTable.preset;
    open();
    // The knob of slot 3 at position 65 (fade 0.7): y 430..455. Grabbed 10 below its top and
    // taken to y 380: position 5.
    drag(kSlot3X, 440, kSlot3X, 380);
    EXPECT_EQ(5, screen().slots[3].position);
    EXPECT_DOUBLE_EQ(5 / 94.0, screen().slots[3].fade);
    EXPECT_EQ(before.fade[3], app->lightTable.preset.fade[3]) << "nothing is stored before OK";
    pressOk();
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(static_cast<float>(5 / 94.0), app->lightTable.preset.fade[3]);
    EXPECT_EQ(static_cast<float>(5 / 94.0 * 0.8), app->lightTable.preset.inverseFade[3]);
    EXPECT_EQ(-1, app->lightTable.preset.frameOffset[3]);
    // The light table is built from the stored fade: lightness 0 lifts by trunc(63 x 5 / 94).
    EXPECT_EQ(0x40 + 3, app->lightTable.tables.lightLut[3][0x40]);
    EXPECT_EQ(1, screen().opening);
}

TEST_F(LightSetupTest, CancelDropsTheWorkingCopyAndTheNextOpeningStartsAgain) {
    const LightPreset before = app->lightTable.preset;
    const int32_t tint = app->lightTable.layoutTint;
    open();
    drag(kSlot3X, 440, kSlot3X, 380);
    drag(760, 117 + tintPosition(tint) + 5, 760, 590);
    EXPECT_EQ(252, screen().tint);
    pressCancel();
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, std::memcmp(&before, &app->lightTable.preset, sizeof before));
    EXPECT_EQ(tint, app->lightTable.layoutTint);
    open();
    EXPECT_EQ(65, screen().slots[3].position);
    EXPECT_EQ(tintPosition(tint), screen().tintKnob);
}

// The tint knob dragged down its track and back to where it was leaves the slider as it found
// it: the glow it shows while held is painted over wherever the knob has been, its right edge
// (x 769..770, beyond the slot knobs' width) too.
TEST_F(LightSetupTest, TheTintKnobLeavesNothingWhereItWas) {
    open();
    auto settle = [this] {
        for (int i = 0; i < 3; ++i) stepWith(10, 10, false);
    };
    settle();
    const std::vector<uint8_t> before = screenCopy();
    const int y = 117 + screen().tintKnob + 5;
    stepWith(760, y, false);
    stepWith(760, y, true);
    for (int at = y + 20; at < 300; at += 20) stepWith(760, at, true);
    stepWith(760, y, true);
    stepWith(760, y, false);
    settle();
    // The swatch above the track shows the tint, which the knob's place gives back only to
    // within a step of 255 / 94: it is left out.
    std::vector<uint8_t> after = screenCopy();
    for (int row = 66; row < 96; ++row)
        for (int x = 749; x < 771; ++x) after[row * 800 + x] = before[row * 800 + x];
    EXPECT_EQ("", screenDifference(before, after));
}

TEST_F(LightSetupTest, EscAndShiftSpaceStoreAsOkDoes) {
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Shift+Space");
        app->lightTable.preset = kFactoryLightSettings;
        open();
        drag(760, 117 + screen().tintKnob + 5, 760, 0);
        EXPECT_EQ(0, screen().tint);
        if (esc) {
            stepWithKey(KeyEsc);
        } else {
            input.keys.down[KeyRightShift] = 1;
            stepWithKey(KeySpace);
            input.keys.down[KeyRightShift] = 0;
        }
        EXPECT_EQ(0, input.keys.down[KeyEsc]);
        EXPECT_EQ(0, input.keys.down[KeySpace]);
        ASSERT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(0, app->lightTable.layoutTint);
        // Untouched knobs: the fades stay, the inverse fades become 0.8 x the fade.
        EXPECT_EQ(kFactoryLightSettings.fade[1], app->lightTable.preset.fade[1]);
        EXPECT_NEAR(0.72, app->lightTable.preset.inverseFade[1], 1e-6);
    }
}

TEST_F(LightSetupTest, DraggingTheTrackMovesTheSlotAndKeepsItsFade) {
    open();
    // Slot 4 (offset 1, x 417) grabbed on its track above the knob (knob at 65: y 430..455),
    // taken two columns right: offset 3 pushes the slots beyond it.
    drag(417 + 8, 400, 417 + 8 + 48, 380);
    EXPECT_EQ(65, screen().slots[4].position);
    EXPECT_DOUBLE_EQ(static_cast<double>(0.7f), screen().slots[4].fade);
    EXPECT_EQ(3, screen().slots[4].offset);
    EXPECT_EQ(4, screen().slots[5].offset);
    EXPECT_EQ(6, screen().slots[7].offset);
    // The slot's check box went with it.
    const Widget* slotBox = box(104);
    ASSERT_NE(nullptr, slotBox);
    EXPECT_EQ(slotColumnX(3), slotBox->x);
    pressOk();
    EXPECT_EQ(3, app->lightTable.preset.frameOffset[7]);
    EXPECT_EQ(6, app->lightTable.preset.frameOffset[4]);
}

TEST_F(LightSetupTest, CheckBoxesActAtOnceAndTheSecondAndThirdOptionsExcludeEachOther) {
    app->settings.lightOptions[1] = 1;
    app->lightTable.on = 0;
    open();
    tap(40, 45);  // light table on
    EXPECT_EQ(1, app->lightTable.on);
    tap(40, 141);  // "LIG2" on switches "LIG1" off
    EXPECT_EQ(1, app->settings.lightOptions[2]);
    EXPECT_EQ(0, app->settings.lightOptions[1]);
    tap(40, 117);  // and the reverse
    EXPECT_EQ(1, app->settings.lightOptions[1]);
    EXPECT_EQ(0, app->settings.lightOptions[2]);
    const Widget* third = box(13);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(0, third->value);
    // A slot switched off loses its slider; Cancel keeps the check boxes 10..16 as they are.
    tap(kSlot3X, 293);
    EXPECT_EQ(0, screen().slots[3].enabled);
    pressCancel();
    EXPECT_EQ(1, app->lightTable.on);
    EXPECT_EQ(1, app->settings.lightOptions[1]);
    EXPECT_EQ(1, app->lightTable.preset.enabled[3]);
}

TEST_F(LightSetupTest, PresetButtons) {
    app->settings.lightPresets[1] = kFactoryLightSettings;
    app->settings.lightPresets[1].frameOffset[0] = -9;
    app->settings.lightPresets[1].fade[0] = 0.5f;
    app->settings.lightPresets[1].enabled[0] = 1;
    open();
    // Use preset 2 (x 544): the working slots, not yet the live ones.
    tap(560, 576);
    EXPECT_EQ(-9, screen().slots[0].offset);
    EXPECT_EQ(47, screen().slots[0].position);
    EXPECT_EQ(-4, app->lightTable.preset.frameOffset[0]);
    // Store into preset 5 (x 224) at once, whatever OK or Cancel does later.
    tap(240, 576);
    EXPECT_EQ(-9, app->settings.lightPresets[4].frameOffset[0]);
    EXPECT_EQ(0.5f, app->settings.lightPresets[4].fade[0]);
    // A press on the factory button let go elsewhere does nothing; a tap brings the factory
    // slots back.
    stepWith(688, 576, false);
    stepWith(688, 576, true);
    stepWith(400, 300, true);
    stepWith(400, 300, false);
    EXPECT_EQ(-9, screen().slots[0].offset);
    tap(688, 576);
    EXPECT_EQ(-4, screen().slots[0].offset);
    EXPECT_EQ(0, screen().slots[0].enabled);
    pressCancel();
    EXPECT_EQ(-9, app->settings.lightPresets[4].frameOffset[0]);
}

TEST_F(LightSetupTest, TheExitDialogLeavesTheScreenToBeOpenedAfresh) {
    open();
    drag(kSlot3X, 440, kSlot3X, 380);
    stepWithKey(KeyF12);
    input.keys.down[KeyF12] = 0;
    ASSERT_EQ(ModeExitDialog, app->screenMode);
    stepWithKey(KeyN);
    input.keys.down[KeyN] = 0;
    ASSERT_EQ(ModeDesk, app->screenMode);
    open();
    EXPECT_EQ(65, screen().slots[3].position);
    EXPECT_EQ(0, screen().dragging);
}

}  // namespace
