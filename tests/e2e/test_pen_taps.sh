#!/usr/bin/env bash
# Thirty clicks of no length (the press and the release reach the X server together, as a
# tablet tap or a click on a busy machine reaches the program) with the hard pen leave thirty
# dots, each where its click was, and nothing between them.
source "$(dirname "$0")/lib.sh" "$1"
open_desk

# A switches the smooth pen, which lays nothing where it does not move, to the hard pen.
press a
places=()
for i in $(seq 0 29); do
    places+=("$((100 + (i % 6) * 100)) $((80 + (i / 6) * 80))")
done
for p in "${places[@]}"; do
    set -- $p
    "$XPROBE" click "$win" "$1" "$2" || fail "the click at ($1, $2) could not be sent"
done
# A stroke after the clicks: once its far end shows, the desk has taken every click before it.
drag "$win" 100 520 700 520
xwait pixel 690 520 not "$blank" || fail "the stroke after the clicks did not draw"

missing=()
for p in "${places[@]}"; do
    set -- $p
    [ "$(px "$1" "$2")" != "$blank" ] || missing+=("($1, $2)")
done
[ ${#missing[@]} -eq 0 ] || fail "$((30 - ${#missing[@]})) dots for 30 clicks; none at ${missing[*]}"
for p in "150 80" "100 120" "350 280" "650 400" "400 460"; do
    set -- $p
    [ "$(px "$1" "$2")" = "$blank" ] || fail "ink at ($1, $2), between the clicks"
done

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
