#pragma once
// The step of a whole Application with the keys as the pump leaves them between two steps.

#include <cstring>

#include "platform/keyboard.h"
#include "platform/ticker.h"
#include "tests/app/app_fixture.h"

class StepFixture : public AppFixture {
protected:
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
        g_minimizeRequest = 0;
        input.redrawAll = 0;
        input.inputFocus = 1;
        g_appActive = 1;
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
