#!/usr/bin/env bash
# The light setup screen's layout-tint slider (track x 754..769, y 113..240) is labelled at
# its two ends: the label at the end where the knob gives the palest layout lines (the paler
# swatch at (749, 66)) is "LIGHT", the other "DARK". The labels stand left of the track and end
# at x 748; "LIGHT" is the wider, so only it has ink in x 726..733.
source "$(dirname "$0")/lib.sh" "$1"
open_desk
label="190 190 210"
swatch() { px 759 80; }
swatch_changed() { [ "$(swatch)" != "$1" ]; }
brightness() { local r g b; read -r r g b <<<"$1"; echo $((r + g + b)); }
# Label ink in the left part of the band of rows at y.
left_ink() { "$XPROBE" count "$win" 726 "$1" 8 9 $label; }

press shift+space
xwait pixel 759 80 not "$blank" || fail "Shift+Space did not open the light setup screen"

# The knob (16 x 26 at y 117 + position) dragged past the top, then past the bottom.
before=$(swatch)
knob=$(( 117 + 154 * 94 / 255 + 10 ))
drag "$win" 761 "$knob" 761 60
poll swatch_changed "$before" || fail "dragging the tint knob up did not change the swatch"
top=$(swatch)
drag "$win" 761 127 761 300
poll swatch_changed "$top" || fail "dragging the tint knob down did not change the swatch"
bottom=$(swatch)

top_ink=$(left_ink 114)
bottom_ink=$(left_ink 230)
if [ "$(brightness "$bottom")" -gt "$(brightness "$top")" ]; then
    palest=bottom
    [ "$bottom_ink" -gt 0 ] && [ "$top_ink" -eq 0 ] || palest=wrong
else
    palest=top
    [ "$top_ink" -gt 0 ] && [ "$bottom_ink" -eq 0 ] || palest=wrong
fi
[ "$palest" != wrong ] ||
    fail "the label at the palest end is not LIGHT (swatch top $top, bottom $bottom; wide-label ink top $top_ink, bottom $bottom_ink)"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
