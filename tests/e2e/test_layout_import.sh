#!/usr/bin/env bash
# Layout import and export through the file requester: a 1024 x 768 picture loaded as the
# layout shows its centre on the desk (the middle 720 x 576 of it, its corners cut away), and
# Save Layout writes the sheet as sketch.TGA, which convert reads as a 720 x 576 picture with the
# same mark in the same place.
source "$(dirname "$0")/lib.sh" "$1"
CONVERT=$(command -v convert-im6.q16 || command -v convert) || fail "no ImageMagick convert (scripts/setup.sh installs it)"

scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
# White, with a black square in the middle (picture 462..561 x 334..433, the sheet's
# 310..409 x 238..337), a black bar on picture column 152..155 (the sheet's left edge) and
# black corners that lie wholly outside the middle.
"$CONVERT" -size 1024x768 xc:white -fill black \
    -draw "rectangle 462,334 561,433" -draw "rectangle 152,300 155,400" \
    -draw "rectangle 0,0 151,95" -draw "rectangle 872,672 1023,767" "$scratch/layouts/centre.png" ||
    fail "convert did not make the picture"

# User menu 1 at (80, 44) with Load Layout and Save Layout.
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" menu1 "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 80 44 2 1 96 75 ||
    fail "cannot write the desk's settings"
open_desk

# A sheet pixel (x, y) on the screen: the canvas starts at (48, 12).
sheet_px() { px $((48 + $1)) $((12 + $2)); }

# The pixels to watch are blank before the import.
for p in "360 288" "1 250"; do
    [ "$(sheet_px $p)" = "$blank" ] || fail "sheet pixel $p is not blank before the import"
done

press F1
xwait colours 96 44 100 16 above 1 || fail "F1 did not show user menu 1"
click "$win" 95 75 792 300
path_shown 'c:\LMV_Projects\Scratch\layouts' || fail "Load Layout did not open on the layouts folder"
# The name field, then the name and Enter.
click "$win" 300 589 792 300
xdotool key c e n t r e period p n g Return

# The desk again, the layout shown: the square in the middle, the bar at the left edge; the
# corners cut away and white around the marks blank. The palette may be installed a step after
# the sheet is drawn, so the whole picture is waited for, not its first pixel.
layout_shown() {
    ink=$(sheet_px 360 288)
    [ "$ink" != "$blank" ] || return 1
    for p in "310 238" "409 337" "1 250" "3 300"; do
        [ "$(sheet_px $p)" = "$ink" ] || return 1
    done
    for p in "309 238" "410 337" "4 250" "1 203" "0 0" "5 5" "719 575" "715 570" "200 100"; do
        [ "$(sheet_px $p)" = "$blank" ] || return 1
    done
}
poll layout_shown || fail "the sheet does not show the middle of the picture (ink $(sheet_px 360 288))"

# Save Layout: the name sketch, the type list untouched: sketch.TGA by our writer.
# The user menus stay shown through the requester: menu 1 comes back with the desk.
xwait colours 96 44 100 16 above 1 || fail "user menu 1 did not show again"
click "$win" 127 75 792 300
path_shown 'c:\LMV_Projects\Scratch\layouts' || fail "Save Layout did not open on the layouts folder"
click "$win" 300 589 792 300
xdotool key s k e t c h Return
poll test -s "$scratch/layouts/sketch.TGA" || fail "sketch.TGA was not written"
xwait pixel $((48 + 360)) $((12 + 288)) is "$ink" || fail "the desk did not come back after saving"
[ "$("$CONVERT" "$scratch/layouts/sketch.TGA" -format '%w %h' info:)" = "720 576" ] || fail "sketch.TGA is not 720 x 576"
mark=$("$CONVERT" "$scratch/layouts/sketch.TGA" -format '%[fx:int(255*p{360,288}.intensity)] %[fx:int(255*p{5,5}.intensity)]' info:)
set -- $mark
[ "$1" -lt "$2" ] || fail "sketch.TGA has no darker mark in the middle than in its corner ($mark)"
[ "$("$CONVERT" "$scratch/layouts/sketch.TGA" -format '%[fx:p{5,5}.r==p{309,238}.r && p{360,288}.r==p{310,238}.r]' info:)" = 1 ] ||
    fail "sketch.TGA does not hold the sheet's marks where the sheet has them"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
