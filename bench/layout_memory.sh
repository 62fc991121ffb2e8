#!/usr/bin/env bash
# The memory and the time of Load Layout on the real program, for pictures whose files are small
# and whose pixels are many: the program runs under a private Xvfb (with a private drive C:, as
# the end-to-end tests run it) and loads, through its file window, first the 8000 x 8000 PNG of
# 195 kB (one flat colour), which it refuses, then a 4800 x 3600 PNG near the memory budget,
# which it loads. For each: the resident memory before the load (the peak reset through
# /proc/<pid>/clear_refs just before it), the peak during it, the time from Enter to the refusal
# or to the layout on the desk, and the time until the desk answers F11 with the about screen.
#
# Targets: a peak at most 256 MB (10^6 bytes) above the memory before the load, whatever the
# picture; F11 answered within 2 s of the load's end or refusal. Run it on a Release build with
# the tests (whose tools read the window):
#   bench/layout_memory.sh build-rel
# (scripts/bench.sh runs it on the test build, to see that it works; the sanitizers' own memory
# makes its figures larger there.)
set -u
BUILD=${1:?usage: bench/layout_memory.sh <build dir>}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$BUILD"
MAKE_PICTURE="$(cd "$(dirname "$0")/.." && pwd)/tests/pictures/make_large_pictures.py"

layouts="$WORK/c/LMV_Projects/Scratch/layouts"
mkdir -p "$layouts" "$WORK/c/LMV_Projects/Scratch/anims"
python3 "$MAKE_PICTURE" "$layouts" big8k.png 8000 8000 || fail "the 8000 x 8000 PNG was not made"
python3 "$MAKE_PICTURE" "$layouts" near.png 4800 3600 || fail "the 4800 x 3600 PNG was not made"
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" menu1 "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 80 44 2 1 96 75 ||
    fail "cannot write the desk's settings"
open_desk

# A figure of the program's /proc status in MB (10^6 bytes).
status_mb() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 * 1024 / 1e6 }' "/proc/$LMV_PID/status"; }
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
sheet_middle() { px $((48 + 360)) $((12 + 288)); }
about_shown() { shows 8 1 "Lumivane  Win32 version 3.1.0"; }
# The desk is back when its frame strip shows where the file window and the about screen draw
# other things.
desk_shown() { [ "$(px 30 100)" = "$strip" ]; }
layout_loaded() { desk_shown && [ "$(sheet_middle)" != "$1" ]; }

# Load Layout from user menu 1, the name typed, the peak reset; Enter starts the load.
start_load() {
    xwait colours 96 44 100 16 above 1 || fail "user menu 1 is not shown"
    click "$win" 95 75 792 300
    poll shows 8 1 "Load Layout" || fail "Load Layout did not open"
    click "$win" 300 589 792 300
    xdotool type --delay 20 "$1"
    poll shows 69 587 "$1" || fail "the name was not typed"
    echo 5 >"/proc/$LMV_PID/clear_refs" || fail "the peak cannot be reset"
    before=$(status_mb VmRSS)
    start=$(now)
    xdotool key Return
}

# F11 after the load's end: the time until the about screen shows; Esc closes it.
answer_f11() {
    local from=$1
    press F11
    poll about_shown || fail "the desk did not answer F11"
    answered=$(seconds "$from" "$(now)")
    press Escape
    poll desk_shown || fail "the about screen did not close"
}

strip=$(px 30 100)
press F1
start_load big8k.png
poll shows 350 556 "The picture is too large." || fail "the 8000 x 8000 PNG was not refused as too large"
refused=$(now)
peak=$(status_mb VmHWM)
click "$win" 768 568 792 300
poll desk_shown || fail "OK did not bring the desk back"
answer_f11 "$refused"
echo "8000 x 8000 PNG of $(stat -c %s "$layouts/big8k.png") bytes: refused after $(seconds "$start" "$refused") s;" \
    "resident $before MB before, peak $peak MB (+$(awk -v a="$before" -v b="$peak" 'BEGIN { printf "%.1f", b - a }') MB);" \
    "F11 answered $answered s after the refusal (OK pressed between)"

empty=$(sheet_middle)
start_load near.png
poll layout_loaded "$empty" || fail "the 4800 x 3600 PNG did not load"
loaded=$(now)
peak=$(status_mb VmHWM)
answer_f11 "$loaded"
echo "4800 x 3600 PNG of $(stat -c %s "$layouts/near.png") bytes: loaded after $(seconds "$start" "$loaded") s;" \
    "resident $before MB before, peak $peak MB (+$(awk -v a="$before" -v b="$peak" 'BEGIN { printf "%.1f", b - a }') MB);" \
    "F11 answered $answered s after the load"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
