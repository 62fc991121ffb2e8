#!/usr/bin/env bash
# Runs every end-to-end test many times in a row and counts the passes: a test that fails once
# is a defect. With --busy, every core is kept busy by a spinning process for the whole run, as
# a parallel build would keep it, so that waits which only hold on an idle machine show.
# Usage: scripts/e2e_repeat.sh [--busy] [runs (default 20)] [build dir (default build-test)]
#        [test names, e.g. test_stroke (default: every test in tests/e2e)]
# Failures keep their output in <build dir>/e2e_repeat/ and the window's picture in
# <build dir>/e2e_failures/.
set -uo pipefail
cd "$(dirname "$0")/.."
busy=0
if [ "${1:-}" = "--busy" ]; then
    busy=1
    shift
fi
runs=${1:-20}
build=${2:-build-test}
shift $(($# < 2 ? $# : 2))
scripts=()
for name in "$@"; do scripts+=("tests/e2e/$name.sh"); done
[ ${#scripts[@]} -gt 0 ] || scripts=(tests/e2e/test_*.sh)
[ -x "$build/tests/e2e/xprobe" ] || { echo "no test build in $build (run scripts/setup.sh test)" >&2; exit 2; }

burners=()
stop_burners() { [ ${#burners[@]} -eq 0 ] || kill "${burners[@]}" 2>/dev/null; }
trap stop_burners EXIT
if [ "$busy" -eq 1 ]; then
    for _ in $(seq 1 "$(nproc)"); do
        (while :; do :; done) &
        burners+=($!)
    done
fi

logs="$build/e2e_repeat"
mkdir -p "$logs"
status=0
for script in "${scripts[@]}"; do
    name=$(basename "$script" .sh)
    passed=0
    for run in $(seq 1 "$runs"); do
        if bash "$script" "$build" >"$logs/$name.$run.txt" 2>&1; then
            passed=$((passed + 1))
            rm -f "$logs/$name.$run.txt"
        else
            echo "$name run $run failed: $(grep -m1 '^FAIL' "$logs/$name.$run.txt")"
        fi
    done
    echo "$name: $passed of $runs passed"
    [ "$passed" -eq "$runs" ] || status=1
done
exit "$status"
