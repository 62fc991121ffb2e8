#include "workspace/about_screen.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/sound_loading.h"
#include "engine/key_codes.h"
#include "engine/picture_pieces.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"

int64_t animationRamUsage(const Application& app) {
    int64_t total = 0;
    for (const LayerRecord& layer : app.document.layers()) {
        if (layer.first > layer.last || layer.last >= static_cast<uint32_t>(kMaxFrames)) continue;
        for (uint32_t frame = layer.first; frame <= layer.last; ++frame) {
            const FrameBuffer* drawing = layer.drawing[frame];
            if (layer.cloneFlag[frame] == 0 && drawing != nullptr) total += drawing->packedSize;
        }
    }
    return total;
}

int64_t cutoutRamUsage(const Application& app) {
    if (app.tool.state != ToolCutoutHeld) return 0;
    int64_t total = 0;
    const uint32_t count = app.cutout.frameCount < static_cast<uint32_t>(kMaxFrames)
                               ? app.cutout.frameCount
                               : static_cast<uint32_t>(kMaxFrames);
    for (uint32_t i = 0; i < count; ++i) {
        if (app.cutout.frames[i] != nullptr) total += app.cutout.frames[i]->packedSize;
        if (app.cutout.transformedValid != 0 && app.cutout.transformedFrames[i] != nullptr)
            total += app.cutout.transformedFrames[i]->packedSize;
    }
    return total;
}

AboutScreen::AboutScreen(Application* app)
    : GuiScreen(800, 600), app_(app), pointerX_(app->input().x), pointerY_(app->input().y) {
    useDefaultSkin();
}

void AboutScreen::drawBackground(int, int, int, int) {
    Picture* picture = app_->interfacePicture(PictureAbout);
    if (picture == nullptr) return;
    for (const AboutPiece strip :
         {AboutTopStripLeft, AboutTopStripRight, AboutBottomStripLeft, AboutBottomStripRight}) {
        picture->setPosition(aboutRect(strip).x, aboutRect(strip).y);
        picture->drawPart(aboutRect(strip));
    }
    if (uint8_t* pixels = g_screen.lockPixels()) {
        const int pitch = g_screen.pitch();
        for (int y = 12; y < 588; ++y) std::memset(pixels + y * pitch, 8, 800);
        g_screen.releasePixels();
    }
    picture->setPosition(aboutRect(AboutArtwork).x, aboutRect(AboutArtwork).y);
    picture->drawPart(aboutRect(AboutArtwork));
}

int32_t AboutScreen::run() {
    // The program was activated again: everything is drawn anew.
    if (app_->input().redrawAll) {
        addDirtyRect(0, 0, 800, 600, true);
        app_->input().redrawAll = 0;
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
    drawPointer();
    // The button, Esc or Enter ends the screen.
    int32_t id = 0;
    int32_t value = 0;
    const char* text = nullptr;
    popEvent(&id, &value, &text);
    if (id == kSureButton || app_->input().keys.down[KeyEsc] != 0 ||
        app_->input().keys.down[KeyEnter] != 0) {
        app_->input().keys.down[KeyEsc] = 0;
        app_->input().keys.down[KeyEnter] = 0;
        app_->addDirtyRect(0, 0, 720, 576, true);
        firstStep_ = true;
        return 0;
    }
    return 1;
}

void AboutScreen::drawLines() {
    char line[128];
    std::snprintf(line, sizeof line, "Lumivane  Win32 version %s%s.%s.%s%s", "", "3", "1", "0", "");
    app_->drawText(line, 8, 1);
    std::snprintf(line, sizeof line, "Window resolution: %i x %i", 800, 600);
    app_->drawText(line, 32, 32);
    std::snprintf(line, sizeof line, "Drawing area resolution: %i x %i", 720, 576);
    app_->drawText(line, 32, 48);
    // The figures count what is stored: the frame being drawn is packed first.
    app_->document.commitFrame();
    // In 64 bits: a long animation of heavy drawings passes 2 GB.
    std::snprintf(line, sizeof line, "Animation RAM usage: %" PRId64 " bytes",
                  animationRamUsage(*app_));
    app_->drawText(line, 32, 96);
    std::snprintf(line, sizeof line, "Cutout RAM usage: %" PRId64 " bytes", cutoutRamUsage(*app_));
    app_->drawText(line, 32, 112);
    std::snprintf(line, sizeof line, "Sound RAM usage: %i bytes", soundRamUsage(*app_));
    app_->drawText(line, 32, 128);
    app_->drawText(
        "LMV's file requester relies heavily on ImageMagick for reading and writing file formats.",
        32, 496);
    app_->drawText("We thank the ImageMagick team.", 32, 512);
}

void AboutScreen::drawPointer() {
    if (app_->input().mouseFocus && drawArrowPointer(app_->skin(), pointerX_, pointerY_))
        addDirtyRect(pointerX_ > 16 ? pointerX_ - 16 : 0, pointerY_ > 16 ? pointerY_ - 16 : 0, 32,
                     33, false);
    pointerX_ = app_->input().x;
    pointerY_ = app_->input().y;
}
