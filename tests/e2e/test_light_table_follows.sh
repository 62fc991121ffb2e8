#!/usr/bin/env bash
# What the light table shows follows every change to the frames: after Ctrl+Z undoes a stroke on
# a frame that a clone repeats, and after keypad + adds a copy of the frame, the desk looks
# exactly as it does once the animator has stepped away and back (Right, Left). Three frames with
# a line each, the third made a clone of the second; the light table on.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk

# The bottom bar's current frame (counted from 1), waited for.
frame_shown() { "$XPROBE" shot "$win" "$WORK/bar.ppm" && "$BARTEXT" "$GUI" "$WORK/bar.ppm" 702 591 "$1" >"$WORK/bartext.txt"; }
at_frame() { poll frame_shown "   $1" || { cat "$WORK/bartext.txt" >&2; fail "$2"; }; }

# The desk at frame n, then Right and Left: it must look the same again.
same_after_stepping_away_and_back() {
    local n=$1 what=$2
    steady_shot "$WORK/before.ppm"
    press Right
    at_frame $((n + 1)) "Right did not step on from frame $n"
    press Left
    at_frame "$n" "Left did not step back to frame $n"
    steady_shot "$WORK/after.ppm"
    if ! cmp -s "$WORK/before.ppm" "$WORK/after.ppm"; then
        mkdir -p "$BUILD_DIR/e2e_failures"
        cp "$WORK/before.ppm" "$BUILD_DIR/e2e_failures/light_table_before_$$.ppm"
        cp "$WORK/after.ppm" "$BUILD_DIR/e2e_failures/light_table_after_$$.ppm"
        fail "$what: the desk changed when the animator stepped away and back (pictures in $BUILD_DIR/e2e_failures)"
    fi
}

line() {
    drag "$win" 200 "$1" 600 "$1"
    xwait pixel 590 "$1" not "$blank" || fail "no line at y $1"
}

# Frames 1, 2 and 3, a line each.
line 100
ink=$(px 400 100)
press Insert
xwait pixel 400 100 is "$blank" || fail "Insert did not add a blank frame"
line 150
press Insert
xwait pixel 400 150 is "$blank" || fail "the second Insert did not add a blank frame"
line 200
press Left
xwait pixel 400 150 is "$ink" || fail "Left did not show frame 2"
press Right
xwait pixel 400 200 is "$ink" || fail "Right did not show frame 3"
# Frame 3 a clone of frame 2: it shows frame 2's line.
press ctrl+BackSpace
xwait pixel 400 150 is "$ink" || fail "Ctrl+Backspace did not make frame 3 a clone of frame 2"
xwait pixel 400 200 not "$ink" || fail "the clone still shows its own line"
press space
xwait pixel 400 100 not "$blank" || fail "Space did not show frame 1 on the light table"

# A diagonal on frame 2, which frame 3 repeats.
press Left
at_frame 2 "Left did not step back to frame 2"
drag "$win" 250 250 450 450
xwait pixel 440 440 not "$blank" || fail "the diagonal did not draw"
diagonal=$(px 350 350)
press Right
at_frame 3 "Right did not step on to the clone"
# The first Ctrl+Z goes back to frame 2, the second undoes the diagonal.
press ctrl+z
at_frame 2 "Ctrl+Z did not go back to the stroke's frame"
press ctrl+z
xwait pixel 350 350 not "$diagonal" || fail "the second Ctrl+Z did not undo the diagonal"
same_after_stepping_away_and_back 2 "after Ctrl+Z"

# Keypad +: a copy of frame 2 after it; frame 1 is now two frames back.
press KP_Add
at_frame 3 "keypad + did not add a copy of frame 2"
same_after_stepping_away_and_back 3 "after keypad +"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
