#pragma once
// The rules of the interface setup screen that do not need a screen: where its command slots
// lie, how a press carries a command from slot to slot, how a user menu's size follows the
// commands it holds, which top button a press arms, and how the command list and the tool
// column scroll.
//
// Carrying works by presses, not by holding the pen: a press on a slot picks its command up,
// the carried command then follows the pointer, and the next press puts it down. Every slot is
// one int32 command id (0 empty); the command list is a slot too, but only a scratch copy of
// its row is handed out, so taking from the list or dropping onto it never changes the list.

#include <cstdint>

#include "engine/setup_command_list.h"

// The screen's geometry, in screen pixels.
constexpr int kSetupListRows = 15;  // visible rows of the command list and the tool column
constexpr int kSetupRowHeight = 32;
constexpr int kSetupRowsTop = 36;  // first row of the list and the tool column
constexpr int kSetupListIconX = 22;
constexpr int kSetupToolColumnX = 748;
constexpr int kSetupGridX = 244;  // the edited user menu's 15 x 10 cells
constexpr int kSetupGridY = 267;
constexpr int kSetupGridColumns = 15;
constexpr int kSetupGridRows = 10;
constexpr int kSetupRingX[2] = {292, 452};  // marking menus 1 and 2: origin of the offsets
constexpr int kSetupRingY = 81;
constexpr int kSetupSingleX = 604;  // the two single-function slots
constexpr int kSetupSingleY[2] = {81, 129};
constexpr int kSetupArrowUpY = 552;  // list and column arrows: up, then down below it
constexpr int kSetupArrowDownY = 568;
constexpr int kSetupArrowBottom = 584;
constexpr int kSetupTabX = 244;  // the four user-menu tabs, 32 apart, 24 x 16
constexpr int kSetupTabY = 221;
constexpr int kSetupTabStripRight = 364;  // the strip that takes presses: x 244..363
constexpr int kSetupTabHeight = 16;
constexpr int kSetupSwitchX = 604;  // marking-menu switch at y 33, single functions at 49
constexpr int kSetupSwitchY[2] = {33, 49};
constexpr int kSetupTopButtonHeight = 12;

constexpr int32_t kSetupListScrollMax = kSetupCommandListSize - 15;  // 15 rows shown
constexpr int32_t kSetupColumnScrollMax = 238;
constexpr int32_t kSetupNoTab = 1000;

// What a slot of the screen is.
enum class SetupSlotKind : int32_t {
    None,
    MenuCell,        // row, column of the edited user menu
    ListRow,         // index of the command list
    ToolColumn,      // entry of the tool column
    MarkingMenu,     // menu 0 or 1, direction 0..7
    SingleFunction,  // slot 0 or 1
};

struct SetupSlot {
    SetupSlotKind kind = SetupSlotKind::None;
    int32_t first = 0;   // row, list index, entry, menu or slot
    int32_t second = 0;  // column or direction; 0 for the others
};

// The slot under the pen at (x, y), with the command list scrolled to listScroll and the tool
// column to columnScroll; kind None off every slot.
SetupSlot setupSlotAt(int x, int y, int32_t listScroll, int32_t columnScroll);

// The carried command.
struct SetupCarry {
    int32_t command = 0;
    int32_t carrying = 0;
};

// A fresh press on a slot holding `slot`. Carrying: the carried command goes into the slot and
// the slot's old command is carried on; carrying ends when that old command was empty. Not
// carrying: the slot's command is picked up (an empty slot gives the empty command) and the
// slot emptied, unless `copy` (Shift) leaves it there.
void pressSetupSlot(SetupCarry& carry, int32_t& slot, bool copy);

// A fresh press on no slot: a carried command is let go and goes nowhere.
void pressOffSetupSlots(SetupCarry& carry);

// A user menu's size from the commands it holds: the highest column and the highest row that
// hold a command, plus one; 2 columns by 1 row when it holds none.
void usedMenuExtent(const int32_t (&cells)[kSetupGridRows][kSetupGridColumns], int32_t* columns,
                    int32_t* rows);

// The six buttons along the top.
enum SetupTopButton : int32_t {
    SetupFactoryConfig,
    SetupRevert,
    SetupSaveAs,
    SetupUse,
    SetupSaveAndUse,
    SetupCancel,
    kSetupTopButtonCount,
};
constexpr int32_t kSetupNoButton = -1;

// The button whose zone holds a press at (x, y); kSetupNoButton below the row or right of the
// last zone. The zones meet without overlapping, while the drawn buttons overlap by two pixels.
int32_t setupTopButtonAt(int x, int y);

// The drawn extent of button b: x1 .. x2 (exclusive) and its text.
struct SetupTopButtonLook {
    int x1, x2;
    const char* text;
};
extern const SetupTopButtonLook g_setupTopButtons[kSetupTopButtonCount];

// The command list's keys: one row up or down, or a page of 16.
enum class SetupListKey { Up, Down, PageUp, PageDown };
int32_t scrollSetupList(int32_t scroll, SetupListKey key);

// The auto-repeat of a held arrow: true when the scroll moves in this step. The first step of a
// hold moves at once and waits 10 steps; from then on it moves every other step.
bool setupArrowRepeats(bool firstStepOfHold, int32_t& countdown);

// The pressed states of the two mode switches.
constexpr int32_t kSwitchIdle = 0;
constexpr int32_t kSwitchPressedOn = 1;   // pressed on it, the pen still there
constexpr int32_t kSwitchPressedOff = 2;  // pressed on it, the pen moved off

// A switch released on itself turns its own mode over and the other mode off, so at most one of
// the two is on (both may be off). which: 0 marking menus, 1 single functions.
void flipSetupMode(int which, int32_t& markingMenusOn, int32_t& singleFunctionsOn);
