#!/usr/bin/env bash
# The board area is set with two taps: BoardArea on the tool column puts its prompts on the top
# bar, a tap on the upper-left and one on the lower-right corner of an area of at least
# 128 x 128 pixels take it, and the settings file written at the exit keeps it. At the next
# start a pair of taps 100 x 100 apart, and Esc after a first tap, both leave it as it was.
source "$(dirname "$0")/lib.sh" "$1"
CFGTOOL="$BUILD_DIR/tests/e2e/cfgtool"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
GUI="$BUILD_DIR/gfx/gui_92.raw"
SETTINGS="$XDG_CONFIG_HOME/lumivane/lmv.cfg"
mkdir -p "$XDG_CONFIG_HOME/lumivane"
# A tool column of BoardArea (73) alone.
"$CFGTOOL" make "$SETTINGS" 73 || fail "could not write the settings file"
"$CFGTOOL" show "$SETTINGS" | grep -qx "board 0 800 0 600" || fail "the factory board area is not the screen"

upper_left="Tap down on upper left corner (Press ESC to cancel)"
lower_right="Tap down on lower right corner (Press ESC to cancel)"
prompt_shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" 8 1 "$1" >"$WORK/bartext.txt"; }
prompts_gone() {
    "$XPROBE" shot "$win" "$WORK/shot.ppm" &&
        ! "$BARTEXT" "$GUI" "$WORK/shot.ppm" 8 1 "$upper_left" >/dev/null &&
        ! "$BARTEXT" "$GUI" "$WORK/shot.ppm" 8 1 "$lower_right" >/dev/null
}
# BoardArea from the tool column's first row, then its first prompt.
start_board_area() {
    click "$win" 784 156 700 300
    poll prompt_shows "$upper_left" || { cat "$WORK/bartext.txt" >&2; fail "no prompt for the upper-left corner"; }
}
tap_corner() {
    click "$win" "$1" "$2" 700 300
}

open_desk
start_board_area
tap_corner 100 80
poll prompt_shows "$lower_right" || { cat "$WORK/bartext.txt" >&2; fail "no prompt for the lower-right corner"; }
tap_corner 420 380
poll prompts_gone || fail "the prompt stayed after the second tap"
quit_through_dialog
"$CFGTOOL" show "$SETTINGS" | grep -qx "board 100 420 80 380" ||
    fail "the settings file does not keep the tapped area: $("$CFGTOOL" show "$SETTINGS" | grep board)"

# The next start: 100 x 100 is too small, and Esc after one corner gives up.
start_lmv
wait_desk
focus_window "$win"
start_board_area
tap_corner 100 100
poll prompt_shows "$lower_right" || fail "no prompt for the lower-right corner (small area)"
tap_corner 200 200
poll prompts_gone || fail "the prompt stayed after the small area's second tap"
start_board_area
tap_corner 50 50
poll prompt_shows "$lower_right" || fail "no prompt for the lower-right corner (Esc)"
press Escape
poll prompts_gone || fail "Esc did not end the board-area setup"
quit_through_dialog
"$CFGTOOL" show "$SETTINGS" | grep -qx "board 100 420 80 380" ||
    fail "a small area or Esc changed the kept area: $("$CFGTOOL" show "$SETTINGS" | grep board)"
echo "PASS"
