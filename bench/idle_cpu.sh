#!/usr/bin/env bash
# How much of a core the real program keeps busy while nobody touches it: the program runs
# under a private Xvfb (with a private drive C: and runtime folder, as the end-to-end tests
# run it), the start-up's tablet boxes are answered, the pointer rests over the canvas with
# the window focused, and after a short settling time the processor time the process used
# (all threads, from the scheduler's nanosecond counts, bench/idle_measure.sh) is read over a
# window of 20 seconds, with the wakes of its threads (voluntary context switches, from
# /proc/<pid>/task/*/status) and the threads themselves.
#
# Target: at most 0.1% of one core for the idle desk on a quiet machine, 0.3% on one loaded by
# a parallel build. At rest nothing wakes the program: no timer, and no sound output thread.
# Run it on a Release build with the tests (whose tools wait for the window):
#   bench/idle_cpu.sh build-rel [seconds measured (default 20)] [seconds settling (default 2)]
# (scripts/bench.sh runs it for a moment only, to see that it works.)
set -u
BUILD=${1:?usage: bench/idle_cpu.sh <build dir> [seconds] [settling seconds]}
SECONDS_MEASURED=${2:-20}
SECONDS_SETTLING=${3:-2}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$BUILD"
source "$(dirname "$0")/idle_measure.sh"

start_x
start_lmv
wait_desk
focus_window "$win"
xdotool mousemove --window "$win" 400 300
# What the start-up and the pointer's arrival still draw is not the idle desk's.
sleep "$SECONDS_SETTLING"

before=$(cpu_seconds "$LMV_PID") || fail "the program is not running"
wakes0=$(wakes "$LMV_PID")
t0=$(date +%s.%N)
sleep "$SECONDS_MEASURED"
after=$(cpu_seconds "$LMV_PID") || fail "the program ended while it was measured"
wakes1=$(wakes "$LMV_PID")
t1=$(date +%s.%N)

awk -v b="$before" -v a="$after" -v t0="$t0" -v t1="$t1" -v w="$((wakes1 - wakes0))" 'BEGIN {
    seconds = t1 - t0
    used = a - b
    printf "idle program: %.3f s of processor time in %.1f s = %.3f%% of a core, %.1f wakes a second (target: at most 0.1%%, 0.3%% loaded)\n",
           used, seconds, 100 * used / seconds, w / seconds
}'
echo "threads: $(sort /proc/"$LMV_PID"/task/*/comm | uniq -c | awk '{ printf "%s%s x%s", (NR > 1 ? ", " : ""), $2, $1 }')"
kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
