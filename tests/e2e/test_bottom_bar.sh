#!/usr/bin/env bash
# The bottom bar worked with the mouse and the keyboard, checked on screenshots by the program's
# own font: Insert makes five frames and the frame count follows; taps on the ruler go to frames 1
# and 3, which get drawings of their own; dragging the range-end marker along the ruler changes
# the range end shown on the bar; a tap on the frame-rate field opens it with its caret blinking
# untouched, and 1, 2 and Enter show 12 frames a second.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk

# Whether the bar shows the text at x (the numbers stand at y 591), and waiting for it.
shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" 591 "$2" >"$WORK/bartext.txt"; }
hides() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && ! "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" 591 "$2" >/dev/null; }
bar_shows() { poll shows "$1" "$2" || { cat "$WORK/bartext.txt" >&2; return 1; }; }

bar_shows 38 "   1" || fail "the bar does not show one frame"
bar_shows 765 "12.50" || fail "the bar does not show 12.50 frames a second"

# Five frames; the range grows with them.
for count in 2 3 4 5; do
    press Insert
    bar_shows 38 "   $count" || fail "Insert did not make $count frames"
done
bar_shows 702 "   5" || fail "the added frame is not the current one"
bar_shows 147 "   5" || fail "the range does not end at frame 5"

# A tap on the ruler at frame 1 (x 187) and a line there; frame 3 (x 425) gets another line.
click "$win" 187 596 400 300
bar_shows 702 "   1" || fail "a tap on the ruler's first frame did not go there"
drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "no line on frame 1"
ink=$(px 350 150)
click "$win" 425 596 400 300
bar_shows 702 "   3" || fail "a tap on the ruler's middle did not go to frame 3"
xwait pixel 350 150 is "$blank" || fail "frame 3 shows frame 1's line"
drag "$win" 600 100 600 500
xwait pixel 600 490 is "$ink" || fail "no line on frame 3"
click "$win" 187 596 400 300
xwait pixel 350 150 is "$ink" || fail "frame 1 lost its line"
[ "$(px 600 300)" = "$blank" ] || fail "frame 1 shows frame 3's line"

# The range-end marker (at x 664 above the ruler) dragged to frame 3.
drag "$win" 664 590 425 590
bar_shows 147 "   3" || fail "dragging the range-end marker did not change the range end"
shows 114 "   1" || fail "the range start moved with the end"
shows 38 "   5" || fail "the frame count changed"

# The frame-rate field: a tap opens it over the number, 1, 2 and Enter set 12.
click "$win" 780 594 400 300
poll hides 765 "12.50" || fail "a tap on the frame rate opened no field"
# Untouched, its caret (x 765..766) blinks: shown, hidden, shown again beside the field's blank.
caret_shown() { [ "$(px 765 594)" != "$(px 769 594)" ]; }
caret_hidden() { [ "$(px 765 594)" = "$(px 769 594)" ]; }
poll caret_shown || fail "the field shows no caret"
poll caret_hidden || fail "the caret does not blink off"
poll caret_shown || fail "the caret does not blink on again"
press 1
press 2
# What is typed shows in the field in the bar's own colours (a change this small is put
# straight into the window).
bar_shows 765 "12" || fail "the field does not show what was typed"
press Return
bar_shows 765 "12.00" || fail "the bar does not show the typed frame rate"
shows 147 "   3" || fail "the range end changed with the frame rate"

quit_through_dialog
echo "PASS"
