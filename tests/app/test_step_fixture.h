#pragma once
// The step of a whole Application with the keys as the pump leaves them between two steps.

#include <cstring>
#include <vector>

#include "platform/keyboard.h"
#include "platform/ticker.h"
#include "tests/app/app_fixture.h"

class StepFixture : public AppFixture {
protected:
    // A held cutout of count frames of w x h with marks of its own in each.
    void holdCutout(uint32_t count, uint32_t w, uint32_t h) {
        app->freeCutout();
        for (uint32_t k = 0; k < count; ++k) {
            std::vector<uint8_t> p(static_cast<size_t>(w) * h, kBlankPixel);
            for (size_t i = 0; i < p.size(); i += 5 + k) p[i] = static_cast<uint8_t>(0x40 + k);
            app->cutout.frames[k] = new FrameBuffer();
            app->cutout.frames[k]->encode(p.data(), static_cast<int32_t>(p.size()));
        }
        app->cutout.frameCount = count;
        app->cutout.width = w;
        app->cutout.height = h;
        app->cutout.sourceGrabHandle =
            CutoutPoint{static_cast<int32_t>(w / 2), static_cast<int32_t>(h / 2)};
        app->tool.state = ToolCutoutHeld;
    }

    void SetUp() override {
        resetInput();
        AppFixture::SetUp();
    }
    void TearDown() override {
        resetInput();
        if (app != nullptr) app->view.setZoom({0, 0, 800, 600});
        AppFixture::TearDown();
    }

    void resetInput() {
        clearKeyTable();
        flushKeyQueue(input.keys);
        input.quitRequested = 0;
        input.redrawAll = 0;
        input.inputFocus = 1;
        input.active = 1;
        input.button = 0;
    }

    // One step with a key held.
    // Steps until a progress job (New's emptying of the layers, say) has ended.
    void finishJob() {
        for (int i = 0; i < 10000 && app->screenMode == ModeProgressJob; ++i) stepOnce();
    }

    int stepWithKey(int code) {
        input.keys.down[code] = 1;
        return stepOnce();
    }

    // A press and a release at screen (x, y): two steps.
    void click(int x, int y) {
        stepWith(x, y, true);
        stepWith(x, y, false);
    }

    const Widget* widget(int type, int id) const {
        for (int i = 0; i < app->widgetCount(); ++i) {
            const Widget& w = app->widgetAt(i);
            if (w.type == type && w.id == id) return &w;
        }
        return nullptr;
    }
};
