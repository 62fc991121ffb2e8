#!/usr/bin/env bash
# Checks the layering over the sources: the order of the program's layers, and the system
# headers that the build's include roots cannot see. The build already refuses a repository
# header a library was not given, and links each layer's library alone so that a call into a
# layer above it fails (tests/CMakeLists.txt); but SDL, X11 and POSIX headers lie in the
# compiler's own search path, and POSIX functions hide in the standard C headers.
#
# The layers, from the bottom: the pure engine (app/core) and the pure formats (storage/core),
# the host (platform/host), the platform, then the program's layers app, workspace (the desk's
# panels and full screens) and storage (files), each a library linked above the one before. A layer includes nothing of the layers above it;
# it reaches them through an interface of its own that the layer above fills at start-up.
#
#   platform/                    nothing of app/ but app/core, and nothing of workspace/ or
#                                storage/
#   app/                         nothing of workspace/ or storage/ (but its main, which
#                                connects the layers)
#   workspace/                   nothing of storage/
#
#   app/core (the pure engine)   no SDL, no X11, no POSIX, and nothing of the repository but
#                                app/core itself
#   storage/core (pure formats)  no SDL, no X11, no POSIX, and nothing of the repository but
#                                app/core and storage/core
#   outside platform/            no SDL
#   outside platform/host/ and   no X11 and no POSIX, neither their headers nor the POSIX
#   tabletbridge/                functions that the standard headers declare as well
#
# The program's own code is checked: app, platform, workspace, storage, tabletbridge and the
# picture generator in assets. Tests, benchmarks and fuzz targets are harnesses (temporary
# folders, child processes, private X servers) and are not.
#
# Usage: scripts/check_layering.sh [repository root]   (default: this script's repository)
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

PRODUCT_DIRS=(app platform workspace storage tabletbridge assets)

# Headers of POSIX and of the Linux system interface; the standard C and C++ headers (signal.h
# and time.h among them) are not, so their POSIX functions are listed with the calls below.
POSIX_HEADERS='aio|arpa/[a-z_/]+|cpio|dirent|dlfcn|fcntl|fmtmsg|fnmatch|ftw|glob|grp|iconv|langinfo|libgen|linux/[a-z_/0-9]+|monetary|mqueue|ndbm|net/[a-z_]+|netdb|netinet/[a-z_]+|nl_types|poll|pthread|pwd|regex|sched|search|semaphore|spawn|strings|stropts|sys/[a-z_]+|syslog|tar|termios|trace|ulimit|unistd|utime|utmpx|wordexp|execinfo|err|error|getopt|malloc|mntent|paths|pty|shadow|ucontext'
POSIX_INCLUDE="^[[:space:]]*#[[:space:]]*include[[:space:]]*<(${POSIX_HEADERS})\\.h>"
X11_INCLUDE='^[[:space:]]*#[[:space:]]*include[[:space:]]*<X11/'
SDL_INCLUDE='^[[:space:]]*#[[:space:]]*include[[:space:]]*<SDL'
# POSIX functions that <cstdio>, <cstdlib>, <cstring>, <csignal> and <ctime> declare too, called
# as free functions: plain, from the global namespace (::popen) or through std:: (std::getpid).
# Members (a.kill(), p->kill()) and functions of a namespace of ours (host::getpid()) are not
# them.
POSIX_CALLS='(setenv|unsetenv|putenv|ftello|fseeko|fileno|fdopen|popen|pclose|strcasecmp|strncasecmp|strdup|strndup|strtok_r|strerror_r|realpath|mkstemp|mkdtemp|localtime_r|gmtime_r|getpid|usleep|nanosleep|clock_gettime|sigaction|sigprocmask|kill)'
POSIX_CALL="(^|[^A-Za-z0-9_:.>])((std[[:space:]]*)?::[[:space:]]*)?${POSIX_CALLS}[[:space:]]*\\("

failed=0

# Prints the lines of the given files that match the pattern, leaving out // comments and the
# lines that match ALLOW (when set); counts a failure if any is left.
ALLOW=''
report() {
    local what=$1 pattern=$2
    shift 2
    [ $# -gt 0 ] || return 0
    local hits
    hits=$(grep -HnE "$pattern" "$@" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
    [ -n "$ALLOW" ] && hits=$(echo "$hits" | grep -vE "$ALLOW")
    if [ -n "$hits" ]; then
        echo "$what:"
        echo "$hits" | sed 's/^/  /'
        failed=1
    fi
}

sources() {
    find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort
}

mapfile -t platform_layer < <(sources platform)
mapfile -t app_layer < <(sources app | grep -v '^app/main\.cpp$')
mapfile -t workspace_layer < <(sources workspace)
mapfile -t core < <(sources app/core)
mapfile -t storage_core < <(sources storage/core)
mapfile -t outside_platform < <(sources "${PRODUCT_DIRS[@]}" | grep -v '^platform/')
mapfile -t outside_host < <(sources "${PRODUCT_DIRS[@]}" | grep -vE '^(platform/host|tabletbridge)/')

QUOTED_INCLUDE='^[[:space:]]*#[[:space:]]*include[[:space:]]*"'
ALLOW='#[[:space:]]*include[[:space:]]*"app/core/' \
    report "platform/ includes a header of a layer above it" "${QUOTED_INCLUDE}(app|workspace|storage)/" \
    "${platform_layer[@]}"
report "app/ includes a header of a layer above it (workspace/, storage/)" "${QUOTED_INCLUDE}(workspace|storage)/" \
    "${app_layer[@]}"
report "workspace/ includes a header of the storage layer above it" "${QUOTED_INCLUDE}storage/" "${workspace_layer[@]}"
ALLOW='#[[:space:]]*include[[:space:]]*"app/core/[A-Za-z0-9_]+\.h"' \
    report "app/core includes a header of another folder" '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    "${core[@]}"
ALLOW='#[[:space:]]*include[[:space:]]*"(app|storage)/core/[A-Za-z0-9_]+\.h"' \
    report "storage/core includes a header outside the engine and itself" '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    "${storage_core[@]}"
report "SDL outside platform/" "$SDL_INCLUDE" "${outside_platform[@]}"
report "X11 outside platform/host/ and tabletbridge/" "$X11_INCLUDE" "${outside_host[@]}"
report "POSIX headers outside platform/host/ and tabletbridge/" "$POSIX_INCLUDE" "${outside_host[@]}"
report "POSIX calls outside platform/host/ and tabletbridge/" "$POSIX_CALL" "${outside_host[@]}"

if [ "$failed" -ne 0 ]; then
    echo "Layering check failed: move the code behind platform/host/ or out of the engine, or reach" \
        "the layer above through an interface of the lower one." >&2
    exit 1
fi
echo "Layering check passed."
