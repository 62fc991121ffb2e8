#!/usr/bin/env bash
# The pen panel's size slider: a stroke drawn with the built-in pen is a thin line; after the
# size thumb is dragged up the track (towards the biggest size) the next stroke is visibly
# wider.
source "$(dirname "$0")/lib.sh" "$1"
open_desk

# The pixels of column x, rows y0..y1, that are not the empty canvas.
inked_rows() {
    local x=$1 y0=$2 y1=$3 y n=0
    for ((y = y0; y <= y1; y++)); do
        [ "$(px "$x" "$y")" != "$blank" ] && n=$((n + 1))
    done
    echo "$n"
}

drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the first stroke did not draw"
thin=$(inked_rows 350 120 180)
[ "$thin" -ge 1 ] || fail "the first stroke left no ink at x 350"

# The size thumb of the built-in pen (size 56) lies at y 84..115 on the left half of the panel;
# dragged 50 pixels up it shows size 6. Its old place shows the bare track again.
track=$(px 775 120)
thumb=$(px 775 100)
[ "$thumb" != "$track" ] || fail "the size thumb is not where the pen's size puts it"
drag "$win" 775 100 775 50
xwait pixel 775 100 is "$track" || fail "the size thumb did not move up"

drag "$win" 200 400 500 400
xwait pixel 490 400 not "$blank" || fail "the second stroke did not draw"
wide=$(inked_rows 350 370 430)
[ "$wide" -ge $((thin + 6)) ] || fail "the stroke after the slider is $wide pixels wide, the one before $thin"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
