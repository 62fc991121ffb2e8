#!/usr/bin/env bash
# The very first start, on a home that holds nothing: no projects folder, no settings. The
# program makes ~/LMV_Projects with its Scratch project, and the file window finds them as at
# every later start: Ctrl+O opens in Scratch\anims, New Project on the projects folder, and
# Alt+S with a typed name saves the animation into Scratch\anims and nowhere else in the home.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"

# Drive C: is the home itself, as for anybody who sets nothing.
unset LUMIVANE_DRIVES
[ -z "$(ls -A "$HOME")" ] || fail "the home is not empty before the first start"
[ ! -e "$XDG_CONFIG_HOME" ] || fail "settings are there before the first start"

open_desk

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
shows_path() { shows 69 555 "$1" || shows 69 555 "$(echo "$1" | sed 's/^c:/C:/')"; }
path_shown() { poll shows_path "$1" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
# The pointer over the empty canvas: over a command icon the top bar shows its help instead.
desk_shown() {
    xdotool mousemove --window "$win" 600 500
    text_shown 408 1 "scratch : Untitled"
}
# Empties the focused text field: each BackSpace is followed by End, which changes nothing, as
# a field takes a key that comes again only after a step without one.
empty_field() { xdotool key End $(for _ in $(seq 1 12); do printf 'BackSpace End '; done); }

desk_shown || fail "the desk does not name the Scratch project"
xdotool mousemove --window "$win" 792 300

press ctrl+o
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open the file window"
path_shown 'c:\LMV_Projects\Scratch\anims' || fail "Ctrl+O did not open in Scratch\\anims"
press Escape
desk_shown || fail "Esc did not bring the desk back after Ctrl+O"

# F4: user menu 4; its first cell of the second row is New Project.
press F4
xwait colours 48 60 32 32 above 1 || fail "F4 did not show user menu 4"
click "$win" 63 75 792 300
path_shown 'c:\LMV_Projects' || fail "New Project did not open on the projects folder"
# The first Esc only takes the keyboard from the name field, the second closes.
press Escape
press Escape
desk_shown || fail "Esc did not bring the desk back after New Project"

press alt+s
text_shown 8 1 "Save Animation" || fail "Alt+S did not open the file window"
path_shown 'c:\LMV_Projects\Scratch\anims' || fail "Alt+S did not open in Scratch\\anims"
empty_field
xdotool key f i r s t Return
saved="$HOME/LMV_Projects/Scratch/anims/first.LMV"
poll test -s "$saved" || fail "the animation was not saved into Scratch\\anims: $(find "$HOME" -name '*.LMV')"
title_is() { [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$1" ]; }
poll title_is "first - Lumivane 3.1" || fail "the title does not name the saved animation"
[ "$(find "$HOME" -iname '*.LMV')" = "$saved" ] || fail "animations elsewhere in the home: $(find "$HOME" -iname '*.LMV')"
for sub in anims cutouts layouts misc frames; do
    [ -d "$HOME/LMV_Projects/Scratch/$sub" ] || fail "the Scratch project has no $sub folder"
done

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
