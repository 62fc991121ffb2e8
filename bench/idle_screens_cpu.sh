#!/usr/bin/env bash
# How much of a core the full screens and dialogs use while nobody touches them: the program
# runs under a private Xvfb (with a private drive C: and runtime folder, as the end-to-end tests
# run it), and each of the file window (Ctrl+O), the about screen (F11), the setup screen (F10),
# the light setup screen (Shift+Space), the exit dialog (F12), the go-to prompt (3) and the
# frame-rate field of the bottom bar (a tap on its number; its caret blinks) is opened in turn,
# the pointer left resting over it, and after a short settling time the processor time the
# process used (all threads, from the scheduler's nanosecond counts, bench/idle_measure.sh) is
# read over a window of the given seconds, with the wakes of its threads (voluntary context
# switches, from /proc/<pid>/task/*/status; a wake that waits for the X server's answers counts
# once for each answer). The number field is measured over several windows. Then the file
# window's folder click is timed: from the click to the folder shown open, the row's blink of
# nine steps at the display's pace (about 150 ms).
#
# Target: at most 0.2% of one core for each idle screen on a quiet machine, 0.3% on one loaded
# by a parallel build. A resting screen wakes only for what it shows next without input: the
# field's caret, about 2.4 times a second; the others not at all. Run it on a Release build with
# the tests (whose tools wait for the window):
#   bench/idle_screens_cpu.sh build-rel [seconds per screen (default 10)] [settling seconds (default 2)]
#                             [windows of the number field (default 3)]
# (scripts/bench.sh runs it for a moment only, to see that it works.)
set -u
BUILD=${1:?usage: bench/idle_screens_cpu.sh <build dir> [seconds per screen] [settling seconds] [field windows]}
SECONDS_MEASURED=${2:-10}
SECONDS_SETTLING=${3:-2}
# The number field, whose caret blinks, is measured over this many windows in a row.
FIELD_WINDOWS=${4:-3}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$BUILD"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
source "$(dirname "$0")/idle_measure.sh"

# Prints the share of a core the program used over the measuring window, after the settling,
# and how often its threads woke.
measure() {
    local name=$1 before after t0 t1 wakes0 wakes1
    sleep "$SECONDS_SETTLING"
    before=$(cpu_seconds "$LMV_PID") || fail "the program is not running"
    wakes0=$(wakes "$LMV_PID")
    t0=$(date +%s.%N)
    sleep "$SECONDS_MEASURED"
    after=$(cpu_seconds "$LMV_PID") || fail "the program ended while it was measured"
    wakes1=$(wakes "$LMV_PID")
    t1=$(date +%s.%N)
    awk -v name="$name" -v b="$before" -v a="$after" -v t0="$t0" -v t1="$t1" \
        -v w="$((wakes1 - wakes0))" 'BEGIN {
        seconds = t1 - t0
        used = a - b
        printf "idle %s: %.3f s of processor time in %.1f s = %.3f%% of a core, %.1f wakes a second (target: at most 0.2%%, 0.3%% loaded)\n",
               name, used, seconds, 100 * used / seconds, w / seconds
    }'
}

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >/dev/null; }
hides() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && ! "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >/dev/null; }
setup_shown() { shows r131 1 "Factory config"; }
desk_shown() { [ "$(px 400 300)" = "$blank" ] && ! shows 8 1 "Load Animation" && ! setup_shown; }

# A project whose anims folder holds a folder with a file, for the timed folder click.
scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims/sub" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
echo "notes" >"$scratch/anims/sub/notes.txt"

open_desk
# The pointer rests where no row, button or field is.
rest_pointer() { xdotool mousemove --window "$win" 792 300; }

rest_pointer
press ctrl+o
poll shows 8 1 "Load Animation" || fail "Ctrl+O did not open the file window"
measure "file window"

# The folder sub, the row under the selected anims folder: a click on it blinks the row for
# nine steps, then opens the folder, whose file's row (the list's only one) appears.
selected_rgb="99 122 168"
folder_rgb="78 87 99"
file_rgb="160 161 170"
sub_top=$(seen=0; for y in $(seq 14 451); do
    c=$(px 700 "$y")
    [ "$c" = "$selected_rgb" ] && seen=1
    [ "$seen" = 1 ] && [ "$c" = "$folder_rgb" ] && { echo "$y"; break; }
done)
[ -n "$sub_top" ] || fail "no folder row under the anims folder"
t0=$(date +%s%N)
click "$win" 400 $((sub_top + 5)) 792 300
xwait area 700 14 1 438 has $file_rgb || fail "the folder did not open"
t1=$(date +%s%N)
echo "folder click to open folder: $(((t1 - t0) / 1000000)) ms (nine steps at 60 a second: about 150 ms)"
press Escape
poll desk_shown || fail "Esc did not close the file window"

press F11
poll shows 8 1 "Lumivane  Win32 version 3.1.0" || fail "F11 did not show the about screen"
measure "about screen"
press Escape
poll desk_shown || fail "Esc did not close the about screen"

press F10
poll setup_shown || fail "F10 did not open the setup screen"
measure "setup screen"
press Escape
poll desk_shown || fail "Esc did not close the setup screen"

# The slot of the frame before in the light setup screen: its swatch at (376, 329), where the
# desk shows the blank canvas.
light_setup_shown() { [ "$(px 376 329)" != "$blank" ]; }
press shift+space
poll light_setup_shown || fail "Shift+Space did not open the light setup screen"
measure "light setup screen"
press Escape
poll desk_shown || fail "Esc did not close the light setup screen"

open_exit_dialog
measure "exit dialog"
press n
poll desk_shown || fail "N did not close the exit dialog"

press 3
poll shows 8 1 "Input Number:" || fail "3 did not open the go-to prompt"
measure "go-to prompt"
press Escape
poll hides 8 1 "Input Number:" || fail "Esc did not close the go-to prompt"

# The frame-rate field over the bar's number: it opens with a blank and the blinking caret.
bar_rate_shown() { shows 765 591 "12.50"; }
poll bar_rate_shown || fail "the bar does not show the frame rate"
click "$win" 780 594 792 300
poll hides 765 591 "12.50" || fail "a tap on the frame rate opened no field"
# The one screen that wakes by itself: each of several windows in a row stays within the target.
for window in $(seq 1 "$FIELD_WINDOWS"); do measure "number field, window $window of $FIELD_WINDOWS"; done
press Escape
poll bar_rate_shown || fail "Esc did not close the number field"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
