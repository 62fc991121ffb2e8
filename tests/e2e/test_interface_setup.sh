#!/usr/bin/env bash
# The interface setup screen: F10 opens it; a press on a command of the list picks it up, its
# icon follows the pointer, and a press on a cell of the edited user menu puts it down; "Use"
# gives the desk that menu, which F1 then shows with the command in it. Opened again, the
# command taken out of its cell and "Cancel" give the menu back as it was.
source "$(dirname "$0")/lib.sh" "$1"
# User menu 1 at (80, 44), three columns of one row: Play Once and two empty cells.
mkdir -p "$XDG_CONFIG_HOME/lumivane"
"$BUILD_DIR/tests/e2e/cfgtool" menu1 "$XDG_CONFIG_HOME/lumivane/lmv.cfg" 80 44 3 1 10 0 0 ||
    fail "cannot write the desk's settings"
GUI="$BUILD_DIR/gfx/gui_92.raw"
BARTEXT="$BUILD_DIR/tests/e2e/bartext"
open_desk

# The setup screen shows its top buttons; the desk does not.
setup_shown() { "$XPROBE" shot "$win" "$WORK/shot.ppm" && "$BARTEXT" "$GUI" "$WORK/shot.ppm" r131 1 "Factory config" >/dev/null; }
desk_shown() { [ "$(px 400 300)" = "$blank" ] && ! setup_shown; }
sum() { "$XPROBE" sum "$win" "$1" "$2" 32 32; }
shows_icon() { [ "$(sum "$1" "$2")" = "$icon" ]; }
lacks_icon() { [ "$(sum "$1" "$2")" != "$icon" ]; }
all_blank() { [ "$("$XPROBE" count "$win" "$1" "$2" "$3" "$4" $blank)" -eq $(($3 * $4)) ]; }

# The second cell of the edited menu (row 0, column 1) and a place that is no slot.
CELL_X=276 CELL_Y=267
AWAY_X=420 AWAY_Y=200

all_blank 80 44 96 48 || fail "a menu shows before F1"
press F10
poll setup_shown || fail "F10 did not open the setup screen"
# The list's second row: New Project, its icon at (22, 68).
icon=$(sum 22 68) || fail "cannot read the list"
lacks_icon $CELL_X $CELL_Y || fail "the menu cell shows the command before it was put there"

# Picked up, the command's icon hangs at the pointer; put down, it shows in the cell.
click "$win" 38 84 $AWAY_X $AWAY_Y
poll shows_icon $((AWAY_X - 16)) $((AWAY_Y - 16)) || fail "the picked-up command does not follow the pointer"
click "$win" $((CELL_X + 16)) $((CELL_Y + 16)) $AWAY_X $AWAY_Y
poll shows_icon $CELL_X $CELL_Y || fail "the command was not put into the menu cell"
poll lacks_icon $((AWAY_X - 16)) $((AWAY_Y - 16)) || fail "the command is still carried after it was put down"
shows_icon 22 68 || fail "the list lost the command it gave"

# "Use": back on the desk, F1 shows menu 1 with the command in its second cell, two columns
# wide now that its third cell holds nothing.
click "$win" 465 5 400 300
poll desk_shown || fail "Use did not leave the setup screen"
press F1
poll shows_icon 112 60 || fail "F1 does not show the command in user menu 1"
xwait colours 80 60 32 32 above 1 || fail "menu 1 lost its first command"
all_blank 144 44 32 48 || fail "Use did not size menu 1 to its two commands"

# Opened again: the command taken out of its cell (and let go elsewhere), then Cancel.
press F10
poll setup_shown || fail "F10 did not open the setup screen again"
poll shows_icon $CELL_X $CELL_Y || fail "the setup screen does not show the menu as used"
click "$win" $((CELL_X + 16)) $((CELL_Y + 16)) $AWAY_X $AWAY_Y
click "$win" $AWAY_X $AWAY_Y
poll lacks_icon $CELL_X $CELL_Y || fail "the command was not taken out of its cell"
poll lacks_icon $((AWAY_X - 16)) $((AWAY_Y - 16)) || fail "the command taken out is still carried"
click "$win" 730 5 400 300
poll desk_shown || fail "Cancel did not leave the setup screen"
poll shows_icon 112 60 || fail "Cancel did not give menu 1 its command back"

kill -TERM "$LMV_PID"
wait_exit || fail "the program did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
