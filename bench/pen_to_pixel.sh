#!/usr/bin/env bash
# How long ink takes to follow the pen: the real program under a private Xvfb (with a private
# drive C: and runtime folder, as the end-to-end tests run it), its window focused, and strokes
# drawn with the mouse through the X server's test extension, one motion every 8 ms (a mouse's
# 125 Hz) along rows of the canvas. For each motion, the time from sending it to the moment the
# pixel under the pointer darkens on the X server; each stroke's median and worst, then all
# motions' together (bench/tools/pen_timer.cpp).
#
# Target: median at most 8 ms, worst at most 12 ms. Run it on a Release build with the tests
# (whose tools wait for the window):
#   bench/pen_to_pixel.sh build-rel [strokes (default 5)] [motions per stroke (default 60)]
# On a busy machine the figures stretch, the worst most: as root, `chrt -f 10
# bench/pen_to_pixel.sh ...` (or `nice -n -20`, which weighs less where other work runs in
# groups of its own) gives the program, the X server and the timer the first claim on the
# processors.
# (scripts/bench.sh runs one short stroke, to see that it works.)
set -u
BUILD=${1:?usage: bench/pen_to_pixel.sh <build dir> [strokes] [motions per stroke]}
STROKES=${2:-5}
MOTIONS=${3:-60}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$BUILD"
TIMER="$BUILD_DIR/bench/pen_timer"
[ -x "$TIMER" ] || fail "no $TIMER: build the bench targets first"

start_x
start_lmv
wait_desk
focus_window "$win"
"$TIMER" "$win" "$STROKES" "$MOTIONS" || fail "the strokes could not be timed"
kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
