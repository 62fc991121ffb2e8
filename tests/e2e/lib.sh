# Shared helpers of the end-to-end tests: a private X server, a private drive C: and runtime
# folder, the program started from its build folder, and waiting on its windows.
# Usage: source lib.sh <build dir>

set -u
BUILD_DIR=$(cd "$1" && pwd)
XPROBE="$BUILD_DIR/tests/e2e/xprobe"
WORK=$(mktemp -d /tmp/lmv_e2e_XXXXXX)
mkdir -p "$WORK/c/LMV_Projects" "$WORK/run"
chmod 700 "$WORK/run"
export LUMIVANE_DRIVES="C=$WORK/c;Z=/"
export XDG_RUNTIME_DIR="$WORK/run"
# Leaks are checked by the in-process tests: under a real X server the system libraries load
# and unload modules whose allocations can no longer be named, let alone told apart.
export ASAN_OPTIONS=detect_leaks=0
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*" >&2
    [ -f "$WORK/err.txt" ] && { echo "--- program stderr:" >&2; tail -30 "$WORK/err.txt" >&2; }
    exit 1
}

start_x() {
    exec 5< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>"$WORK/xvfb.txt")
    XVFB_PID=$!
    read -r -t 20 num <&5 || fail "Xvfb did not start"
    export DISPLAY=":$num"
}

cleanup() {
    [ -n "${LMV_PID:-}" ] && kill -9 "$LMV_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Starts the program in the background from its build folder (where gfx/ is).
start_lmv() {
    (cd "$BUILD_DIR" && exec ./lmv "$@" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    LMV_PID=$!
}

# Waits for a window whose name matches the pattern; prints its id.
wait_window() {
    local pattern=$1 seconds=${2:-30} id
    for _ in $(seq 1 $((seconds * 10))); do
        id=$(xdotool search --name "$pattern" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Presses Enter in the start-up's information boxes (no tablet library, no tablet) until the
# program's own window shows.
dismiss_boxes_until() {
    local pattern=$1 id
    for _ in $(seq 1 300); do
        id=$(xdotool search --name "$pattern" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        for box in "LMV will use the mouse" "Could not initialise tablet"; do
            for b in $(xdotool search --name "$box" 2>/dev/null); do
                xdotool key --window "$b" Return 2>/dev/null
                echo "$box" >>"$WORK/boxes.txt"
            done
        done
        sleep 0.1
    done
    return 1
}

# Waits for the program to end and puts its exit code in EXIT_CODE.
wait_exit() {
    local seconds=${1:-30}
    for _ in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$LMV_PID" 2>/dev/null; then
            wait "$LMV_PID"
            EXIT_CODE=$?
            LMV_PID=
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# A key (or chord, such as ctrl+shift+z) held for a moment, so that at least one step sees it
# down: the step reads the key table, which a press and release within one pass of the event
# pump would leave up.
press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.15
}

# Gives the program's window the pointer and the keyboard.
focus_window() {
    xdotool mousemove --window "$1" 400 300
    # Without a window manager there is nobody to activate the window and a focus request
    # cannot be waited for: bounded tries, then a plain focus request.
    timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || timeout 5 xdotool windowfocus "$1" 2>/dev/null
    sleep 0.3
}

# Drags with the left button from (x0, y0) to (x1, y1) in window pixels, in small moves.
drag() {
    local win=$1 x0=$2 y0=$3 x1=$4 y1=$5 i
    xdotool mousemove --window "$win" "$x0" "$y0"
    sleep 0.2
    xdotool mousedown 1
    for i in $(seq 1 20); do
        xdotool mousemove --window "$win" $((x0 + (x1 - x0) * i / 20)) $((y0 + (y1 - y0) * i / 20))
        sleep 0.02
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}
