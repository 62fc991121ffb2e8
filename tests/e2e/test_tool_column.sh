#!/usr/bin/env bash
# The tool column runs the command of the icon tapped: Add Frame Copy (the seventh icon of the
# factory settings' column, window y 332..363) adds a copy of the drawn frame after it, once per
# tap; the frame strip shows the frames it made.
source "$(dirname "$0")/lib.sh" "$1"
open_desk
fill=$(px 20 260)
[ "$(px 20 300)" != "$fill" ] || fail "the strip shows no current frame"

drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the stroke did not draw"
ink=$(px 350 150)

# One tap: two frames, the copy current; the row above the current one shows frame 0.
click "$win" 784 342 400 560
xwait pixel 20 260 not "$fill" || fail "the tap on Add Frame Copy added no frame"
[ "$(px 350 150)" = "$ink" ] || fail "the copy does not show the drawing"
# The frame after the copy is still empty.
[ "$(px 20 340)" = "$fill" ] || fail "the tap added more than one frame"

# A second tap: three frames; frame 0 now two rows above the current one.
click "$win" 784 342 400 560
xwait pixel 20 220 not "$fill" || fail "the second tap added no frame"
[ "$(px 20 340)" = "$fill" ] || fail "the second tap added more than one frame"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
