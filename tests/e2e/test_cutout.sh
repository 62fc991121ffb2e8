#!/usr/bin/env bash
# The cutout from the keyboard and the mouse: a drawn L, C and a box dragged around it copy it
# as a still cutout; moving the pen and tapping stamps a copy centred at the pen, the L staying
# where it was. S and a drag to the right stretch it; Escape drops it, so a tap then stamps
# nothing, and B gets it back, stretched, for the next tap.
source "$(dirname "$0")/lib.sh" "$1"
start_x
start_lmv
win=$(dismiss_boxes_until "^Untitled - Lumivane 3\.1$") || fail "no program window"
sleep 0.5
focus_window "$win"
px() { "$XPROBE" pixel "$win" "$1" "$2"; }
blank=$(px 400 300)

tap() {
    xdotool mousemove --window "$win" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
}

# Whether column x holds ink somewhere in rows y0..y1, or row y somewhere in columns x0..x1: the
# lines are a few pixels thick, and where their middles land depends on that thickness.
ink_in_column() {
    local x=$1 y
    for y in $(seq "$2" "$3"); do [ "$(px "$x" "$y")" = "$ink" ] && return 0; done
    return 1
}
ink_in_row() {
    local y=$1 x
    for x in $(seq "$2" "$3"); do [ "$(px "$x" "$y")" = "$ink" ] && return 0; done
    return 1
}

# An L: a line from (200, 150) to (260, 150) and one from (200, 150) down to (200, 190). Its
# middle, where the cutout's handle will be, is about (230, 170).
drag "$win" 200 150 260 150
drag "$win" 200 150 200 190
ink=$(px 230 150)
[ "$ink" != "$blank" ] || fail "the line did not draw"

# C and a box around the L.
press c
drag "$win" 180 130 280 210
[ "$(px 230 150)" = "$ink" ] || fail "copying took the line away"

# A tap at (500, 400): the L again, its middle there; the original stays.
tap 500 400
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
sleep 0.5
tap 500 250
"$XPROBE" shot "$win" "$WORK/scaled.ppm"
for x in 450 500 550; do
    ink_in_column "$x" 225 235 || fail "no stretched top line at x $x"
done
ink_in_row 260 436 446 || fail "no stretched left line at y 260"
[ "$(px 500 215)" = "$blank" ] || fail "the stretched L grew in height"

# Escape drops the cutout: the next tap is the pen's, and stamps no L.
press Escape
tap 300 560
for x in 260 300 340; do
    ink_in_column "$x" 535 545 && fail "the tap after Escape stamped the cutout"
done

# B gets it back, still stretched.
press b
sleep 0.5
tap 400 480
for x in 350 400 450; do
    ink_in_column "$x" 455 465 || fail "no top line at x $x after B"
done

kill -TERM "$LMV_PID"
wait_exit 30 || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
