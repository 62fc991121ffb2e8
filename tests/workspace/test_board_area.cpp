// The board-area setup over the desk: its prompts on the top bar, the two corner taps, and the
// area kept only when it is at least 128 x 128 with its corners in order.

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/test_step_fixture.h"
#include "workspace/desk.h"

namespace {

struct Tap {
    int x, y;
};

class BoardAreaTest : public StepFixture {
protected:
    void SetUp() override {
        StepFixture::SetUp();
        app->settings.boardArea = BoardRect{10, 700, 20, 500};
    }
    void start() {
        app->executeCommand(CmdBoardArea);
        ASSERT_EQ(ModeBoardArea, app->screenMode);
        // The first step sets up, the second shows the first prompt.
        stepWith(790, 20, false);
        stepWith(790, 20, false);
    }
    void tap(const Tap& t) {
        stepWith(t.x, t.y, false);
        stepWith(t.x, t.y, true);
        stepWith(t.x, t.y, false);
    }
    void expectArea(int left, int right, int top, int bottom) {
        EXPECT_EQ(left, app->settings.boardArea.left);
        EXPECT_EQ(right, app->settings.boardArea.right);
        EXPECT_EQ(top, app->settings.boardArea.top);
        EXPECT_EQ(bottom, app->settings.boardArea.bottom);
    }
};

TEST_F(BoardAreaTest, TwoTapsKeepAnAreaOfAtLeast128By128) {
    struct Case {
        const char* name;
        Tap first, second;
        bool kept;
    };
    const Case cases[] = {
        {"a large area", {100, 80}, {400, 350}, true},
        {"exactly 128 x 128", {100, 100}, {228, 228}, true},
        {"127 wide", {100, 100}, {227, 500}, false},
        {"127 high", {100, 100}, {500, 227}, false},
        {"the lower-right corner first", {400, 350}, {100, 80}, false},
        {"the same point twice", {300, 300}, {300, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->settings.boardArea = BoardRect{10, 700, 20, 500};
        start();
        tap(c.first);
        EXPECT_EQ(ModeBoardArea, app->screenMode);
        tap(c.second);
        ASSERT_EQ(ModeDesk, app->screenMode);
        if (c.kept) {
            expectArea(c.first.x, c.second.x, c.first.y, c.second.y);
        } else {
            expectArea(10, 700, 20, 500);
        }
        EXPECT_EQ(0, app->deskPanels().boardArea.step());
        EXPECT_EQ(0, app->tool.penCaptured);
    }
}

TEST_F(BoardAreaTest, ThePenMustLiftBeforeTheSecondCorner) {
    start();
    stepWith(100, 100, false);
    stepWith(100, 100, true);
    // Held down and moved: no second corner.
    for (int y = 110; y < 400; y += 40) stepWith(y, y, true);
    EXPECT_EQ(ModeBoardArea, app->screenMode);
    stepWith(400, 400, false);
    EXPECT_EQ(ModeBoardArea, app->screenMode);
    // Pressed again and held: the corner is taken, the area waits for the lift.
    stepWith(400, 400, true);
    stepWith(500, 500, true);
    EXPECT_EQ(ModeBoardArea, app->screenMode);
    stepWith(500, 500, false);
    ASSERT_EQ(ModeDesk, app->screenMode);
    expectArea(100, 400, 100, 400);
}

TEST_F(BoardAreaTest, EscAfterTheFirstCornerRestoresTheArea) {
    start();
    tap({50, 60});
    stepWithKey(KeyEsc);
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeyEsc]);
    expectArea(10, 700, 20, 500);
    // The tap that opened it (a tool-column tap still held) is no corner either.
    input.button = 1;
    app->tool.penCaptured = 1;
    app->executeCommand(CmdBoardArea);
    stepWith(784, 156, true);
    stepWith(100, 100, true);
    stepWith(100, 100, false);
    EXPECT_EQ(2, app->deskPanels().boardArea.step());
    stepWithKey(KeyEsc);
}

TEST_F(BoardAreaTest, ThePromptsShowOnTheTopBarAndGoWithTheScreen) {
    for (int i = 0; i < 2; ++i) stepWith(790, 20, false);
    const std::vector<uint8_t> desk = screenCopy();
    auto topBarDiffers = [&]() {
        const std::vector<uint8_t> now = screenCopy();
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 600; ++x)
                if (now[y * 800 + x] != desk[y * 800 + x]) return true;
        return false;
    };
    start();
    EXPECT_TRUE(topBarDiffers()) << "no prompt for the upper-left corner";
    const std::vector<uint8_t> firstPrompt = screenCopy();
    tap({100, 100});
    EXPECT_NE(firstPrompt, screenCopy()) << "the prompt did not change for the lower-right corner";
    tap({400, 400});
    ASSERT_EQ(ModeDesk, app->screenMode);
    for (int i = 0; i < 2; ++i) stepWith(790, 20, false);
    EXPECT_FALSE(topBarDiffers()) << "the prompt stayed on the top bar";
}

}  // namespace
