#!/usr/bin/env bash
# Draws every atlas piece, widget state, font rendering and command icon through the real
# Screen in a real X server and keeps the pages (PNG) in <build>/contact_sheet/ as the test's
# artefact for a person to look at; fails when a page cannot be drawn or written.
source "$(dirname "$0")/lib.sh" "$1"
start_x
out="$BUILD_DIR/contact_sheet"
rm -rf "$out"
(cd "$BUILD_DIR" && timeout 60 ./lmv_contact_sheet "$BUILD_DIR/gfx/gui_92.raw" "$out" >"$WORK/out.txt" 2>"$WORK/err.txt") \
    || fail "the contact sheet program failed"
for page in atlas widgets text_and_icons; do
    [ -s "$out/$page.png" ] || fail "no $page page"
done
echo "PASS: pages in $out"
