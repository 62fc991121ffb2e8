#!/usr/bin/env bash
# User menu 1 over the canvas: F1 shows it; a tap on its second cell (Play Loop) starts playback
# (the status line says so; Esc stops it); dragging its title bar moves it by the drag; its
# close box hides it.
source "$(dirname "$0")/lib.sh" "$1"
# User menu 1 as these cases place it: at (80, 44), four columns of two rows, Play Once, Play
# Loop, Play Oscillate, then the three played backwards.
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" menu1 "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 80 44 4 2 10 9 11 0 18 17 19 0 ||
    fail "cannot write the desk's settings"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk

status_shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" 2 1 "$1" >"$WORK/bartext.txt"; }
status_hides() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && ! "$BARTEXT" "$GUI" "$WORK/shot.ppm" 2 1 "$1" >/dev/null; }
# Something is drawn over the empty canvas in the area, or nothing is.
drawn() { xwait colours "$1" "$2" "$3" "$4" above 1; }
all_blank() { [ "$("$XPROBE" count "$win" "$1" "$2" "$3" "$4" $blank)" -eq $(($3 * $4)) ]; }
cleared() { poll all_blank "$@"; }
playing="Playing.. press ESC or tap pen to stop"

# The menu's window: x 80..207, title bar y 44..59, two rows of cells y 60..123.
all_blank 80 44 128 80 || fail "a menu shows before F1"
press F1
drawn 96 44 100 16 || fail "F1 did not show user menu 1's title bar"
drawn 112 60 32 32 || fail "user menu 1 shows no icon in its second cell"

# A tap on the second cell of the first row runs Play Loop.
click "$win" 127 75 400 300
poll status_shows "$playing" || { cat "$WORK/bartext.txt" >&2; fail "the tap on Play Loop did not start playback"; }
press Escape
poll status_hides "$playing" || fail "Esc did not stop playback"
drawn 112 60 32 32 || fail "the menu is not shown again after playback"

# Dragged by its title bar 64 right and 96 down, the menu stands at x 144, y 140: its old
# place is empty canvas again.
drag "$win" 180 50 244 146
cleared 80 44 64 96 || fail "dragging the title bar left the menu where it was"
drawn 160 140 100 16 || fail "the menu's title bar is not where the drag took it"
drawn 176 156 32 32 || fail "the menu's cells are not where the drag took them"

# Its close box (x 144..159 of the title bar) hides it.
click "$win" 151 147 400 300
cleared 144 140 128 80 || fail "the close box did not hide the menu"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
