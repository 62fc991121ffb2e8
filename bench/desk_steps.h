#pragma once
// One step of the drawing desk on a whole Application, its presentation counted: a step that
// lays fifteen queued pen samples of the widest full-opacity pen, repaints what they changed
// and presents it, and an idle step where nothing changes and nothing is presented. The
// programs that include this run them on SDL's dummy display (desk_bench) and on a virtual X
// server (desk_x11_bench).
//
// Targets with the dummy display: the step with fifteen samples, its repaint and its
// presentation at most 1 ms; the idle step with its presentation at most 0.1 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "app/application.h"
#include "bench/bench_desk.h"
#include "engine/blend_tables.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace bench {

// The Application with what these benchmarks need of it.
class StepDesk : public BenchDesk {
public:
    bool open() {
        if (!openApplication()) return false;
        // The step presents only while the program has the input focus: it has it here.
        input.inputFocus = 1;
        buildBlendTables();
        PenSettings pen = kInitialPenSettings;
        pen.penPressureSize = pen.penPressureShade = 0;
        pen.penSize = pen.penShade = 0;
        app->tool.penSettings = pen;
        app->tool.penColour = 0x7F;
        app->tool.drawMode = 1;
        return true;
    }
};

inline StepDesk* g_stepDesk = nullptr;

// The presentations made since `before`, per iteration, as counters.
inline void countPresentations(benchmark::State& state, const Screen::Presentations& before) {
    const Screen::Presentations& now = g_screen.presentations();
    state.counters["presented"] = benchmark::Counter(
        static_cast<double>(now.partial - before.partial), benchmark::Counter::kAvgIterations);
    state.counters["whole"] = benchmark::Counter(static_cast<double>(now.whole - before.whole),
                                                 benchmark::Counter::kAvgIterations);
    // Of those, how many the window system was given at once; the others it showed at its pace.
    state.counters["at_once"] = benchmark::Counter(static_cast<double>(now.atOnce - before.atOnce),
                                                   benchmark::Counter::kAvgIterations);
}

// A stroke that wanders over the canvas, about 8 pixels between samples, as a quick hand
// gives at fifteen samples a step. The path comes round every six steps or so; it draws and
// erases by turns, so that every step changes what the screen shows and is presented.
inline void BM_DeskStepFifteenSamples(benchmark::State& state) {
    constexpr double kTurn = 2 * 3.14159265358979323846;
    StepDesk& desk = *g_stepDesk;
    double angle = 0;
    double x = 400, y = 300;
    desk.step(x, y, false);
    desk.step(x, y, true);
    const Screen::Presentations before = g_screen.presentations();
    for (auto _ : state) {
        desk.input.sampleCount = 0;
        for (int i = 0; i < kPenSamplesPerStep; ++i) {
            angle += 0.07;
            if (angle >= kTurn) {
                angle -= kTurn;
                desk.app->tool.drawMode = desk.app->tool.drawMode != 0 ? 0 : 1;
            }
            x = 408 + 250 * std::cos(angle) + 40 * std::cos(angle * 7);
            y = 300 + 200 * std::sin(angle);
            desk.input.sampleX[i] = static_cast<int32_t>(x * 4);
            desk.input.sampleY[i] = static_cast<int32_t>(y * 4);
            desk.input.samplePressure[i] = 255;
        }
        desk.input.sampleCount = kPenSamplesPerStep;
        desk.step(x, y, true);
    }
    countPresentations(state, before);
    desk.step(x, y, false);
    desk.app->tool.drawMode = 1;
    // How much of the sheet the stroke covered, to show the steps did draw.
    int inked = 0;
    for (uint8_t pixel : desk.app->document.workFrame()) inked += pixel != kBlankPixel;
    state.counters["inked"] = inked;
}
BENCHMARK(BM_DeskStepFifteenSamples)->Unit(benchmark::kMicrosecond);

// The pen resting over the canvas: nothing to draw, repaint or present.
inline void BM_DeskStepIdle(benchmark::State& state) {
    StepDesk& desk = *g_stepDesk;
    desk.step(300, 200, false);
    desk.step(300, 200, false);
    desk.step(300, 200, false);
    const Screen::Presentations before = g_screen.presentations();
    int running = 1;
    for (auto _ : state) running &= desk.step(300, 200, false);
    countPresentations(state, before);
    if (!running) state.SkipWithError("the step ended the program");
}
BENCHMARK(BM_DeskStepIdle)->Unit(benchmark::kMicrosecond);

}  // namespace bench
