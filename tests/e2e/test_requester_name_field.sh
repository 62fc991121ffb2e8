#!/usr/bin/env bash
# The Load page's name field takes only what is typed into it: Ctrl+O held as a hand holds it
# opens the file window with the field empty, and the O never lands in the field when it is
# clicked; what was typed stays while the window is open, and an O pressed over the open window
# (Ctrl+O again, while the field does not have the keyboard) does not land in it either; the
# next opening starts empty again.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"

open_desk
shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
desk_shown() { [ "$(px 400 300)" = "$blank" ]; }
# Ctrl+O held down for the given seconds: how long a hand holds it is the input itself.
hold_ctrl_o() {
    xdotool keydown ctrl keydown o
    sleep "$1"
    xdotool keyup o keyup ctrl
}
# A click on the name field, which then has the keyboard, and a key typed into it.
type_into_name() {
    click "$win" 300 589 792 300
    xdotool key "$@"
}

xdotool mousemove --window "$win" 792 300
hold_ctrl_o 0.15
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open the file window"
type_into_name x
text_shown 69 587 "x" || fail "the name field did not start empty, or the O of Ctrl+O landed in it"

# Esc takes the keyboard from the field; Ctrl+O pressed over the open window queues its O,
# which a click on the field must not type.
xdotool key a b c
text_shown 69 587 "xabc" || fail "the field did not take abc"
press Escape
# The caret after "xabc" (69 + 27, 587), black while the field has the keyboard, goes with it.
xwait area 96 587 2 8 lacks 0 0 0 || fail "Esc did not take the keyboard from the field"
press ctrl+o
type_into_name d
text_shown 69 587 "xabcd" || fail "the O of Ctrl+O pressed over the window landed in the field"

# Closed and opened again: the field is empty, whatever was typed before.
xdotool key Escape Escape
poll desk_shown || fail "Esc did not close the file window"
hold_ctrl_o 0.4
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open the file window again"
type_into_name y
text_shown 69 587 "y" || fail "the next opening did not start with an empty field"
kill -0 "$LMV_PID" || fail "the program ended"
echo "PASS"
