#!/usr/bin/env bash
# SIGTERM at any moment of the start ends the program, as it ends the running desk, with 0 and
# without a person answering anything: sent 0.1, 0.3, 0.5 and 1 s after the start (before the
# splash shows, during it, after it while the tablet is looked for, and about when the tablet
# box or the desk comes). Each ending's time from the signal is printed.
#
# A signal that comes before the program runs a line of its own (while the system still loads
# its libraries) ends it as the system ends any program; on a machine so busy that the program
# has not reached its first line by the given time, the signal goes as soon as the program
# takes it (/proc shows the handler).
source "$(dirname "$0")/lib.sh" "$1"
start_x

# Whether the program has its handler for SIGTERM (signal 15, bit 14 of the caught mask).
takes_sigterm() {
    local mask
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$LMV_PID/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && [ $((0x$mask & 0x4000)) -ne 0 ]
}

for delay in 0.1 0.3 0.5 1; do
    start_lmv
    sleep "$delay"
    poll takes_sigterm || fail "the program never took SIGTERM"
    kill -TERM "$LMV_PID" || fail "the program ended before SIGTERM at $delay s"
    sent=$(date +%s%N)
    wait_exit || fail "SIGTERM $delay s after the start did not end the program"
    ended=$(date +%s%N)
    [ "$EXIT_CODE" -eq 0 ] || fail "SIGTERM $delay s after the start ended with $EXIT_CODE, not 0"
    ! xdotool search --name "^Could not initialise tablet$" >/dev/null 2>&1 ||
        fail "the tablet box stayed after SIGTERM at $delay s"
    ! grep -q "Fatal" "$WORK/err.txt" || fail "SIGTERM at $delay s went on to a failure"
    echo "SIGTERM at $delay s: ended $(((ended - sent) / 1000000)) ms after it"
done
echo "PASS"
