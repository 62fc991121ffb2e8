#!/usr/bin/env bash
# Runs every benchmark program of a build once, briefly (a few milliseconds per benchmark), so
# that none of them breaks unnoticed: a crash, a sanitizer report or a benchmark that stops with
# an error fails the run. The figures mean little at this length; run a program alone, without
# the minimum time, to measure.
# Usage: scripts/bench.sh [build folder]   (default: build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-test}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# What SDL and X keep for the life of the process is not a leak of ours.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}

shopt -s nullglob
programs=("$BUILD"/bench/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmark programs in $BUILD/bench" >&2
  exit 1
fi
logs="$BUILD/bench-logs"
mkdir -p "$logs"
failed=0
for program in "${programs[@]}"; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  # Google Benchmark 1.7 takes the minimum time in seconds as a plain number.
  if "$program" --benchmark_min_time=0.01 >"$logs/$name.log" 2>&1 && ! grep -q "ERROR OCCURRED" "$logs/$name.log"; then
    echo "ok      $name"
  else
    echo "FAILED  $name (see $logs/$name.log)"
    failed=1
  fi
done
# The idle desk's and the idle full screens' processor time, measured on the real program under
# Xvfb: for a moment only, to see that the scripts still work (bench/idle_cpu.sh and
# bench/idle_screens_cpu.sh alone, on a Release build, measure).
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && [ -x "$BUILD/lmv" ]; then
  if bench/idle_cpu.sh "$BUILD" 1 0 >"$logs/idle_cpu.log" 2>&1 && grep -q "^idle program:" "$logs/idle_cpu.log"; then
    echo "ok      idle_cpu.sh"
  else
    echo "FAILED  idle_cpu.sh (see $logs/idle_cpu.log)"
    failed=1
  fi
  # The same for the full screens and dialogs, each for a moment.
  if bench/idle_screens_cpu.sh "$BUILD" 1 0 >"$logs/idle_screens_cpu.log" 2>&1 &&
     grep -q "^idle exit dialog:" "$logs/idle_screens_cpu.log"; then
    echo "ok      idle_screens_cpu.sh"
  else
    echo "FAILED  idle_screens_cpu.sh (see $logs/idle_screens_cpu.log)"
    failed=1
  fi
else
  echo "skipped idle_cpu.sh and idle_screens_cpu.sh (no Xvfb, xdotool or $BUILD/lmv)"
fi
# Load Layout of pictures of many pixels on the real program under Xvfb: its memory and times
# (bench/layout_memory.sh alone, on a Release build, measures).
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && [ -x "$BUILD/lmv" ] && [ -x "$BUILD/tests/e2e/bartext" ]; then
  if bench/layout_memory.sh "$BUILD" >"$logs/layout_memory.log" 2>&1 && grep -q "^4800 x 3600 PNG" "$logs/layout_memory.log"; then
    echo "ok      layout_memory.sh"
  else
    echo "FAILED  layout_memory.sh (see $logs/layout_memory.log)"
    failed=1
  fi
else
  echo "skipped layout_memory.sh (no Xvfb, xdotool, $BUILD/lmv or $BUILD/tests/e2e/bartext)"
fi
# Pen to pixel on the real program under Xvfb: one short stroke, to see that the timer still
# works (bench/pen_to_pixel.sh alone, on a Release build, measures).
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && [ -x "$BUILD/lmv" ] && [ -x "$BUILD/bench/pen_timer" ]; then
  if bench/pen_to_pixel.sh "$BUILD" 1 10 >"$logs/pen_to_pixel.log" 2>&1 && grep -q "^pen to pixel:" "$logs/pen_to_pixel.log"; then
    echo "ok      pen_to_pixel.sh"
  else
    echo "FAILED  pen_to_pixel.sh (see $logs/pen_to_pixel.log)"
    failed=1
  fi
else
  echo "skipped pen_to_pixel.sh (no Xvfb, xdotool, $BUILD/lmv or $BUILD/bench/pen_timer)"
fi
exit $failed
