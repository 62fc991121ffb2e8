// The frame strip scrolling by one frame with its repaint: seventeen thumbnails of drawn
// frames decoded and laid, the caps, markers and ticks (target: at most 1 ms). Beside it, the
// whole desk step in which the strip scrolls by one frame because the current frame moved,
// which also repaints the whole canvas.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/application.h"
#include "bench/bench_desk.h"
#include "engine/command_table.h"
#include "platform/input.h"
#include "workspace/desk.h"

namespace {

class Desk : public bench::BenchDesk {
public:
    // Sixty frames, each with a band of ink at its own height, so every thumbnail differs.
    bool open() {
        if (!openApplication()) return false;
        input.inputFocus = 0;
        for (int i = 0; i < 59; ++i) app->executeCommand(CmdAddBlankFrame);
        LayerRecord& l = app->document.layer(app->document.currentLayer());
        if (l.last != 59) return false;
        for (uint32_t f = 0; f <= l.last; ++f) {
            app->showFrame(f);
            const int top = static_cast<int>(f * 9);
            for (int y = top; y < top + 24; ++y)
                for (int x = 40 + static_cast<int>(f) * 10; x < 680; ++x)
                    app->document.workFrame()[y * kFrameWidth + x] = 0x50;
            app->document.setFrameDirty(1);
        }
        app->showFrame(30);
        return true;
    }

    int step() { return BenchDesk::step(400, 300, false); }
};

Desk* g_desk = nullptr;

// The strip frozen at a first row that moves by one frame each time, as a drag's auto-scroll
// moves it: every call paints the whole strip.
void BM_StripScrollOneFrame(benchmark::State& state) {
    Application& app = *g_desk->app;
    g_desk->step();
    int32_t top = 20;
    for (auto _ : state) {
        top = top == 20 ? 21 : 20;
        app.deskPanels().frameStrip.setTop(top);
        app.deskPanels().frameStrip.update(app.deskContext(), app.deskPanels());
    }
    app.deskPanels().frameStrip.setTop(kStripFollows);
}
BENCHMARK(BM_StripScrollOneFrame)->Unit(benchmark::kMicrosecond);

// The whole desk step after a step to the next or previous frame: the strip follows the
// current frame by one row, and the canvas shows the other frame.
void BM_DeskStepAfterFrameStep(benchmark::State& state) {
    Application& app = *g_desk->app;
    g_desk->step();
    bool forward = true;
    int running = 1;
    for (auto _ : state) {
        app.executeCommand(forward ? CmdStepForward : CmdStepBack);
        forward = !forward;
        running &= g_desk->step();
    }
    if (!running) state.SkipWithError("the step ended the program");
}
BENCHMARK(BM_DeskStepAfterFrameStep)->Unit(benchmark::kMicrosecond);

// An idle desk with the strip, the top bar and the tool column shown: none of them paints.
void BM_DeskStepIdleWithPanels(benchmark::State& state) {
    g_desk->step();
    g_desk->step();
    g_desk->step();
    int running = 1;
    for (auto _ : state) running &= g_desk->step();
    if (!running) state.SkipWithError("the step ended the program");
}
BENCHMARK(BM_DeskStepIdleWithPanels)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runDeskBenchmarks(argc, argv, g_desk); }
