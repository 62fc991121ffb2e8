#!/usr/bin/env bash
# Hovering over a tool-column icon names its command on the status line at once; resting there
# shows the name in a balloon left of the column; both go when the pointer leaves the icon.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk

# Whether the shot shows the text at (x, y); an x of r<n> ends the text at n.
shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
hides() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && ! "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >/dev/null; }
waits_for() { poll shows "$1" "$2" "$3" || { cat "$WORK/bartext.txt" >&2; return 1; }; }

name="Toggle Draw/Erase"
hides 2 1 "$name" || fail "the status line names a command before any hover"
hides r771 142 "$name" || fail "a balloon shows before any hover"

# The first icon of the column (y 140..171): its balloon's anchor is (788, 156), the name
# ending 17 pixels before it.
xdotool mousemove --window "$win" 784 150
waits_for 2 1 "$name" || fail "hovering the icon did not name its command on the status line"
waits_for r771 142 "$name" || fail "resting on the icon showed no balloon"

# Back over the canvas, the balloon and the command's name go.
xdotool mousemove --window "$win" 400 300
poll hides r771 142 "$name" || fail "the balloon stays after the pointer left the icon"
poll hides 2 1 "$name" || fail "the status line still names the command"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
