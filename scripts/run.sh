#!/usr/bin/env bash
# Sets everything up (packages, build, interface pictures, the default projects folder)
# and starts Lumivane. Arguments are passed on ("fullscreen" starts full screen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release

# The program insists on an existing projects root; make the default one, as an installer would.
for sub in anims cutouts layouts misc frames; do
  mkdir -p "$HOME/LMV_Projects/Scratch/$sub"
done

cd build
exec ./lmv "$@"
