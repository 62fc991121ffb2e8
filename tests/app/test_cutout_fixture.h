#pragma once
// The cutout on a whole Application: shapes drawn into the work sheet, cutouts picked up with
// the pen through the input record or built by hand, and the regeneration job run to its end.

#include <cstring>
#include <functional>
#include <vector>

#include "engine/command_table.h"
#include "engine/cutout_history.h"
#include "tests/app/test_drawing_tool_fixture.h"

class CutoutTest : public DrawingToolTest {
protected:
    void SetUp() override {
        flushKeyQueue(input.keys);
        DrawingToolTest::SetUp();
    }

    void TearDown() override {
        DrawingToolTest::TearDown();
        flushKeyQueue(input.keys);
    }

    // A solid rectangle of one pixel value in the work sheet, as a drawing of the frame.
    void drawBox(int x, int y, int w, int h, uint8_t pixel = 0x40) {
        for (int r = y; r < y + h; ++r)
            std::memset(app->document.workFrame() + r * kFrameWidth + x, pixel, w);
        app->document.workSheetChanged(x, y, w, h);
        app->document.setFrameDirty(1);
    }

    // Whether every pixel of the canvas rectangle holds the value.
    bool boxIs(const uint8_t* sheet, int x, int y, int w, int h, uint8_t pixel) const {
        for (int r = y; r < y + h; ++r) {
            for (int c = x; c < x + w; ++c) {
                if (sheet[r * kFrameWidth + c] != pixel) return false;
            }
        }
        return true;
    }

    int countNotBlank(const uint8_t* sheet) const {
        int n = 0;
        for (int i = 0; i < kFrameBytes; ++i) n += sheet[i] != kBlankPixel;
        return n;
    }

    // A pick-up command, then a press at one canvas corner and a release at the other.
    void markRectangle(int id, int x0, int y0, int x1, int y1) {
        app->executeCommand(id);
        tick(kCanvasX + x0, kCanvasY + y0, false);
        tick(kCanvasX + x0, kCanvasY + y0, true);
        tick(kCanvasX + x1, kCanvasY + y1, true);
        tick(kCanvasX + x1, kCanvasY + y1, false);
    }

    // A tap with the pen at canvas (x, y).
    void tapAt(int x, int y) {
        tick(kCanvasX + x, kCanvasY + y, false);
        tick(kCanvasX + x, kCanvasY + y, true);
        tick(kCanvasX + x, kCanvasY + y, false);
    }

    // A drag of the pen between two screen points in a few held ticks.
    void drag(int x0, int y0, int x1, int y1) {
        tick(x0, y0, false);
        tick(x0, y0, true);
        tick((x0 + x1) / 2, (y0 + y1) / 2, true);
        tick(x1, y1, true);
        tick(x1, y1, false);
    }

    // Steps until the regeneration job has ended; false when it never does.
    bool finishJob() {
        for (int i = 0; i < 10000 && app->screenMode == ModeProgressJob; ++i) stepOnce();
        return app->screenMode == ModeDesk;
    }

    // A held cutout of `frames` frames of w x h pixels, pixel (x, y) of frame k from `pixel`.
    void holdCutout(int frames, int w, int h, const std::function<uint8_t(int, int, int)>& pixel) {
        std::vector<uint8_t> picture(static_cast<size_t>(w) * h);
        for (int k = 0; k < frames; ++k) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) picture[y * w + x] = pixel(k, x, y);
            }
            app->cutout.frames[k] = new FrameBuffer();
            app->cutout.frames[k]->encode(picture.data(), w * h);
        }
        app->cutout.frameCount = frames;
        app->cutout.frame = 0;
        app->cutout.width = w;
        app->cutout.height = h;
        app->cutout.sourceGrabHandle = CutoutPoint{w / 2, h / 2};
        app->cutout.transformedValid = 0;
        app->cutout.editMode = EditMoveStamp;
        app->tool.state = ToolCutoutHeld;
    }

    static uint8_t solid(int, int, int) { return 0x40; }

    // The steps of the history after the root.
    int historySteps() const {
        int n = 0;
        for (const TransformNode* node = app->cutout.history.root.next; node != nullptr;
             node = node->next)
            ++n;
        return n;
    }
};
