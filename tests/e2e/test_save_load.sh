#!/usr/bin/env bash
# Saving and loading an animation: three frames drawn, Ctrl+S asks for a name the first time
# (the Save Animation requester, the name typed, Enter), the file is written and the title shows
# the name; New empties the desk; Ctrl+O and the typed name load it back: the three drawings are
# there, frame after frame, and the title shows the file's name. A change and Ctrl+S then write
# the file at once, without the requester.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
file="$scratch/anims/walk.LMV"
# New at the top of the tool column (x 768..799 from y 140), where a tap reaches it.
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" make "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 2 || fail "cannot write the desk's settings"

open_desk

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
title_is() { [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$1" ]; }
file_there() { [ -s "$file" ]; }
file_changed() { [ "$(md5sum <"$file")" != "$1" ]; }
# Frame k's drawing: a line across the sheet at its own height.
line_y() { echo $((150 + 100 * $1)); }
# The frame shows its own line and not the other two.
shows_frame() {
    local k=$1 j
    xwait pixel 400 "$(line_y "$k")" not "$blank" || return 1
    for j in 0 1 2; do
        [ "$j" -eq "$k" ] || xwait pixel 400 "$(line_y "$j")" is "$blank" || return 1
    done
}
# Clears the name field, which has the keyboard: the field takes a key that comes again at once
# only after a step without one, so each BackSpace is followed by End.
clear_name() { xdotool key End $(for _ in $(seq 1 12); do printf 'BackSpace End '; done); }

for k in 0 1 2; do
    y=$(line_y "$k")
    drag "$win" 200 "$y" 600 "$y"
    xwait pixel 590 "$y" not "$blank" || fail "frame $k: the line did not draw"
    if [ "$k" -lt 2 ]; then
        press Insert
        xwait pixel 400 "$y" is "$blank" || fail "frame $k: Insert did not add a frame"
    fi
done
ink=$(px 400 "$(line_y 2)")

# Ctrl+S with no name yet: the requester asks for one, the name field ready with "Untitled".
xdotool mousemove --window "$win" 792 300
press ctrl+s
text_shown 8 1 "Save Animation" || fail "the first Ctrl+S did not ask for a name"
text_shown 69 587 "Untitled" || fail "the name field does not show the animation's name"
clear_name
xdotool key w a l k Return
poll file_there || fail "the animation was not written"
poll title_is "walk - Lumivane 3.1" || fail "the title does not show the name: $(xdotool getwindowname "$win")"
# The desk comes back on the first frame.
shows_frame 0 || fail "the desk is not back on frame 0 after saving"
saved=$(md5sum <"$file")

# New: the dialog's Yes empties the desk.
click "$win" 784 156 792 300
press y
xwait pixel 400 "$(line_y 0)" is "$blank" || fail "New did not empty the desk"
poll title_is "Untitled - Lumivane 3.1" || fail "New did not name the animation Untitled"
press Right
xwait pixel 400 "$(line_y 1)" is "$blank" || fail "New kept frame 1"

# Ctrl+O on the anims folder, the name typed into the name field, Enter: loaded behind the
# progress bar, the requester closes on the first frame.
press ctrl+o
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open the requester"
click "$win" 300 589 792 300
xdotool key w a l k Return
poll title_is "walk.LMV - Lumivane 3.1" || fail "the title does not show the loaded file: $(xdotool getwindowname "$win")"
shows_frame 0 || fail "frame 0's drawing did not load"
xwait pixel 400 "$(line_y 0)" is "$ink" || fail "frame 0's line is not the ink it was drawn in"
press Right
shows_frame 1 || fail "frame 1's drawing did not load"
press Right
shows_frame 2 || fail "frame 2's drawing did not load"
mkdir -p "$BUILD_DIR/artefacts"
"$XPROBE" shot "$win" "$BUILD_DIR/artefacts/loaded_frame_2.ppm" || fail "no picture of the loaded frame"
[ "$(md5sum <"$file")" = "$saved" ] || fail "loading changed the file"

# A change on frame 2 and Ctrl+S: written at once, no requester.
drag "$win" 200 500 600 500
xwait pixel 590 500 not "$blank" || fail "the change did not draw"
press ctrl+s
poll file_changed "$saved" || fail "Ctrl+S did not write the file"
shows 8 1 "Save Animation" && fail "Ctrl+S asked for a name again"
xwait pixel 590 500 not "$blank" || fail "the desk does not show the change after saving"
poll title_is "walk.LMV - Lumivane 3.1" || fail "the title changed"
kill -0 "$LMV_PID" || fail "the program ended"
echo "PASS"
