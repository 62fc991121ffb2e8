#!/usr/bin/env bash
# A 30-frame animation drawn with the mouse, one frame after another (a ball that rises and
# falls as it crosses the sheet, over a ground line), then the animator picks a frame in the
# middle from the strip. The whole desk is kept as a picture in the build folder
# (artefacts/desk_30_frames.ppm) for a person to look at: the strip's thumbnails, the top bar
# and the tool column around the drawing.
source "$(dirname "$0")/lib.sh" "$1"
open_desk

for i in $(seq 0 29); do
    # The ball's centre: x from 110 to 690, a bounce of 240 pixels at the middle of the run.
    x=$((110 + i * 20))
    y=$((480 - (240 * i * (29 - i)) / 210))
    drag "$win" 70 520 740 520
    xwait pixel 730 520 not "$blank" || fail "frame $i: the ground line did not draw"
    drag "$win" $((x - 14)) "$y" $((x + 14)) "$y"
    drag "$win" "$x" $((y - 14)) "$x" $((y + 14))
    xwait pixel "$x" $((y + 12)) not "$blank" || fail "frame $i: the ball did not draw"
    if [ "$i" -lt 29 ]; then
        press Insert
        xwait pixel 400 520 is "$blank" || fail "frame $i: Insert did not add a frame"
    fi
done

# Frame 29 current: the strip shows frames 21..29; a tap on the row of frame 22 (y 21..57)
# brings the middle of the run into the strip.
click "$win" 22 40 400 570
# Frame 22's ball: centre (550, 304).
xwait pixel 550 316 not "$blank" || fail "the tap did not show frame 22"
[ "$(px 690 492)" = "$blank" ] || fail "frame 22 shows frame 29's ball"

mkdir -p "$BUILD_DIR/artefacts"
"$XPROBE" shot "$win" "$BUILD_DIR/artefacts/desk_30_frames.ppm" || fail "no picture of the desk"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
