// The desk's pointer: where the system cursor cannot show it (full screen, a zoomed view) it is
// a sprite drawn at the pen every step, and the next repaint erases it where it was.

#include <algorithm>

#include "platform/screen.h"
#include "tests/app/test_step_fixture.h"

namespace {

class PointerTest : public StepFixture {
protected:
    void SetUp() override {
        StepFixture::SetUp();
        input.mouseFocus = 1;
    }
    // The pointer is over the window again, as at the program's start: a held cutout, for one,
    // is drawn only while it is.
    void TearDown() override {
        input.mouseFocus = 1;
        g_screen.markFullScreen(false);
        StepFixture::TearDown();
    }

    // Pixels of the 20 x 20 box around (x, y), on the screen, that differ between two copies.
    static int changedAround(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x,
                             int y) {
        int n = 0;
        for (int j = std::max(y - 10, 0); j < std::min(y + 10, 600); ++j)
            for (int i = std::max(x - 10, 0); i < std::min(x + 10, 800); ++i)
                n += a[j * 800 + i] != b[j * 800 + i] ? 1 : 0;
        return n;
    }
};

TEST_F(PointerTest, WhereTheSystemCursorCannotShowItTheCrosshairIsASpriteErasedAtTheNextRepaint) {
    struct Case {
        const char* name;
        bool fullScreen;
        bool zoomed;
        bool sprite;
    };
    const Case cases[] = {
        {"window, full view: the system cursor", false, false, false},
        {"window, zoomed", false, true, true},
        {"full screen", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_screen.markFullScreen(c.fullScreen);
        if (c.zoomed) {
            app->view.setZoom({0, 0, 400, 300});
        }
        for (int i = 0; i < 2; ++i) stepWith(600, 450, false);
        const std::vector<uint8_t> away = screenCopy();
        stepWith(300, 200, false);
        EXPECT_EQ(c.sprite, changedAround(away, screenCopy(), 300, 200) > 20);
        for (int i = 0; i < 2; ++i) stepWith(600, 450, false);
        EXPECT_EQ(0, changedAround(away, screenCopy(), 300, 200)) << "the sprite is erased";
        app->view.setZoom({0, 0, 800, 600});
        for (int i = 0; i < 2; ++i) stepWith(600, 450, false);
    }
}

// Over the bars and panels, which paint only when what they show changes, the arrow's place is
// given back to them.
TEST_F(PointerTest, TheArrowOverThePanelsIsErasedToo) {
    g_screen.markFullScreen(true);
    for (int i = 0; i < 3; ++i) stepWith(400, 594, false);
    const std::vector<uint8_t> away = screenCopy();
    for (int y : {594, 100}) {
        SCOPED_TRACE(y);
        const int x = y == 594 ? 20 : 780;
        stepWith(x, y, false);
        stepWith(x, y, false);
        EXPECT_GT(changedAround(away, screenCopy(), x + 8, y + 2), 20) << "the arrow shows";
        for (int i = 0; i < 3; ++i) stepWith(400, 594, false);
        EXPECT_EQ(0, changedAround(away, screenCopy(), x + 8, y + 2)) << "the arrow is erased";
    }
}

}  // namespace
