#!/usr/bin/env bash
# What the program draws reaches the window, now that only the changed areas are presented: a
# stroke appears, a new blank frame shows blank, Space puts the frame before under it on the
# light table and takes it away again, and a held cutout follows the pointer, shown where it
# goes and gone from where it was, the original staying.
#
# Every check waits for the window to show what it expects. A key is held until its effect
# shows, so that a busy machine cannot let its press and release reach the program within one
# step (which would lose it), and let go at once after (a longer hold would repeat it).
source "$(dirname "$0")/lib.sh" "$1"
start_x
start_lmv
win=$(dismiss_boxes_until "^Untitled - Lumivane 3\.1$") || fail "no program window"
px() { "$XPROBE" pixel "$win" "$1" "$2"; }

# Waits until the window's pixel (x, y) is the colour ("is") or is not ("not") it.
until_pixel() {
    local how=$1 x=$2 y=$3 colour=$4 got
    for _ in $(seq 1 200); do
        got=$(px "$x" "$y")
        if [ "$how" = is ]; then [ "$got" = "$colour" ] && return 0; else [ "$got" != "$colour" ] && return 0; fi
        sleep 0.05
    done
    echo "pixel ($x, $y) is $got" >&2
    return 1
}

# Holds a key until the pixel test holds: key_until <key> <is|not> <x> <y> <colour>.
key_until() {
    local key=$1 result=0
    shift
    xdotool keydown "$key"
    until_pixel "$@" || result=1
    xdotool keyup "$key"
    return $result
}

# The canvas is presented: its middle is no longer the window's black.
until_pixel not 400 300 "0 0 0" || fail "the canvas never showed"
focus_window "$win"
blank=$(px 400 300)

# A stroke along y 200.
drag "$win" 200 200 400 200
until_pixel not 300 200 "$blank" || fail "the stroke did not appear"
ink=$(px 300 200)
[ "$(px 300 240)" = "$blank" ] || fail "the stroke appeared where it was not drawn"

# Insert: a new blank frame after it, shown blank.
key_until Insert is 300 200 "$blank" || fail "the new blank frame does not show blank"

# Space: the frame before shows paler under the blank frame; Space again takes it away.
key_until space not 300 200 "$blank" || fail "the light table did not show the frame before"
lit=$(px 300 200)
[ "$lit" != "$ink" ] || fail "the frame before shows as ink, not under the light"
key_until space is 300 200 "$blank" || fail "the light table did not go off"

# A stroke on this frame; C and a box around it hold a copy of it at the pointer. In the
# marking the pressed point's cross hair runs down the whole canvas.
drag "$win" 200 300 400 300
until_pixel not 300 300 "$blank" || fail "the second stroke did not appear"
xdotool mousemove --window "$win" 180 280
until_pixel is 180 500 "$blank" || fail "the canvas below the box is not blank"
xdotool keydown c
xdotool mousedown 1
until_pixel not 180 500 "$blank" || { xdotool keyup c; xdotool mouseup 1; fail "C and a press did not start marking"; }
xdotool keyup c
for i in $(seq 1 10); do
    xdotool mousemove --window "$win" $((180 + i * 24)) $((280 + i * 4))
    sleep 0.02
done
xdotool mouseup 1
until_pixel is 180 500 "$blank" || fail "the marking's cross hair stayed after the release"

xdotool mousemove --window "$win" 500 450
until_pixel not 500 450 "$blank" || fail "the held cutout does not show at the pointer"
# Moved on: shown at the new place, gone from the old one, the original line still there.
xdotool mousemove --window "$win" 500 380
until_pixel not 500 380 "$blank" || fail "the held cutout did not follow the pointer"
until_pixel is 500 450 "$blank" || fail "the held cutout stayed where it was"
[ "$(px 300 300)" = "$ink" ] || fail "the original line is gone"
"$XPROBE" shot "$win" "$WORK/cutout.ppm"

key_until Escape is 500 380 "$blank" || fail "Escape left the cutout on the screen"
[ "$(px 300 300)" = "$ink" ] || fail "Escape took the original line"

kill -TERM "$LMV_PID"
wait_exit 30 || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
