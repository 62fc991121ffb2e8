#!/usr/bin/env bash
# The about screen: F11 shows the version, the resolutions and the memory figures (no cutout, no
# sound); Esc closes it back to the desk as it was; after 100 frames are added its animation
# figure has grown; Enter and its "Sure!" button close it too.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk
drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the stroke did not draw"
ink=$(px 350 150)

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
# The animation figure the screen shows, once the whole line "... N bytes" is there.
figure_read() {
    "$XPROBE" shot "$win" "$WORK/shot.ppm" || return 1
    figure=$("$BARTEXT" "$GUI" "$WORK/shot.ppm" 32 96 "Animation RAM usage: " --number) || return 1
    "$BARTEXT" "$GUI" "$WORK/shot.ppm" 32 96 "Animation RAM usage: $figure bytes" >/dev/null
}
bar_shows() { poll shows "$1" 591 "$2" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
closed() { xwait pixel 350 150 is "$1" && xwait pixel 100 300 is "$blank"; }

press F11
text_shown 8 1 "Lumivane  Win32 version 3.1.0" || fail "F11 did not show the about screen"
text_shown 32 32 "Window resolution: 800 x 600" || fail "no window resolution"
text_shown 32 48 "Drawing area resolution: 720 x 576" || fail "no drawing-area resolution"
text_shown 32 112 "Cutout RAM usage: 0 bytes" || fail "a cutout is counted without one held"
text_shown 32 128 "Sound RAM usage: 0 bytes" || fail "a sound is counted without one loaded"
poll figure_read || fail "no animation figure"
before=$figure
[ "$before" -gt 0 ] || fail "the drawn frame counts nothing"
press Escape
closed "$ink" || fail "Esc did not bring the desk back"

# 100 frames more, ten at a time, each batch seen on the bar's frame count.
for n in $(seq 1 10); do
    xdotool key $(for _ in $(seq 1 10); do printf 'Insert '; done)
    bar_shows 38 "$(printf '%4d' $((1 + 10 * n)))" || fail "Insert did not make $((1 + 10 * n)) frames"
done
press F11
text_shown 8 1 "Lumivane  Win32 version 3.1.0" || fail "F11 did not show the about screen again"
poll figure_read || fail "no animation figure after the frames were added"
[ "$figure" -gt "$before" ] || fail "the animation figure did not grow: $before, then $figure"
press Return
closed "$blank" || fail "Enter did not close the about screen"

press F11
text_shown 8 1 "Lumivane  Win32 version 3.1.0" || fail "F11 did not show the about screen a third time"
click "$win" 768 556 792 300
closed "$blank" || fail "the Sure! button did not close the about screen"
kill -0 "$LMV_PID" || fail "the program ended"
echo "PASS"
