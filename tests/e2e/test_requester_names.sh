#!/usr/bin/env bash
# The name in the file window's Filename field is what loads, whatever row was clicked before:
# on Load Layout a click on pa.png (a bar down the sheet) lights its row and fills Filename, the
# name edited to pb.png lights pb.png's row instead, and Enter loads pb.png (a bar across); on
# Load Sound the sound named loads, not the one clicked (the about screen counts its bytes); on
# Load Animation a click on a plain file changes nothing and the animation typed afterwards loads.
# Save Layout shows TGA as its type and writes sk.png as a PNG. Every save page gives Filename the
# keyboard as it opens: keys typed at once land there.
source "$(dirname "$0")/lib.sh" "$1"
CONVERT=$(command -v convert-im6.q16 || command -v convert) || fail "no ImageMagick convert (scripts/setup.sh installs it)"

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
# 720 x 576 pictures, white with a black bar: down the middle (pa.png), across it (pb.png).
"$CONVERT" -size 720x576 xc:white -fill black -draw "rectangle 352,0 367,575" "$scratch/layouts/pa.png" &&
    "$CONVERT" -size 720x576 xc:white -fill black -draw "rectangle 0,280 719,295" "$scratch/layouts/pb.png" ||
    fail "convert did not make the pictures"
# Two sounds of 1,000 and 3,000 bytes of 8-bit mono data.
python3 - "$scratch/misc" <<'EOF' || fail "the sounds were not written"
import sys, wave
for name, size in (("short.wav", 1000), ("long.wav", 3000)):
    with wave.open(sys.argv[1] + "/" + name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(22050)
        w.writeframes(bytes([128]) * size)
EOF
echo "notes" >"$scratch/anims/notes"
# User menu 1 at (80, 44): Load Layout, Load Sound, Save Layout, Save Cutout, Save Config; cell i
# is tapped at (95 + 32 i, 75).
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" menu1 "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 80 44 5 1 96 42 75 5 95 ||
    fail "cannot write the desk's settings"
open_desk

title_is() { [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$1" ]; }
# The file window of that title has closed.
closed() { ! shows 8 1 "$1"; }
# Clears the name field, which has the keyboard: the field takes a key that comes again at once
# only after a step without one, so each BackSpace is followed by End.
clear_name() { xdotool key End $(for _ in $(seq 1 12); do printf 'BackSpace End '; done); }
# Taps user menu 1's cell i (shown again after each file window closes).
menu_cell() {
    xwait colours 96 44 100 16 above 1 || fail "user menu 1 is not shown"
    click "$win" $((95 + 32 * $1)) 75 792 300
}
# The screen row of the n-th row of a kind ("tall", "tall*", "file") in the list, once the list
# shows at least n of them.
row_of() {
    local want=$1 n=$2 y end=$((SECONDS + WAIT_SECONDS))
    while :; do
        runs=$(row_runs)
        y=$(echo "$runs" | tr ' ' '\n' | grep "^$want@" | sed -n "${n}p" | sed 's/.*@//')
        [ -n "$y" ] && { echo "$y"; return 0; }
        [ "$SECONDS" -lt "$end" ] || { echo "rows: $runs" >&2; return 1; }
        sleep 0.05
    done
}
# The kinds of the list's rows from the first tall or plain file row on.
file_rows_are() {
    local end=$((SECONDS + WAIT_SECONDS)) now
    while :; do
        now=$(row_runs | tr ' ' '\n' | grep -E '^(tall|tall\*|file)@' | sed 's/@.*//' | tr '\n' ' ' | sed 's/ $//')
        [ "$now" = "$1" ] && return 0
        [ "$SECONDS" -lt "$end" ] || { echo "file rows: $now" >&2; return 1; }
        sleep 0.05
    done
}

press F1
# Load Layout: pa.png clicked, then pb.png typed over it.
menu_cell 0
text_shown 8 1 "Load Layout" || fail "the menu's cell did not open Load Layout"
file_rows_are "tall tall" || fail "Load Layout does not list the two pictures"
pa=$(row_of tall 1) || fail "no row of pa.png"
click "$win" 400 $((pa + 10)) 792 300
file_rows_are "tall* tall" || fail "the click did not light pa.png's row"
text_shown 69 587 "pa.png" || fail "the click did not fill Filename"
click "$win" 300 589 792 300
clear_name
xdotool key p b period p n g
text_shown 69 587 "pb.png" || fail "Filename does not show the name typed"
file_rows_are "tall tall*" || fail "the name typed did not light pb.png's row instead"
press Return
# The desk with pb.png's bar across the sheet (sheet row 288) and none down it (column 360).
xwait pixel $((48 + 100)) $((12 + 288)) not "$blank" || fail "pb.png, the name typed, did not load"
xwait pixel $((48 + 360)) $((12 + 100)) is "$blank" || fail "pa.png, the row clicked, was loaded"

# Load Sound: short.wav clicked, long.wav typed.
menu_cell 1
text_shown 8 1 "Load Sound" || fail "the menu's cell did not open Load Sound"
file_rows_are "tall tall" || fail "Load Sound does not list the two sounds"
short=$(row_of tall 2) || fail "no row of short.wav"
click "$win" 400 $((short + 10)) 792 300
text_shown 69 587 "short.wav" || fail "the click did not fill Filename"
click "$win" 300 589 792 300
clear_name
xdotool key l o n g period w a v Return
xwait pixel $((48 + 100)) $((12 + 288)) not "$blank" || fail "the desk did not come back after Load Sound"
press F11
text_shown 32 128 "Sound RAM usage: 3000 bytes" || fail "the sound loaded is not long.wav, the name typed"
press Escape
xwait pixel $((48 + 100)) $((12 + 288)) not "$blank" || fail "the about screen did not close"

# Load Animation: a drawing saved as anim, then a click on the plain file notes and anim typed.
drag "$win" 200 450 600 450
xwait pixel 590 450 not "$blank" || fail "the line did not draw"
xdotool mousemove --window "$win" 792 300
press alt+s
text_shown 8 1 "Save Animation" || fail "Alt+S did not open Save Animation"
clear_name
xdotool key a n i m Return
poll title_is "anim - Lumivane 3.1" || fail "the animation was not saved: $(xdotool getwindowname "$win")"
press ctrl+o
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open Load Animation"
file_rows_are "file tall" || fail "Load Animation does not list notes and anim.LMV"
notes=$(row_of file 1) || fail "no row of notes"
click "$win" 400 $((notes + 8)) 792 300
click "$win" 300 589 792 300
xdotool key a n i m
text_shown 69 587 "anim" || fail "the click on notes put something into Filename"
file_rows_are "file tall*" || fail "the name typed did not light anim.LMV's row"
press Return
poll title_is "anim.LMV - Lumivane 3.1" || fail "anim.LMV, the name typed, did not load: $(xdotool getwindowname "$win")"

# Save Layout: TGA shown; sk.png typed is written as a PNG.
menu_cell 2
text_shown 8 1 "Save Layout" || fail "the menu's cell did not open Save Layout"
text_shown 661 587 "TGA" || fail "the type list does not show TGA"
xdotool key s k period p n g Return
poll test -s "$scratch/layouts/sk.png" || fail "sk.png was not written"
[ "$(head -c 4 "$scratch/layouts/sk.png" | od -An -tx1 | tr -d ' ')" = "89504e47" ] ||
    fail "sk.png is not a PNG: $(head -c 8 "$scratch/layouts/sk.png" | od -An -tx1)"
[ ! -e "$scratch/layouts/sk.png.TGA" ] || fail "sk.png.TGA was written"

# Each save page: the keys typed as it opens land in Filename.
poll closed "Save Layout" || fail "Save Layout did not close after saving"
for cell in 2 3 4 5; do
    case $cell in
    2) menu_cell 2; title="Save Layout" ;;
    3) menu_cell 3; title="Save Cutout" ;;
    4) menu_cell 4; title="Save Configuration" ;;
    5) press alt+s; title="Save Animation" ;;
    esac
    text_shown 8 1 "$title" || fail "$title did not open"
    xdotool key x y
    # Save Animation's Filename starts with the animation's name.
    typed=xy
    [ "$cell" -eq 5 ] && typed=anim.LMVxy
    text_shown 69 587 "$typed" || fail "$title: the keys typed as it opened did not land in Filename"
    press Escape
    press Escape
    poll closed "$title" || fail "$title: Esc did not close it"
done
kill -0 "$LMV_PID" || fail "the program ended"
echo "PASS"
