#!/usr/bin/env bash
# The desk worked from the keyboard: a stroke, Ctrl+Z undoes it and Shift+Ctrl+Z redoes it;
# keypad + adds a copy of the frame, Ins a blank one, and the arrows step between them; Space
# shows the frame before under the current one; Z and a dragged box zoom the pen's area; F12
# opens the exit dialog and Y ends the program with 0.
source "$(dirname "$0")/lib.sh" "$1"
start_x
start_lmv
win=$(dismiss_boxes_until "^Untitled - Lumivane 3\.1$") || fail "no program window"
sleep 0.5
focus_window "$win"
px() { "$XPROBE" pixel "$win" "$1" "$2"; }
blank=$(px 400 300)

# Frame 0: a horizontal line.
drag "$win" 200 150 500 150
ink=$(px 350 150)
[ "$ink" != "$blank" ] || fail "the stroke did not draw"
press ctrl+z
[ "$(px 350 150)" = "$blank" ] || fail "Ctrl+Z did not undo the stroke"
press ctrl+shift+z
[ "$(px 350 150)" = "$ink" ] || fail "Shift+Ctrl+Z did not redo the stroke"

# Frame 1: a copy of frame 0. Frame 2: blank, with a vertical line.
press KP_Add
[ "$(px 350 150)" = "$ink" ] || fail "the added copy does not show the line"
press Insert
[ "$(px 350 150)" = "$blank" ] || fail "the added blank frame is not blank"
drag "$win" 600 100 600 500
[ "$(px 600 300)" = "$ink" ] || fail "no line on the blank frame"

# Left steps back to the copy, Right forward again.
press Left
[ "$(px 350 150)" = "$ink" ] || fail "Left did not step back to the copy"
[ "$(px 600 300)" = "$blank" ] || fail "the copy shows the later frame's line"
press Right
[ "$(px 600 300)" = "$ink" ] || fail "Right did not step forward"
[ "$(px 350 150)" = "$blank" ] || fail "the blank frame shows the copy's line"

# Space: the light table shows the frame before, paler, under the current one.
press space
lit=$(px 350 150)
[ "$lit" != "$blank" ] && [ "$lit" != "$ink" ] || fail "the light table does not show the frame before ($lit)"
[ "$(px 600 300)" = "$ink" ] || fail "the current frame's line is not on top"
press space
[ "$(px 350 150)" = "$blank" ] || fail "the second Space did not turn the light table off"

# Z and a box: the pen's whole movement is spread over that part of the screen.
press z
drag "$win" 100 100 300 250
press_vertical_line() { drag "$win" 400 100 400 500; }
press_vertical_line
# Window x 400 maps to 100 + 400 / 4 = 200; y 100..500 to 125..225.
[ "$(px 200 175)" = "$ink" ] || fail "the zoomed pen did not draw inside the box"
[ "$(px 400 300)" = "$blank" ] || fail "the zoomed pen drew where the pointer was"

press F12
sleep 0.5
kill -0 "$LMV_PID" || fail "F12 ended the program without the dialog"
press y
wait_exit 20 || fail "Y in the exit dialog did not end the program"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
