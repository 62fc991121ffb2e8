#pragma once
// The drawing tool on a whole Application: ticks driven through the input record, a widest
// full-opacity black pen without pressure, and what the rasterisers would lay for comparison.

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/blend_tables.h"
#include "engine/strokes.h"
#include "platform/keyboard.h"
#include "tests/app/app_fixture.h"

class DrawingToolTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        buildBlendTables();
        std::memset(input.keys.down, 0, sizeof input.keys.down);
        input.penButtons = 0;
        input.sampleCount = 0;
        app->tool.prevPenPressure = 0;
        PenSettings pen = kInitialPenSettings;
        pen.penPressureSize = 0;
        pen.penPressureShade = 0;
        pen.penSize = 0;
        pen.penShade = 0;
        app->tool.penSettings = pen;
        app->tool.penColour = 0x7F;
        app->tool.drawMode = 1;
        app->tool.antialias = 0;
        app->clearDirtyRects();
    }

    void TearDown() override {
        std::memset(input.keys.down, 0, sizeof input.keys.down);
        input.penButtons = 0;
        input.sampleCount = 0;
        if (app != nullptr) app->view.setZoom({0, 0, 800, 600});
        AppFixture::TearDown();
    }

    // One step of the desk with the pen at the exact screen position (x, y).
    void tick(double x, double y, bool down, int pressure = 255) {
        setPen(x, y, down, pressure);
        stepOnce();
    }

    // The pointer tracking and the drawing tool alone, without the rest of the step: the
    // canvas's dirty lists then hold exactly what the tool queued, with no repaint between.
    void toolTick(double x, double y, bool down, int pressure = 255) {
        setPen(x, y, down, pressure);
        app->trackPen();
        app->updateDrawingTool();
    }

    void setPen(double x, double y, bool down, int pressure) {
        input.x = static_cast<int32_t>(x);
        input.y = static_cast<int32_t>(y);
        input.exactX = x;
        input.exactY = y;
        input.button = down ? 1 : 0;
        input.pressure = down ? pressure : 0;
    }

    // Queues tablet samples at screen positions, as the packets between two steps would.
    void queueSamples(std::initializer_list<std::array<double, 3>> samples) {
        input.sampleCount = 0;
        for (const auto& s : samples) {
            input.sampleX[input.sampleCount] = static_cast<int32_t>(s[0] * 4);
            input.sampleY[input.sampleCount] = static_cast<int32_t>(s[1] * 4);
            input.samplePressure[input.sampleCount] = static_cast<int32_t>(s[2]);
            ++input.sampleCount;
        }
    }

    // Every pixel of the sheet that differs from blank lies in a rectangle of both lists.
    bool changesCovered(const uint8_t* sheet) const {
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                if (sheet[y * kFrameWidth + x] == kBlankPixel) continue;
                for (int list = 0; list < 2; ++list) {
                    if (!inList(list, x, y)) return false;
                }
            }
        }
        return true;
    }

    bool inList(int list, int x, int y) const {
        for (int i = 0; i < kDirtyListSize; ++i) {
            const DirtyRect& r = app->dirtyRect(list, i);
            if (r.w > 0 && r.x <= x && x < r.x + r.w && r.y <= y && y < r.y + r.h) return true;
        }
        return false;
    }

    bool listsEmpty() const {
        for (int list = 0; list < 2; ++list) {
            for (int i = 0; i < kDirtyListSize; ++i) {
                if (app->dirtyRect(list, i).w != 0) return false;
            }
        }
        return true;
    }
};

// A sheet that the rasterisers draw into directly, for the expected result.
struct ExpectedSheet {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kFrameBytes, kBlankPixel);
    Surface surface() { return Surface{pixels.data(), kFrameWidth, kFrameWidth, kFrameHeight}; }
};
