#!/usr/bin/env bash
# How much of a core the real program keeps busy while nobody touches it: the program runs
# under a private Xvfb (with a private drive C: and runtime folder, as the end-to-end tests
# run it), the start-up's tablet boxes are answered, the pointer rests over the canvas with
# the window focused, and after a short settling time the processor time the process used
# (user + system, all threads, from /proc/<pid>/stat) is read over a window of 20 seconds.
#
# Target: at most 2% of one core for the idle desk. Run it on a Release build with the tests
# (whose tools wait for the window):
#   bench/idle_cpu.sh build-rel [seconds measured (default 20)] [seconds settling (default 2)]
# (scripts/bench.sh runs it for a moment only, to see that it works.)
set -u
BUILD=${1:?usage: bench/idle_cpu.sh <build dir> [seconds] [settling seconds]}
SECONDS_MEASURED=${2:-20}
SECONDS_SETTLING=${3:-2}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$BUILD"

# utime + stime of the process in clock ticks.
cpu_ticks() {
    # The command name (field 2) is in parentheses and may hold spaces: count from after it.
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    stat=${stat##*) }
    set -- $stat
    # After the name, field 3 (state) is $1: utime is field 14, stime field 15.
    echo $((${12} + ${13}))
}

start_x
start_lmv
wait_desk
focus_window "$win"
xdotool mousemove --window "$win" 400 300
# What the start-up and the pointer's arrival still draw is not the idle desk's.
sleep "$SECONDS_SETTLING"

hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$LMV_PID") || fail "the program is not running"
t0=$(date +%s.%N)
sleep "$SECONDS_MEASURED"
after=$(cpu_ticks "$LMV_PID") || fail "the program ended while it was measured"
t1=$(date +%s.%N)

awk -v b="$before" -v a="$after" -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN {
    seconds = t1 - t0
    used = (a - b) / hz
    printf "idle program: %.2f s of processor time in %.1f s = %.2f%% of a core (target: at most 2%%)\n",
           used, seconds, 100 * used / seconds
}'
kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
