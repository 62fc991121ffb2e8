#!/usr/bin/env bash
# The desk's settings are kept between runs. A tool column of Set PenPreset4, Toggle Inverse and
# Use PenPreset4 (whose icon shows the preset's marks) is written into the settings file; the pen
# preset is set from the pen and the display inverted, and the program quit with "Save Config"
# ticked: the file holds both, and the next start shows the inverse display and the preset's new
# marks. Quit with it unticked, the settings file stays byte for
# byte. A configuration folder that cannot be made: the program runs and says once why. Without
# any configuration folder (neither XDG_CONFIG_HOME nor a home folder, from HOME or the password
# database): it says so, and its exit writes no settings file anywhere, the folder it was
# started from included.
source "$(dirname "$0")/lib.sh" "$1"
CFGTOOL="$BUILD_DIR/tests/e2e/cfgtool"
[ -x "$CFGTOOL" ] || fail "no $CFGTOOL"
SETTINGS="$XDG_CONFIG_HOME/lumivane/lmv.cfg"
mkdir -p "$XDG_CONFIG_HOME/lumivane"
# Set PenPreset4 (78), Toggle Inverse (77), Use PenPreset4 (46).
"$CFGTOOL" make "$SETTINGS" 78 77 46 || fail "could not write the settings file"
"$CFGTOOL" show "$SETTINGS" | grep -qx "pen 3 1 0 0 0" || fail "the factory preset 4 is not {1, 0, 0, 0}"

# The tool column's rows are 32 high from y 140; row r is tapped at its middle.
row_y() { echo $((140 + 32 * $1 + 16)); }
# The marks of the Use PenPreset icon in tool-column row r: the size switch (6 x 7, 11 down at
# its left) and the pen-size mark under it (7 x 7, 19 down).
size_mark() {
    local top=$((140 + 32 * $1 + 11)) x y
    for y in $(seq "$top" $((top + 14))); do
        for x in $(seq 768 774); do px "$x" "$y"; done
    done | md5sum
}
# The exit dialog's "Save Config" box, 16 x 16 at (295, 354).
box() {
    local x y
    for y in 356 359 362 365 368; do for x in 297 300 303 306 309; do px "$x" "$y"; done; done | md5sum
}
box_is_not() { [ "$(box)" != "$1" ]; }
open_desk
xwait area 768 204 32 32 has 0 0 0 || fail "the tool column does not show Use PenPreset4"
factory_mark=$(size_mark 2)
# Set PenPreset4 takes the pen (pressure on the shade, not the size; size 56) into preset 4
# (pressure on the size, size 0 in the factory settings). Toggle
# Inverse after it changes the canvas: when that shows, the tap before it was taken too.
click "$win" 784 "$(row_y 0)" 400 560
click "$win" 784 "$(row_y 1)" 400 560
xwait pixel 400 300 not "$blank" || fail "Toggle Inverse did not change the canvas"
inverse=$(px 400 300)

open_exit_dialog
press y
wait_exit || fail "Y in the exit dialog did not end the program"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
"$CFGTOOL" show "$SETTINGS" >"$WORK/kept.txt" || fail "the written settings file cannot be read"
grep -qx "pen 3 0 1 56 0" "$WORK/kept.txt" || fail "the pen preset was not kept: $(grep "pen 3" "$WORK/kept.txt")"
grep -qx "inverse 1" "$WORK/kept.txt" || fail "the inverse display was not kept"
cp "$SETTINGS" "$WORK/saved.cfg"

# The next start: both are back. The inverse display shows at once; turned off again, the
# preset's icon shows marks other than the factory preset's.
start_lmv
wait_desk
focus_window "$win"
xwait pixel 400 300 is "$inverse" || fail "the inverse display did not come back"
click "$win" 784 "$(row_y 1)" 400 560
xwait pixel 400 300 is "$blank" || fail "Toggle Inverse did not change the canvas back"
[ "$(size_mark 2)" != "$factory_mark" ] || fail "the pen preset's icon shows the factory preset's size"

# Quit with "Save Config" unticked after that change: the file stays as it was.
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

# No configuration folder at all, started from a folder of its own: without HOME the home folder
# comes from the password database, so this takes a user whom that database does not know.
if ! can_switch_users; then
    echo "PASS (without a start as another user, which needs root, setpriv and a build folder other users can read: no start without any configuration folder)"
    exit 0
fi
nobody=$(unknown_uid)
chmod 711 "$WORK"
mkdir -p "$WORK/start" "$WORK/nobody/c/LMV_Projects" "$WORK/nobody/run"
chmod 700 "$WORK/nobody/run"
chown -R "$nobody:$nobody" "$WORK/start" "$WORK/nobody"
LMV_START_FOLDER="$WORK/start" start_lmv_as "$nobody" "$nobody" -u XDG_CONFIG_HOME -u HOME \
    LUMIVANE_DRIVES="C=$WORK/nobody/c;Z=/" XDG_RUNTIME_DIR="$WORK/nobody/run"
wait_desk
focus_window "$win"
quit_through_dialog
count=$(grep -c "cannot keep its settings" "$WORK/err.txt")
[ "$count" -eq 1 ] || fail "without a configuration folder the reason was given $count times"
! grep -q "cannot keep its settings ()" "$WORK/err.txt" || fail "the reason names an empty folder"
[ -z "$(ls -A "$WORK/start")" ] || fail "settings were written where the program started: $(ls -A "$WORK/start")"
echo "PASS"
