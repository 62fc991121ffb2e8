#pragma once
// The light setup screen (screen mode 13, Shift+Space): which of the eight neighbour slots the
// light table shows, how far each lies from the current frame and how pale it is, the light
// options, the layout tint and the five light presets. The sliders and preset buttons work on a
// copy of the light setting that OK (or Esc, or Shift+Space again) stores and Cancel drops; the
// check boxes and the store buttons act at once.
//
// The app has the one screen made at init; its step calls run() once a step until it gives 0.

#include <cstdint>

#include "engine/light_setup_rules.h"
#include "platform/gui_screen.h"

class LightSetupContext;
struct InputRecord;

class LightSetupScreen : public GuiScreen {
public:
    // The pointer starts where the input record has it.
    LightSetupScreen(LightSetupContext& context, const InputRecord& input);

    // The background picture's part at its own place.
    void drawBackground(int x, int y, int w, int h) override;
    // A 32 x 32 button from the atlas, from the cell 32 to the right while pressed; queued on
    // both lists.
    void drawIcon(int atlasX, int atlasY, int x, int y, bool pressed);
    // One step: 1 while the screen stays, 0 in the step in which it closes.
    int32_t run(InputRecord& input);

    // The working state, kept between steps; `opening` is set again whenever the screen closes.
    int32_t opening = 1;
    LightSetupSlots slots;
    int32_t tint = 0;
    int32_t tintKnob = 0;
    int32_t dragging = 0;     // 0 none, 1..8 screen slot + 1, 9 the tint knob
    int32_t grabbedKnob = 0;  // 1: the knob was grabbed (its position follows), 0: the track
    int32_t grabX = 0, grabY = 0;
    int32_t pressedButton = 0;  // 0 none, 1..11

private:
    void prepare();
    void placeSlotBoxes();
    void takeCheckboxEvent(int32_t id, int32_t value);
    void storeAndClose(InputRecord& input);
    int32_t close();
    void queueSlotColumn(int offset);
    void drawTint(const InputRecord& input);
    void drawSlots(const InputRecord& input);
    void dragTint(const InputRecord& input);
    void dragSlot(const InputRecord& input);
    void runButtons(const InputRecord& input);
    void buttonReleased(int button);
    void drawPointer(const InputRecord& input);
    // Pressed this step: the button down now and up at the previous step.
    bool pressed(const InputRecord& input) const;

    LightSetupContext& context_;
    // The pointer of the previous step: hit tests use it.
    int32_t penX_;
    int32_t penY_;
    int32_t penButton_ = 0;
};
