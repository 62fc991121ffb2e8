/*
 * Runs the about screen one step at a time and returns 1 while it stays open. In each step, run
 * repaints everything if asked to, and on the first step it also rebuilds the single button. It
 * then lets the widgets work, prints the text lines and draws the pointer. The screen closes,
 * returning 0, when the button is pressed or Esc or Enter is down. drawBackground lays out the
 * picture's four strips, fills rows 12 to 587 with palette index 8, and draws the artwork last so
 * it lands on that fill. firstStep_ goes back to true on closing, so the next opening rebuilds the
 * button.
 */
#include "workspace/about_screen.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/screen_context.h"
#include "engine/input_record.h"
#include "engine/key_codes.h"
#include "engine/picture_pieces.h"
#include "platform/picture.h"
#include "platform/screen.h"

AboutScreen::AboutScreen(AboutContext& context, const InputRecord& input)
    : GuiScreen(800, 600), context_(context), pointerX_(input.x), pointerY_(input.y) {
    useDefaultSkin();
}

// The rectangle is ignored. Without a background picture nothing is drawn at all, not even the
// fill.
void AboutScreen::drawBackground(int, int, int, int) {
    Picture* picture = context_.background();
    if (picture == nullptr) return;
    for (const AboutPiece strip :
         {AboutTopStripLeft, AboutTopStripRight, AboutBottomStripLeft, AboutBottomStripRight}) {
        picture->setPosition(aboutRect(strip).x, aboutRect(strip).y);
        picture->drawPart(aboutRect(strip));
    }
    if (uint8_t* pixels = g_screen.lockPixels()) {
        const int pitch = g_screen.pitch();
        // Steps by pitch, not by 800, so row padding is left untouched.
        for (int y = 12; y < 588; ++y) std::memset(pixels + y * pitch, 8, 800);
        g_screen.releasePixels();
    }
    picture->setPosition(aboutRect(AboutArtwork).x, aboutRect(AboutArtwork).y);
    picture->drawPart(aboutRect(AboutArtwork));
}

int32_t AboutScreen::run(InputRecord& input) {
    // The program was activated again: everything is drawn anew.
    if (input.redrawAll) {
        addDirtyRect(0, 0, 800, 600, true);
        input.redrawAll = 0;
    }
    // The first step: the whole screen, and the one button.
    if (firstStep_) {
        firstStep_ = false;
        addDirtyRect(0, 0, 800, 600, true);
        clearWidgets();
        setIconButton(kSureButton, 736, 524, "Sure!");
    }
    processWidgets(false);
    drawLines();
    // The pointer, and where it is for the next step.
    drawPointer(input);
    // The button, Esc or Enter ends the screen.
    int32_t id = 0;
    int32_t value = 0;
    const char* text = nullptr;
    popEvent(&id, &value, &text);
    // Both keys are cleared so the same press is not seen again by whatever runs after this
    // screen.
    if (id == kSureButton || input.keys.down[KeyEsc] != 0 || input.keys.down[KeyEnter] != 0) {
        input.keys.down[KeyEsc] = 0;
        input.keys.down[KeyEnter] = 0;
        // Marks the 720 x 576 drawing area dirty so the screen that follows repaints where the
        // about screen was.
        context_.markCanvasDirty(0, 0, 720, 576);
        firstStep_ = true;
        return 0;
    }
    return 1;
}

void AboutScreen::drawLines() {
    char line[128];
    std::snprintf(line, sizeof line, "Lumivane  Win32 version %s%s.%s.%s%s", "", "3", "1", "0", "");
    context_.drawText(line, 8, 1);
    std::snprintf(line, sizeof line, "Window resolution: %i x %i", 800, 600);
    context_.drawText(line, 32, 32);
    std::snprintf(line, sizeof line, "Drawing area resolution: %i x %i", 720, 576);
    context_.drawText(line, 32, 48);
    // The figures count what is stored: the frame being drawn is packed first.
    context_.commitFrame();
    // In 64 bits: a long animation of heavy drawings passes 2 GB.
    std::snprintf(line, sizeof line, "Animation RAM usage: %" PRId64 " bytes",
                  context_.animationBytes());
    context_.drawText(line, 32, 96);
    std::snprintf(line, sizeof line, "Cutout RAM usage: %" PRId64 " bytes", context_.cutoutBytes());
    context_.drawText(line, 32, 112);
    std::snprintf(line, sizeof line, "Sound RAM usage: %i bytes", context_.soundBytes());
    context_.drawText(line, 32, 128);
    context_.drawText(
        "LMV's file requester relies heavily on ImageMagick for reading and writing file formats.",
        32, 496);
    context_.drawText("We thank the ImageMagick team.", 32, 512);
}

void AboutScreen::drawPointer(const InputRecord& input) {
    // The dirty rectangle is clamped at 0 on the left and top; a pointer at (10, 40) gives a
    // rectangle starting at (0, 24).
    if (input.mouseFocus && drawArrowPointer(context_.skin(), pointerX_, pointerY_))
        addDirtyRect(pointerX_ > 16 ? pointerX_ - 16 : 0, pointerY_ > 16 ? pointerY_ - 16 : 0, 32,
                     33, false);
    pointerX_ = input.x;
    pointerY_ = input.y;
}
