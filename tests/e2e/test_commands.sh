#!/usr/bin/env bash
# The desk worked from the keyboard: a stroke, Ctrl+Z undoes it and Shift+Ctrl+Z redoes it;
# keypad + adds a copy of the frame, Ins a blank one, and the arrows step between them; Space
# shows the frame before under the current one; Z and a dragged box zoom the pen's area; F12
# opens the exit dialog and Y ends the program with 0.
source "$(dirname "$0")/lib.sh" "$1"
open_desk

# Frame 0: a horizontal line, drawn from left to right: once its right end shows, all of it does.
drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the stroke did not draw"
ink=$(px 350 150)
[ "$ink" != "$blank" ] || fail "the stroke has a gap"
press ctrl+z
xwait pixel 350 150 is "$blank" || fail "Ctrl+Z did not undo the stroke"
press ctrl+shift+z
xwait pixel 350 150 is "$ink" || fail "Shift+Ctrl+Z did not redo the stroke"

# Frame 1: a copy of frame 0 (it shows when Left steps back to it below). Frame 2: blank, with
# a vertical line.
press KP_Add
press Insert
xwait pixel 350 150 is "$blank" || fail "the added blank frame is not blank"
drag "$win" 600 100 600 500
xwait pixel 600 490 is "$ink" || fail "no line on the blank frame"

# Left steps back to the copy, Right forward again.
press Left
xwait pixel 350 150 is "$ink" || fail "Left did not step back to the copy"
[ "$(px 600 300)" = "$blank" ] || fail "the copy shows the later frame's line"
press Right
xwait pixel 600 300 is "$ink" || fail "Right did not step forward"
[ "$(px 350 150)" = "$blank" ] || fail "the blank frame shows the copy's line"

# Space: the light table shows the frame before, paler, under the current one.
press space
xwait pixel 350 150 not "$blank" || fail "the light table does not show the frame before"
lit=$(px 350 150)
[ "$lit" != "$ink" ] || fail "the light table shows the frame before as dark as the current one"
[ "$(px 600 300)" = "$ink" ] || fail "the current frame's line is not on top"
press space
xwait pixel 350 150 is "$blank" || fail "the second Space did not turn the light table off"

# Z and a box: the pen's whole movement is spread over that part of the screen.
press z
drag "$win" 100 100 300 250
drag "$win" 400 100 400 500
# In a zoomed view the pointer is drawn over the canvas: it moves off the line (to 275, 262).
xdotool mousemove --window "$win" 700 550
# Window x 400 maps to 100 + 400 / 4 = 200; y 100..500 to 125..225.
xwait pixel 200 220 is "$ink" || fail "the zoomed pen did not draw inside the box"
[ "$(px 200 175)" = "$ink" ] || fail "the zoomed pen's line has a gap"
[ "$(px 400 300)" = "$blank" ] || fail "the zoomed pen drew where the pointer was"

# F12: the exit dialog over the canvas; the program runs on until Y.
before=$("$XPROBE" colours "$win" 290 225 220 150)
press F12
xwait colours 290 225 220 150 above "$before" || fail "no exit dialog after F12"
kill -0 "$LMV_PID" || fail "F12 ended the program without the dialog"
press y
wait_exit || fail "Y in the exit dialog did not end the program"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
