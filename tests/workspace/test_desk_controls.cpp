// The desk's controls on a whole desk, driven step by step through the input record: the user
// menus' buttons, title bars, close boxes and cells, the option popup of a long press, the pen
// panel's sliders and switches, and the setup button.

#include <gtest/gtest.h>

#include "engine/command_table.h"
#include "engine/option_popup.h"
#include "platform/ticker.h"
#include "tests/app/test_clock.h"
#include "tests/app/test_step_fixture.h"
#include "workspace/desk.h"

namespace {

class DeskControlsTest : public StepFixture {
protected:
    TestClock clock_;

    // These cases are written against the built-in desk values (the 23-entry tool column, the
    // marking menus switched on), not the factory settings that a first start reads. The clock
    // stands still: the cases set the tick count a press has been held, and a real clock would
    // add ticks between steps on a busy machine.
    void SetUp() override {
        StepFixture::SetUp();
        if (HasFatalFailure()) return;
        app->setDeskDefaults();
    }
    void press(int x, int y) {
        stepWith(x, y, false);
        stepWith(x, y, true);
    }
    void release(int x, int y) { stepWith(x, y, false); }
    LayerRecord& layer0() { return app->document.layer(0); }

    // Menu i shown at (x, y) with the given size, every cell empty.
    UserMenu& showMenu(int i, int x, int y, int columns, int rows) {
        UserMenu& m = app->settings.userMenus[i];
        m = UserMenu{};
        m.x = x;
        m.y = y;
        m.columns = columns;
        m.rows = rows;
        if (!app->userMenuShown(i)) app->toggleUserMenu(i);
        return m;
    }
};

TEST_F(DeskControlsTest, TitleBarDragsMoveInStepsOf16AndKeepTheMenuOnTheCanvas) {
    UserMenu& m = showMenu(1, 368, 300, 4, 3);
    struct Case {
        const char* what;
        int dx, dy;
        int x, y;
    };
    const Case cases[] = {
        {"10 pixels: no move", 10, 10, 368, 300},
        {"20 pixels: 16", 20, 20, 384, 316},
        {"-20 pixels: -16", -20, -20, 352, 284},
        {"far right: stops at 640", 600, 0, 640, 300},
        {"far down: stops at 476", 0, 400, 368, 476},
        {"far left and up: stops at 48, 12", -600, -600, 48, 12},
    };
    for (const Case& c : cases) {
        m.x = 368;
        m.y = 300;
        const int gx = 368 + 40, gy = 300 + 8;
        press(gx, gy);
        EXPECT_EQ(1, app->deskPanels().userMenus.moving()) << c.what;
        // In small moves, as a hand drags.
        for (int i = 1; i <= 10; ++i) stepWith(gx + c.dx * i / 10, gy + c.dy * i / 10, true);
        release(gx + c.dx, gy + c.dy);
        EXPECT_EQ(kNoUserMenu, app->deskPanels().userMenus.moving()) << c.what;
        EXPECT_EQ(c.x, m.x) << c.what;
        EXPECT_EQ(c.y, m.y) << c.what;
    }
}

TEST_F(DeskControlsTest, TopBarButtonsToggleOnPressAndCloseBoxesCloseOnRelease) {
    // The button of menu 2 shows it at the press, and a second press hides it.
    stepWith(640 + 5, 5, false);
    stepWith(640 + 5, 5, true);
    EXPECT_TRUE(app->userMenuShown(2));
    release(640 + 5, 5);
    press(640 + 5, 5);
    EXPECT_FALSE(app->userMenuShown(2));
    release(640 + 5, 5);

    // Menu 0's close box, with menu 3 shown elsewhere: the higher menu does not cancel it.
    showMenu(0, 80, 44, 4, 2);
    showMenu(3, 368, 172, 1, 1);
    press(85, 50);
    EXPECT_EQ(0, app->deskPanels().userMenus.closing());
    release(85, 50);
    EXPECT_FALSE(app->userMenuShown(0)) << "the close box hides its menu";
    EXPECT_TRUE(app->userMenuShown(3));

    // Pressed, then released off the box: the menu stays.
    showMenu(0, 80, 44, 4, 2);
    press(85, 50);
    stepWith(300, 300, true);
    release(300, 300);
    EXPECT_TRUE(app->userMenuShown(0));
    EXPECT_EQ(kNoUserMenu, app->deskPanels().userMenus.closing());
}

TEST_F(DeskControlsTest, CellsRunOnReleaseOverThePressedCellOnly) {
    UserMenu& m = showMenu(0, 80, 44, 2, 1);
    m.cells[0][0] = CmdAddFrameCopy;
    m.cells[0][1] = CmdToggleLight;
    const int light = app->lightTable.on;

    press(90, 70);
    EXPECT_EQ(CmdAddFrameCopy, app->deskPanels().heldCommand);
    release(90, 70);
    EXPECT_EQ(1u, layer0().last) << "the tap ran Add Frame Copy";
    EXPECT_EQ(0, app->deskPanels().heldCommand) << "nothing stays held after the release";

    // Slid to the other cell and back: nothing runs.
    press(90, 70);
    stepWith(120, 70, true);
    stepWith(90, 70, true);
    release(90, 70);
    EXPECT_EQ(1u, layer0().last);
    EXPECT_EQ(light, app->lightTable.on);

    // Pressed on a cell and released on the canvas: nothing runs, nothing stays held, and the
    // tool column takes the next tap.
    press(90, 70);
    stepWith(400, 300, true);
    release(400, 300);
    EXPECT_EQ(1u, layer0().last);
    EXPECT_EQ(0, app->deskPanels().heldCommand);
    press(784, 140 + 5 * 32 + 10);
    release(784, 140 + 5 * 32 + 10);
    EXPECT_EQ(2u, layer0().last) << "the tool column's Add Frame Copy ran";

    // A press that began on the canvas runs no cell it is released over.
    press(300, 300);
    stepWith(90, 70, true);
    release(90, 70);
    EXPECT_EQ(2u, layer0().last);
}

// Toggle GUI hides the bars, the strip, the panels and the menus (their places show the desk's
// background and take no taps), and the way back stays open: F1 shows the menu over the hidden
// desk and its cell runs the command again, as a stylus button's single function does.
TEST_F(DeskControlsTest, ToggleGuiHidesTheInterfaceAndTheWayBackStaysOpen) {
    constexpr uint8_t kBackground = 0;
    const int bands[][2] = {{300, 5}, {650, 5}, {400, 594}, {20, 300}, {784, 60}, {784, 300}};
    auto bandsHidden = [&] {
        for (const auto& at : bands)
            if (screenPixel(at[0], at[1]) != kBackground) return false;
        return true;
    };
    auto settle = [this] {
        for (int i = 0; i < 3; ++i) stepWith(400, 300, false);
    };
    app->executeCommand(CmdAddFrameCopy);  // two frames: the ruler has somewhere to go
    UserMenu& m = showMenu(0, 80, 44, 2, 1);
    m.cells[0][0] = CmdToggleGui;
    settle();
    ASSERT_FALSE(bandsHidden());

    press(90, 70);
    release(90, 70);
    settle();
    EXPECT_TRUE(app->interfaceHidden());
    EXPECT_FALSE(app->userMenuShown(0)) << "the menu is hidden with the rest";
    EXPECT_TRUE(bandsHidden());

    // The hidden bars and column take no taps.
    press(596 + 5, 5);
    release(596 + 5, 5);
    EXPECT_FALSE(app->userMenuShown(0)) << "the top bar's hidden button";
    const uint32_t frames = layer0().last;
    press(784, 140 + 5 * 32 + 10);
    release(784, 140 + 5 * 32 + 10);
    EXPECT_EQ(frames, layer0().last) << "the tool column's hidden Add Frame Copy";
    const uint32_t current = app->document.currentFrame();
    press(187, 596);
    release(187, 596);
    EXPECT_EQ(current, app->document.currentFrame()) << "the hidden ruler";
    settle();
    EXPECT_TRUE(bandsHidden());

    // F1 shows the menu over the hidden desk; its cell shows the desk again.
    input.keys.down[KeyF1] = 1;
    settle();
    EXPECT_TRUE(app->userMenuShown(0));
    EXPECT_NE(kBackground, screenPixel(90, 70)) << "the menu's icon";
    EXPECT_TRUE(bandsHidden());
    press(90, 70);
    release(90, 70);
    settle();
    EXPECT_FALSE(app->interfaceHidden());
    for (const auto& at : bands)
        EXPECT_NE(kBackground, screenPixel(at[0], at[1])) << at[0] << ", " << at[1];

    // A stylus button's single function runs it both ways too.
    app->settings.singleFunctionsOn = 1;
    app->settings.markingMenusOn = 0;
    app->settings.singleFunctions[1] = CmdToggleGui;
    for (const bool hidden : {true, false}) {
        input.barrel2 = 1;
        stepWith(400, 300, false);
        input.barrel2 = 0;
        settle();
        EXPECT_EQ(hidden, app->interfaceHidden());
        EXPECT_EQ(hidden, bandsHidden());
    }
}

TEST_F(DeskControlsTest, ALongPressOnAToolColumnIconOpensItsPopupAndTheReleaseRunsTheChoice) {
    growLayer(3);
    ASSERT_EQ(CmdDeleteFrame, app->settings.toolColumn[6]);
    const int iconY = 140 + 6 * 32 + 10;

    // Held 41 ticks: the popup of Delete Frame opens on the left, anchored at (768, 348).
    press(784, iconY);
    g_ticker.tickCount = 40;
    stepWith(784, iconY, true);
    EXPECT_EQ(0, app->deskPanels().optionPopup.open) << "40 ticks are no long press";
    g_ticker.tickCount = 41;
    stepWith(784, iconY, true);
    ASSERT_EQ(1, app->deskPanels().optionPopup.open);
    EXPECT_EQ(optionSetOf(CmdDeleteFrame), app->deskPanels().optionPopup.set);
    EXPECT_EQ(768, app->deskPanels().optionPopup.anchorX);
    EXPECT_EQ(348, app->deskPanels().optionPopup.anchorY);
    EXPECT_EQ(0, app->deskPanels().heldCommand) << "the popup took the press over";

    // Released with no choice: nothing runs, the popup closes.
    stepWith(768 + 42, 348 - 42, true);
    EXPECT_EQ(0, app->deskPanels().optionPopup.choice);
    release(768 + 42, 348 - 42);
    EXPECT_EQ(0, app->deskPanels().optionPopup.open);
    EXPECT_EQ(3u, layer0().last);

    // Again, released 60 to the left: "Range" deletes the range.
    layer0().rangeStart = 1;
    layer0().rangeEnd = 2;
    press(784, iconY);
    g_ticker.tickCount = 41;
    stepWith(784, iconY, true);
    ASSERT_EQ(1, app->deskPanels().optionPopup.open);
    stepWith(768 - 60, 348, true);
    EXPECT_EQ(2, app->deskPanels().optionPopup.choice);
    release(768 - 60, 348);
    finishJob();
    EXPECT_EQ(1u, layer0().last) << "the range's two frames went";

    // A command without options stays held and runs on release, however long it was held.
    press(784, 140 + 5 * 32 + 10);
    g_ticker.tickCount = 200;
    stepWith(784, 140 + 5 * 32 + 10, true);
    EXPECT_EQ(0, app->deskPanels().optionPopup.open);
    EXPECT_EQ(CmdAddFrameCopy, app->deskPanels().heldCommand);
    release(784, 140 + 5 * 32 + 10);
    EXPECT_EQ(2u, layer0().last);
}

// A menu cell just right of x 200 opens its popup on the left: the place the popup leaves on
// release reaches past the canvas's left edge and is queued clipped, not dropped.
TEST_F(DeskControlsTest, APopupNearTheCanvasEdgeQueuesItsPlaceClippedOnRelease) {
    UserMenu& m = showMenu(0, 208, 44, 1, 1);
    m.cells[0][0] = CmdClearBlue;
    press(215, 70);
    g_ticker.tickCount = 41;
    stepWith(215, 70, true);
    ASSERT_EQ(1, app->deskPanels().optionPopup.open);
    EXPECT_EQ(208, app->deskPanels().optionPopup.anchorX);
    EXPECT_EQ(76, app->deskPanels().optionPopup.anchorY);
    release(215, 70);
    EXPECT_EQ(0, app->deskPanels().optionPopup.open);
    // (208 - 220, 76 - 73, 184, 120) in canvas terms.
    bool queued = false;
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < kDirtyListSize; ++i) {
            const DirtyRect& r = app->dirtyRect(list, i);
            queued = queued || (r.x == 0 && r.y == 3 && r.w == 184 - 12 && r.h == 120);
        }
    EXPECT_TRUE(queued);
}

// Cells holding ids outside the command table (a layer command, or no command at all) show no
// icon, open no popup and run nothing.
TEST_F(DeskControlsTest, CellsWithIdsOutsideTheTableRunNothing) {
    UserMenu& m = showMenu(0, 80, 44, 2, 1);
    m.cells[0][0] = 5000;
    m.cells[0][1] = -7;
    for (int x : {90, 120}) {
        press(x, 70);
        g_ticker.tickCount = 100;
        stepWith(x, 70, true);
        EXPECT_EQ(0, app->deskPanels().optionPopup.open);
        release(x, 70);
        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(0u, layer0().last);
    }
}

TEST_F(DeskControlsTest, PenPanelSlidersAndSwitches) {
    PenSettings& s = app->tool.penSettings;
    app->tool.drawMode = 1;
    s.penSize = 10;
    // The size thumb's top is at 28 + 10; dragged 100 down it stops at 63, then up past its
    // start at 0.
    press(775, 45);
    stepWith(775, 145, true);
    EXPECT_EQ(63u, s.penSize);
    stepWith(775, -200, true);
    EXPECT_EQ(0u, s.penSize);
    release(775, -200);

    // A switch flips on release over it; released off it, nothing changes.
    const int32_t shadeSwitch = s.penPressureShade;
    press(790, 130);
    release(790, 130);
    EXPECT_NE(shadeSwitch != 0, s.penPressureShade != 0);
    press(790, 130);
    stepWith(775, 130, true);
    release(775, 130);
    EXPECT_NE(shadeSwitch != 0, s.penPressureShade != 0) << "released off the switch";

    // In erase mode the panel edits the eraser's values.
    app->tool.drawMode = 0;
    s.eraserShade = 20;
    const uint32_t penShade = s.penShade;
    press(790, 28 + 20 + 5);
    stepWith(790, 28 + 20 + 5 + 7, true);
    release(790, 28 + 20 + 5 + 7);
    EXPECT_EQ(27u, s.eraserShade);
    EXPECT_EQ(penShade, s.penShade);
    app->tool.drawMode = 1;
}

TEST_F(DeskControlsTest, SetupButtonEntersTheSetupScreenOnlyOnReleaseOverIt) {
    press(700, 5);
    EXPECT_TRUE(app->deskPanels().topBar.setupPressed());
    stepWith(400, 300, true);
    release(400, 300);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_FALSE(app->deskPanels().topBar.setupPressed());
    press(700, 5);
    release(700, 5);
    EXPECT_EQ(ModeInterfaceSetup, app->screenMode);
}

TEST_F(DeskControlsTest, ToolColumnCount) {
    std::memset(app->settings.toolColumn, 0, sizeof app->settings.toolColumn);
    app->settings.toolColumn[0] = CmdUndo;
    app->countToolColumnCommands();
    EXPECT_EQ(1, app->settings.toolColumnCount);
    app->settings.toolColumn[20] = CmdRedo;
    app->countToolColumnCommands();
    EXPECT_EQ(21, app->settings.toolColumnCount);
}

}  // namespace
