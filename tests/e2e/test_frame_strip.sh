#!/usr/bin/env bash
# The frame strip picks frames: five frames, a vertical line on frame 1 and a horizontal one on
# frame 3 (counted from 0); the strip's thumbnails show the lines, a tap on the fourth thumbnail
# shows frame 3's line on the canvas, and a tap on the second shows frame 1's.
source "$(dirname "$0")/lib.sh" "$1"
open_desk
# The strip follows the current frame: its row at y 282, the frame before at 243. With one
# frame, the row above is empty panel.
fill=$(px 20 260)
[ "$fill" != "$blank" ] || fail "the strip shows no empty row above the first frame"

# Insert adds a blank frame after the current one and makes it current: frame 0's thumbnail
# moves up into the row at 243.
press Insert
xwait pixel 20 260 not "$fill" || fail "Insert did not add a frame"
thumb_blank=$(px 20 260)

# Frame 1: a vertical line at window x 300 (sheet x 252: thumbnail column 15).
drag "$win" 300 100 300 500
xwait pixel 300 490 not "$blank" || fail "the line on frame 1 did not draw"
ink=$(px 300 300)
# Frame 2 blank; frame 1's thumbnail shows its line in the row above.
press Insert
xwait pixel 300 300 is "$blank" || fail "Insert did not add frame 2"
xwait pixel 15 260 not "$thumb_blank" || fail "frame 1's thumbnail does not show its line"
# Frame 3: a horizontal line at window y 200 (sheet y 188: thumbnail row 11).
press Insert
xwait pixel 15 260 is "$thumb_blank" || fail "Insert did not add frame 3"
drag "$win" 150 200 650 200
xwait pixel 640 200 not "$blank" || fail "the line on frame 3 did not draw"
press Insert
xwait pixel 400 200 is "$blank" || fail "Insert did not add frame 4"

# Five frames, frame 4 current: rows of frames 0..4 at y 132, 169, 206, 243, 282.
xwait pixel 15 180 not "$thumb_blank" || fail "the strip does not show frame 1's line"
xwait pixel 30 254 not "$thumb_blank" || fail "the strip does not show frame 3's line"
[ "$(px 30 180)" = "$thumb_blank" ] || fail "frame 1's thumbnail shows more than its line"
"$XPROBE" shot "$win" "$WORK/five.ppm"

# The fourth thumbnail: frame 3, its horizontal line on the canvas and no vertical one.
click "$win" 22 265 400 560
xwait pixel 400 200 is "$ink" || fail "a tap on the fourth thumbnail did not show frame 3"
[ "$(px 300 400)" = "$blank" ] || fail "frame 3 shows frame 1's line"
# Frame 3 current: frame 1's row lies at 206.
click "$win" 22 220 400 560
xwait pixel 300 400 is "$ink" || fail "a tap on the second thumbnail did not show frame 1"
[ "$(px 400 200)" = "$blank" ] || fail "frame 1 shows frame 3's line"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
