// The interface setup screen in a whole Application, driven through the input record as the
// pump fills it: F10 opens it, presses carry commands between the list, the menu cells, the
// tool column, the marking menus and the single functions; the switches, tabs, arrows and list
// keys; and its ends: Use, Save & Use, Cancel, Esc, Revert, Factory config and Save As.

#include <cstring>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/setup_command_list.h"
#include "platform/picture.h"
#include "tests/workspace/interface_setup_fixture.h"
#include "workspace/desk.h"
#include "workspace/interface_setup_screen.h"

namespace {

TEST_F(InterfaceSetupTest, ACommandFromTheListGoesIntoACellAndUseGivesItToTheDesk) {
    enterSetup();
    ASSERT_EQ(CmdNewProject, g_setupCommandList[1].commandId);
    tap(30, rowY(1));
    EXPECT_EQ(1, carry().carrying);
    EXPECT_EQ(CmdNewProject, carry().command);
    tap(cellX(4), cellY(0));
    EXPECT_EQ(0, carry().carrying);
    EXPECT_EQ(CmdNewProject, app->settings.userMenus[0].cells[0][4]);
    EXPECT_EQ(CmdNewProject, g_setupCommandList[1].commandId);

    tap(kUseX, kTopY);
    EXPECT_EQ(ModeDesk, app->screenMode);
    // The factory menu 1 was 2 by 3; a command in column 4 makes it 5 wide.
    EXPECT_EQ(5, app->settings.userMenus[0].columns);
    EXPECT_EQ(3, app->settings.userMenus[0].rows);
    EXPECT_TRUE(app->settings.snapshot.empty());
    EXPECT_EQ(1, app->screens.setupScreen->snapshotPending);
}

TEST_F(InterfaceSetupTest, AMenuThatUseMakesWiderStaysOnTheDesk) {
    // Menu 2 stands at x 640, four columns wide, at the desk's right edge.
    ASSERT_EQ(640, app->settings.userMenus[1].x);
    enterSetup();
    input.keys.down[KeyF2] = 1;
    stepWith(400, 300, false);
    input.keys.down[KeyF2] = 0;
    tap(30, rowY(1));
    tap(cellX(10), cellY(3));
    tap(kUseX, kTopY);
    ASSERT_EQ(ModeDesk, app->screenMode);
    const UserMenu& menu = app->settings.userMenus[1];
    EXPECT_EQ(11, menu.columns);
    EXPECT_EQ(4, menu.rows);
    EXPECT_LE(menu.x + 32 * menu.columns, 768);
    EXPECT_LE(menu.y + 16 + 32 * menu.rows, 588);
}

TEST_F(InterfaceSetupTest, CellsMoveCopyWithShiftAndExchange) {
    enterSetup();
    const auto& cells = app->settings.userMenus[0].cells;
    // Play Loop moved from (0, 0) to (2, 5).
    tap(cellX(0), cellY(0));
    tap(cellX(5), cellY(2));
    EXPECT_EQ(0, cells[0][0]);
    EXPECT_EQ(CmdPlayLoop, cells[2][5]);
    // Play Once copied with Shift from (0, 1) to (3, 3).
    tap(cellX(1), cellY(0), true);
    tap(cellX(3), cellY(3));
    EXPECT_EQ(CmdPlayOnce, cells[0][1]);
    EXPECT_EQ(CmdPlayOnce, cells[3][3]);
    // Step Back dropped on Step Forward: exchanged, Step Forward carried on and put where Step
    // Back was.
    tap(cellX(0), cellY(1));
    tap(cellX(1), cellY(1));
    EXPECT_EQ(CmdStepBack, cells[1][1]);
    EXPECT_EQ(1, carry().carrying);
    EXPECT_EQ(CmdStepForward, carry().command);
    tap(cellX(0), cellY(1));
    EXPECT_EQ(CmdStepForward, cells[1][0]);
    EXPECT_EQ(0, carry().carrying);
}

TEST_F(InterfaceSetupTest, EverySlotKindTakesAndGivesCommands) {
    enterSetup();
    // List to tool column entry 1, marking menu 2 north-east, single function 1.
    tap(30, rowY(3));  // Load
    tap(760, rowY(1));
    EXPECT_EQ(CmdLoad, app->settings.toolColumn[1]);
    EXPECT_EQ(CmdToggleEditLayout, carry().command) << "the entry's old command is carried on";
    tap(452 + 32 + 4, 81 - 32 + 4);
    EXPECT_EQ(CmdToggleEditLayout, app->settings.markingMenus[1][3]);
    EXPECT_EQ(0, carry().carrying);
    tap(452 + 32 + 4, 81 - 32 + 4);
    tap(612, 85);
    EXPECT_EQ(CmdToggleEditLayout, app->settings.singleFunctions[0]);
    EXPECT_EQ(0, app->settings.markingMenus[1][3]);
    EXPECT_EQ(CmdToggleDrawErase, carry().command);
    // Dropped onto the list: the carried command goes, the list's command is picked up; a
    // heading gives nothing.
    tap(30, rowY(2));
    EXPECT_EQ(CmdSetProject, carry().command);
    EXPECT_EQ(1, carry().carrying);
    tap(30, rowY(0));
    EXPECT_EQ(0, carry().carrying);
    EXPECT_EQ(CmdSetProject, g_setupCommandList[2].commandId);
}

TEST_F(InterfaceSetupTest, APressOutsideEverySlotDropsTheCarriedCommand) {
    enterSetup();
    tap(cellX(0), cellY(0));
    Interface expected = interface();
    ASSERT_EQ(0, expected.menus[0].cells[0][0]);
    // Between the rings and the grid, and beside the list's arrows: no slot.
    struct Place {
        int x, y;
    };
    for (const Place place : {Place{kOffSlotsX, kOffSlotsY}, Place{150, 560}}) {
        tap(place.x, place.y);
        EXPECT_EQ(0, carry().carrying);
        tap(cellX(0), cellY(0));  // the empty cell: picks up the empty command
        tap(cellX(0), cellY(0));  // and puts it back, carrying nothing
        EXPECT_EQ(0, carry().carrying);
        tap(cellX(1), cellY(0));  // carry Play Once for the next place
        expected.menus[0].cells[0][1] = 0;
    }
    tap(kOffSlotsX, kOffSlotsY);
    EXPECT_TRUE(expected == interface());
    EXPECT_EQ(ModeInterfaceSetup, app->screenMode);
}

TEST_F(InterfaceSetupTest, CancelAndEscRestoreTheSettingsTheScreenOpenedWith) {
    for (const bool byEsc : {false, true}) {
        // A setting the factory does not have: Cancel must come back to it, not to them.
        app->settings.toolColumn[0] = CmdUndo;
        const Interface before = interface();
        enterSetup();
        changeSomething();
        tap(cellX(7), cellY(7));  // carry something into the end
        ASSERT_FALSE(before == interface());
        if (byEsc) {
            stepWithKey(KeyEsc);
            EXPECT_EQ(0, input.keys.down[KeyEsc]);
        } else {
            tap(kCancelX, kTopY);
        }
        EXPECT_EQ(ModeDesk, app->screenMode) << byEsc;
        EXPECT_TRUE(before == interface()) << byEsc;
        EXPECT_TRUE(app->settings.snapshot.empty());
        EXPECT_EQ(0, carry().carrying);
        stepWith(400, 300, false);
        stepWith(400, 300, false);
        EXPECT_EQ(ModeDesk, app->screenMode) << "Esc must not reach the desk";
    }
}

TEST_F(InterfaceSetupTest, RevertGoesBackToTheOpeningAndKeepsItForLater) {
    app->settings.toolColumn[0] = CmdUndo;
    const Interface before = interface();
    enterSetup();
    changeSomething();
    tap(kRevertX, kTopY);
    EXPECT_EQ(ModeInterfaceSetup, app->screenMode);
    EXPECT_TRUE(before == interface());
    changeSomething();
    tap(kRevertX, kTopY);
    EXPECT_TRUE(before == interface());
    changeSomething();
    tap(kCancelX, kTopY);
    EXPECT_TRUE(before == interface());
}

TEST_F(InterfaceSetupTest, AfterUseReEnteringAndCancelReturnsToThatReEntry) {
    enterSetup();
    changeSomething();
    tap(kUseX, kTopY);
    ASSERT_EQ(ModeDesk, app->screenMode);
    const Interface afterUse = interface();
    enterSetup();
    changeSomething();
    tap(kCancelX, kTopY);
    EXPECT_TRUE(afterUse == interface());
}

TEST_F(InterfaceSetupTest, LeavingForTheExitDialogKeepsChangesAndTheNextOpeningTakesANewSnapshot) {
    enterSetup();
    changeSomething();
    stepWithKey(KeyF12);
    input.keys.down[KeyF12] = 0;
    ASSERT_EQ(ModeExitDialog, app->screenMode);
    stepWithKey(KeyN);
    ASSERT_EQ(ModeDesk, app->screenMode);
    const Interface kept = interface();
    enterSetup();
    tap(cellX(9), cellY(9));
    tap(30, rowY(4));
    tap(cellX(9), cellY(9));
    tap(kCancelX, kTopY);
    EXPECT_TRUE(kept == interface());
}

TEST_F(InterfaceSetupTest, FactoryConfigLoadsTheFactorySettingsAndStays) {
    app->settings.toolColumn[0] = CmdUndo;
    const Interface before = interface();
    enterSetup();
    tap(kFactoryX, kTopY);
    EXPECT_EQ(ModeInterfaceSetup, app->screenMode);
    EXPECT_EQ(CmdToggleDrawErase, app->settings.toolColumn[0]);
    tap(kCancelX, kTopY);
    EXPECT_TRUE(before == interface());
}

TEST_F(InterfaceSetupTest, SwitchesFlipOnAReleaseOverThePressedSwitch) {
    enterSetup();
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        int32_t marking, single;
    };
    const Case cases[] = {
        {"marking menus on", kMarkingSwitchX, kMarkingSwitchY, kMarkingSwitchX, kMarkingSwitchY, 1,
         0},
        {"single functions on turn marking menus off", kSingleSwitchX, kSingleSwitchY,
         kSingleSwitchX, kSingleSwitchY, 0, 1},
        {"single functions off: both off", kSingleSwitchX, kSingleSwitchY, kSingleSwitchX,
         kSingleSwitchY, 0, 0},
        {"a press slid off does nothing", kMarkingSwitchX, kMarkingSwitchY, 700, 150, 0, 0},
        {"a press from elsewhere slid on does nothing", 700, 150, kMarkingSwitchX, kMarkingSwitchY,
         0, 0},
        {"a press from the other switch does nothing", kSingleSwitchX, kSingleSwitchY,
         kMarkingSwitchX, kMarkingSwitchY, 0, 0},
    };
    for (const Case& c : cases) {
        slide(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(c.marking, app->settings.markingMenusOn) << c.what;
        EXPECT_EQ(c.single, app->settings.singleFunctionsOn) << c.what;
    }
    // A press slid off and released elsewhere, then a later press dragged across the switch.
    slide(kMarkingSwitchX, kMarkingSwitchY, 700, 150);
    slide(700, 150, kMarkingSwitchX, kMarkingSwitchY);
    EXPECT_EQ(0, app->settings.markingMenusOn);
}

TEST_F(InterfaceSetupTest, TabsChooseTheEditedMenu) {
    enterSetup();
    input.keys.down[KeyF2] = 1;
    stepWith(400, 300, false);
    input.keys.down[KeyF2] = 0;
    EXPECT_EQ(1, app->screens.setupScreen->tab);
    tap(30, rowY(1));
    tap(cellX(0), cellY(0));
    EXPECT_EQ(CmdNewProject, app->settings.userMenus[1].cells[0][0]);
    EXPECT_EQ(CmdAddFrameCopy, carry().command) << "menu 2's first command is carried on";
    tap(kOffSlotsX, kOffSlotsY);
    // The strip: tab 3 (the gap after a tab counts to it); a press slid off the strip selects
    // nothing.
    tap(244 + 64 + 28, 225);
    EXPECT_EQ(2, app->screens.setupScreen->tab);
    slide(244 + 96 + 4, 225, 244 + 96 + 4, 300);
    EXPECT_EQ(2, app->screens.setupScreen->tab);
    slide(244 + 4, 225, 244 + 4, 400);
    EXPECT_EQ(2, app->screens.setupScreen->tab);
}

TEST_F(InterfaceSetupTest, ArrowsAndKeysScrollAndSlotsFollowTheScroll) {
    enterSetup();
    InterfaceSetupScreen& screen = *app->screens.setupScreen;
    // Thirteen steps on the column's down arrow: at once, after ten steps, then every other.
    for (int i = 0; i < 13; ++i) stepWith(760, 575, true);
    stepWith(760, 575, false);
    EXPECT_EQ(3, screen.columnScroll);
    // The list: Down twice, Page Down, Up.
    for (const int key : {KeyDown, KeyDown, KeyPageDown, KeyUp}) {
        stepWithKey(key);
        EXPECT_EQ(0, input.keys.down[key]);
    }
    EXPECT_EQ(17, screen.listScroll);
    for (int i = 0; i < 2; ++i) stepWith(30, 560, true);
    stepWith(30, 560, false);
    EXPECT_EQ(16, screen.listScroll);
    // The list's first shown row is row 16 (Step Forward), the column's last shown entry 17.
    ASSERT_EQ(CmdStepForward, g_setupCommandList[16].commandId);
    tap(30, rowY(0));
    tap(760, rowY(14));
    EXPECT_EQ(CmdStepForward, app->settings.toolColumn[17]);
    tap(kUseX, kTopY);
    EXPECT_EQ(0, app->deskPanels().toolColumn.scroll());
    EXPECT_EQ(18, app->settings.toolColumnCount);
}

TEST_F(InterfaceSetupTest, TheScreenShowsPlacedCommandsAndRevertEmptiesTheirCells) {
    enterSetup();
    Picture* setup = app->interfacePicture(PictureSetup);
    ASSERT_NE(nullptr, setup);
    const CommandInfo* info = commandInfo(CmdNewProject);
    const int x = kSetupGridX + 32 * 6, y = kSetupGridY + 32 * 4;
    for (int i = 0; i < 3; ++i) stepWith(400, 200, false);
    EXPECT_TRUE(screenShows(x, y, setup, x, y)) << "an empty cell shows the background";
    EXPECT_TRUE(
        screenShows(kSetupListIconX, kSetupRowsTop + 32, app->skin(), info->iconX, info->iconY))
        << "the list shows its commands' icons";
    tap(30, rowY(1));
    tap(x + 8, y + 8);
    for (int i = 0; i < 3; ++i) stepWith(400, 200, false);
    EXPECT_TRUE(screenShows(x, y, app->skin(), info->iconX, info->iconY));
    tap(kRevertX, kTopY);
    for (int i = 0; i < 3; ++i) stepWith(400, 200, false);
    EXPECT_TRUE(screenShows(x, y, setup, x, y)) << "the reverted cell still shows the command";
}

TEST_F(InterfaceSetupTest, EveryListTextFitsItsRow) {
    for (const SetupListEntry& e : g_setupCommandList) {
        // Names and keys from x 60 to the list's right edge at 242; headings from x 22.
        EXPECT_LE(app->textWidth(e.name), 182) << e.name;
        EXPECT_LE(app->textWidth(e.keys), e.commandId != 0 ? 182 : 220) << e.keys;
    }
}

}  // namespace
