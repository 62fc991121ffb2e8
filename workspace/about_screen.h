#pragma once
// The about screen (screen mode 9, F11): the program's name and version, the window and
// drawing-area resolutions, the memory that the animation, the held cutout and the sound take,
// and a note on ImageMagick. It closes on its button "Sure!", Esc or Enter.

#include <cstdint>

#include "platform/gui_screen.h"

class Application;

// The memory figures the screen shows, from what the document holds now.
// The packed drawings of the six layers' original frames (clones share them and count nothing;
// thumbnails are not counted).
int64_t animationRamUsage(const Application& app);
// The held cutout's packed original frames, and its transformed frames while they are valid;
// 0 when no cutout is held.
int64_t cutoutRamUsage(const Application& app);

class AboutScreen : public GuiScreen {
public:
    // The id of the screen's one button, "Sure!".
    static constexpr int32_t kSureButton = 2;

    explicit AboutScreen(Application* app);

    // Repaints the whole screen from the about picture, whatever the rectangle.
    void drawBackground(int x, int y, int w, int h) override;
    // One step: 1 while the screen stays, 0 in the step in which it closes.
    int32_t run();

private:
    void drawLines();
    // The pointer where the previous step saw it; then takes where it is now.
    void drawPointer();

    Application* app_;
    int32_t pointerX_;
    int32_t pointerY_;
    // The next step is the first since the screen opened: it builds the button.
    bool firstStep_ = true;
};
