#!/usr/bin/env bash
# Runs every fuzz target for a bounded time: scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
# Leaks inside the system libraries are theirs (tests/lsan.supp); ours still stop the run.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
SECONDS_EACH=${1:-60}
shopt -s nullglob
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  # Seeds kept in the repository, and those the build made with the program's own writers.
  seeds=()
  for d in "fuzz/seeds/${name#fuzz_}" "build-fuzz/seeds/${name#fuzz_}"; do
    [ -d "$d" ] && seeds+=("$d")
  done
  echo "fuzzing $name for ${SECONDS_EACH}s"
  "$f" -max_total_time="$SECONDS_EACH" -print_final_stats=0 "$corpus" "${seeds[@]}" >/dev/null 2>"build-fuzz/$name.log" \
    || { tail -40 "build-fuzz/$name.log"; exit 1; }
done
