// The barrel buttons and the comma and full-stop keys on the desk: marking menus opened at the
// press point, drawn, and run in the direction the pointer moved; single functions on click;
// presses where a ring cannot fit are lost.

#include <cstring>

#include "tests/app/test_step_fixture.h"
#include "workspace/desk.h"

namespace {

class StylusButtonsTest : public StepFixture {
protected:
    // These cases are written against the built-in desk values (the 23-entry tool column, the
    // marking menus switched on), not the factory settings that a first start reads.
    void SetUp() override {
        StepFixture::SetUp();
        app->setDeskDefaults();
    }
    void TearDown() override {
        input.barrel1 = input.barrel2 = 0;
        StepFixture::TearDown();
    }

    // One desk step with the pointer at (x, y), the barrel buttons and the two keys as given.
    void buttons(int x, int y, bool b1, bool b2, bool comma = false, bool stop = false) {
        input.barrel1 = b1 ? 1 : 0;
        input.barrel2 = b2 ? 1 : 0;
        input.keys.down[KeyComma] = comma ? 1 : 0;
        input.keys.down[KeyFullStop] = stop ? 1 : 0;
        stepWith(x, y, false);
    }

    // Press at (x, y), move by (dx, dy) over three steps, release there.
    void gesture(int x, int y, int dx, int dy, bool menu2 = false, bool key = false) {
        const bool b1 = !menu2 && !key, b2 = menu2 && !key, comma = !menu2 && key,
                   stop = menu2 && key;
        buttons(x, y, b1, b2, comma, stop);
        for (int i = 1; i <= 3; ++i) buttons(x + dx * i / 3, y + dy * i / 3, b1, b2, comma, stop);
        buttons(x + dx, y + dy, false, false);
    }
};

TEST_F(StylusButtonsTest, ReleasingAfterAMoveRunsTheCommandOfThatDirection) {
    struct Case {
        const char* name;
        int dx, dy;
        bool menu2;
        int32_t toolState, drawMode, lightOn, showLayout;
    };
    // Menu 1: W Draw/Erase, E Copy StillCutOut, SE Copy AnimCutOut, S Light, SW Layout;
    // menu 2: W Draw/Erase, its SW slot empty.
    const Case cases[] = {
        {"no move", 0, 0, false, ToolIdle, 1, 0, 0},
        {"inside the dead zone", 20, 10, false, ToolIdle, 1, 0, 0},
        {"40 left", -40, 0, false, ToolIdle, 0, 0, 0},
        {"40 right", 40, 0, false, ToolMarkingCutout, 1, 0, 0},
        {"30 right, 30 down", 30, 30, false, ToolMarkingCutout, 1, 0, 0},
        {"40 down", 0, 40, false, ToolIdle, 1, 1, 0},
        {"40 left, 40 down", -40, 40, false, ToolIdle, 1, 0, 1},
        {"menu 2, 40 left", -40, 0, true, ToolIdle, 0, 0, 0},
        {"menu 2, empty slot", -40, 40, true, ToolIdle, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        buttons(400, 300, false, false);
        const uint8_t before = screenPixel(400, 283);
        buttons(400, 300, !c.menu2, c.menu2);
        EXPECT_EQ(c.menu2 ? 2 : 1, app->deskPanels().stylusButtons.menuState());
        EXPECT_EQ(390, app->deskPanels().stylusButtons.menuX());
        EXPECT_EQ(290, app->deskPanels().stylusButtons.menuY());
        // The ring lies around the press point.
        EXPECT_NE(before, screenPixel(400, 283));
        gesture(400, 300, c.dx, c.dy, c.menu2);
        EXPECT_EQ(0, app->deskPanels().stylusButtons.menuState());
        EXPECT_EQ(c.toolState, app->tool.state);
        EXPECT_EQ(c.drawMode, app->tool.drawMode);
        EXPECT_EQ(c.lightOn, app->lightTable.on);
        EXPECT_EQ(c.showLayout, app->document.showLayout());
        // The ring is gone at the next repaint.
        stepWith(400 + c.dx, 300 + c.dy, false);
        EXPECT_EQ(before, screenPixel(400, 283));
    }
}

TEST_F(StylusButtonsTest, APressWhereTheRingCannotFitIsLost) {
    for (int x : {100, 125, 690}) {
        SCOPED_TRACE(x);
        buttons(x, 300, true, false);
        EXPECT_EQ(0, app->deskPanels().stylusButtons.menuState());
        EXPECT_EQ(0, input.barrel1);
        // Moving in and letting go runs nothing; the button stays up for the program.
        buttons(x + 40, 300, false, false);
        buttons(x + 40, 300, false, false);
        EXPECT_EQ(0, app->deskPanels().stylusButtons.menuState());
        EXPECT_EQ(1, app->tool.drawMode);
        EXPECT_EQ(ToolIdle, app->tool.state);
    }
    // The inner edge opens.
    buttons(126, 90, true, false);
    EXPECT_EQ(1, app->deskPanels().stylusButtons.menuState());
}

TEST_F(StylusButtonsTest, SingleFunctionsRunOnTheClickAndTheKeysStillOpenTheMenus) {
    app->settings.singleFunctionsOn = 1;
    app->settings.markingMenusOn = 0;
    buttons(400, 300, false, false);
    buttons(400, 300, false, true);
    EXPECT_EQ(1, app->tool.drawMode) << "nothing runs at the press";
    EXPECT_EQ(0, app->deskPanels().stylusButtons.menuState());
    buttons(400, 300, false, true);
    buttons(400, 300, false, false);
    EXPECT_EQ(0, app->tool.drawMode) << "button 2's Toggle Draw/Erase runs at the release";
    buttons(400, 300, false, false);
    EXPECT_EQ(0, app->tool.drawMode) << "once";

    // The comma key opens menu 1, whatever the mode.
    gesture(400, 300, -40, 0, false, true);
    EXPECT_EQ(1, app->tool.drawMode);
}

TEST_F(StylusButtonsTest, WithBothModesOffOnlyTheKeysOpenTheMenus) {
    app->settings.singleFunctionsOn = 0;
    app->settings.markingMenusOn = 0;
    buttons(400, 300, false, false);
    buttons(400, 300, true, false);
    EXPECT_EQ(0, app->deskPanels().stylusButtons.menuState());
    buttons(400, 300, false, false);
    buttons(400, 300, false, false, false, true);
    EXPECT_EQ(2, app->deskPanels().stylusButtons.menuState());
    buttons(360, 300, false, false, false, true);
    buttons(360, 300, false, false);
    EXPECT_EQ(0, app->deskPanels().stylusButtons.menuState());
    EXPECT_EQ(0, app->tool.drawMode);
}

TEST_F(StylusButtonsTest, OneMenuAtATimeAndMenuOneKeepsTheTipFromDrawing) {
    buttons(400, 300, false, false);
    buttons(400, 300, true, false);
    ASSERT_EQ(1, app->deskPanels().stylusButtons.menuState());
    // The full stop does not open the second menu over the first.
    buttons(400, 300, true, false, false, true);
    EXPECT_EQ(1, app->deskPanels().stylusButtons.menuState());
    // The tip goes down and moves over the canvas: nothing is drawn.
    for (int x = 300; x <= 500; x += 50) {
        input.barrel1 = 1;
        stepWith(x, 200, true);
    }
    for (int i = 0; i < kFrameBytes; ++i) ASSERT_EQ(kBlankPixel, app->document.workFrame()[i]) << i;
    EXPECT_EQ(ToolIdle, app->tool.state);
}

}  // namespace
