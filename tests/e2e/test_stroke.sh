#!/usr/bin/env bash
# A stroke dragged with the mouse appears on the canvas under the pointer's path, in the black
# pencil's colour, and nowhere else.
source "$(dirname "$0")/lib.sh" "$1"
start_x
start_lmv
wait_desk
blank=$("$XPROBE" pixel "$win" 400 300)

# Drag from (200, 200) to (600, 400) in window pixels. The stroke is drawn from its start on:
# once its far end shows, all of it does.
drag "$win" 200 200 600 400
xwait pixel 590 395 not "$blank" || fail "the stroke did not reach its end at (590, 395)"
"$XPROBE" shot "$win" "$WORK/stroke.ppm"

# Every point of the path is drawn in one dark colour; the canvas away from it stays blank.
ink=$("$XPROBE" pixel "$win" 400 300)
[ "$ink" != "$blank" ] || fail "no ink at (400, 300) on the stroke's path"
read -r r g b <<<"$ink"
[ $((r + g + b)) -lt 200 ] || fail "the ink at (400, 300) is not dark: $ink"
for p in "250 225" "300 250" "500 350" "580 390"; do
    set -- $p
    [ "$("$XPROBE" pixel "$win" "$1" "$2")" = "$ink" ] || fail "($1, $2) on the path is not ink"
done
for p in "400 200" "200 400" "700 100" "100 500"; do
    set -- $p
    [ "$("$XPROBE" pixel "$win" "$1" "$2")" = "$blank" ] || fail "($1, $2) off the path is not blank"
done
kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
