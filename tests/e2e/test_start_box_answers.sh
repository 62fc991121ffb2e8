#!/usr/bin/env bash
# The start-up box ("Could not initialise tablet": the tablet library is there, no pressure
# device is) answered as a person answers it, with Enter: the desk that follows takes every key
# from its first press. F11 shows the about screen at once, and Enter in the file window's name
# field loads the typed name at once (the first start saves the animation for the second to
# load). A box whose window another client destroys counts as closed: the desk comes, and a
# new start after it works as well. A key held down as the desk comes is no press of it.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
BOX="^Could not initialise tablet$"
win=

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
file="$scratch/anims/walk.LMV"

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
title_is() { [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$1" ]; }
file_there() { [ -s "$file" ]; }
box_there() { [ -n "$(window_named "$BOX")" ]; }
frame_count_shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" 38 591 "$1" >/dev/null; }
desk_there() { [ -n "$(window_named "^Untitled - Lumivane 3\.1$")" ]; }

# Starts the program and waits for its tablet box, holding the keyboard; sets $box.
start_to_box() {
    start_lmv
    poll box_there || fail "no tablet box"
    box=$(window_named "$BOX")
    xwait --window "$box" focus || fail "the tablet box did not get the keyboard"
}

# The desk after the box: its window shown with its first picture, holding the keyboard.
desk_after_box() {
    poll desk_there || fail "no desk after the box: $1"
    win=$(window_named "^Untitled - Lumivane 3\.1$")
    xwait viewable || fail "the desk's window is not viewable"
    xwait pixel 400 300 not 0 0 0 || fail "the desk shows no picture"
    focus_window "$win"
}

# The first start: Enter answers the box; F11, the first key, shows the about screen.
start_x
start_to_box
xdotool key --window "$box" Return
desk_after_box "Enter in the box"
box_there && fail "Enter left the box open"
blank=$(px 400 300)
drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the stroke did not draw"
press F11
text_shown 8 1 "Lumivane  Win32 version 3.1.0" || fail "the first F11 did not show the about screen"
press Escape
xwait pixel 100 300 is "$blank" || fail "Esc did not close the about screen"
# Ctrl+S asks for a name, the field ready with "Untitled": cleared, the name typed, Enter.
xdotool mousemove --window "$win" 792 300
press ctrl+s
text_shown 8 1 "Save Animation" || fail "Ctrl+S did not ask for a name"
xdotool key End $(for _ in $(seq 1 12); do printf 'BackSpace End '; done)
xdotool key w a l k Return
poll file_there || fail "Enter in the name field did not save"
poll title_is "walk - Lumivane 3.1" || fail "the title does not show the saved name"
kill -TERM "$LMV_PID"
wait_exit || fail "the first start did not end"

# The second start: Enter answers the box; Ctrl+O, the name typed, and the first Enter in the
# field loads it.
start_to_box
xdotool key --window "$box" Return
desk_after_box "Enter in the box, the second time"
press ctrl+o
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open the file window"
click "$win" 300 589 792 300
xdotool key w a l k Return
poll title_is "walk.LMV - Lumivane 3.1" || fail "the first Enter in the name field did not load walk"
xwait pixel 490 150 not "$blank" || fail "the loaded animation lacks its stroke"
kill -TERM "$LMV_PID"
wait_exit || fail "the second start did not end"

# Another client destroys the box's window while F4 is held down: the desk comes as if the
# box had been closed, and takes F4, which went down before it had the keyboard, for no press:
# user menu 4 (3 x 2 cells at the canvas's top left) stays hidden.
start_to_box
xdotool keydown F4
xdotool windowclose "$box"
desk_after_box "the box destroyed"
xdotool keyup F4
press Insert
poll frame_count_shows "   2" || fail "Insert on the desk after the destroyed box added no frame"
[ "$("$XPROBE" colours "$win" 48 12 112 96)" -eq 1 ] || fail "F4 held through the box's end showed user menu 4"
kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end after the destroyed box"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after the destroyed box"
# Nothing of it stays behind: a new start reaches its own desk.
start_lmv
wait_desk
kill -TERM "$LMV_PID"
wait_exit || fail "the new start did not end"
echo "PASS"
