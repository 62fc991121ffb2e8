#!/usr/bin/env bash
# A tap on the tool column stops playback and does nothing else: tapped on "Clear, making
# Blank" (the ninth icon of the factory column, window y 396..427) while the drawn frame plays,
# it stops playback and the drawing stays. Tapped again on the stopped desk, the icon clears it.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk

status_shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" 2 1 "$1" >"$WORK/bartext.txt"; }
status_hides() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && ! "$BARTEXT" "$GUI" "$WORK/shot.ppm" 2 1 "$1" >/dev/null; }
pen_piece() { "$XPROBE" sum "$win" 731 0 15 12; }
pen_piece_changed() { [ "$(pen_piece)" != "$1" ]; }
playing="Playing.. press ESC or tap pen to stop"

drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the stroke did not draw"
ink=$(px 350 150)

press 4
poll status_shows "$playing" || { cat "$WORK/bartext.txt" >&2; fail "4 did not start playback"; }
click "$win" 784 412 400 560
poll status_hides "$playing" || fail "the tap on the tool column did not stop playback"
# F5 switches the pen to the eraser: once its piece has changed on the top bar, the desk has
# taken every event of the tap.
pencil=$(pen_piece)
press F5
poll pen_piece_changed "$pencil" || fail "F5 did not change the pen"
[ "$(px 350 150)" = "$ink" ] || fail "the tap that stopped playback cleared the frame"
eraser=$(pen_piece)
press F5
poll pen_piece_changed "$eraser" || fail "F5 did not bring the pencil back"

# On the stopped desk the same tap clears the frame.
click "$win" 784 412 400 560
xwait pixel 350 150 is "$blank" || fail "the tap on the Clear icon did not clear the frame"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
