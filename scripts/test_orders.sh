#!/usr/bin/env bash
# Runs every gtest program of a build as one process, twice: its tests in their own order, and
# shuffled. ctest starts a process for each test, which hides a test that depends on what
# another left behind; here one test's leftovers meet the next. A shuffled run prints its seed
# ("Randomizing tests' orders with a seed of N"): --gtest_shuffle --gtest_random_seed=N
# replays it. The tests that start X servers are left out: they run alone, under ctest.
# Usage: scripts/test_orders.sh [build folder]   (default: build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-test}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# What SDL and X keep for the life of the process is not a leak of ours.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
X_FILTER='-XiReader.*:BridgeLibrary.*'

# The largest programs first: they take longest.
mapfile -t programs < <(find "$BUILD/tests" -maxdepth 2 -type f -perm -u+x -name 'test_*' -printf '%s %p\n' |
                        sort -rn | cut -d' ' -f2-)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no test programs in $BUILD/tests" >&2
  exit 1
fi
logs="$BUILD/order-logs"
rm -rf "$logs"
mkdir -p "$logs"

# One run: program and order ("whole" or "shuffled"); its log, and a line of its result.
run() {
  local program=$1 order=$2
  local log
  log="$logs/$(basename "$program").$order.log"
  local args=(--gtest_filter="$X_FILTER")
  [ "$order" = shuffled ] && args+=(--gtest_shuffle)
  # The programs find their fixtures from the folder ctest runs them in.
  if (cd "$(dirname "$program")" && "./$(basename "$program")" "${args[@]}") >"$log" 2>&1; then
    echo "ok      $(basename "$program") $order"
  else
    echo "FAILED  $(basename "$program") $order (see $log)"
    grep -E '^\[  FAILED  \] [^ ]+$|Randomizing tests' "$log" | sed 's/^/          /' || true
    return 1
  fi
}
export -f run
export logs X_FILTER

status=0
for program in "${programs[@]}"; do
  printf '%s whole\n%s shuffled\n' "$program" "$program"
done | xargs -P "$(nproc 2>/dev/null || echo 2)" -L 1 bash -c 'run "$0" "$1"' || status=1
exit $status
