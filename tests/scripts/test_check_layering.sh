#!/usr/bin/env bash
# The layering check against what it must refuse and what it must pass. Each runs over a small
# repository of include lines (one file a line) and a small build tree of archives compiled from
# the symbol cases (one object a case): the passing cases alone, a legal set of libraries that
# the check must pass, and the passing cases with the refused ones, every one of which it must
# name.
#
# Usage: tests/scripts/test_check_layering.sh [repository root]   (default: this repository)
set -uo pipefail
ROOT=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
CHECK="$ROOT/scripts/check_layering.sh"
work=$(mktemp -d /tmp/lmv_layering_XXXXXX)
trap 'rm -rf "$work"' EXIT

# Include lines: verdict | folder | line
INCLUDES=$(cat <<'TABLE'
refuse|engine|#include <unistd.h>
refuse|engine|#  include <sys/stat.h>
refuse|engine|#include "platform/input.h"
refuse|engine|#include <zlib.h>
refuse|engine|#include <magick/MagickCore.h>
refuse|formats|#include "storage/file_window.h"
refuse|app|#include <SDL.h>
refuse|workspace|#include <X11/Xlib.h>
refuse|platform|#include <X11/Xlib.h>
refuse|platform|#include "formats/wave_file.h"
refuse|platform|#include "app/application.h"
refuse|platform|#include "workspace/top_bar.h"
refuse|platform|#include "../workspace/top_bar.h"
refuse|platform/host|#include "../screen.h"
refuse|platform/host|#include "platform/screen.h"
refuse|engine|#include "./../../storage/file_window.h"
refuse|formats|#include "../../../outside.h"
refuse|app|#include "storage/file_requester.h"
refuse|app|#  include "workspace/top_bar.h"
refuse|workspace|#include "storage/animation_saving.h"
refuse|tabletbridge|#include "platform/input.h"
refuse|assets|#include "platform/screen.h"
refuse|platform|#include "tests/formats/wave_builder.h"
refuse|app|#include <bench/bench_desk.h>
pass|engine|#include "engine/pixel.h"
pass|engine|#include <cstdlib>
pass|formats|#include "engine/pixel.h"
pass|formats|#include <zlib.h>
pass|platform|#include <SDL.h>
pass|platform|#include "engine/byte_io.h"
pass|platform|#include "platform/host/paths.h"
pass|platform/host|#include "../host/clock.h"
pass|platform/host|#include <unistd.h>
pass|platform/host|#include <magick/MagickCore.h>
pass|app|#include "app/file_services.h"
pass|app|#include "platform/host/paths.h"
pass|workspace|#include "app/application.h"
pass|storage|#include "app/application.h"
pass|storage|#include "workspace/top_bar.h"
pass|tabletbridge|#include <X11/extensions/XInput.h>
pass|tabletbridge|#include "platform/tablet_bridge.h"
pass|assets|#include "platform/glyph_metrics.h"
pass|tests/app|#include <unistd.h>
pass|tests/app|#include "../../storage/file_window.h"
TABLE
)

# Symbols: verdict | library | the object's code (\n for a new line). The passing cases are a
# legal set of libraries, each using the one below it.
SYMBOLS=$(cat <<'TABLE'
pass|lmv_engine|#include <cstring>\n#include <cmath>\nlong coreService(const char* s) { return static_cast<long>(std::strlen(s) + std::sqrt(2.0)); }
pass|lmv_engine|#include <cstdio>\n#include <mutex>\nstd::mutex lock;\nint coreText(char* out, int* n) { std::lock_guard<std::mutex> hold(lock); return std::snprintf(out, 4, "%d", 1) + std::sscanf(out, "%d", n); }
pass|lmv_engine|namespace host { int getpid() { return 1; } }\nstruct Process { int kill(int s) { return s; } };\nint coreNames(Process& p) { return host::getpid() + p.kill(9); }
pass|lmv_formats|#include <zlib.h>\nlong coreService(const char*);\nlong formatService() { return static_cast<long>(crc32(0, nullptr, 0)) + coreService("x"); }
pass|lmv_host|#include <cstdlib>\nlong coreService(const char*);\nlong hostService() { return ::setenv("LANG", "C", 1) + coreService("x"); }
pass|lmv_platform|extern "C" unsigned SDL_GetTicks(void);\nlong hostService();\nlong platformService() { return SDL_GetTicks() + hostService(); }
pass|lmv_app|long platformService();\nlong hostService();\nlong appService() { return platformService() + hostService(); }
pass|lmv_workspace|long appService();\nlong workspaceService() { return appService(); }
pass|lmv_storage|long workspaceService();\nlong formatService();\nlong storageService() { return workspaceService() + formatService(); }
pass|lmv|long storageService();\nint main() { return static_cast<int>(storageService()); }
pass|lmvdll|#include <poll.h>\nextern "C" void* XOpenDisplay(const char*);\nlong bridgeService() { return ::poll(nullptr, 0, 0) + (XOpenDisplay(nullptr) != nullptr); }
pass|lmv_gfx_generator|long coreService(const char*);\nlong generatorService() { return coreService("x"); }
refuse|lmv_engine|#include <cstdlib>\nconst char* probe() { return ::secure_getenv("HOME"); }
refuse|lmv_engine|#include <cstdlib>\nint probe() { char name[] = "/tmp/xXXXXXX"; return ::mkostemp(name, 0); }
refuse|lmv_formats|#include <cstdio>\nint probe() { return ::dprintf(2, "x"); }
refuse|lmv_app|#include <ctime>\nint probe() { timespec t{}; return ::clock_nanosleep(CLOCK_MONOTONIC, 0, &t, nullptr); }
refuse|lmv_workspace|#include <cstdlib>\nvoid* probe() { return reinterpret_cast<void*>(&::setenv); }
refuse|lmv_engine|#include <cstdlib>\nint probe() { return ::setenv("LANG", "C", 1); }
refuse|lmv_engine|#include <cstdlib>\nint probe() { return ::unsetenv("LANG"); }
refuse|lmv_engine|#include <cstdio>\nvoid* probe() { return ::popen("ls", "r"); }
refuse|lmv_engine|#include <csignal>\nint probe() { return :: kill(1, 0); }
refuse|lmv_formats|#include <cstdio>\nint probe(FILE* file) { return ::fileno(file); }
refuse|lmv_workspace|extern "C" int usleep(unsigned);\nint probe() { return usleep (1000); }
refuse|lmv_app|extern "C" int getpid();\nint probe() { return getpid(); }
refuse|lmv_platform|long workspaceService();\nlong probe() { return workspaceService(); }
refuse|lmv_engine|long hostService();\nlong probe() { return hostService(); }
refuse|lmvdll|long platformService();\nlong probe() { return platformService(); }
refuse|lmv_app|extern "C" unsigned SDL_GetTicks(void);\nunsigned probe() { return SDL_GetTicks(); }
refuse|lmv_platform|extern "C" void* XOpenDisplay(const char*);\nvoid* probe() { return XOpenDisplay(nullptr); }
refuse|lmv_engine|#include <zlib.h>\nunsigned long probe() { return crc32(0, nullptr, 0); }
TABLE
)

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# The repositories: one file a line.
number=0
while IFS='|' read -r verdict folder line; do
    number=$((number + 1))
    file="$folder/case$number.cpp"
    mkdir -p "$work/$verdict/$folder"
    printf '%s\n' "$line" >"$work/$verdict/$file"
    echo "$file|$line" >>"$work/$verdict.includes"
done <<<"$INCLUDES"

# The objects, compiled side by side, then archived: lib<library>.a holds the library's passing
# objects in both trees and its refused ones in the refusing tree.
mkdir -p "$work/objects"
while IFS='|' read -r verdict library code; do
    number=$((number + 1))
    printf '%b\n' "$code" >"$work/objects/sym$number.cpp"
    ${CXX:-c++} -std=c++17 -O0 -w -c "$work/objects/sym$number.cpp" -o "$work/objects/sym$number.o" &
    echo "$verdict|$library|sym$number.o|$code" >>"$work/symbols"
done <<<"$SYMBOLS"
wait
declare -A members
while IFS='|' read -r verdict library object code; do
    [ -f "$work/objects/$object" ] || fail "the case does not compile: $code"
    members[refuse-build/$library]+=" $work/objects/$object"
    if [ "$verdict" = pass ]; then
        members[pass-build/$library]+=" $work/objects/$object"
    else
        echo "$library|$object|$code" >>"$work/refuse.symbols"
    fi
done <"$work/symbols"
for archive in "${!members[@]}"; do
    mkdir -p "$work/$archive"
    ar rc "$work/$archive/lib${archive#*/}.a" ${members[$archive]} &
done
wait

bash "$CHECK" "$work/refuse" "$work/refuse-build" >"$work/refuse.log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "the check should fail on what it must refuse (exit $status):" "$(cat "$work/refuse.log")"
while IFS='|' read -r file line; do
    grep -qF "  $file:1:" "$work/refuse.log" || fail "the check should refuse, in $file: $line"
done <"$work/refuse.includes"
while IFS='|' read -r library object code; do
    grep -qF "  $library: $object uses " "$work/refuse.log" || fail "the check should refuse, in $library: $code"
done <"$work/refuse.symbols"

bash "$CHECK" "$work/pass" "$work/pass-build" >"$work/pass.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    fail "the check should pass every passing case (exit $status):"
    sed 's/^/    /' "$work/pass.log"
fi

# A build tree without the libraries' archives cannot be checked; the check says which are
# missing rather than passing.
mkdir -p "$work/empty-build"
bash "$CHECK" "$work/pass" "$work/empty-build" >"$work/empty.log" 2>&1
status=$?
[ "$status" -eq 2 ] && grep -q 'nothing of lmv_engine' "$work/empty.log" ||
    fail "the check should stop on a build tree without the libraries (exit $status)"

if [ "$failures" -ne 0 ]; then
    echo "Layering check test failed."
    exit 1
fi
echo "All $number cases as expected."
