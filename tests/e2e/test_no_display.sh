#!/usr/bin/env bash
# Without a usable X display (DISPLAY unset, or naming a server that is not there) the start
# ends with the graphics failure: its box on standard error and the exit code -1 (255), instead
# of running on invisibly. Such a start holds no instance lock: the next start under a real
# display shows its window.
source "$(dirname "$0")/lib.sh" "$1"

# A display number nobody serves.
absent=987
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done

for display in "" ":$absent"; do
    for attempt in 1 2; do
        if [ -z "$display" ]; then
            (cd "$BUILD_DIR" && unset DISPLAY && exec timeout 60 ./lmv >"$WORK/out.txt" 2>"$WORK/err.txt")
        else
            (cd "$BUILD_DIR" && DISPLAY="$display" exec timeout 60 ./lmv >"$WORK/out.txt" 2>"$WORK/err.txt")
        fi
        rc=$?
        what="DISPLAY=${display:-(unset)}, start $attempt"
        [ "$rc" -eq 255 ] || fail "$what ended with $rc, not 255"
        grep -q "^Fatal error: Unable to initialize graphics system$" "$WORK/err.txt" ||
            fail "$what: no graphics failure on standard error"
        grep -q "x11 not available" "$WORK/err.txt" || fail "$what: SDL's reason is missing"
        ! grep -q "^init debug 1$" "$WORK/out.txt" || fail "$what: the Application started"
    done
done

# The failed starts left no running instance behind: a start on a real display shows its
# window rather than asking an invisible copy to come to the front.
start_x
start_lmv
dismiss_boxes_until "^Untitled - Lumivane 3\.1$" >/dev/null || fail "no program window after the failed starts"
kill -TERM "$LMV_PID"
wait_exit 30 || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
