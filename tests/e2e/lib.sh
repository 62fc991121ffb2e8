# Shared helpers of the end-to-end tests: a private X server, a private drive C:, runtime folder
# and configuration folder, the program started from its build folder, and waiting for what the
# program shows.
# Usage: source lib.sh <build dir>
#
# Nothing here sleeps for a fixed time to let the program catch up: every helper waits for what
# it can see (a window, the focus, a pixel, a colour count, the program's end), polling until a
# generous limit. The limit costs time only when something is wrong, so it is long enough for a
# machine that is busy with other work.

set -u
BUILD_DIR=$(cd "$1" && pwd)
XPROBE="$BUILD_DIR/tests/e2e/xprobe"
# Reads texts off the window by the program's own font, from its interface picture.
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
GUI="$BUILD_DIR/gfx/gui_92.raw"
[ -x "$XPROBE" ] || { echo "no $XPROBE: a build with the tests (LMV_TESTS=ON) is needed" >&2; exit 2; }
WAIT_SECONDS=${LMV_E2E_WAIT_SECONDS:-60}
WORK=$(mktemp -d /tmp/lmv_e2e_XXXXXX)
mkdir -p "$WORK/c/LMV_Projects" "$WORK/run"
chmod 700 "$WORK/run"
export LUMIVANE_DRIVES="C=$WORK/c;Z=/"
export XDG_RUNTIME_DIR="$WORK/run"
# The program keeps its settings in the user's configuration folder: a private one, and a
# private home behind it, so that no test reads or writes the settings of the person running it.
mkdir -p "$WORK/home"
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$WORK/config"
# Leaks are checked by the in-process tests: under a real X server the system libraries load
# and unload modules whose allocations can no longer be named, let alone told apart.
export ASAN_OPTIONS=detect_leaks=0
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${win:-}" ] && [ -x "$XPROBE" ]; then
        "$XPROBE" shot "$win" "$WORK/failure.ppm" 2>/dev/null && keep_failure_picture
    fi
    [ -f "$WORK/err.txt" ] && { echo "--- program stderr:" >&2; tail -30 "$WORK/err.txt" >&2; }
    [ -f "$WORK/boxes.txt" ] && { echo "--- boxes answered:" >&2; sort "$WORK/boxes.txt" | uniq -c >&2; }
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- windows on the display:" >&2
        xwininfo -root -tree 2>&1 | grep -v 'has no name' | head -30 >&2
    fi
    [ -n "${LMV_PID:-}" ] && { kill -0 "$LMV_PID" 2>/dev/null && echo "--- the program still runs" >&2 || echo "--- the program has ended" >&2; }
    exit 1
}

# The window as it was when a test failed, kept beside the build for a person to look at.
keep_failure_picture() {
    local dir="$BUILD_DIR/e2e_failures"
    mkdir -p "$dir" && cp "$WORK/failure.ppm" "$dir/$(basename "$0" .sh)_$(date +%Y%m%d_%H%M%S)_$$.ppm" &&
        echo "the window at the failure: $dir" >&2
}

start_x() {
    exec 5< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>"$WORK/xvfb.txt")
    XVFB_PID=$!
    read -r -t "$WAIT_SECONDS" num <&5 || fail "Xvfb did not start"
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

# Whether the test may start the program as another user: it runs as root, with setpriv, and
# other users can reach the program and its pictures (a build inside root's own home folder is
# closed to them).
can_switch_users() {
    [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null || return 1
    local other
    other=$(unknown_uid)
    setpriv --reuid="$other" --regid="$other" --clear-groups \
        test -x "$BUILD_DIR/lmv" -a -r "$BUILD_DIR/gfx/gui_92.raw"
}

# Starts the program in the background as another user (user and group as numbers), with the
# environment changed as env's arguments say ("-u HOME", "NAME=value"), from its build folder or
# from LMV_START_FOLDER when that is set.
start_lmv_as() {
    local uid=$1 gid=$2
    shift 2
    (cd "${LMV_START_FOLDER:-$BUILD_DIR}" && exec env "$@" setpriv --reuid="$uid" --regid="$gid" \
        --clear-groups "$BUILD_DIR/lmv" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    LMV_PID=$!
}

# A user number that the password database does not know.
unknown_uid() {
    local uid=61000
    while getent passwd "$uid" >/dev/null; do uid=$((uid + 1)); done
    echo "$uid"
}

# Runs the command until it succeeds, at most WAIT_SECONDS; 1 when it never does.
poll() {
    local end=$((SECONDS + WAIT_SECONDS))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.05
    done
}

# Waits for a condition of xprobe's wait on a window (default: the test's $win), e.g.
#   xwait pixel 350 150 is "$ink"     xwait area 0 0 10 10 lacks 0 0 0     xwait focus
xwait() {
    local target=$win
    if [ "$1" = "--window" ]; then
        target=$2
        shift 2
    fi
    # shellcheck disable=SC2048,SC2086  # colours come as "r g b" and are split on purpose
    "$XPROBE" wait "$WAIT_SECONDS" "$target" $*
}

window_named() {
    xdotool search --name "$1" 2>/dev/null | head -1
}

# Closes the start-up's information boxes (no tablet library, no tablet) until the program's own
# window shows; prints its id. Each box is asked to close as a window manager would ask it: a
# key pressed for it through the keyboard could come up after the box is gone, over the desk,
# which would then see that key held down for good.
dismiss_boxes_until() {
    local pattern=$1 id box b end=$((SECONDS + WAIT_SECONDS))
    while :; do
        id=$(window_named "$pattern")
        [ -n "$id" ] && { echo "$id"; return 0; }
        for box in "LMV will use the mouse" "Could not initialise tablet"; do
            for b in $(xdotool search --name "$box" 2>/dev/null); do
                "$XPROBE" close "$b" 2>/dev/null
                echo "$box" >>"$WORK/boxes.txt"
            done
        done
        [ "$SECONDS" -lt "$end" ] || return 1
        kill -0 "$LMV_PID" 2>/dev/null || return 1
        sleep 0.05
    done
}

# The program's desk: its window found (the start-up boxes answered), mapped and viewable, and
# its first picture shown (the canvas is never black). Sets $win.
wait_desk() {
    win=$(dismiss_boxes_until "^Untitled - Lumivane 3\.1$") || fail "no program window"
    xwait viewable || fail "the program's window is not viewable"
    xwait pixel 400 300 not 0 0 0 || fail "the program's window shows no picture"
}

# Takes a screenshot of the test's window into the file once the window has stopped changing:
# two screenshots in a row alike.
steady_shot() {
    rm -f "$WORK/steady_last.ppm"
    poll shot_unchanged || fail "the window does not stop changing"
    mv "$WORK/steady_last.ppm" "$1"
}
shot_unchanged() {
    "$XPROBE" shot "$win" "$WORK/steady_next.ppm" || return 1
    if [ -f "$WORK/steady_last.ppm" ] && cmp -s "$WORK/steady_last.ppm" "$WORK/steady_next.ppm"; then
        return 0
    fi
    mv "$WORK/steady_next.ppm" "$WORK/steady_last.ppm"
    return 1
}

# The pixel of the test's window at (x, y), as "r g b".
px() { "$XPROBE" pixel "$win" "$1" "$2"; }

# A private X server and the program on it (with the given arguments), its desk shown and
# holding the keyboard. Sets $win, and $blank to the colour of the empty canvas.
open_desk() {
    start_x
    start_lmv "$@"
    wait_desk
    focus_window "$win"
    blank=$(px 400 300)
}

# Waits for the program to end and puts its exit code in EXIT_CODE.
wait_exit() {
    poll program_ended || return 1
    wait "$LMV_PID"
    EXIT_CODE=$?
    LMV_PID=
}

program_ended() { ! kill -0 "$LMV_PID" 2>/dev/null; }

# F12, and waits until the exit dialog shows over the canvas.
open_exit_dialog() {
    local before
    before=$("$XPROBE" colours "$win" 290 225 220 150)
    press F12
    xwait colours 290 225 220 150 above "$before" || fail "no exit dialog after F12"
}

# Ends the program through the exit dialog's Y, and checks that it ended well.
quit_through_dialog() {
    open_exit_dialog
    press y
    wait_exit || fail "Y in the exit dialog did not end the program"
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
}

# Whether some window manager runs on the display.
window_manager_runs() { "$XPROBE" wait 0 root wm 2>/dev/null; }

# Gives the program's window the pointer and the keyboard, and waits until it has them.
focus_window() {
    xdotool mousemove --window "$1" 400 300
    if window_manager_runs; then
        # A window manager keeps the focus to itself: ask it.
        timeout "$WAIT_SECONDS" xdotool windowactivate --sync "$1" 2>/dev/null
    fi
    xdotool windowfocus "$1" 2>/dev/null
    xwait --window "$1" focus || fail "the program's window did not get the keyboard"
}

# A key (or chord, such as ctrl+shift+z) pressed and released. The event pump lets at least one
# step see every key that goes down, however quickly it comes up again; what the key did is for
# the caller to wait for.
press() {
    xdotool key "$1"
}

# Drags with the left button from (x0, y0) to (x1, y1) in window pixels, in 20 moves. The
# program sees the press where it happened and the release after the last move, however many of
# the events reach it between two of its steps; what the drag did is for the caller to wait for.
drag() {
    local win=$1 x0=$2 y0=$3 x1=$4 y1=$5 i
    local -a moves=()
    for i in $(seq 1 20); do
        moves+=(mousemove --window "$win" $((x0 + (x1 - x0) * i / 20)) $((y0 + (y1 - y0) * i / 20)))
    done
    xdotool mousemove --window "$win" "$x0" "$y0" mousedown 1 "${moves[@]}" mouseup 1
}

# A click at (x, y) in window pixels, then the pointer moved on to (x2, y2) when given.
click() {
    local win=$1 x=$2 y=$3
    local -a away=()
    [ $# -ge 5 ] && away=(mousemove --window "$win" "$4" "$5")
    xdotool mousemove --window "$win" "$x" "$y" click 1 "${away[@]}"
}

# Whether the window shows the text at (x, y) in the program's font (what it shows instead goes
# to $WORK/bartext.txt); text_shown waits for it, and says what was there when it never comes.
shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
# The file window's path field, whichever case the drive letter has.
shows_path() { shows 69 555 "$1" || shows 69 555 "$(echo "$1" | sed 's/^c:/C:/')"; }
path_shown() { poll shows_path "$1" || { cat "$WORK/bartext.txt" >&2; return 1; }; }

# The rows of the file window's list as the fills at x 700 show them, top to bottom: one word
# for each run of a row colour (gaps between rows and the background left out), with its first
# screen row. A tall row (an animation, or a file of the window's kind) is "tall", "tall*" when
# selected; "file" is a plain file row. The pointer must be off the rows.
row_runs() {
    "$XPROBE" shot "$win" "$WORK/rows.ppm" || return 1
    tail -c $((800 * 600 * 3)) "$WORK/rows.ppm" | od -An -v -tu1 -w2400 |
        awk -v col=700 'NR > 14 && NR <= 452 {
            c = $(3 * col + 1) " " $(3 * col + 2) " " $(3 * col + 3)
            if (c == "77 116 111") w = "plainrow"; else if (c == "101 159 136") w = "drive*";
            else if (c == "78 87 99") w = "folder"; else if (c == "99 122 168") w = "folder*";
            else if (c == "160 161 170") w = "file"; else if (c == "140 134 136") w = "tall";
            else if (c == "246 164 87") w = "tall*";
            else w = "";
            if (w != last && w != "") printf "%s@%d ", w, NR - 1
            last = w
        }'
}
# Waits until the row words (without their places) are the given ones; the runs are in $runs.
rows_are() {
    local want=$1 end=$((SECONDS + WAIT_SECONDS))
    while :; do
        runs=$(row_runs)
        [ "$(echo "$runs" | sed 's/@[0-9]*//g; s/ *$//')" = "$want" ] && return 0
        [ "$SECONDS" -lt "$end" ] || { echo "rows: $runs" >&2; return 1; }
        sleep 0.05
    done
}
# The first screen row of the n-th run (1-based) of the last rows_are.
run_top() { echo "$runs" | tr ' ' '\n' | sed -n "${1}p" | sed 's/.*@//'; }
