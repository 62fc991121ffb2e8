#!/usr/bin/env bash
# The layering check against lines it must refuse and lines it must pass. The check runs
# twice: over a repository of the lines it must refuse, each in a file of its own, every one of
# which it must name, and over a repository of the lines it must pass, which it must pass.
#
# Usage: tests/scripts/test_check_layering.sh [repository root]   (default: this repository)
set -uo pipefail
ROOT=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
CHECK="$ROOT/scripts/check_layering.sh"
work=$(mktemp -d /tmp/lmv_layering_XXXXXX)
trap 'rm -rf "$work"' EXIT

# verdict | folder | line
CASES=$(cat <<'TABLE'
refuse|app/core|    ::setenv("LANG", "C", 1);
refuse|app/core|    FILE* list = ::popen("ls", "r");
refuse|app/core|    if (:: kill(child, 9) != 0) return;
refuse|app/core|    const int self = std::getpid();
refuse|app/core|    setenv("LANG", "C", 1);
refuse|app/core|::unsetenv("LANG");
refuse|workspace|    usleep (1000);
refuse|storage/core|    return ::fileno(file);
refuse|app/core|#include <unistd.h>
refuse|app/core|#  include <sys/stat.h>
refuse|app/core|#include "platform/input.h"
refuse|storage/core|#include "storage/file_window.h"
refuse|app|#include <SDL.h>
refuse|workspace|#include <X11/Xlib.h>
refuse|platform|#include <X11/Xlib.h>
refuse|platform|#include "storage/core/wave_file.h"
refuse|platform|#include "app/application.h"
refuse|platform|#include "workspace/top_bar.h"
refuse|app|#include "storage/file_requester.h"
refuse|app|#  include "workspace/top_bar.h"
refuse|workspace|#include "storage/animation_saving.h"
pass|app/core|    const int id = host::getpid();
pass|app/core|    process.kill(9);
pass|app/core|    job->kill();
pass|app/core|    return Shell::popen(command);
pass|app/core|    resetenv(state);
pass|app/core|    const size_t n = std::strlen(name);
pass|app/core|#include "app/core/pixel.h"
pass|storage/core|// ::setenv belongs to the host, which is why the formats take values instead.
pass|platform|#include <SDL.h>
pass|platform|#include "app/core/byte_io.h"
pass|app|#include "app/file_services.h"
pass|workspace|#include "app/application.h"
pass|storage|#include "app/application.h"
pass|storage|#include "workspace/top_bar.h"
pass|platform/host|    ::setenv("LANG", "C", 1);
pass|platform/host|#include <unistd.h>
pass|tabletbridge|    FILE* list = ::popen("ls", "r");
pass|tabletbridge|#include <X11/extensions/XInput.h>
pass|tests/app|    ::setenv("LANG", "C", 1);
TABLE
)

failures=0
number=0
while IFS='|' read -r verdict folder line; do
    number=$((number + 1))
    file="$folder/case$number.cpp"
    mkdir -p "$work/$verdict/$folder"
    printf '%s\n' "$line" >"$work/$verdict/$file"
    echo "$file|$line" >>"$work/$verdict.cases"
done <<<"$CASES"

bash "$CHECK" "$work/refuse" >"$work/refuse.log" 2>&1
status=$?
if [ "$status" -ne 1 ]; then
    echo "FAILED: the check should fail on the lines it must refuse (exit $status)"
    failures=$((failures + 1))
fi
while IFS='|' read -r file line; do
    if ! grep -qF "  $file:1:" "$work/refuse.log"; then
        echo "FAILED: the check should refuse, in $file: $line"
        failures=$((failures + 1))
    fi
done <"$work/refuse.cases"

bash "$CHECK" "$work/pass" >"$work/pass.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    echo "FAILED: the check should pass every line of the passing cases (exit $status):"
    sed 's/^/    /' "$work/pass.log"
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "Layering check test failed."
    exit 1
fi
echo "All $number cases as expected."
