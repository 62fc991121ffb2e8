#!/usr/bin/env bash
# Without HOME the home folder is the one the password database gives the user, as shells take
# it. A user other than root, made for this test with a home folder of its own, starts the
# program with HOME unset (and no drive map, no configuration folder named): it reaches the
# desk, makes its projects folder in that home, and its exit writes the settings there. A user
# whom the password database does not know has no home at all: the program says so and stops.
source "$(dirname "$0")/lib.sh" "$1"
if ! can_switch_users || ! command -v useradd >/dev/null; then
    echo "SKIP: starting the program as another user needs root, useradd, setpriv and a build folder other users can read"
    exit 0
fi
# The user's home lies outside the test's private folder, which only root may enter.
PEOPLE=$(mktemp -d /tmp/lmv_e2e_people_XXXXXX)
chmod 755 "$PEOPLE"
user="lmvhome$$"
person="$PEOPLE/$user"
if ! useradd -m -d "$person" -s /usr/sbin/nologin -U "$user" 2>"$WORK/useradd.txt"; then
    rm -rf "$PEOPLE"
    echo "SKIP: no user could be made: $(cat "$WORK/useradd.txt")"
    exit 0
fi
trap 'cleanup; userdel "$user" 2>/dev/null; rm -rf "$PEOPLE"' EXIT
uid=$(id -u "$user")
gid=$(id -g "$user")
start_x
# A runtime folder of its own, for its one-copy lock.
mkdir -m 700 "$person/run"
chown "$uid:$gid" "$person/run"

start_lmv_as "$uid" "$gid" -u HOME -u XDG_CONFIG_HOME -u LUMIVANE_DRIVES XDG_RUNTIME_DIR="$person/run"
wait_desk
! grep -q "Could not use" "$WORK/err.txt" || fail "the start did not find the user's home"
[ -d "$person/LMV_Projects/Scratch/anims" ] || fail "no projects folder in the user's home"
[ "$(stat -c %u "$person/LMV_Projects")" -eq "$uid" ] || fail "the projects folder is not the user's"
focus_window "$win"
quit_through_dialog
[ -f "$person/.config/lumivane/lmv.cfg" ] || fail "the settings were not written in the user's home"
! grep -q "cannot keep its settings" "$WORK/err.txt" || fail "the settings folder was refused: $(cat "$WORK/err.txt")"

# A user without an entry in the password database, and without HOME: no home folder at all.
# The fatal box names the projects folder and why there is no drive C: for it.
nobody=$(unknown_uid)
mkdir -m 700 "$WORK/nobody-run"
chown "$nobody:$nobody" "$WORK/nobody-run"
chmod 711 "$WORK"
start_lmv_as "$nobody" "$nobody" -u HOME -u XDG_CONFIG_HOME -u LUMIVANE_DRIVES XDG_RUNTIME_DIR="$WORK/nobody-run"
boxes_until_fatal() {
    local b
    for b in $(xdotool search --name "^Could not initialise tablet$" 2>/dev/null); do
        "$XPROBE" close "$b" 2>/dev/null
    done
    xdotool search --name "^Fatal error$" >/dev/null 2>&1 || { program_ended && return 0; return 1; }
}
poll boxes_until_fatal || fail "no fatal box for a user without a home folder"
program_ended && fail "the program ended before its fatal box: $(cat "$WORK/err.txt")"
"$XPROBE" close "$(xdotool search --name "^Fatal error$" | head -1)" || fail "could not close the fatal box"
wait_exit || fail "the program did not end after its fatal box"
[ "$EXIT_CODE" -eq 255 ] || fail "a start without a home folder ended with $EXIT_CODE"
grep -qF 'Could not use: c:\LMV_Projects\ (drive C: is the home folder, and there is none: HOME is not set, and the password database has no entry for this user)' "$WORK/err.txt" ||
    fail "the fatal message does not say why there is no home folder"
grep -q "there is no home folder for drive C:" "$WORK/err.txt" || fail "the start did not say that there is no home folder"
echo "PASS"
