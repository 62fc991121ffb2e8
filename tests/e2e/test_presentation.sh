#!/usr/bin/env bash
# What the program draws reaches the window, now that only the changed areas are presented: a
# stroke appears, a new blank frame shows blank, Space puts the frame before under it on the
# light table and takes it away again, a held cutout follows the pointer, shown where it goes
# and gone from where it was, the original staying, and stepping with the light table on shows
# each frame's neighbours.
source "$(dirname "$0")/lib.sh" "$1"
open_desk

# A stroke along y 200.
drag "$win" 200 200 400 200
xwait pixel 300 200 not "$blank" || fail "the stroke did not appear"
ink=$(px 300 200)
[ "$(px 300 240)" = "$blank" ] || fail "the stroke appeared where it was not drawn"

# Insert: a new blank frame after it, shown blank.
press Insert
xwait pixel 300 200 is "$blank" || fail "the new blank frame does not show blank"

# Space: the frame before shows paler under the blank frame; Space again takes it away.
press space
xwait pixel 300 200 not "$blank" || fail "the light table did not show the frame before"
[ "$(px 300 200)" != "$ink" ] || fail "the frame before shows as ink, not under the light"
press space
xwait pixel 300 200 is "$blank" || fail "the light table did not go off"

# A stroke on this frame; C and a box around it hold a copy of it at the pointer.
drag "$win" 200 300 400 300
xwait pixel 300 300 is "$ink" || fail "the second stroke did not appear"
press c
drag "$win" 180 280 420 320

# Where the held copy's line lies with the pointer at (500, 450), and with it at (500, 380).
low=(400 440 200 20) high=(400 370 200 20)
xdotool mousemove --window "$win" 500 450
xwait area "${low[@]}" has "$ink" || fail "the held cutout does not show at the pointer"
xdotool mousemove --window "$win" 500 380
xwait area "${high[@]}" has "$ink" || fail "the held cutout did not follow the pointer"
xwait area "${low[@]}" lacks "$ink" || fail "the held cutout stayed where it was"
[ "$(px 300 300)" = "$ink" ] || fail "the original line is gone"

# Escape drops it: gone from the screen, the original staying.
press Escape
xwait area "${high[@]}" lacks "$ink" || fail "Escape left the cutout on the screen"
[ "$(px 300 300)" = "$ink" ] || fail "Escape took the original line"

# Stepping with the light table on (each step's neighbours read ahead in the rest before it):
# a new blank frame shows the second stroke's frame under it; back a frame, that stroke is ink
# again with the first stroke's frame under it; back to the first frame and forward twice.
press Insert
xwait pixel 300 300 is "$blank" || fail "the new blank frame does not show blank"
press space
xwait pixel 300 300 not "$blank" || fail "the light table did not show the frame before"
pale=$(px 300 300)
[ "$pale" != "$ink" ] || fail "the frame before shows as ink, not under the light"
press Left
xwait pixel 300 300 is "$ink" || fail "stepping back did not show the frame's own stroke"
xwait pixel 300 200 is "$pale" || fail "stepping back did not show the first frame under it"
press Left
xwait pixel 300 200 is "$ink" || fail "the first frame does not show its stroke"
press Right
xwait pixel 300 300 is "$ink" || fail "stepping on did not show the second frame's stroke"
xwait pixel 300 200 is "$pale" || fail "stepping on did not show the first frame under it"
press Right
xwait pixel 300 300 is "$pale" || fail "the blank frame does not show the frame before under it"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
