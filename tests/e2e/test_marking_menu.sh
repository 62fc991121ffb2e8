#!/usr/bin/env bash
# The right mouse button stands for the pen's first barrel button: held over the canvas it opens
# marking menu 1 around the pointer, and releasing it after a move to the right runs the east
# slot's command, Copy StillCutOut, whose marking shows full-canvas crosshair lines through the
# pointer. The factory settings leave the marking menus off: this desk's settings switch them on
# with the built-in menu 1 (W Toggle Draw/Erase, NW Clear, N Undo, NE Redo, E Copy StillCutOut,
# SE Copy AnimCutOut, S Toggle Light, SW Toggle Layout).
source "$(dirname "$0")/lib.sh" "$1"
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" marking "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 25 39 37 38 28 27 24 22 ||
    fail "cannot write the desk's settings"
open_desk

xdotool mousemove --window "$win" 400 300 mousedown 3
# The ring around the press point (400, 300): its body above and below the middle.
xwait pixel 400 283 not "$blank" || fail "the right button opened no marking menu"
ring=$(px 400 283)
[ "$(px 400 317)" = "$ring" ] || fail "the ring is not around the press point"
# Away from the ring the canvas is as it was.
[ "$(px 600 300)" = "$blank" ] || fail "the menu drew beyond its ring"

xdotool mousemove --window "$win" 420 300 mousemove --window "$win" 440 300 mouseup 3
# The cutout marking's crosshair through the pointer reaches the canvas's top and bottom.
xwait pixel 440 20 not "$blank" || fail "the east slot's Copy StillCutOut did not run"
xwait pixel 440 580 not "$blank" || fail "the marking's crosshair does not reach the bottom"
xwait pixel 400 283 is "$blank" || fail "the ring stays after the release"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
