#!/usr/bin/env bash
# Sets everything up and runs every test: the layering check, unit and in-process tests
# (AddressSanitizer and UndefinedBehaviorSanitizer), each test program also run whole and
# shuffled, end-to-end tests of the real program under Xvfb, a short run of each fuzz target,
# and one brief run of each benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
# What the build's include roots cannot refuse: relative includes, and SDL, X11 and POSIX
# headers where they do not belong. The libraries' symbols are checked after the build, by the
# layering_check test.
scripts/check_layering.sh
scripts/setup.sh test
# Every source as .clang-format lays it out.
scripts/check_format.sh

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Unit and in-process tests in parallel; then, one at a time, the tests that run a real X
# server, whose waits must not compete with a loaded machine.
X_TESTS='^e2e_|XiReader|BridgeLibrary'
(cd build-test && ctest --output-on-failure -j"$(nproc 2>/dev/null || echo 2)" -E "$X_TESTS")
# Each test program as one process as well, in its own order and shuffled: no test may depend on
# what another left behind, which a process for each test would hide.
scripts/test_orders.sh build-test
(cd build-test && ctest --output-on-failure -R "$X_TESTS")

scripts/fuzz.sh 20
# Every benchmark program once, briefly, under the sanitizers of the test build.
scripts/bench.sh build-test
echo "All tests passed."
