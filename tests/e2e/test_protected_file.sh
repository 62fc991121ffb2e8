#!/usr/bin/env bash
# A file its owner may not write is never replaced. As a normal user (not root, who may write any
# file), an animation of the user's own is saved, made read-only (chmod 444), loaded, drawn on
# and saved with Ctrl+S: the desk's message says "Error saving file!" and "The file may not be
# written.", and the file keeps its bytes, its inode and its mode, although its folder would let
# the save put a new file in its place. Save As onto it says the same on the file window's alert
# page, without asking to overwrite it, and the file stays as it was.
source "$(dirname "$0")/lib.sh" "$1"

# The program runs as a user of its own when the test runs as root; otherwise as the user
# running the test, who is no root then.
person="$WORK/person"
mkdir -p "$person/c/LMV_Projects/Scratch" "$person/run" "$person/home" "$person/config"
for sub in anims cutouts layouts misc frames; do mkdir -p "$person/c/LMV_Projects/Scratch/$sub"; done
chmod 700 "$person/run"
start_x
if [ "$(id -u)" -eq 0 ]; then
    can_switch_users || {
        echo "SKIP: a normal user is needed, and starting the program as another user needs setpriv and a build folder other users can read"
        exit 0
    }
    user=$(unknown_uid)
    chmod 711 "$WORK"
    chown -R "$user:$user" "$person"
    start_lmv_as "$user" "$user" HOME="$person/home" XDG_CONFIG_HOME="$person/config" \
        LUMIVANE_DRIVES="C=$person/c;Z=/" XDG_RUNTIME_DIR="$person/run"
else
    export HOME="$person/home" XDG_CONFIG_HOME="$person/config" LUMIVANE_DRIVES="C=$person/c;Z=/"
    export XDG_RUNTIME_DIR="$person/run"
    start_lmv
fi
wait_desk
focus_window "$win"
blank=$(px 400 300)
file="$person/c/LMV_Projects/Scratch/anims/locked.LMV"

title_is() { [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$1" ]; }
file_there() { [ -s "$file" ]; }
# Clears the name field, which has the keyboard: the field takes a key that comes again at once
# only after a step without one, so each BackSpace is followed by End.
clear_name() { xdotool key End $(for _ in $(seq 1 12); do printf 'BackSpace End '; done); }
# The file as it is now: its bytes, inode and mode.
state() { echo "$(md5sum <"$file") $(stat -c '%i %a %u' "$file")"; }

# A drawing saved as locked.LMV, then made read-only; its owner is the user.
drag "$win" 200 150 600 150
xwait pixel 590 150 not "$blank" || fail "the first line did not draw"
xdotool mousemove --window "$win" 792 300
press ctrl+s
text_shown 8 1 "Save Animation" || fail "the first Ctrl+S did not ask for a name"
clear_name
xdotool key l o c k e d Return
poll file_there || fail "locked.LMV was not written"
poll title_is "locked - Lumivane 3.1" || fail "the save did not name the animation"
chmod 444 "$file"
before=$(state)
[ "$(stat -c %a "$file")" = 444 ] || fail "the file is not read-only"

# Loaded, drawn on, Ctrl+S: refused with the reason, the file as it was.
press ctrl+o
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open Load Animation"
click "$win" 300 589 792 300
xdotool key l o c k e d Return
poll title_is "locked.LMV - Lumivane 3.1" || fail "locked.LMV did not load"
xwait pixel 400 150 not "$blank" || fail "the loaded drawing is not shown"
drag "$win" 200 400 600 400
xwait pixel 590 400 not "$blank" || fail "the second line did not draw"
xdotool mousemove --window "$win" 792 300
press ctrl+s
# The message dialog, 220 pixels wide about the screen's middle: its texts at x 295.
text_shown 295 260 "Error saving file!" || fail "Ctrl+S said nothing"
text_shown 295 272 "The file may not be written." || fail "Ctrl+S did not say why"
[ "$(state)" = "$before" ] || fail "Ctrl+S changed the file: $(state), was $before"
# OK (Space) closes the message.
press space
xwait pixel 590 400 not "$blank" || fail "the drawing is not on the desk after the refused save"
xwait pixel 400 300 is "$blank" || fail "the message did not close"

# Save As onto it: the alert page says why at once; nothing asks to overwrite it.
press alt+s
text_shown 8 1 "Save Animation" || fail "Alt+S did not open Save Animation"
text_shown 69 587 "locked.LMV" || fail "Filename does not show the animation's name"
press Return
text_shown 350 536 "Error saving file!" || fail "Save As onto the file said nothing"
text_shown 350 556 "The file may not be written." || fail "Save As did not say why"
shows 350 536 "File exists, overwrite?" && fail "Save As asked to overwrite a file it may not write"
[ "$(state)" = "$before" ] || fail "Save As changed the file: $(state), was $before"
click "$win" 768 568 792 300
xwait pixel 590 400 not "$blank" || fail "the drawing is not on the desk after the alert"
[ "$(ls -A "$(dirname "$file")")" = "locked.LMV" ] || fail "files were left beside it: $(ls -A "$(dirname "$file")")"
quit_through_dialog
[ "$(state)" = "$before" ] || fail "the exit changed the file"
echo "PASS"
