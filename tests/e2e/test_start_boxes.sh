#!/usr/bin/env bash
# The session's request to end the program (SIGTERM, SIGINT, SIGHUP: a logout, kill, Ctrl+C)
# ends it from a start-up box too, with the code that box's way gives: 0 from the information
# boxes (the tablet box, and the mouse box of a program without its tablet library), -1 (255)
# from the fatal box. The program finds its own pictures beside itself wherever it is started
# from and whatever the drive map holds, and its fatal message names the path it could not use.
source "$(dirname "$0")/lib.sh" "$1"
start_x

# Waits until a window whose name matches shows; otherwise WHY says why not.
wait_box() {
    local pattern=$1
    for _ in $(seq 1 600); do
        xdotool search --name "$pattern" >/dev/null 2>&1 && return 0
        if ! kill -0 "$LMV_PID" 2>/dev/null; then
            wait "$LMV_PID"
            WHY="the program ended with $? before the box showed"
            LMV_PID=
            return 1
        fi
        sleep 0.1
    done
    WHY="it did not show within a minute; windows: $(xwininfo -root -children 2>&1 | grep '"' | tr '\n' ' ')"
    return 1
}

# Sends the signal while the box is up; the program must end at once with the code.
end_in_box() {
    local box=$1 signal=$2 code=$3
    wait_box "$box" || fail "no \"$box\" box: $WHY"
    kill "-$signal" "$LMV_PID"
    wait_exit 15 || fail "SIG$signal left the program in the \"$box\" box"
    [ "$EXIT_CODE" -eq "$code" ] || fail "$signal in the \"$box\" box ended with $EXIT_CODE, not $code"
    ! xdotool search --name "$box" >/dev/null 2>&1 || fail "the \"$box\" box stayed after $signal"
}

# The tablet box: the library is there, no pressure device is.
for signal in TERM INT HUP; do
    start_lmv
    end_in_box "^Could not initialise tablet$" "$signal" 0
    ! grep -q "Fatal" "$WORK/err.txt" || fail "$signal in the tablet box went on to a failure"
done

# A copy of the program without its tablet library, in a folder of its own, started from a
# folder outside every drive with the README's kind of map (C: only, no Z:): the mouse box.
program="$WORK/opt/lumivane"
mkdir -p "$program" "$WORK/elsewhere"
cp "$BUILD_DIR/lmv" "$program/"
cp -r "$BUILD_DIR/gfx" "$program/"
start_copy() {
    (cd "$WORK/elsewhere" && LUMIVANE_DRIVES="C=$WORK/c" exec "$program/lmv" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    LMV_PID=$!
}
start_copy
end_in_box "^LMV will use the mouse" TERM 0

# Dismissed, the same start reaches the desk: its pictures come from beside the program.
start_copy
win=$(dismiss_boxes_until "^Untitled - Lumivane 3\.1$") || fail "the copied program found no desk"
xwait pixel 400 300 not 0 0 0 || fail "the copied program's canvas stays black"
kill -TERM "$LMV_PID"
wait_exit 30 || fail "the copied program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "the copied program ended with $EXIT_CODE"

# A projects folder on C: that cannot be made (a file holds its name): the fatal box names the
# path it could not use; a close request in it ends the program with -1.
mkdir -p "$WORK/empty"
touch "$WORK/empty/LMV_Projects"
(cd "$BUILD_DIR" && LUMIVANE_DRIVES="C=$WORK/empty;Z=/" exec ./lmv >"$WORK/out.txt" 2>"$WORK/err.txt") &
LMV_PID=$!
# The tablet box is closed by a request to that window alone: a key sent to the focus could
# reach the fatal box that follows it.
wait_box "^Could not initialise tablet$" || fail "no tablet box before the fatal one: $WHY"
"$XPROBE" close "$(xdotool search --name "^Could not initialise tablet$" | head -1)" || fail "could not close the tablet box"
end_in_box "^Fatal error$" TERM 255
grep -q "Unable to initialize LMV. Possibly wrong projects_path.cfg file." "$WORK/err.txt" ||
    fail "the fatal message lost its text"
grep -qF "Could not use: c:\\LMV_Projects\\ ($WORK/empty/LMV_Projects)" "$WORK/err.txt" ||
    fail "the fatal message does not name the projects folder"
echo "PASS"
