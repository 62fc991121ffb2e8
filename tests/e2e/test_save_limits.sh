#!/usr/bin/env bash
# Saving under a file-size limit (ulimit -f 4: no file past 4096 bytes). A drawing saved with
# Ctrl+S fails with "Error saving file!" and the reason on the requester's alert page, leaves no
# file and no temporary file, and the desk goes on with the drawing; quitting with "Save Config"
# ticked cannot write the settings (4908 bytes) either: the program says why on standard error,
# ends with 0 (not killed by the limit's signal) and the settings file stays as it was.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
CFGTOOL="$BUILD_DIR/tests/e2e/cfgtool"

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
SETTINGS="$XDG_CONFIG_HOME/lumivane/lmv.cfg"
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$CFGTOOL" make "$SETTINGS" 2 || fail "cannot write the desk's settings"
cp "$SETTINGS" "$WORK/settings_before.cfg"

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
# Clears the name field, which has the keyboard: the field takes a key that comes again at once
# only after a step without one, so each BackSpace is followed by End.
clear_name() { xdotool key End $(for _ in $(seq 1 12); do printf 'BackSpace End '; done); }

start_x
(cd "$BUILD_DIR" && ulimit -f 4 && exec ./lmv >"$WORK/out.txt" 2>"$WORK/err.txt") &
LMV_PID=$!
wait_desk
focus_window "$win"
blank=$(px 400 300)

drag "$win" 200 300 600 300
xwait pixel 590 300 not "$blank" || fail "the line did not draw"
ink=$(px 400 300)

# The first Ctrl+S asks for a name; the save meets the limit and says so, with the reason.
xdotool mousemove --window "$win" 792 300
press ctrl+s
text_shown 8 1 "Save Animation" || fail "the first Ctrl+S did not ask for a name"
clear_name
xdotool key w a l k Return
text_shown 350 536 "Error saving file!" || fail "the failed save was not reported"
text_shown 350 556 "The file would be larger than the system allows." || fail "the reason was not given"
kill -0 "$LMV_PID" || fail "the program ended at the limit"
[ -z "$(ls -A "$scratch/anims")" ] || fail "the failed save left files: $(ls -A "$scratch/anims")"

# OK: back at the desk with the drawing.
click "$win" 768 568 792 300
xwait pixel 400 300 is "$ink" || fail "the drawing is not on the desk after the failed save"

# Quit with Save Config ticked: the settings cannot be written either; the program ends well.
quit_through_dialog
grep -q "cannot keep its settings.*larger than the system allows" "$WORK/err.txt" ||
    fail "the settings write at the exit did not say why it failed"
cmp -s "$SETTINGS" "$WORK/settings_before.cfg" || fail "the settings file changed"
[ "$(ls -A "$XDG_CONFIG_HOME/lumivane")" = "lmv.cfg" ] || fail "files were left in the settings folder: $(ls -A "$XDG_CONFIG_HOME/lumivane")"
[ -z "$(ls -A "$scratch/anims")" ] || fail "files were left in the anims folder"
echo "PASS"
