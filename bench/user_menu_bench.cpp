// The desk step with user menu 1 open (its four by two cells of play commands over the canvas)
// and the pointer moving over the canvas without the pen down: the menu is drawn again every
// step over whatever the canvas repainted (target: at most 0.2 ms with its presentation).
// Beside it the idle step of desk_steps.h, the same desk with the menu closed and the pointer
// at rest.

#include "bench/desk_steps.h"

namespace {

// The pointer wanders over the canvas and over the open menu, a few pixels a step.
void BM_DeskStepUserMenuOpenPointerMoving(benchmark::State& state) {
    bench::StepDesk& desk = *bench::g_stepDesk;
    Application& app = *desk.app;
    if (!app.userMenuShown(0)) app.toggleUserMenu(0);
    double angle = 0;
    int running = 1;
    for (int i = 0; i < 4; ++i) running &= desk.step(300, 200, false);
    const Screen::Presentations before = g_screen.presentations();
    for (auto _ : state) {
        angle += 0.05;
        const double x = 200 + 150 * std::cos(angle);
        const double y = 150 + 100 * std::sin(angle);
        running &= desk.step(x, y, false);
    }
    bench::countPresentations(state, before);
    if (app.userMenuShown(0)) app.toggleUserMenu(0);
    for (int i = 0; i < 4; ++i) running &= desk.step(300, 200, false);
    if (!running) state.SkipWithError("the step ended the program");
}
BENCHMARK(BM_DeskStepUserMenuOpenPointerMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runDeskBenchmarks(argc, argv, bench::g_stepDesk); }
