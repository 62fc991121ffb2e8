#!/usr/bin/env bash
# F9 switches the program between its 800 x 600 window and the whole screen, and back; F12
# opens the exit dialog, which keeps the program running, and Y ends it with exit code 0.
# "fullscreen" on the command line starts the program on the whole screen.
#
# Full screen is a request to the window manager (_NET_WM_STATE_FULLSCREEN): a bare X server
# has nobody to carry it out, nor has one whose root only says a window manager would, so the
# program stays in its window there, the screen as it was, and draws its desk as a window does
# (the system's pointer, no pointer of its own on the canvas), whether F9 or the command line
# asked for full screen. For the rest the test runs a small window manager (evilwm, installed
# by scripts/setup.sh; openbox or icewm serve as well).
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"

# Starts the first window manager found and waits until it manages the display: a window
# mapped before that would never be managed.
start_wm() {
    local wm
    for wm in evilwm openbox icewm; do
        if command -v "$wm" >/dev/null 2>&1; then
            # evilwm looks for a font the bare X server lacks; the server's own "fixed" serves.
            if [ "$wm" = evilwm ]; then set -- -fn fixed; else set --; fi
            "$wm" "$@" >"$WORK/wm.txt" 2>&1 &
            WM_PID=$!
            "$XPROBE" wait "$WAIT_SECONDS" root wm || fail "$wm did not take the display: $(cat "$WORK/wm.txt")"
            return 0
        fi
    done
    return 1
}

window_size() {
    xdotool getwindowgeometry "$win" 2>/dev/null | awk '/Geometry/ {print $2}'
}

# Waits until the window's size is the given one.
wait_size() {
    local size=$1
    size_is() { [ "$(window_size)" = "$size" ]; }
    poll size_is && return 0
    echo "window is $(window_size)" >&2
    return 1
}

frame_count_shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" 38 591 "$1" >/dev/null; }
# No pixel of the area differs from the empty canvas.
all_blank() { [ "$("$XPROBE" count "$win" "$1" "$2" "$3" "$4" $blank)" -eq $(($3 * $4)) ]; }

# F9 where full screen cannot be had leaves the window and the screen as they were: Insert
# after it shows on the bar's frame count, at its place, once the desk has taken F9; the
# pointer rests on the empty canvas, where only a full-screen desk draws one of its own.
f9_keeps_the_window() {
    local frames=$1 why=$2
    xdotool mousemove --window "$win" 300 300
    press F9
    press Insert
    poll frame_count_shows "$(printf '%4d' "$frames")" || fail "$why: the desk is not the window's own after F9"
    [ "$(window_size)" = 800x600 ] || fail "$why: F9 changed the window to $(window_size)"
    [ "$(xdotool getdisplaygeometry | tr ' ' 'x')" = "$screen" ] || fail "$why: F9 changed the screen to $(xdotool getdisplaygeometry)"
    all_blank 280 280 40 40 || fail "$why: the desk draws a full-screen pointer after F9"
}

# Checksums of the tool column and of the bottom bar as the window shows them.
desk_edges() { "$XPROBE" sum "$win" 768 140 32 460 && "$XPROBE" sum "$win" 0 588 800 12; }
edges_are() { [ "$(desk_edges)" = "$1" ]; }

# A start with "fullscreen" where full screen cannot be had: the window as a start without it
# shows it, its tool column and bottom bar where they belong, and F9 keeps it so.
fullscreen_start_keeps_the_window() {
    local why=$1
    start_lmv fullscreen
    wait_desk
    focus_window "$win"
    [ "$(window_size)" = 800x600 ] || fail "$why: the window is $(window_size)"
    [ "$(xdotool getdisplaygeometry | tr ' ' 'x')" = "$screen" ] || fail "$why: the screen is $(xdotool getdisplaygeometry)"
    poll edges_are "$window_edges" || fail "$why: the tool column or the bottom bar is not as a window shows them"
    f9_keeps_the_window 2 "$why"
    kill -TERM "$LMV_PID"
    wait_exit || fail "the program did not end"
}

start_x
screen=$(xdotool getdisplaygeometry | tr ' ' 'x')
# No window manager at all.
open_desk
poll frame_count_shows "   1" || fail "no frame count on the bottom bar"
window_edges=$(desk_edges) || fail "no screenshot"
f9_keeps_the_window 2 "no window manager"
f9_keeps_the_window 3 "no window manager, F9 again"
kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
fullscreen_start_keeps_the_window "fullscreen, no window manager"
# The root says a window manager carries out full screen (before the program starts, as a
# window manager would), and none does.
"$XPROBE" announce-fullscreen root || fail "could not write on the root window"
start_lmv
wait_desk
focus_window "$win"
f9_keeps_the_window 2 "full screen announced, not carried out"
kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
fullscreen_start_keeps_the_window "fullscreen announced, not carried out"

start_wm || fail "no window manager to carry out full screen (install evilwm: scripts/setup.sh)"
trap 'kill "${WM_PID:-}" 2>/dev/null; cleanup' EXIT
start_lmv
wait_desk
wait_size 800x600 || fail "the window does not start at 800x600"
root=$(xdotool getdisplaygeometry | tr ' ' 'x')

# The keys go to the program's window.
focus_window "$win"

press F9
wait_size "$root" || fail "F9 did not make the window full screen ($root)"
kill -0 "$LMV_PID" || fail "the program ended after F9"

press F9
wait_size 800x600 || fail "the second F9 did not bring back the 800x600 window"

# F12 opens the exit dialog over the canvas: the program keeps running until Y. The window
# manager may hand the focus around while the window changes size: it goes back to the program.
focus_window "$win"
xwait pixel 400 300 not 0 0 0 || fail "the window shows no picture after full screen"
before=$("$XPROBE" colours "$win" 290 225 220 150) || fail "no screenshot"
press F12
xwait colours 290 225 220 150 above "$before" || fail "no dialog on the screen after F12 ($before colours before)"
kill -0 "$LMV_PID" || fail "F12 ended the program without the dialog"
press y
wait_exit || fail "Y in the exit dialog did not end the program"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q "^init debug 9$" "$WORK/out.txt" || fail "init did not finish"

# "fullscreen" on the command line, with a window manager that carries it out: the whole
# screen from the start, and F9 brings the window.
start_lmv fullscreen
wait_desk
wait_size "$root" || fail "fullscreen did not start on the whole screen ($root)"
focus_window "$win"
press F9
wait_size 800x600 || fail "F9 after a full-screen start did not bring the 800x600 window"
xdotool mousemove --window "$win" 400 300
poll edges_are "$window_edges" || fail "F9 after a full-screen start: the tool column or the bottom bar is not as a window shows them"
kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
echo "PASS"
