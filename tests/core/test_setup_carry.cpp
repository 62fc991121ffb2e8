// The setup screen's rules without a screen: which slot a point is, how presses carry commands
// between slots, the size "Use" gives a user menu, the top buttons' zones, the list's keys, the
// arrows' auto-repeat and the two mode switches.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/command_table.h"
#include "engine/marking_menu_geometry.h"
#include "engine/setup_carry.h"
#include "engine/setup_command_list.h"

namespace {

TEST(SetupCarry, APressOnASlotCarriesDropsOrExchanges) {
    struct Case {
        const char* what;
        SetupCarry before;
        int32_t slot;
        bool copy;
        SetupCarry after;
        int32_t slotAfter;
    };
    const Case cases[] = {
        {"picking up moves: the slot is emptied", {0, 0}, 9, false, {9, 1}, 0},
        {"Shift copies: the slot keeps its command", {0, 0}, 9, true, {9, 1}, 9},
        {"an empty slot gives the empty command", {0, 0}, 0, false, {0, 1}, 0},
        {"a drop on an empty slot ends carrying", {9, 1}, 0, false, {0, 0}, 9},
        {"a drop on an occupied slot exchanges", {9, 1}, 10, false, {10, 1}, 9},
        {"Shift does not copy while carrying", {9, 1}, 10, true, {10, 1}, 9},
        {"the empty command empties a slot and carries its command on",
         {0, 1},
         10,
         false,
         {10, 1},
         0},
        {"the empty command on an empty slot ends carrying", {0, 1}, 0, false, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SetupCarry carry = c.before;
        int32_t slot = c.slot;
        pressSetupSlot(carry, slot, c.copy);
        EXPECT_EQ(c.slotAfter, slot) << c.what;
        EXPECT_EQ(c.after.command, carry.command) << c.what;
        EXPECT_EQ(c.after.carrying, carry.carrying) << c.what;
    }
}

TEST(SetupCarry, SequencesOfPressesMoveCopyAndExchange) {
    // Move: A to an empty B.
    {
        SetupCarry carry;
        int32_t a = 9, b = 0;
        pressSetupSlot(carry, a, false);
        pressSetupSlot(carry, b, false);
        EXPECT_EQ(0, a);
        EXPECT_EQ(9, b);
        EXPECT_EQ(0, carry.carrying);
    }
    // Copy with Shift.
    {
        SetupCarry carry;
        int32_t a = 9, b = 0;
        pressSetupSlot(carry, a, true);
        pressSetupSlot(carry, b, false);
        EXPECT_EQ(9, a);
        EXPECT_EQ(9, b);
        EXPECT_EQ(0, carry.carrying);
    }
    // Exchange: A onto B, the displaced command back into A.
    {
        SetupCarry carry;
        int32_t a = 9, b = 10;
        pressSetupSlot(carry, a, false);
        pressSetupSlot(carry, b, false);
        EXPECT_EQ(1, carry.carrying);
        pressSetupSlot(carry, a, false);
        EXPECT_EQ(10, a);
        EXPECT_EQ(9, b);
        EXPECT_EQ(0, carry.carrying);
    }
    // A press outside every slot lets the carried command go: nothing receives it.
    {
        SetupCarry carry;
        int32_t a = 9, b = 0;
        pressSetupSlot(carry, a, false);
        pressOffSetupSlots(carry);
        EXPECT_EQ(0, carry.carrying);
        pressSetupSlot(carry, b, false);  // picks up the empty command, places nothing
        EXPECT_EQ(0, a);
        EXPECT_EQ(0, b);
    }
}

TEST(SetupCarry, EachPointFindsItsSlot) {
    using K = SetupSlotKind;
    struct Case {
        int x, y;
        int32_t listScroll, columnScroll;
        SetupSlot slot;
    };
    const Case cases[] = {
        // The edited menu's grid, corners and just outside.
        {244, 267, 0, 0, {K::MenuCell, 0, 0}},
        {723, 586, 0, 0, {K::MenuCell, 9, 14}},
        {276, 299, 0, 0, {K::MenuCell, 1, 1}},
        {243, 300, 0, 0, {}},
        {724, 300, 0, 0, {}},
        {300, 266, 0, 0, {}},
        {300, 587, 0, 0, {}},
        // The command list: rows of 32 from y 36, scrolled.
        {22, 36, 0, 0, {K::ListRow, 0, 0}},
        {53, 515, 0, 0, {K::ListRow, 14, 0}},
        {30, 100, 98, 0, {K::ListRow, 100, 0}},
        {54, 100, 0, 0, {}},
        {21, 100, 0, 0, {}},
        {30, 516, 0, 0, {}},  // the arrows are no slot
        {30, 35, 0, 0, {}},
        // The tool column, scrolled.
        {748, 36, 0, 0, {K::ToolColumn, 0, 0}},
        {779, 515, 0, 238, {K::ToolColumn, 252, 0}},
        {780, 100, 0, 0, {}},
        // Both marking menus: west, south-east and north.
        {244, 81, 0, 0, {K::MarkingMenu, 0, MarkingWest}},
        {484, 113, 0, 0, {K::MarkingMenu, 1, 5}},
        {292, 33, 0, 0, {K::MarkingMenu, 0, 2}},
        {400, 200, 0, 0, {}},  // between the rings and the grid
        {300, 90, 0, 0, {}},   // the ring's middle
        // The single-function slots, their last rows counting.
        {604, 81, 0, 0, {K::SingleFunction, 0, 0}},
        {635, 112, 0, 0, {K::SingleFunction, 0, 0}},
        {604, 113, 0, 0, {}},
        {604, 129, 0, 0, {K::SingleFunction, 1, 0}},
        {635, 160, 0, 0, {K::SingleFunction, 1, 0}},
        {604, 161, 0, 0, {}},
        // Top buttons and switches are no slots.
        {450, 5, 0, 0, {}},
        {610, 40, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const SetupSlot slot = setupSlotAt(c.x, c.y, c.listScroll, c.columnScroll);
        EXPECT_EQ(static_cast<int>(c.slot.kind), static_cast<int>(slot.kind)) << c.x << ", " << c.y;
        EXPECT_EQ(c.slot.first, slot.first) << c.x << ", " << c.y;
        EXPECT_EQ(c.slot.second, slot.second) << c.x << ", " << c.y;
    }
}

TEST(SetupCarry, UseSizesAMenuToTheCommandsItHolds) {
    struct Cell {
        int r, c;
    };
    struct Case {
        const char* what;
        std::vector<Cell> used;
        int32_t columns, rows;
    };
    const Case cases[] = {
        {"an empty menu becomes 2 by 1", {}, 2, 1},
        {"columns 0..2 of rows 0..1", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}, 3, 2},
        {"one command far out", {{9, 14}}, 15, 10},
        {"one command in the first cell", {{0, 0}}, 1, 1},
        {"a column of four", {{3, 0}}, 1, 4},
        {"holes count as used within the extent", {{0, 4}, {2, 1}}, 5, 3},
    };
    for (const Case& c : cases) {
        int32_t cells[kSetupGridRows][kSetupGridColumns] = {};
        for (const Cell& cell : c.used) cells[cell.r][cell.c] = CmdPlayLoop;
        int32_t columns = 7, rows = 7;
        usedMenuExtent(cells, &columns, &rows);
        EXPECT_EQ(c.columns, columns) << c.what;
        EXPECT_EQ(c.rows, rows) << c.what;
    }
}

TEST(SetupCarry, TopButtonZonesMeetWithoutOverlap) {
    struct Case {
        int x, y;
        int32_t button;
    };
    const Case cases[] = {
        {0, 0, SetupFactoryConfig}, {132, 11, SetupFactoryConfig},
        {133, 0, SetupRevert},      {265, 0, SetupRevert},
        {266, 0, SetupSaveAs},      {398, 0, SetupSaveAs},
        {399, 0, SetupUse},         {531, 0, SetupUse},
        {532, 0, SetupSaveAndUse},  {664, 0, SetupSaveAndUse},
        {665, 0, SetupCancel},      {797, 0, SetupCancel},
        {798, 0, kSetupNoButton},   {450, 12, kSetupNoButton},
        {-1, 0, kSetupNoButton},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.button, setupTopButtonAt(c.x, c.y)) << c.x << ", " << c.y;
}

TEST(SetupCarry, ListKeysScrollWithinTheList) {
    using L = SetupListKey;
    struct Case {
        int32_t from;
        SetupListKey key;
        int32_t to;
    };
    // The list's last place follows the number of commands it lists.
    constexpr int32_t M = kSetupListScrollMax;
    const Case cases[] = {
        {0, L::Up, 0},
        {5, L::Up, 4},
        {M, L::Down, M},
        {M - 1, L::Down, M},
        {16, L::PageUp, 0},
        {17, L::PageUp, 1},
        {50, L::PageUp, 34},
        {M - 17, L::PageDown, M - 1},
        {M - 16, L::PageDown, M},
        {0, L::PageDown, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(c.to, scrollSetupList(c.from, c.key)) << c.from;
}

TEST(SetupCarry, AHeldArrowMovesAtOnceThenAfterTenStepsEveryOtherStep) {
    int32_t countdown = 0;
    std::vector<int> moves;
    for (int step = 1; step <= 16; ++step) {
        if (setupArrowRepeats(step == 1, countdown)) moves.push_back(step);
    }
    EXPECT_EQ((std::vector<int>{1, 11, 13, 15}), moves);
}

TEST(SetupCarry, ASwitchTurnsItsModeOverAndTheOtherOff) {
    struct Case {
        int which;
        int32_t marking, single;
        int32_t markingAfter, singleAfter;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 1, 0},
        {1, 0, 0, 0, 1}, {1, 0, 1, 0, 0}, {1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        int32_t marking = c.marking, single = c.single;
        flipSetupMode(c.which, marking, single);
        EXPECT_EQ(c.markingAfter, marking);
        EXPECT_EQ(c.singleAfter, single);
    }
}

TEST(SetupCommandList, EveryCommandHasOneRowAndEveryRowIsACommandOrAHeading) {
    std::set<int32_t> seen;
    for (const SetupListEntry& e : g_setupCommandList) {
        ASSERT_NE(nullptr, e.name);
        if (e.commandId == CmdNone) {
            EXPECT_STREQ("", e.name);
            EXPECT_STRNE("", e.keys) << "a heading needs its title";
            continue;
        }
        EXPECT_NE(nullptr, commandInfo(e.commandId)) << e.name;
        EXPECT_TRUE(seen.insert(e.commandId).second) << e.name << " is listed twice";
    }
    // The board-area screen has no key: the list is its one way onto the desk.
    EXPECT_EQ(1u, seen.count(CmdBoardArea));
    EXPECT_EQ(0, setupListCommand(-1));
    EXPECT_EQ(0, setupListCommand(kSetupCommandListSize));
    EXPECT_EQ(CmdExitLmv, setupListCommand(kSetupCommandListSize - 1));
}

// The list takes each command's name and keys from its command table row, joining the keys
// with "or", and shows its own text where it has one.
TEST(SetupCommandList, RowsShowTheTableNamesAndHelpKeysOrTheListsOwn) {
    struct Case {
        int32_t index;
        int32_t command;
        const char* name;
        const char* keys;
    };
    const Case cases[] = {
        {0, CmdNone, "", "Load & Save"},
        {1, CmdNewProject, "New Project", " "},
        {3, CmdLoad, "Load", "[Ctrl O]"},
        {4, CmdSaveAs, "Save As", "[Alt S]"},
        {15, CmdStepBack, "Step Back", "[1] or [Left] or [Up]"},
        {18, CmdStepForwardSkippingClones, "Step Forward Skip Clones",
         "[Shift Right] or [Shift Down]"},
        {19, CmdGotoStart, "Goto Start", "[Home] or [Shift 1]"},
        {45, CmdAddFrameCopy, "Add Frame Copy", "[Num +]"},
        {kSetupCommandListSize - 1, CmdExitLmv, "Exit LMV", "[F12] or [Alt F4]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const SetupListEntry& e = g_setupCommandList[c.index];
        EXPECT_EQ(c.command, e.commandId);
        EXPECT_STREQ(c.name, e.name);
        EXPECT_STREQ(c.keys, e.keys);
    }
}

}  // namespace
