#!/usr/bin/env bash
# The light setup screen changes how pale the light table shows a neighbour: a line on frame 0,
# a blank frame after it with the light table on shows the line pale. Shift+Space opens the
# screen; the fade knob of the frame before (slot offset -1) dragged up changes its swatch,
# and OK brings the desk back with the line darker than before but still lighter than ink.
# Opened again, a knob dragged and Cancel: the desk shows the line as OK left it.
source "$(dirname "$0")/lib.sh" "$1"
open_desk

# Frame 0: a line; frame 1, blank, shows it through the light table.
drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the stroke did not draw"
ink=$(px 350 150)
press Insert
xwait pixel 350 150 is "$blank" || fail "the added frame is not blank"
press space
xwait pixel 350 150 not "$blank" || fail "the light table does not show the frame before"
lit=$(px 350 150)
[ "$lit" != "$ink" ] || fail "the light table shows the frame before as dark as ink"

brightness() { local r g b; read -r r g b <<<"$1"; echo $((r + g + b)); }

# The slot of the frame before: its column at x 369..384, its swatch (365, 314, 22, 30), its
# knob at 365 + trunc(0.7 x 94) = 430..455. Nothing of the desk's own is drawn there.
open_light_setup() {
    press shift+space
    xwait pixel 376 329 not "$blank" || fail "Shift+Space did not open the light setup screen"
    swatch=$(px 376 329)
}
open_light_setup

# Grabbed 10 below the knob's top and dragged 40 up: position 25, fade 25 / 94.
drag "$win" 377 440 377 400
xwait pixel 376 329 not "$swatch" || fail "dragging the fade knob did not change the slot's swatch"
click "$win" 32 568 700 300
xwait pixel 376 329 is "$blank" || fail "OK did not bring the desk back"
darker=$(px 350 150)
[ "$darker" != "$blank" ] || fail "the light table no longer shows the frame before"
[ "$darker" != "$ink" ] || fail "the frame before shows as ink"
[ "$(brightness "$darker")" -lt "$(brightness "$lit")" ] || fail "the frame before is not darker: $lit then $darker"

# Again, the knob to the top, and Cancel: the line stays as OK left it.
open_light_setup
drag "$win" 377 395 377 300
xwait pixel 376 329 not "$swatch" || fail "dragging the fade knob again did not change the swatch"
click "$win" 768 568 700 300
xwait pixel 376 329 is "$blank" || fail "Cancel did not bring the desk back"
[ "$(px 350 150)" = "$darker" ] || fail "Cancel did not keep the fade: $darker then $(px 350 150)"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
