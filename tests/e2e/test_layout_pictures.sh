#!/usr/bin/env bash
# Pictures in the Load Layout window: PNG files are listed as pictures, and a click on one shows
# it selected and puts its name in the name field, from which Load reads it. A PNG of 195 kB that
# declares 8000 x 8000 pixels is refused as too large (its header says it cannot be read within
# the memory budget), and the desk answers the next key (F11, the about screen) as ever.
source "$(dirname "$0")/lib.sh" "$1"
MAKE_PICTURE="$(cd "$(dirname "$0")/.." && pwd)/pictures/make_large_pictures.py"

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
# sketch.png: 400 x 300 pixels of one grey (0x80), which lands in the middle of the sheet as
# layout ink; flat8000.png: 8000 x 8000 of it.
python3 "$MAKE_PICTURE" "$scratch/layouts" flat8000.png 8000 8000 || fail "the large PNG was not made"
python3 "$MAKE_PICTURE" "$scratch/layouts" sketch.png 400 300 || fail "the sketch was not made"
[ "$(stat -c %s "$scratch/layouts/flat8000.png")" -lt 250000 ] || fail "the large PNG is not small"

# User menu 1 at (80, 44) with Load Layout.
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" menu1 "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 80 44 2 1 96 75 ||
    fail "cannot write the desk's settings"
open_desk

# The sheet shows the sketch while its middle differs from its corner, whatever palette the
# layout is shown in.
sheet_px() { px $((48 + $1)) $((12 + $2)); }
sketch_shown() { [ "$(sheet_px 360 288)" != "$(sheet_px 5 5)" ]; }

# The machine, A:, C: (selected), LMV_Projects, Scratch, its folders with layouts selected and
# its two pictures (flat8000.png, then sketch.png), misc, Z:.
tree_with() { echo "plainrow plainrow drive* folder folder folder folder folder folder* $1 $2 folder plainrow"; }

open_load_layout() {
    xwait colours 96 44 100 16 above 1 || fail "user menu 1 is not shown"
    click "$win" 95 75 792 300
    path_shown 'c:\LMV_Projects\Scratch\layouts' || fail "Load Layout did not open on the layouts folder"
}

strip=$(px 30 100)  # the frame strip, where the file window draws its rows
press F1
open_load_layout
rows_are "$(tree_with tall tall)" || fail "the PNG files are not listed as pictures"
sketch=$(run_top 11)
flat=$(run_top 10)

# A click on sketch.png: selected, its name in the field; Load reads it: the sheet shows the
# picture's grey as layout ink in its middle.
click "$win" 400 $((sketch + 5)) 792 300
rows_are "$(tree_with tall tall*)" || fail "the click did not show sketch.png selected"
text_shown 69 587 "sketch.png" || fail "the click did not put sketch.png in the name field"
click "$win" 32 568 792 300
poll sketch_shown || fail "Load did not bring sketch.png in as the layout"

# The 8000 x 8000 picture: selected by a click, and refused at once as too large; the sheet keeps
# the sketch.
open_load_layout
rows_are "$(tree_with tall tall)" || fail "the pictures are not listed again"
click "$win" 400 $((flat + 5)) 792 300
rows_are "$(tree_with tall* tall)" || fail "the click did not show flat8000.png selected"
text_shown 69 587 "flat8000.png" || fail "the click did not put flat8000.png in the name field"
click "$win" 32 568 792 300
text_shown 350 536 "Error loading file!" || fail "the large picture was not refused"
text_shown 350 556 "The picture is too large." || fail "the refusal does not say the picture is too large"
kill -0 "$LMV_PID" || fail "the program ended"

# OK: the desk with the sheet as it was, and it answers F11.
click "$win" 768 568 792 300
xwait pixel 30 100 is "$strip" || fail "OK did not bring the desk back"
sketch_shown || fail "the sheet lost the sketch"
press F11
text_shown 8 1 "Lumivane  Win32 version 3.1.0" || fail "the desk did not answer F11 after the refusal"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
