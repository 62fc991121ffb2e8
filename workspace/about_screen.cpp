#include "workspace/about_screen.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/core/key_codes.h"
#include "app/sound_loading.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"

int64_t animationRamUsage(const Application& app) {
    int64_t total = 0;
    for (const LayerRecord& layer : app.layers) {
        if (layer.first > layer.last || layer.last >= static_cast<uint32_t>(kMaxFrames)) continue;
        for (uint32_t frame = layer.first; frame <= layer.last; ++frame) {
            const FrameBuffer* drawing = layer.drawing[frame];
            if (layer.cloneFlag[frame] == 0 && drawing != nullptr) total += drawing->packedSize;
        }
    }
    return total;
}

int64_t cutoutRamUsage(const Application& app) {
    if (app.toolState != ToolCutoutHeld) return 0;
    int64_t total = 0;
    const uint32_t count = app.cutoutFrameCount < static_cast<uint32_t>(kMaxFrames)
                               ? app.cutoutFrameCount
                               : static_cast<uint32_t>(kMaxFrames);
    for (uint32_t i = 0; i < count; ++i) {
        if (app.cutoutFrames[i] != nullptr) total += app.cutoutFrames[i]->packedSize;
        if (app.transformedValid != 0 && app.transformedFrames[i] != nullptr)
            total += app.transformedFrames[i]->packedSize;
    }
    return total;
}

AboutScreen::AboutScreen(Application* app)
    : GuiScreen(800, 600), app_(app), pointerX_(g_mouseX), pointerY_(g_mouseY) {
    useDefaultSkin();
}

void AboutScreen::drawBackground(int, int, int, int) {
    Picture* picture = app_->interfacePicture(PictureAbout);
    if (picture == nullptr) return;
    for (const int y : {0, 588}) {
        for (const int x : {0, 400}) {
            picture->setPosition(x, y);
            picture->drawPart(x, y, 400, 12);
        }
    }
    if (uint8_t* pixels = g_screen.lockPixels()) {
        const int pitch = g_screen.pitch();
        for (int y = 12; y < 588; ++y) std::memset(pixels + y * pitch, 8, 800);
        g_screen.releasePixels();
    }
    picture->setPosition(300, 12);
    picture->drawPart(300, 12, 500, 200);
}

int32_t AboutScreen::run() {
    // 1. The program was activated again: everything is drawn anew.
    if (g_redrawAll) {
        addDirtyRect(0, 0, 800, 600, true);
        g_redrawAll = 0;
    }
    // 2.
    if (firstStep_) {
        firstStep_ = false;
        addDirtyRect(0, 0, 800, 600, true);
        clearWidgets();
        setIconButton(kSureButton, 736, 524, "Sure!");
    }
    // 3, 4.
    processWidgets(false);
    drawLines();
    // 5.
    drawPointer();
    pointerX_ = g_mouseX;
    pointerY_ = g_mouseY;
    // 6.
    int32_t id = 0;
    int32_t value = 0;
    const char* text = nullptr;
    popEvent(&id, &value, &text);
    if (id == kSureButton || g_keyDown[KeyEsc] != 0 || g_keyDown[KeyEnter] != 0) {
        g_keyDown[KeyEsc] = 0;
        g_keyDown[KeyEnter] = 0;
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
    app_->commitFrame();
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
    if (!g_mouseFocus) return;
    if (!g_fullScreen) {
        g_screen.setCursor(2, false);
        return;
    }
    Picture* skin = app_->skin;
    if (skin == nullptr) return;
    skin->setPosition(pointerX_, pointerY_);
    skin->drawPart(atlasRect(AtlasArrow));
    addDirtyRect(pointerX_ > 16 ? pointerX_ - 16 : 0, pointerY_ > 16 ? pointerY_ - 16 : 0, 32, 33,
                 false);
}
