#pragma once
// The about screen (screen mode 9, F11): the program's name and version, the window and
// drawing-area resolutions, the memory that the animation, the held cutout and the sound take,
// and a note on ImageMagick. It closes on its button "Sure!", Esc or Enter.

#include <cstdint>

#include "platform/gui_screen.h"

class AboutContext;
struct InputRecord;

class AboutScreen : public GuiScreen {
public:
    // The id of the screen's one button, "Sure!".
    static constexpr int32_t kSureButton = 2;

    // The pointer starts where the input record has it.
    AboutScreen(AboutContext& context, const InputRecord& input);

    // Repaints the whole screen from the about picture, whatever the rectangle.
    void drawBackground(int x, int y, int w, int h) override;
    // One step: 1 while the screen stays, 0 in the step in which it closes.
    int32_t run(InputRecord& input);

private:
    void drawLines();
    // The pointer where the previous step saw it; then takes where it is now.
    void drawPointer(const InputRecord& input);

    AboutContext& context_;
    int32_t pointerX_;
    int32_t pointerY_;
    // The next step is the first since the screen opened: it builds the button.
    bool firstStep_ = true;
};
