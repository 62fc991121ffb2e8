// The desk's stroke and idle steps with their presentation, on SDL's dummy display (targets in
// desk_steps.h).

#include "bench/desk_steps.h"

int main(int argc, char** argv) { return bench::runDeskBenchmarks(argc, argv, bench::g_stepDesk); }
