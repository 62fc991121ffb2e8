#!/usr/bin/env bash
# Time from starting the program to its desk window, the splash's own wait left out: the real
# program under a private Xvfb, with a private drive C: and runtime folder (as the end-to-end
# tests have), started several times; prints each start and the median.
#   bench/startup_time.sh <build dir> [starts (default 9)]
# Measure a Release build (cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release). The start-up
# boxes a machine without a tablet shows are answered at once and the time they were up is left
# out, and so is the splash's fixed 500 ms wait when the splash showed. Target: 150 ms. On a
# busy machine the wall-clock figures stretch; the program's CPU time and page faults do not
# (as root, `nice -n -20 bench/startup_time.sh ...` shows the start with the machine to itself).
set -eu
BUILD_DIR=$(cd "$1" && pwd)
STARTS=${2:-9}
TIMER="$BUILD_DIR/bench/start_timer"
[ -x "$TIMER" ] || { echo "no $TIMER: build the bench targets first" >&2; exit 2; }
[ -x "$BUILD_DIR/lmv" ] || { echo "no $BUILD_DIR/lmv" >&2; exit 2; }

WORK=$(mktemp -d /tmp/lmv_startup_XXXXXX)
mkdir -p "$WORK/c/LMV_Projects" "$WORK/run"
chmod 700 "$WORK/run"
export LUMIVANE_DRIVES="C=$WORK/c;Z=/"
export XDG_RUNTIME_DIR="$WORK/run"
export XDG_CONFIG_HOME="$WORK/config"
export ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

cleanup() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

exec 5< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>"$WORK/xvfb.txt")
XVFB_PID=$!
read -r -t 20 num <&5 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$num"

splash_wait=500
results=()
cpus=()
faultCounts=()
# The first start fills the file cache and is not counted.
for i in $(seq 0 "$STARTS"); do
    line=$("$TIMER" "$BUILD_DIR/lmv" 2>/dev/null </dev/null) || { echo "start $i $line" >&2; exit 1; }
    eval "$(echo "$line" | tr ' ' '\n' | grep -E '^(total_ms|boxes_ms|splash|cpu_ms|faults)=')"
    desk=$(awk -v t="$total_ms" -v b="$boxes_ms" -v s="$splash" -v w="$splash_wait" \
        'BEGIN { printf "%.1f", t - b - (s ? w : 0) }')
    [ "$i" -eq 0 ] && continue
    echo "start $i: desk after $desk ms (total $total_ms ms, boxes $boxes_ms ms, splash $splash, CPU $cpu_ms ms, $faults page faults)"
    results+=("$desk")
    cpus+=("$cpu_ms")
    faultCounts+=("$faults")
done
median_of() {
    printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
median=$(median_of "${results[@]}")
echo "median start to desk window (splash wait excluded): $median ms over ${#results[@]} starts (target 150 ms)"
echo "at its desk the program had used (medians) $(median_of "${cpus[@]}") ms of CPU time and taken" \
    "$(median_of "${faultCounts[@]}") page faults; load average $(cut -d' ' -f1-3 /proc/loadavg)"
