#!/usr/bin/env bash
# The cutout from the keyboard and the mouse: a drawn L, C and a box dragged around it copy it
# as a still cutout; moving the pen and tapping stamps a copy centred at the pen, the L staying
# where it was. S and a drag to the right stretch it; Escape drops it, so a press then stamps
# nothing, and B gets it back, stretched, for the next tap.
#
# A held cutout is also drawn at the pointer, so after each tap the pointer moves on to a spot of
# its own where nothing else is drawn; once the cutout shows there, the tap has been handled
# and what stays at the tap is the stamp.
source "$(dirname "$0")/lib.sh" "$1"
open_desk

# Whether column x holds ink somewhere in rows y0..y1, or row y somewhere in columns x0..x1: the
# lines are a few pixels thick, and where their middles land depends on that thickness.
ink_in_column() { "$XPROBE" wait 0 "$win" area "$1" "$2" 1 $(($3 - $2 + 1)) has $ink 2>/dev/null; }
ink_in_row() { "$XPROBE" wait 0 "$win" area "$2" "$1" $(($3 - $2 + 1)) 1 has $ink 2>/dev/null; }

# Spots where the pointer rests after a tap, and the areas around them that the held cutout
# covers there, in window pixels (x, y, w, h). No check looks at them.
park_a=(700 540) area_a=(620 500 147 87)
park_b=(130 540) area_b=(50 500 160 87)

# An L: a line from (200, 150) to (260, 150) and one from (200, 150) down to (200, 190). Its
# middle, where the cutout's handle will be, is about (230, 170).
drag "$win" 200 150 260 150
xwait pixel 255 150 not "$blank" || fail "the line did not draw"
ink=$(px 230 150)
drag "$win" 200 150 200 190
xwait pixel 200 185 is "$ink" || fail "the second line did not draw"

# C and a box around the L.
press c
drag "$win" 180 130 280 210

# A tap at (500, 400): the L again, its middle there; the original stays.
click "$win" 500 400 "${park_a[@]}"
xwait area "${area_a[@]}" has "$ink" || fail "no cutout at the pointer after the tap"
"$XPROBE" shot "$win" "$WORK/stamped.ppm"
for x in 475 500 525; do
    ink_in_column "$x" 375 385 || fail "no stamped top line at x $x"
done
ink_in_row 410 465 475 || fail "no stamped left line at y 410"
for p in "500 400" "560 380" "500 430" "440 400"; do
    set -- $p
    [ "$(px "$1" "$2")" = "$blank" ] || fail "($1, $2) beside the stamped L is not blank"
done
[ "$(px 230 150)" = "$ink" ] || fail "the original line is gone"

# S and a drag 60 pixels right from the pen: the cutout is stretched to about twice its width,
# its height kept.
press s
drag "$win" 500 400 560 400
click "$win" 500 250 "${park_b[@]}"
xwait area "${area_b[@]}" has "$ink" || fail "no cutout at the pointer after the stretched tap"
"$XPROBE" shot "$win" "$WORK/scaled.ppm"
for x in 450 500 550; do
    ink_in_column "$x" 225 235 || fail "no stretched top line at x $x"
done
ink_in_row 260 436 446 || fail "no stretched left line at y 260"
[ "$(px 500 215)" = "$blank" ] || fail "the stretched L grew in height"

# Escape drops the cutout (it leaves the pointer): the next press is the pen's, and a short
# stroke there stamps no L.
press Escape
xwait area "${area_b[@]}" lacks "$ink" || fail "Escape did not drop the cutout"
drag "$win" 290 560 310 560
xwait pixel 305 560 is "$ink" || fail "the stroke after Escape did not draw"
for x in 260 300 340; do
    ink_in_column "$x" 535 545 && fail "the press after Escape stamped the cutout"
done

# B gets it back, still stretched, at the pointer; a tap there stamps it.
xdotool mousemove --window "$win" 400 480
press b
xwait area 330 440 140 30 has "$ink" || fail "B did not bring the cutout back"
click "$win" 400 480 "${park_a[@]}"
xwait area "${area_a[@]}" has "$ink" || fail "no cutout at the pointer after the tap after B"
for x in 350 400 450; do
    ink_in_column "$x" 455 465 || fail "no top line at x $x after B"
done

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
