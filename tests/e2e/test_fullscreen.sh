#!/usr/bin/env bash
# F9 switches the program between its 800 x 600 window and the whole screen, and back; F12
# opens the exit dialog, which keeps the program running, and Y ends it with exit code 0.
#
# Full screen is a request to the window manager (_NET_WM_STATE_FULLSCREEN): a bare X server
# has nobody to carry it out, so the test runs a small window manager (evilwm, installed by
# scripts/setup.sh; openbox or icewm serve as well).
source "$(dirname "$0")/lib.sh" "$1"

start_wm() {
    local wm
    for wm in evilwm openbox icewm; do
        if command -v "$wm" >/dev/null 2>&1; then
            # evilwm looks for a font the bare X server lacks; the server's own "fixed" serves.
            if [ "$wm" = evilwm ]; then set -- -fn fixed; else set --; fi
            "$wm" "$@" >"$WORK/wm.txt" 2>&1 &
            WM_PID=$!
            sleep 0.5
            return 0
        fi
    done
    return 1
}

# Waits until the window's size is the given one.
wait_size() {
    local size=$1 seconds=${2:-10} got
    for _ in $(seq 1 $((seconds * 10))); do
        got=$(xdotool getwindowgeometry "$win" 2>/dev/null | awk '/Geometry/ {print $2}')
        [ "$got" = "$size" ] && return 0
        sleep 0.1
    done
    echo "window is $got" >&2
    return 1
}

start_x
start_wm || fail "no window manager to carry out full screen (install evilwm: scripts/setup.sh)"
trap 'kill "${WM_PID:-}" 2>/dev/null; cleanup' EXIT
start_lmv
win=$(dismiss_boxes_until "^Untitled - Lumivane 3\.1$") || fail "no program window"
sleep 0.5
wait_size 800x600 || fail "the window does not start at 800x600"
root=$(xdotool getdisplaygeometry | tr ' ' 'x')

# The keys go to the program's window.
focus_window "$win"

press F9
wait_size "$root" || fail "F9 did not make the window full screen ($root)"
kill -0 "$LMV_PID" || fail "the program ended after F9"

press F9
wait_size 800x600 || fail "the second F9 did not bring back the 800x600 window"

# F12 opens the exit dialog over the canvas: the program keeps running until Y.
sleep 0.3
before=$("$XPROBE" colours "$win" 290 225 220 150) || fail "no screenshot"
press F12
sleep 1
kill -0 "$LMV_PID" || fail "F12 ended the program without the dialog"
after=$("$XPROBE" colours "$win" 290 225 220 150) || fail "no screenshot"
[ "$after" -gt "$before" ] || fail "no dialog on the screen ($before colours before F12, $after after)"
press y
wait_exit 20 || fail "Y in the exit dialog did not end the program"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q "^init debug 9$" "$WORK/out.txt" || fail "init did not finish"
echo "PASS"
