#!/usr/bin/env bash
# Installs the Debian packages Lumivane needs (when any is missing) and builds it.
# Usage: scripts/setup.sh [release|test]   (default: release)
# The test builds treat warnings as errors; the release build does not, so a newer compiler's
# new warning never stops a user's build.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config g++ clang libclang-rt-14-dev
  libsdl1.2-compat-dev libmagickcore-6.q16-dev libx11-dev libxi-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev liblz4-dev zlib1g-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils evilwm sox clang-format
  imagemagick python3-pil ffmpeg
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

JOBS=$(nproc 2>/dev/null || echo 2)
case "${1:-release}" in
  release)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLMV_TESTS=OFF -DLMV_BENCH=OFF >/dev/null
    cmake --build build -j"$JOBS"
    ;;
  test)
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLMV_SANITIZE=ON -DLMV_WERROR=ON >/dev/null
    cmake --build build-test -j"$JOBS"
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DLMV_FUZZ=ON -DLMV_TESTS=OFF -DLMV_BENCH=OFF -DLMV_WERROR=ON >/dev/null
    cmake --build build-fuzz -j"$JOBS"
    ;;
  *) echo "usage: $0 [release|test]" >&2; exit 2 ;;
esac
