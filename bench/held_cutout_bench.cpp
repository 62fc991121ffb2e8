// A held full-frame cutout on a whole Application (SDL's dummy display), one desk step at a
// time without the flip: the cutout hanging still at the pen, and the rotate preview while the
// pen turns it. Targets: at most 0.1 ms a step for the still cutout, at most 2 ms a step for
// the rotate preview.
//
// The cutout is one 720 x 576 frame of line art as the desk makes it (about 5% ink).

#include <benchmark/benchmark.h>

#include <cmath>

#include "app/application.h"
#include "bench/bench_desk.h"
#include "bench/line_art.h"
#include "engine/cutout_history.h"
#include "platform/input.h"

namespace {

class Desk : public bench::BenchDesk {
public:
    bool open() {
        if (!openApplication()) return false;
        // The flip is left out: the step flips only while the program has the input focus.
        input.inputFocus = 0;
        input.mouseFocus = 1;
        return true;
    }

    // A full-frame cutout held at the pen, in move and stamp mode.
    void holdFullFrameCutout() {
        app->freeCutout();
        resetTransformHistory(app->cutout.history);
        const bench::Bytes frame = bench::lineArtFrame(11, 0.05);
        app->cutout.frames[0] = new FrameBuffer();
        app->cutout.frames[0]->encode(frame.data(), kFrameBytes);
        app->cutout.frameCount = 1;
        app->cutout.frame = 0;
        app->cutout.width = kFrameWidth;
        app->cutout.height = kFrameHeight;
        app->cutout.sourceGrabHandle = CutoutPoint{kFrameWidth / 2, kFrameHeight / 2};
        app->cutout.transformedValid = 0;
        app->cutout.editMode = EditMoveStamp;
        app->tool.state = ToolCutoutHeld;
    }

    // A rotate drag begun with a press 32 pixels right of (x, y), the centre of the rotation.
    void beginRotateDrag(int x, int y) {
        holdFullFrameCutout();
        app->cutout.editMode = EditRotate;
        step(x + 32, y, false);
        step(x + 32, y, true);
    }

    // Ends a drag without its release, which would start rebuilding the transformed frames.
    void dropDrag() {
        input.button = 0;
        app->tool.penCaptured = 0;
        app->cutout.editMode = EditMoveStamp;
    }
};

Desk* g_desk = nullptr;

// The pen rests over the canvas with the cutout hanging from it.
void BM_HeldCutoutStill(benchmark::State& state) {
    Desk& desk = *g_desk;
    desk.holdFullFrameCutout();
    for (int i = 0; i < 4; ++i) desk.step(408, 300, false);
    int running = 1;
    for (auto _ : state) running &= desk.step(408, 300, false);
    if (!running) state.SkipWithError("the step ended the program");
    if (!desk.app->cutout.onScreen.shown) state.SkipWithError("the cutout was not drawn");
}
BENCHMARK(BM_HeldCutoutStill)->Unit(benchmark::kMicrosecond);

// A rotate drag: the pen goes round the centre of the rotation, a little further each step, so
// every step shows the cutout at a new angle.
void BM_RotatePreviewDrag(benchmark::State& state) {
    Desk& desk = *g_desk;
    const int cx = 408, cy = 300;
    desk.beginRotateDrag(cx, cy);
    double angle = 0;
    int64_t previews = 0;
    uint64_t shown = 0;
    for (auto _ : state) {
        angle += 0.01;
        desk.step(cx + static_cast<int>(std::lround(120 * std::cos(angle))),
                  cy - static_cast<int>(std::lround(120 * std::sin(angle))), true);
        previews += desk.app->cutout.onScreen.generation != shown;
        shown = desk.app->cutout.onScreen.generation;
    }
    // Most steps turn the pen far enough to show the cutout at a new angle.
    state.counters["new previews"] =
        static_cast<double>(previews) / static_cast<double>(state.iterations());
    if (!desk.app->cutout.onScreen.shown) state.SkipWithError("the preview was not drawn");
    desk.dropDrag();
}
BENCHMARK(BM_RotatePreviewDrag)->Unit(benchmark::kMillisecond);

// The rotate drag with the pen held still: the preview of an unchanged angle.
void BM_RotatePreviewStill(benchmark::State& state) {
    Desk& desk = *g_desk;
    const int cx = 408, cy = 300;
    desk.beginRotateDrag(cx, cy);
    desk.step(cx + 100, cy - 60, true);
    for (auto _ : state) desk.step(cx + 100, cy - 60, true);
    if (!desk.app->cutout.onScreen.shown) state.SkipWithError("the preview was not drawn");
    desk.dropDrag();
}
BENCHMARK(BM_RotatePreviewStill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runDeskBenchmarks(argc, argv, g_desk); }
