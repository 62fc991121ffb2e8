#!/usr/bin/env bash
# The file requester: Ctrl+O opens it on the Scratch project's anims folder; a tap on a folder
# of the tree expands it and shows its files sorted (no extension first, then by extension and
# name ignoring case); a path typed into the path field and Enter go there; Esc closes it back
# to the desk with the drawing as it was; Alt+S opens it for saving with the name field ready.
source "$(dirname "$0")/lib.sh" "$1"

# The Scratch project, with a folder of files in its anims folder. The two animations differ
# only in the case of their first letters: sorted ignoring case "bee" comes before "Zed".
scratch="$WORK/c/LMV_Projects/Scratch"
mkdir -p "$scratch/anims/walk/deep" "$scratch/cutouts" "$scratch/layouts" "$scratch/misc" "$scratch/frames"
# An animation header without a preview: "LMVA", the length, version 909, 12.5 frames a second,
# frames 0..last, the range.
animation() {
    printf 'LMVA\0\0\0\0\x8d\x03\0\0\0\0\x48\x41\0\0\0\0%b\0\0\0\0\0\0\0\0\0' "$2" >"$1"
}
animation "$scratch/anims/walk/Zed.LMV" '\x02\0\0\0'
animation "$scratch/anims/walk/bee.LMV" '\x01\0\0\0'
echo "notes" >"$scratch/anims/walk/readme"
echo "LMVC" >"$scratch/anims/walk/c.cfg"

open_desk
drag "$win" 200 150 500 150
xwait pixel 490 150 not "$blank" || fail "the stroke did not draw"
ink=$(px 350 150)



# Ctrl+O: the requester, titled, on the Scratch project's anims folder; the pointer off the rows.
xdotool mousemove --window "$win" 792 300
press ctrl+o
text_shown 8 1 "Load Animation" || fail "Ctrl+O did not open the requester"
path_shown 'c:\LMV_Projects\Scratch\anims' || fail "the requester did not open on the anims folder"
# The machine and the drives A: and C: (selected), the folders down to anims (selected) with its
# folder walk, Scratch's other folders, drive Z:.
rows_are "plainrow plainrow drive* folder folder folder* folder folder folder folder folder plainrow" ||
    fail "the tree is not open on the anims folder"

# A tap on walk: its folder first, then its files sorted: readme, c.cfg, then bee and Zed.
walk=$(run_top 7)
click "$win" 400 $((walk + 5)) 792 300
rows_are "plainrow plainrow drive* folder folder folder folder* folder file file tall tall folder folder folder folder plainrow" ||
    fail "the tap did not open walk with its files"
first=$(run_top 11)
second=$(run_top 12)
text_shown 186 $((first + 21)) "   2 frames" || fail "bee.LMV is not the first animation"
text_shown 186 $((second + 21)) "   3 frames" || fail "Zed.LMV is not the second animation"
path_shown 'c:\LMV_Projects\Scratch\anims\walk' || fail "the path field does not show walk"

# A path typed into the path field, and Enter: the misc folder is selected and shown. Every
# folder on the way is read again, so Scratch shows its folders closed.
# The field takes a key that comes again at once only after a step without one: each BackSpace
# is followed by End, which leaves the text as it is. The keys are those of the US layout of the
# X server: ':' is Shift+; and '_' Shift+-.
click "$win" 300 557 792 300
xdotool key End $(for _ in $(seq 1 40); do printf 'BackSpace End '; done)
xdotool key c shift+semicolon backslash l m v shift+minus p r o j e c t s backslash s c r a t c h backslash m i s c Return
path_shown 'c:\LMV_Projects\Scratch\misc' || fail "the typed path did not open misc"
rows_are "plainrow plainrow drive* folder folder folder folder folder folder folder* plainrow" ||
    fail "misc is not the selected folder"

# Esc: the desk with the drawing as it was.
press Escape
xwait pixel 350 150 is "$ink" || fail "Esc did not bring the drawing back"
xwait pixel 400 300 is "$blank" || fail "the canvas is not as it was"
xwait pixel 490 150 is "$ink" || fail "the stroke is not whole"

# Alt+S: Save Animation with the animation's name in the name field, which has the keyboard.
press alt+s
text_shown 8 1 "Save Animation" || fail "Alt+S did not open the requester for saving"
text_shown 69 587 "Untitled" || fail "the name field does not show the name"
press x
text_shown 69 587 "Untitledx" || fail "the name field does not take the keys"
press Escape
press Escape
xwait pixel 350 150 is "$ink" || fail "Esc did not close the save requester"
kill -0 "$LMV_PID" || fail "the program ended"
echo "PASS"
