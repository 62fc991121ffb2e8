#!/usr/bin/env bash
# Holding a tool-column icon whose command has options opens the option popup beside it, and
# releasing the pen over one of its buttons runs the command with that option: three frames
# are made with Add Frame Copy, Delete Frame (the seventh icon) is held until its popup shows,
# and the pen goes left and down to "All" and comes up there: one frame is left. A short tap on
# the same icon deletes only the current frame.
source "$(dirname "$0")/lib.sh" "$1"
# A tool column of Toggle Draw/Erase, Toggle Black/Blue, Undo, Redo, Clear, Add Frame Copy and
# Delete Frame.
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" make "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 25 26 37 38 39 29 30 ||
    fail "cannot write the desk's settings"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk

count_shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" 38 591 "$1" >"$WORK/bartext.txt"; }
frames_shown() { poll count_shows "$(printf '%4d' "$1")" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
drawn() { xwait colours "$1" "$2" "$3" "$4" above 1; }
all_blank() { [ "$("$XPROBE" count "$win" "$1" "$2" "$3" "$4" $blank)" -eq $(($3 * $4)) ]; }
not_blank() { [ "$("$XPROBE" count "$win" "$1" "$2" "$3" "$4" $blank)" -eq 0 ]; }

frames_shown 1 || fail "the desk does not start with one frame"
for n in 2 3 4; do
    click "$win" 784 315 400 300
    frames_shown "$n" || fail "Add Frame Copy did not make $n frames"
done

# A tap: the current frame goes, nothing else.
click "$win" 784 347 400 300
frames_shown 3 || fail "a tap on Delete Frame did not delete one frame"

# The held icon is x 768..799, y 332..363: the popup's anchor is (768, 348) and, at the right
# edge of the desk, the popup opens on the left with its "All" button at x 672..751, y 372..387.
all_blank 600 360 150 40 || fail "the canvas under the popup's place is not empty"
xdotool mousemove --window "$win" 784 347 mousedown 1
drawn 672 372 80 16 || fail "holding Delete Frame opened no option popup"
# The backdrop behind the buttons, from the menu picture: above the first button.
poll not_blank 640 290 20 10 || fail "the option popup shows no backdrop"
xdotool mousemove --window "$win" 760 360 mousemove --window "$win" 730 380 mousemove --window "$win" 708 405
xdotool mouseup 1
frames_shown 1 || fail "releasing over \"All\" did not delete all frames"
poll all_blank 600 360 150 40 || fail "the popup stayed on the canvas after the release"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
