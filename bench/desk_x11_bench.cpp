// The desk's stroke and idle steps with their presentation in a window of a virtual X server
// (Xvfb, 1024 x 768 x 24), as the program presents on a desktop without a graphics card: the
// same benchmarks as desk_bench on the display settings the program chooses. Without Xvfb the
// program says so and ends with 0.

#include <cstdio>
#include <cstdlib>

#include "bench/desk_steps.h"
#include "bench/xvfb.h"

int main(int argc, char** argv) {
    bench::Xvfb server;
    if (server.display().empty()) {
        std::fprintf(stderr,
                     "no Xvfb: the desk's steps under a virtual X server are not measured\n");
        return 0;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    return bench::runDeskBenchmarks(argc, argv, bench::g_stepDesk, "x11");
}
