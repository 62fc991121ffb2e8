#!/usr/bin/env bash
# Projects and frame export as the animator meets them: New Project from user menu 4 makes the
# project with its five folders and the top bar names it; Save Animation then opens in the
# project's anims folder, choosing another file type there leads to Export Frames in its frames
# folder, and the frame written as TGA shows the drawing in the colours the canvas shows it.
source "$(dirname "$0")/lib.sh" "$1"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
projects="$WORK/c/LMV_Projects"

open_desk

shows() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" "$1" "$2" "$3" >"$WORK/bartext.txt"; }
text_shown() { poll shows "$@" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
shows_path() { shows 69 555 "$1" || shows 69 555 "$(echo "$1" | sed 's/^c:/C:/')"; }
path_shown() { poll shows_path "$1" || { cat "$WORK/bartext.txt" >&2; return 1; }; }
# The file type list's knob (x 704..735, y 584..599) dragged up by whole lines of 20 pixels
# and a few more: the entry that many lines on is chosen.
choose_type() { drag "$win" 720 592 720 $((592 - 20 * $1 - 5)); }
# Empties the focused text field: each BackSpace is followed by End, which changes nothing, as
# a field takes a key that comes again only after a step without one.
empty_field() { xdotool key End $(for _ in $(seq 1 20); do printf 'BackSpace End '; done); }

text_shown 408 1 "scratch : Untitled" || fail "the top bar does not name the Scratch project"

# A stroke on the first frame, as the canvas shows it.
drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the stroke did not draw"
ink=$(px 350 150)

# F4: user menu 4; its first cell of the second row is New Project.
press F4
xwait colours 48 60 32 32 above 1 || fail "F4 did not show user menu 4"
click "$win" 63 75 792 300
path_shown 'c:\LMV_Projects' || fail "New Project did not open on the projects root"
xdotool key w a l k c y c l e Return
# The pointer over the empty canvas: over a command icon the top bar shows its help instead.
xdotool mousemove --window "$win" 600 500
text_shown 408 1 "walkcycle : Untitled" || fail "the top bar does not name the new project"
for sub in anims cutouts layouts misc frames; do
    [ -d "$projects/walkcycle/$sub" ] || fail "the project has no $sub folder"
done
xwait pixel 350 150 is "$ink" || fail "the drawing is not as it was after New Project"

# Alt+S: Save Animation in the new project's anims folder. Another type than LMV: Export
# Frames, in the frames folder beside it.
xdotool mousemove --window "$win" 792 300
press alt+s
path_shown 'c:\LMV_Projects\walkcycle\anims' || fail "Save Animation did not open in the project"
choose_type 1
path_shown 'c:\LMV_Projects\walkcycle\frames' || fail "another type did not lead to Export Frames"
text_shown 4 476 "From Frame:" || fail "the Export Frames page shows no frame fields"

# The name, TGA from the type list, and Save.
click "$win" 300 589 792 300
empty_field
xdotool key s h o t
text_shown 69 587 "shot" || fail "the name field does not show the name"
choose_type 2
click "$win" 32 568 600 500
xwait pixel 350 150 is "$ink" || fail "the export did not return to the desk"
exported="$projects/walkcycle/frames/shot0001.TGA"
poll test -s "$exported" || fail "no shot0001.TGA in the project's frames folder"

# The exported picture shows the drawing in the canvas's colours: the stroke's pixel at canvas
# (302, 138) and the empty sheet beside it.
# ImageMagick 6 keeps a bottom-up TGA's rows as stored and names the orientation: -auto-orient
# puts them upright.
picture_pixel() {
    convert "$exported" -auto-orient -depth 8 rgb:- | od -An -v -tu1 -j $((($2 * 720 + $1) * 3)) -N 3 | xargs
}
[ "$(picture_pixel 302 138)" = "$ink" ] || fail "the exported stroke is $(picture_pixel 302 138), the canvas shows $ink"
[ "$(picture_pixel 352 288)" = "$blank" ] || fail "the exported sheet is $(picture_pixel 352 288), the canvas shows $blank"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
