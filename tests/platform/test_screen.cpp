// The Screen over SDL's dummy video driver: lazy locking, the depth rule, cursors, caption.

#include "platform/screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// An environment variable set (or unset, for null) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screen.open()); }
    void TearDown() override { screen.close(); }
    Screen screen;
};

TEST_F(ScreenTest, OnlyEightBitModes) {
    EXPECT_FALSE(screen.setVideoMode(800, 600, 32));
    EXPECT_FALSE(screen.setVideoMode(800, 600, 24));
    EXPECT_EQ(nullptr, SDL_GetVideoSurface()) << "a refused depth never reaches SDL";
    EXPECT_EQ(255, screen.depth());
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    EXPECT_EQ(800, screen.width());
    EXPECT_EQ(600, screen.height());
    EXPECT_GE(screen.pitch(), 800);
    EXPECT_EQ(8, screen.depth());
}

TEST_F(ScreenTest, LocksOnceBetweenFlips) {
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    uint8_t* first = screen.lockPixels();
    ASSERT_NE(nullptr, first);
    screen.releasePixels();
    EXPECT_EQ(first, screen.lockPixels());
    EXPECT_EQ(first, g_lockedPixels) << "the lock stays until the next flip";

    uint8_t palette[768];
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7);
    screen.setPalette(palette, 0, 256);
    EXPECT_EQ(nullptr, g_lockedPixels) << "a palette change unlocks";
    uint8_t back[768] = {};
    screen.getPalette(back, 0, 256);
    EXPECT_EQ(0, memcmp(palette, back, sizeof back));

    ASSERT_NE(nullptr, screen.lockPixels());
    screen.flip();
    EXPECT_EQ(nullptr, g_lockedPixels);
    screen.close();
    EXPECT_EQ(nullptr, screen.lockPixels()) << "no surface after close, so nothing to draw on";
}

TEST_F(ScreenTest, CursorsAndCaption) {
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    screen.setCursor(CursorArrow, true);
    EXPECT_EQ(12, g_currentCursor);
    screen.setCursor(CursorPen, false);
    EXPECT_EQ(3, g_currentCursor);
    screen.hideCursor();
    EXPECT_EQ(-1, g_currentCursor);
    screen.setCursor(CursorPen, false);
    EXPECT_EQ(3, g_currentCursor) << "shown again after hiding";
    screen.setCursor(42, false);
    EXPECT_EQ(3, g_currentCursor) << "no such shape";

    char* title = nullptr;
    screen.setCaption("Untitled");
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ("Untitled - Lumivane 3.1", title);
    screen.setCaption("");
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(" - Lumivane 3.1", title);
    std::string longName(400, 'n');
    screen.setCaption(longName.c_str());
    SDL_WM_GetCaption(&title, nullptr);
    std::string caption(title);
    EXPECT_EQ(255u, caption.size());
    EXPECT_EQ(" - Lumivane 3.1", caption.substr(caption.size() - 15)) << "the text is cut, not the tail";
}

// Without a usable X display the screen does not open, whatever SDL could fall back to: the
// start-up then ends with its graphics failure instead of running on with no window.
TEST(ScreenWithoutDisplay, OpenFailsWhenNoDriverWasChosen) {
    const char* displays[] = {nullptr, "", ":987"};
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    for (const char* display : displays) {
        ScopedEnv env("DISPLAY", display);
        Screen screen;
        EXPECT_FALSE(screen.open()) << "DISPLAY=" << (display ? display : "(unset)");
        EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
        screen.close();
    }
}

// A driver the caller chose is kept: the tests' dummy display opens with no X server at all.
TEST(ScreenWithoutDisplay, ChosenDriverIsKept) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ScopedEnv env("DISPLAY", ":987");
    Screen screen;
    ASSERT_TRUE(screen.open());
    char name[32] = "";
    ASSERT_NE(nullptr, SDL_VideoDriverName(name, sizeof name));
    EXPECT_STREQ("dummy", name);
    screen.close();
}

}  // namespace
