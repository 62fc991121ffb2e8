#!/usr/bin/env bash
# Text fields type what the keyboard layout prints on the keys. In the file window's name field,
# with the X server's US layout: Shift+C, Shift+; and \ give "C:\", - and Shift+- give "-" and
# "_". With the server switched to a German layout: the key that US calls z gives y, Shift+.
# gives ':' and AltGr+sharp s a backslash, as they are printed there.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
command -v setxkbmap >/dev/null || fail "no setxkbmap (scripts/setup.sh installs x11-xkb-utils)"

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
open_desk
setxkbmap -display "$DISPLAY" us || fail "the X server's layout cannot be set"

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }

# Ctrl+O, then a click into the name field, the pointer off the rows.
xdotool mousemove --window "$win" 792 300
press ctrl+o
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open the file window"
click "$win" 300 589 792 300
xdotool key shift+c shift+semicolon backslash a n i m s minus shift+minus 2
text_shown 69 587 'C:\anims-_2' || fail "the name field does not show what the US keys print"

# The German layout, switched while the program runs. Keys the field does not take (/ on
# Shift+7 there) type nothing.
setxkbmap -display "$DISPLAY" de || fail "the German layout cannot be set"
xdotool key y shift+period shift+7 ISO_Level3_Shift+ssharp
text_shown 69 587 'C:\anims-_2y:\' || fail "the name field does not show what the German keys print"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
