#!/usr/bin/env bash
# A sound through the requester and what is heard of it, through SDL's file-writing audio driver:
# user menu 1's Load Sound, a typed name and Enter load a tone that sox wrote (the top bar's sound
# slot then shows a sound); 4 plays it (the stream is silent until then and sounds after), Esc
# stops it (silence follows, and the output closes); F8 switches it off (the slot shows so) and
# playing again opens no output; F8 again brings it back. The output is open only while sound
# plays.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
HEARD="$WORK/heard.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$HEARD"

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
sox -n -r 22050 -c 2 -b 16 "$scratch/misc/tone.wav" synth 4 sine 440 || fail "sox did not write the tone"
# User menu 1 at (80, 44) with one cell: Load Sound.
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" menu1 "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 80 44 1 1 42 ||
    fail "cannot write the desk's settings"
open_desk

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
hides() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && ! "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >/dev/null; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
playing="Playing.. press ESC or tap pen to stop"

# The top bar's sound slot (x 785..797, y 0..9) as one word.
slot() {
    "$XPROBE" shot "$win" "$WORK/slot.ppm" || return 1
    tail -c $((800 * 600 * 3)) "$WORK/slot.ppm" | od -An -v -tu1 -w2400 |
        awk 'NR <= 10 { for (i = 3 * 785 + 1; i <= 3 * 798; ++i) printf "%s.", $i }' | md5sum | cut -c1-12
}
slot_is() { [ "$(slot)" = "$1" ]; }
slot_not() { local s; s=$(slot) && [ "$s" != "$1" ]; }

# The output is open only while sound plays (SDL's audio thread runs then), and each opening
# starts the stream again from its beginning.
output_open() { grep -qs '^SDLAudio' /proc/"$LMV_PID"/task/*/comm; }
output_closed() { ! output_open; }
# What the stream holds: its length, and whether anything but silence came after a byte.
heard_bytes() { stat -c %s "$HEARD" 2>/dev/null || echo 0; }
sounds_after() { [ "$(tail -c +$(($1 + 1)) "$HEARD" | tr -d '\000' | wc -c)" -gt 0 ]; }
# A device buffer is 4,096 bytes; what was mixed before a stop may still come out after it.
LATE=16384
# The current frame on the bottom bar.
frame_shown() { "$XPROBE" shot "$win" "$WORK/bar.ppm" && "$BARTEXT" "$GUI" "$WORK/bar.ppm" 702 591 "$1" >/dev/null; }

# The start tries the output once and closes it: nothing plays.
poll test -e "$HEARD" || fail "the program tried no sound output"
poll output_closed || fail "the sound output stays open while nothing plays"
nothing=$(slot)

# Load Sound from user menu 1: the requester on the Scratch project's misc folder.
press F1
xwait colours 80 60 32 32 above 1 || fail "F1 did not show user menu 1"
click "$win" 95 75 792 300
text_shown 8 1 "Load Sound" || fail "the menu's cell did not open Load Sound"
click "$win" 300 589 792 300
xdotool key t o n e period w a v Return
poll slot_not "$nothing" || fail "the top bar shows no sound after the load"
xwait pixel 400 300 is "$blank" || fail "the desk did not come back after the load"
loaded=$(slot)
sounds_after 0 && fail "the stream sounded before anything played"
output_open && fail "the sound output opened before anything played"
# A second frame: playback then shows frame 1 again only after the tick that starts the sound.
press Insert
poll frame_shown "   2" || fail "Insert did not add a frame"

# 4 plays it; Esc stops it, and once it has been silent a while the output closes, the end of
# the stream silence.
press 4
text_shown 2 1 "$playing" || fail "4 did not start playback"
poll sounds_after 0 || fail "playback is silent"
press Escape
poll hides 2 1 "$playing" || fail "Esc did not stop playback"
stop=$(($(heard_bytes) + LATE))
poll output_closed || fail "the sound output stays open after the sound stopped"
sounds_after "$stop" && fail "the sound goes on after Esc"
# The output closed after the sound had played out: the stream ends in silence.
[ "$(tail -c $((2 * LATE)) "$HEARD" | tr -d '\000' | wc -c)" -eq 0 ] ||
    fail "the output closed before the stream fell silent"

# F8 switches it off: the slot says so, and playing again leaves the output closed.
press F8
poll slot_not "$loaded" || fail "F8 did not show the sound switched off"
muted=$(slot)
[ "$muted" != "$nothing" ] || fail "switched off looks like no sound at all"
at=$(heard_bytes)
press 4
text_shown 2 1 "$playing" || fail "4 did not start playback with the sound off"
poll frame_shown "   1" || fail "playback did not go on to frame 1"
output_open && fail "the sound output opened while the sound is switched off"
[ "$(heard_bytes)" -eq "$at" ] || fail "the stream went on while the sound is switched off"
press Escape
poll hides 2 1 "$playing" || fail "Esc did not stop the silent playback"

# F8 again: on, and heard when playing: the output opens again, the stream from its start.
press F8
poll slot_is "$loaded" || fail "F8 did not switch the sound back on"
press 4
text_shown 2 1 "$playing" || fail "4 did not start playback again"
poll output_open || fail "the sound output did not open for the sound"
poll sounds_after 0 || fail "the sound is not heard after F8 switched it on"
press Escape
poll hides 2 1 "$playing" || fail "Esc did not stop playback"
kill -0 "$LMV_PID" || fail "the program ended"
echo "PASS"
