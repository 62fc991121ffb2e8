// One step of the drawing desk on a whole Application (SDL's dummy display), without the
// flip: a step that lays fifteen queued pen samples of the widest full-opacity pen and
// repaints what they changed, and an idle step where nothing changes. Targets: at most 1 ms
// and at most 0.1 ms.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/application.h"
#include "app/core/blend_tables.h"
#include "app/startup.h"
#include "platform/file_system.h"
#include "platform/host/paths.h"
#include "platform/input.h"
#include "platform/screen.h"

#include "bench/bench_desk.h"

namespace {

// The Application with what this benchmark needs of it.
class Desk : public bench::BenchDesk {
public:
    bool open() {
        if (!openApplication()) return false;
        // The flip is left out: the step flips only while the program has the input focus.
        g_inputFocus = 0;
        buildBlendTables();
        PenSettings pen = kInitialPenSettings;
        pen.penPressureSize = pen.penPressureShade = 0;
        pen.penSize = pen.penShade = 0;
        app->penSettings = pen;
        app->penColour = 0x7F;
        app->drawMode = 1;
        return true;
    }

    int step(double x, double y, bool down) {
        g_mouseX = static_cast<int32_t>(x);
        g_mouseY = static_cast<int32_t>(y);
        g_smoothX = x;
        g_smoothY = y;
        g_mouseButton = down ? 1 : 0;
        g_penPressure = down ? 255 : 0;
        app->stepGuard = 1;
        const int result = app->step();
        app->stepGuard = 0;
        return result;
    }
};

Desk* g_desk = nullptr;

// A stroke that wanders over the canvas, about 8 pixels between samples, as a quick hand
// gives at fifteen samples a step.
void BM_DeskStepFifteenSamples(benchmark::State& state) {
    Desk& desk = *g_desk;
    double angle = 0;
    double x = 400, y = 300;
    desk.step(x, y, false);
    desk.step(x, y, true);
    for (auto _ : state) {
        g_penSampleCount = 0;
        for (int i = 0; i < kPenSamplesPerStep; ++i) {
            angle += 0.07;
            x = 408 + 250 * std::cos(angle) + 40 * std::cos(angle * 7);
            y = 300 + 200 * std::sin(angle);
            g_penSampleX[i] = static_cast<int32_t>(x * 4);
            g_penSampleY[i] = static_cast<int32_t>(y * 4);
            g_penSamplePressure[i] = 255;
        }
        g_penSampleCount = kPenSamplesPerStep;
        desk.step(x, y, true);
    }
    desk.step(x, y, false);
    // How much of the sheet the stroke covered, to show the steps did draw.
    int inked = 0;
    for (uint8_t pixel : desk.app->workFrame) inked += pixel != kBlankPixel;
    state.counters["inked"] = inked;
}
BENCHMARK(BM_DeskStepFifteenSamples)->Unit(benchmark::kMicrosecond);

// The pen resting over the canvas: nothing to draw and nothing to repaint.
void BM_DeskStepIdle(benchmark::State& state) {
    Desk& desk = *g_desk;
    desk.step(300, 200, false);
    desk.step(300, 200, false);
    desk.step(300, 200, false);
    int running = 1;
    for (auto _ : state) running &= desk.step(300, 200, false);
    if (!running) state.SkipWithError("the step ended the program");
}
BENCHMARK(BM_DeskStepIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runDeskBenchmarks(argc, argv, g_desk); }
