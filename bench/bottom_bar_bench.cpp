// The desk step with the bottom bar, on a whole Application (SDL's dummy display), without the
// flip: the idle step with the bar shown (target 0.1 ms) beside the idle step with the interface
// hidden, which draws no panel (the baseline), and the step whose bar changed and is drawn
// whole, numbers, 100 frames of ruler and markers.

#include <benchmark/benchmark.h>

#include "app/application.h"
#include "bench/bench_desk.h"
#include "platform/input.h"
#include "workspace/desk.h"

namespace {

class Desk : public bench::BenchDesk {
public:
    bool open() {
        if (!openApplication()) return false;
        // The flip is left out: the step flips only while the program has the input focus.
        input.inputFocus = 0;
        // A hundred frames sharing frame 0's buffers as clones (shutdown frees originals only): a
        // ruler with a tick at each.
        LayerRecord& l = app->document.layer();
        for (uint32_t f = 1; f < 100; ++f) {
            l.drawing[f] = l.drawing[0];
            l.thumbnail[f] = l.thumbnail[0];
            l.cloneFlag[f] = 1;
        }
        l.last = l.rangeEnd = 99;
        return true;
    }

    int step() { return BenchDesk::step(300, 200, false); }
};

Desk* g_desk = nullptr;

void idleSteps(benchmark::State& state, int32_t guiHidden) {
    Desk& desk = *g_desk;
    desk.app->deskPanels().interfaceHidden = guiHidden != 0;
    for (int i = 0; i < 4; ++i) desk.step();
    int running = 1;
    for (auto _ : state) running &= desk.step();
    if (!running) state.SkipWithError("the step ended the program");
    desk.app->deskPanels().interfaceHidden = false;
}

void BM_IdleDeskStepBottomBarShown(benchmark::State& state) { idleSteps(state, 0); }
BENCHMARK(BM_IdleDeskStepBottomBarShown)->Unit(benchmark::kMicrosecond);

void BM_IdleDeskStepPanelsHidden(benchmark::State& state) { idleSteps(state, 1); }
BENCHMARK(BM_IdleDeskStepPanelsHidden)->Unit(benchmark::kMicrosecond);

// The range end moves every step, so the bar is drawn whole at every step.
void BM_DeskStepBottomBarChanged(benchmark::State& state) {
    Desk& desk = *g_desk;
    LayerRecord& l = desk.app->document.layer();
    int running = 1;
    for (auto _ : state) {
        l.rangeEnd = l.rangeEnd == 99 ? 98 : 99;
        running &= desk.step();
    }
    l.rangeEnd = 99;
    if (!running) state.SkipWithError("the step ended the program");
}
BENCHMARK(BM_DeskStepBottomBarChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runDeskBenchmarks(argc, argv, g_desk); }
