#!/usr/bin/env bash
# Toggle GUI, put in user menu 1: a tap hides the bars, the frame strip, the pen panel, the tool
# column and the menu, leaving the canvas on black; F1 shows the menu over the hidden desk, and
# a tap on the same command brings the whole desk back as it was. The setup screen (F10, Esc)
# returns to the desk as it left it, hidden or shown.
source "$(dirname "$0")/lib.sh" "$1"
# User menu 1 at (80, 44): Toggle GUI (88) and an empty cell.
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" menu1 "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 80 44 2 1 88 0 ||
    fail "cannot write the desk's settings"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk
black="0 0 0"

setup_shown() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" r131 1 "Factory config" >/dev/null; }
all_blank() { [ "$("$XPROBE" count "$win" "$1" "$2" "$3" "$4" $blank)" -eq $(($3 * $4)) ]; }
# The menu's Toggle GUI cell (80..111, 60..91) shows its icon, or the canvas is blank there.
menu_shown() { ! all_blank 80 60 32 32; }
menu_gone() { all_blank 80 44 64 48; }

looks_like() { "$XPROBE" shot "$win" "$WORK/now.ppm" && cmp -s "$1" "$WORK/now.ppm"; }
keep_pictures() {
    mkdir -p "$BUILD_DIR/e2e_failures"
    cp "$1" "$BUILD_DIR/e2e_failures/toggle_gui_expected_$$.ppm"
    cp "$WORK/now.ppm" "$BUILD_DIR/e2e_failures/toggle_gui_shown_$$.ppm"
    echo "pictures in $BUILD_DIR/e2e_failures" >&2
}
# Waits until the desk looks as the picture does.
back_to() { poll looks_like "$1" || { keep_pictures "$1"; fail "$2"; }; }

# Every band around the canvas all black: the top bar, the bottom bar, the strip, and the pen
# panel with the tool column.
all_black() { [ "$("$XPROBE" count "$win" "$1" "$2" "$3" "$4" $black)" -eq $(($3 * $4)) ]; }
bands_black() { all_black 0 0 800 12 && all_black 0 588 800 12 && all_black 0 12 48 576 && all_black 768 12 32 576; }
hidden() { bands_black && menu_gone; }

press F1
poll menu_shown || fail "F1 did not show user menu 1"
steady_shot "$WORK/shown.ppm"

# Hidden from the menu: canvas only, on black, the menu put away with the rest.
click "$win" 95 75 400 300
poll hidden || fail "Toggle GUI did not hide the desk's interface and the menu"
steady_shot "$WORK/hidden.ppm"
hidden || fail "the hidden desk did not stay hidden"

# F1 shows the menu over the hidden desk; its Toggle GUI brings everything back.
press F1
poll menu_shown || fail "F1 did not show the menu over the hidden desk"
bands_black || fail "F1 showed more than the menu"
click "$win" 95 75 400 300
back_to "$WORK/shown.ppm" "Toggle GUI from the menu did not bring the whole desk back"

# The setup screen returns to the shown desk as it was.
press F10
poll setup_shown || fail "F10 did not open the setup screen"
press Escape
back_to "$WORK/shown.ppm" "the shown desk did not come back whole after the setup screen"

# Hidden, the setup screen returns to the hidden desk; from there the menu brings it all back.
click "$win" 95 75 400 300
poll hidden || fail "Toggle GUI did not hide the desk a second time"
press F10
poll setup_shown || fail "F10 did not open the setup screen over the hidden desk"
press Escape
back_to "$WORK/hidden.ppm" "the hidden desk did not come back as it was after the setup screen"
press F1
poll menu_shown || fail "F1 did not show the menu after the setup screen"
click "$win" 95 75 400 300
back_to "$WORK/shown.ppm" "Toggle GUI did not bring the whole desk back after the setup screen"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
