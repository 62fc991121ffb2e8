#!/usr/bin/env bash
# The desk's settings are kept between runs. A tool column of Set PenPreset1, Toggle Inverse and
# Use PenPreset1 (whose icon shows the preset's marks) is written into the settings file; the pen
# preset is set from the pen and the display inverted, and the program quit with "Save Config"
# ticked: the next start shows the preset's new marks and the inverse display. Quit with it unticked, the settings file stays byte for
# byte. A configuration folder that cannot be made: the program runs and says once why.
source "$(dirname "$0")/lib.sh" "$1"
CFGTOOL="$BUILD_DIR/tests/e2e/cfgtool"
[ -x "$CFGTOOL" ] || fail "no $CFGTOOL"
SETTINGS="$XDG_CONFIG_HOME/lumivane/lmv.cfg"
mkdir -p "$XDG_CONFIG_HOME/lumivane"
# Set PenPreset1 (63), Toggle Inverse (77), Use PenPreset1 (43).
"$CFGTOOL" make "$SETTINGS" 63 77 43 || fail "could not write the settings file"
"$CFGTOOL" show "$SETTINGS" | grep -qx "pen 0 0 1 58 0" || fail "the factory preset 1 is not {0, 1, 58, 0}"

# The tool column's rows are 32 high from y 140; row r is tapped at its middle.
row_y() { echo $((140 + 32 * $1 + 16)); }
# A few pixels of a tool-column icon, to see it change.
icon() {
    local top=$((140 + 32 * $1)) x y
    for y in $((top + 4)) $((top + 10)) $((top + 16)) $((top + 22)) $((top + 28)); do
        for x in 770 774 778 782 786 790 794 798; do px "$x" "$y"; done
    done | md5sum
}
icon_is_not() { [ "$(icon "$1")" != "$2" ]; }
icon_is() { [ "$(icon "$1")" = "$2" ]; }
# The exit dialog's "Save Config" box, 16 x 16 at (295, 354).
box() {
    local x y
    for y in 356 359 362 365 368; do for x in 297 300 303 306 309; do px "$x" "$y"; done; done | md5sum
}
box_is_not() { [ "$(box)" != "$1" ]; }
open_exit_dialog() {
    local before
    before=$("$XPROBE" colours "$win" 290 225 220 150)
    press F12
    xwait colours 290 225 220 150 above "$before" || fail "no exit dialog after F12"
}

open_desk
marks=$(icon 2)
click "$win" 784 "$(row_y 0)" 400 560
poll icon_is_not 2 "$marks" || fail "Set PenPreset1 did not change the marks of its preset's icon"
click "$win" 784 "$(row_y 1)" 400 560
xwait pixel 400 300 not "$blank" || fail "Toggle Inverse did not change the canvas"
inverse=$(px 400 300)
# The icon as the inverse display shows it (its shade swatch is a drawing colour).
marks=$(icon 2)

open_exit_dialog
press y
wait_exit || fail "Y in the exit dialog did not end the program"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
"$CFGTOOL" show "$SETTINGS" >"$WORK/kept.txt" || fail "the written settings file cannot be read"
grep -qx "pen 0 0 1 56 0" "$WORK/kept.txt" || fail "the pen preset was not kept: $(head -1 "$WORK/kept.txt")"
grep -qx "inverse 1" "$WORK/kept.txt" || fail "the inverse display was not kept"
[ "$(stat -c %a "$XDG_CONFIG_HOME/lumivane")" = 700 ] || fail "the configuration folder is not the user's own"

# The next start: both are back.
start_lmv
wait_desk
focus_window "$win"
xwait pixel 400 300 is "$inverse" || fail "the inverse display did not come back"
poll icon_is 2 "$marks" || fail "the pen preset's marks did not come back"
cp "$SETTINGS" "$WORK/saved.cfg"

# A change, then quit with "Save Config" unticked: the file stays as it was.
click "$win" 784 "$(row_y 1)" 400 560
xwait pixel 400 300 not "$inverse" || fail "Toggle Inverse did not change the canvas back"
open_exit_dialog
ticked=$(box)
click "$win" 303 362
poll box_is_not "$ticked" || fail "the Save Config box did not change"
press y
wait_exit || fail "Y in the exit dialog did not end the program"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
cmp -s "$SETTINGS" "$WORK/saved.cfg" || fail "the settings file changed although Save Config was unticked"
[ -z "$(ls -A "$XDG_CONFIG_HOME/lumivane" | grep -vx lmv.cfg)" ] || fail "files were left in the configuration folder"

# A configuration folder that cannot be made (a file holds its place): the desk still comes up,
# and the reason is given once, also when the exit then fails to write.
echo "not a folder" >"$WORK/blocked"
export XDG_CONFIG_HOME="$WORK/blocked"
start_lmv
wait_desk
focus_window "$win"
open_exit_dialog
press y
wait_exit || fail "the program without a configuration folder did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
count=$(grep -c "cannot keep its settings" "$WORK/err.txt")
[ "$count" -eq 1 ] || fail "the reason was given $count times"
grep -q "cannot keep its settings.*$WORK/blocked" "$WORK/err.txt" || fail "the reason does not name the folder"
echo "PASS"
