// The status line's command and the balloon of the icon that the pen rests on: after more than
// a hundred still steps the balloon shows beside the icon, and any move takes it away.

#include <cstring>

#include "tests/app/test_step_fixture.h"
#include "workspace/desk.h"

namespace {

class TooltipTest : public StepFixture {
protected:
    // Steps with the pen resting at (x, y).
    void rest(int x, int y, int steps) {
        for (int i = 0; i < steps; ++i) stepWith(x, y, false);
    }

    // How many screen pixels of the rectangle differ between two copies.
    static int changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x, int y,
                       int w, int h) {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += a[j * 800 + i] != b[j * 800 + i] ? 1 : 0;
        return n;
    }

    void showMenu(int m, int x, int y, int columns, int rows, int32_t first) {
        UserMenu& menu = app->settings.userMenus[m];
        menu.x = x;
        menu.y = y;
        menu.columns = columns;
        menu.rows = rows;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) menu.cells[r][c] = first + r * columns + c;
        app->deskPanels().userMenus.setShown(m, true);
    }
};

TEST_F(TooltipTest, RestingOnAToolIconNamesItThenShowsItsBalloonUntilThePenMoves) {
    rest(400, 300, 3);
    const std::vector<uint8_t> before = screenCopy();
    // The first icon of the column: Toggle Draw/Erase, the balloon to the left of the column.
    rest(780, 150, 3);
    EXPECT_TRUE(app->deskPanels().tooltips.hoverActive());
    EXPECT_EQ(CmdToggleDrawErase, app->deskPanels().tooltips.hoveredCommand());
    EXPECT_STREQ("Toggle Draw/Erase", app->deskPanels().topBar.statusText());
    EXPECT_FALSE(app->deskPanels().tooltips.balloonWanted());
    rest(780, 150, kTooltipDelay - 3);
    EXPECT_EQ(0, changed(before, screenCopy(), 600, 140, 168, 16)) << "no balloon yet";
    // Wanted after the 101st still step, drawn from the next.
    rest(780, 150, 3);
    EXPECT_TRUE(app->deskPanels().tooltips.balloonWanted());
    const std::vector<uint8_t> shown = screenCopy();
    const int width = app->textWidth("Toggle Draw/Erase");
    // The balloon reaches from its far end to the anchor at x 788, rows 140..155.
    EXPECT_GT(changed(before, shown, 788 - width - 30, 140, width + 30, 16), width);
    EXPECT_EQ(0, changed(before, shown, 0, 12, 788 - width - 30, 588));
    EXPECT_EQ(0, changed(before, shown, 0, 156, 800, 444));

    // One pixel further the balloon goes, the status line still names the command.
    rest(781, 150, 3);
    EXPECT_FALSE(app->deskPanels().tooltips.balloonWanted());
    const std::vector<uint8_t> after = screenCopy();
    EXPECT_EQ(0, changed(before, after, 600, 140, 200, 16));
    EXPECT_STREQ("Toggle Draw/Erase", app->deskPanels().topBar.statusText());

    // Back on the canvas the status line has no command.
    rest(400, 300, 3);
    EXPECT_FALSE(app->deskPanels().tooltips.hoverActive());
    EXPECT_STREQ("", app->deskPanels().topBar.statusText());
}

TEST_F(TooltipTest, TheLastRowOfAFourteenCommandColumnHasItsBalloon) {
    std::memset(app->settings.toolColumn, 0, sizeof app->settings.toolColumn);
    for (int i = 0; i < 14; ++i) app->settings.toolColumn[i] = CmdLoad + i;
    app->countToolColumnCommands();
    rest(790, 580, kTooltipDelay + 3);
    EXPECT_EQ(CmdLoad + 13, app->deskPanels().tooltips.hoveredCommand());
    EXPECT_TRUE(app->deskPanels().tooltips.balloonWanted());
    EXPECT_EQ(1, app->deskPanels().tooltips.balloon().drawn);
    EXPECT_EQ(572, app->deskPanels().tooltips.balloon().anchorY);

    // With a fifteenth command the arrows take that place: no command, no balloon.
    app->settings.toolColumn[14] = CmdLoad + 14;
    app->countToolColumnCommands();
    rest(790, 581, kTooltipDelay + 3);
    EXPECT_FALSE(app->deskPanels().tooltips.hoverActive());
    EXPECT_EQ(0, app->deskPanels().tooltips.balloon().drawn);
}

TEST_F(TooltipTest, OverlappingUserMenusNameTheCommandOfTheLowerNumberAndABalloonPointsRight) {
    showMenu(1, 200, 100, 2, 2, CmdLoad);
    showMenu(2, 216, 116, 2, 2, CmdPlayLoop);
    // (240, 140) lies in cell (1, 0) of menu 1 and cell (0, 0) of menu 2.
    rest(240, 140, kTooltipDelay + 3);
    EXPECT_EQ(CmdNew, app->deskPanels().tooltips.hoveredCommand());
    EXPECT_EQ(1, app->deskPanels().tooltips.balloon().drawn);
    // Anchored at the cell's middle, left of x 400: the balloon reaches right from it.
    EXPECT_EQ(248, app->deskPanels().tooltips.balloon().left);
    EXPECT_EQ(132, app->deskPanels().tooltips.balloon().anchorY);
}

// Ids without a row in the command table have no name: no status line text and no balloon.
TEST_F(TooltipTest, ALayerCommandInTheColumnHasNoTooltip) {
    app->settings.toolColumn[0] = 115;
    rest(780, 150, kTooltipDelay + 3);
    EXPECT_FALSE(app->deskPanels().tooltips.hoverActive());
    EXPECT_STREQ("", app->deskPanels().topBar.statusText());
    EXPECT_EQ(0, app->deskPanels().tooltips.balloon().drawn);
}

}  // namespace
