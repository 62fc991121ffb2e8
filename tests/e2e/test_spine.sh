#!/usr/bin/env bash
# The program starts under a real X server with its 800 x 600 window captioned
# "Untitled - Lumivane 3.1"; a second start, on its display or another, ends with 0 without a
# box, says where the first runs, and leaves the first running; one while the first rests with
# its window unmapped brings it back; closing the window asks before it quits, and Y ends the
# program with 0. (The session's close request, SIGTERM, is checked at the end of the stroke
# test.)
source "$(dirname "$0")/lib.sh" "$1"
start_x
start_lmv
wait_desk
geometry=$(xdotool getwindowgeometry "$win" | grep Geometry | awk '{print $2}')
[ "$geometry" = "800x600" ] || fail "window is $geometry, not 800x600"

# The canvas shows the blank first frame; the bottom bar is drawn under it.
"$XPROBE" shot "$win" "$WORK/start.ppm" || fail "no screenshot"
sheet=$("$XPROBE" colours "$win" 48 12 720 576)
[ "$sheet" -eq 1 ] || fail "the blank canvas shows $sheet colours"
blank=$("$XPROBE" pixel "$win" 400 300)
[ "$blank" != "0 0 0" ] || fail "the canvas is black"
# Left of the canvas the frame strip shows the first frame's row among the empty ones.
strip=$("$XPROBE" colours "$win" 0 12 48 576)
[ "$strip" -gt 3 ] || fail "the frame strip left of the canvas shows $strip colours"
xwait colours 0 588 800 12 above 3 || fail "no bottom bar under the canvas"

# A second start finds the first, asks it to the front and ends with 0, without a box, saying
# so on standard error. One copy runs per user: a start on another display (a second session,
# or none) does the same and says on which display the running one is.
second_start() {
    (cd "$BUILD_DIR" && timeout "$WAIT_SECONDS" env "$@" ./lmv >"$WORK/out2.txt" 2>"$WORK/err2.txt")
    rc=$?
    [ "$rc" -eq 0 ] || fail "second start ($*) ended with $rc"
    if grep -q "LMV will use the mouse\|Fatal\|Serious" "$WORK/err2.txt"; then
        fail "second start ($*) showed a box: $(cat "$WORK/err2.txt")"
    fi
    kill -0 "$LMV_PID" || fail "the first instance ended"
    xdotool search --name "^Untitled - Lumivane 3\.1$" >/dev/null || fail "the first window is gone"
}
second_start DISPLAY="$DISPLAY"
grep -qx "Lumivane already runs for this user (one copy runs per user); its window was brought to the front\." "$WORK/err2.txt" ||
    fail "the second start did not say that the first runs: $(cat "$WORK/err2.txt")"
second_start DISPLAY=":$((${DISPLAY#:} + 1000))"
grep -qx "Lumivane already runs for this user (one copy runs per user) on display $DISPLAY; its window was brought to the front there\." "$WORK/err2.txt" ||
    fail "a start on another display did not say where the first runs: $(cat "$WORK/err2.txt")"
second_start -u DISPLAY
grep -q "on display $DISPLAY; its window was brought to the front there\.$" "$WORK/err2.txt" ||
    fail "a start without a display did not say where the first runs: $(cat "$WORK/err2.txt")"

# The first resting with its window unmapped (an icon, where no window manager runs), a second
# start's request wakes it: the window comes back and shows the desk again.
xdotool windowunmap "$win"
unmapped() { xwininfo -id "$win" 2>/dev/null | grep -q "Map State: IsUnMapped"; }
poll unmapped || fail "the window could not be unmapped"
(cd "$BUILD_DIR" && timeout "$WAIT_SECONDS" ./lmv >"$WORK/out3.txt" 2>"$WORK/err3.txt")
rc=$?
[ "$rc" -eq 0 ] || fail "the start that asks the resting first to the front ended with $rc"
xwait viewable || fail "the resting first window did not come back"
xwait pixel 400 300 is "$blank" || fail "the window that came back shows no desk"

# Closing the window asks first (the exit dialog over the canvas); Y ends the program with 0
# after its exit sequence.
before=$("$XPROBE" colours "$win" 290 225 220 150)
"$XPROBE" close "$win" || fail "could not ask the window to close"
xwait colours 290 225 220 150 above "$before" || fail "no exit dialog after the close request"
kill -0 "$LMV_PID" || fail "closing the window ended the program without asking"
focus_window "$win"
press y
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q "^init debug 9$" "$WORK/out.txt" || fail "init did not finish"
echo "PASS"
