#!/usr/bin/env bash
# Checks that every tracked C++ source is laid out as .clang-format says, so that a newcomer who
# runs clang-format on a file changes only what they meant to change.
# Usage: scripts/check_format.sh   (fix with: clang-format -i <file>)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "Some files are not formatted: run clang-format -i on them." >&2
    exit 1
fi
echo "Format check passed."
