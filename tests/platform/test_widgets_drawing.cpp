// Widgets drawn from a patterned skin into a Screen held in memory: pieces land where the
// layout says, and widgets across the screen's edges write nothing outside it (the address
// checker watches the exact-size pixel buffer).

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/screen.h"
#include "tests/platform/test_gui_screen_fixture.h"

namespace {

// An 800 x 600 Screen whose pixels are a plain buffer, locked without a display.
class MemoryScreen : public Screen {
public:
    MemoryScreen() : pixels_(800 * 600, 0) {}
    uint8_t* lockPixels() override { return pixels_.data(); }
    bool releasePixels() override { return true; }
    int width() const override { return 800; }
    int height() const override { return 600; }
    int pitch() const override { return 800; }
    uint8_t at(int x, int y) const { return pixels_[y * 800 + x]; }

private:
    std::vector<uint8_t> pixels_;
};

// A skin value that differs between nearby pieces and is never transparent (0 or 1).
uint8_t skinValue(int x, int y) { return static_cast<uint8_t>(2 + (x / 4 + y) % 30); }

class WidgetDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Picture& skin = screen.skin_picture;
        skin.screen = &display;
        skin.pixels = static_cast<uint8_t*>(std::malloc(800 * 600));  // freed by the picture
        ASSERT_NE(skin.pixels, nullptr);
        skin.width = 800;
        skin.height = 600;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) skin.pixels[y * 800 + x] = skinValue(x, y);
        }
    }

    uint8_t at(int x, int y) { return display.at(x, y); }

    MemoryScreen display;
    RecordingScreen screen;
    ScriptedInput input;
};

TEST_F(WidgetDrawingTest, CaretFollowsTheTextInTheFont) {
    screen.setTextField(3, 100, 100, 100, "abc");
    screen.focusTextField(3);
    input.key(75);  // Left: the caret goes after "ab", 14 pixels of text
    input.pass(screen, 0, 0, false);
    input.pass(screen, 0, 0, false);  // a field is drawn before it takes its key
    EXPECT_EQ(at(100 + 5 + 14, 103), skinValue(0, 32));
    EXPECT_EQ(at(100 + 5 + 14, 110), skinValue(0, 39));
    EXPECT_EQ(at(100 + 5 + 14, 111), skinValue(250 + 3, 378 + 11)) << "the field below the caret";
}

TEST_F(WidgetDrawingTest, CheckboxShowsItsStateAndPress) {
    screen.setCheckbox(1, 20, 20, "", 1);
    input.pass(screen, 0, 0, false);
    EXPECT_EQ(at(20, 20), skinValue(333, 332));
    input.pass(screen, 25, 25, true);  // pressed inside
    EXPECT_EQ(at(20, 20), skinValue(333, 332)) << "the press shows from the next pass";
    input.pass(screen, 25, 25, true);
    EXPECT_EQ(at(20, 20), skinValue(333, 348));
}

TEST_F(WidgetDrawingTest, WidgetsAcrossTheEdgesStayOnTheScreen) {
    screen.addPanel(1, 700, 520, 200, 200, "Quit LMV?");
    screen.addPanel(2, -50, 100, 120, 60, "x");
    screen.addScroller(4, 780, 590, 100, "a\nb\n");
    screen.setTextField(5, -30, -5, 100, "clipped");
    screen.setIconButton(6, 770, -20, "cut");
    input.pass(screen, 0, 0, false);
    // The panel's body is filled with index 8 up to the screen's edges.
    EXPECT_EQ(at(790, 560), 8);
    EXPECT_EQ(at(799, 580), 8);
    EXPECT_EQ(at(10, 140), 8);
    EXPECT_EQ(at(0, 140), 8);
    // Dragging a scroller below 0 draws its knob's animation frames without leaving the strip.
    input.pass(screen, 790, 595, true);
    input.pass(screen, 790, 599, true);
}

}  // namespace
