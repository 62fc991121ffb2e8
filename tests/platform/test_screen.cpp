// The Screen over SDL's dummy video driver: the locked pixels and their pitch, lazy locking
// (counted at SDL's own lock), what it asks SDL to show and when, the depth rule, cursors,
// caption.

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/host/clock.h"
#include "platform/screen.h"
#include "tests/common/scoped_env.h"

namespace {

int g_sdlLockDepth = 0;
int g_lockDepthAtFlip = -1;

// What the Screen asked SDL to show: sdl12-compat presents an update of the whole surface at
// once, and holds one of some areas back for its own pace. SDL's calls reach one another
// inside the library too; only the outermost one is the Screen's.
struct ShowCalls {
    int whole = 0;
    int areas = 0;
};
ShowCalls g_showCalls;
int g_showDepth = 0;

void noteShowCall(bool whole) {
    if (g_showDepth++ > 0) return;
    g_lockDepthAtFlip = g_sdlLockDepth;
    ++(whole ? g_showCalls.whole : g_showCalls.areas);
}

template <typename F>
F realSdl(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// SDL's lock and flip as the Screen reaches them: these definitions of the test program take
// the place of the library's for every caller in it, count the lock depth and pass each call
// on to SDL.
int SDL_LockSurface(SDL_Surface* surface) {
    static const auto real = realSdl<int (*)(SDL_Surface*)>("SDL_LockSurface");
    const int result = real(surface);
    if (result == 0) ++g_sdlLockDepth;
    return result;
}

void SDL_UnlockSurface(SDL_Surface* surface) {
    static const auto real = realSdl<void (*)(SDL_Surface*)>("SDL_UnlockSurface");
    --g_sdlLockDepth;
    real(surface);
}

int SDL_Flip(SDL_Surface* surface) {
    static const auto real = realSdl<int (*)(SDL_Surface*)>("SDL_Flip");
    noteShowCall(true);
    const int result = real(surface);
    --g_showDepth;
    return result;
}

void SDL_UpdateRect(SDL_Surface* surface, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static const auto real =
        realSdl<void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32)>("SDL_UpdateRect");
    noteShowCall(x == 0 && y == 0 && w == 0 && h == 0);
    real(surface, x, y, w, h);
    --g_showDepth;
}

void SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects) {
    static const auto real = realSdl<void (*)(SDL_Surface*, int, SDL_Rect*)>("SDL_UpdateRects");
    noteShowCall(false);
    real(surface, count, rects);
    --g_showDepth;
}

namespace {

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

TEST_F(ScreenTest, LockedPixelsAreTheSurfacesOwnAndKeepTheirContentOverAFlip) {
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    SDL_Surface* surface = SDL_GetVideoSurface();
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ(surface->pitch, screen.pitch());
    const Surface view = screen.lockSurfaceView();
    ASSERT_NE(nullptr, view.pixels);
    EXPECT_EQ(screen.pitch(), view.pitch);
    EXPECT_EQ(800, view.width);
    EXPECT_EQ(600, view.height);

    // Written through the lock row by row with the Screen's pitch, read through SDL's surface
    // with its own: the same bytes in the same places, first and last rows and columns too.
    const int xs[] = {0, 1, 400, 799};
    const int ys[] = {0, 1, 300, 599};
    auto value = [](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 250 + 2); };
    uint8_t* pixels = screen.lockPixels();
    ASSERT_NE(nullptr, pixels);
    for (int y : ys)
        for (int x : xs) pixels[y * screen.pitch() + x] = value(x, y);
    screen.releasePixels();
    screen.flip();

    ASSERT_EQ(0, SDL_LockSurface(surface));
    const uint8_t* shown = static_cast<const uint8_t*>(surface->pixels);
    for (int y : ys)
        for (int x : xs) EXPECT_EQ(value(x, y), shown[y * surface->pitch + x]) << x << "," << y;
    SDL_UnlockSurface(surface);

    // The desk redraws only what changed, so the pixels must still be there after the flip.
    pixels = screen.lockPixels();
    ASSERT_NE(nullptr, pixels);
    for (int y : ys)
        for (int x : xs) EXPECT_EQ(value(x, y), pixels[y * screen.pitch() + x]) << x << "," << y;

    // A new display gives a new surface: the lock follows it.
    screen.close();
    ASSERT_TRUE(screen.open());
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    EXPECT_EQ(SDL_GetVideoSurface()->pixels, screen.lockPixels());
}

TEST_F(ScreenTest, ASurfaceThatMustBeLockedIsLockedOnceBetweenFlips) {
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    // The dummy display's surface needs no lock; a surface in video memory, as a real display
    // may give, does. Marking it so makes the Screen take SDL's lock, which is counted here.
    SDL_GetVideoSurface()->flags |= SDL_HWSURFACE;
    ASSERT_TRUE(SDL_MUSTLOCK(SDL_GetVideoSurface()));
    g_sdlLockDepth = 0;

    uint8_t* first = screen.lockPixels();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, g_sdlLockDepth);
    screen.releasePixels();
    EXPECT_EQ(first, screen.lockPixels());
    EXPECT_EQ(1, g_sdlLockDepth) << "locking again between two flips does not nest";
    EXPECT_EQ(first, g_lockedPixels);

    g_lockDepthAtFlip = -1;
    screen.flip();
    EXPECT_EQ(0, g_lockDepthAtFlip) << "the surface is unlocked before it is flipped";
    EXPECT_EQ(0, g_sdlLockDepth);
    EXPECT_EQ(nullptr, g_lockedPixels);

    uint8_t palette[768];
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7);
    ASSERT_NE(nullptr, screen.lockPixels());
    screen.setPalette(palette, 0, 256);
    EXPECT_EQ(0, g_sdlLockDepth) << "a palette change unlocks";
    EXPECT_EQ(nullptr, g_lockedPixels);
    ASSERT_NE(nullptr, screen.lockPixels());
    EXPECT_EQ(1, g_sdlLockDepth) << "and the next drawing locks again";
    uint8_t back[768] = {};
    screen.getPalette(back, 0, 256);
    EXPECT_EQ(0, g_sdlLockDepth);
    EXPECT_EQ(0, memcmp(palette, back, sizeof back));

    ASSERT_NE(nullptr, screen.lockPixels());
    screen.close();
    EXPECT_EQ(0, g_sdlLockDepth) << "closing unlocks";
    EXPECT_EQ(nullptr, screen.lockPixels()) << "no surface after close, so nothing to draw on";
    EXPECT_EQ(0, g_sdlLockDepth);
}

TEST_F(ScreenTest, CursorsAndCaption) {
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    screen.setCursor(CursorArrow, true);
    EXPECT_EQ(12, screen.currentCursor());
    screen.setCursor(CursorPen, false);
    EXPECT_EQ(3, screen.currentCursor());
    screen.hideCursor();
    EXPECT_EQ(-1, screen.currentCursor());
    screen.setCursor(CursorPen, false);
    EXPECT_EQ(3, screen.currentCursor()) << "shown again after hiding";
    screen.setCursor(42, false);
    EXPECT_EQ(3, screen.currentCursor()) << "no such shape";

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
    EXPECT_EQ(" - Lumivane 3.1", caption.substr(caption.size() - 15))
        << "the text is cut, not the tail";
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

namespace {

// Writes `value` into a w x h block of the screen at (x, y).
void fill(Screen& screen, int x, int y, int w, int h, uint8_t value) {
    uint8_t* p = screen.lockPixels();
    ASSERT_NE(nullptr, p);
    for (int row = y; row < y + h; ++row)
        memset(p + row * screen.pitch() + x, value, static_cast<size_t>(w));
    screen.releasePixels();
}

bool presentedMatchesScreen(Screen& screen) {
    const uint8_t* p = screen.lockPixels();
    bool same = p != nullptr;
    for (int y = 0; same && y < screen.height(); ++y)
        same = memcmp(p + y * screen.pitch(), screen.presentedPixels() + y * screen.width(),
                      screen.width()) == 0;
    screen.releasePixels();
    return same;
}

// The flip presents the areas that changed since the last flip, nothing when nothing did, and
// the whole screen after a new mode or palette.
TEST_F(ScreenTest, FlipPresentsOnlyWhatChanged) {
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    screen.flip();
    EXPECT_EQ(1u, screen.presentations().whole) << "a new mode is presented whole";
    EXPECT_EQ(0u, screen.presentations().partial);

    screen.flip();
    EXPECT_EQ(1u, screen.presentations().whole);
    EXPECT_EQ(0u, screen.presentations().partial) << "nothing drawn, nothing presented";

    fill(screen, 100, 50, 30, 4, 0x42);
    screen.flip();
    ASSERT_EQ(1u, screen.presentations().partial);
    ASSERT_EQ(1u, screen.presentations().lastAreas.size());
    const Rect a = screen.presentations().lastAreas[0];
    EXPECT_EQ(100, a.x);
    EXPECT_EQ(50, a.y);
    EXPECT_EQ(30, a.w);
    EXPECT_EQ(4, a.h);
    EXPECT_TRUE(presentedMatchesScreen(screen));

    fill(screen, 100, 50, 30, 4, 0x42);
    screen.flip();
    EXPECT_EQ(1u, screen.presentations().partial)
        << "the same pixels drawn again are not presented again";

    // Drawn while the program had no focus (no flip), presented by the next flip.
    fill(screen, 700, 500, 2, 2, 0x10);
    fill(screen, 10, 10, 2, 2, 0x10);
    screen.flip();
    EXPECT_EQ(2u, screen.presentations().partial);
    EXPECT_EQ(2u, screen.presentations().lastAreas.size());
    EXPECT_TRUE(presentedMatchesScreen(screen));

    uint8_t palette[768] = {};
    screen.setPalette(palette, 0, 256);
    screen.flip();
    EXPECT_EQ(2u, screen.presentations().whole) << "a new palette changes every pixel's colour";

    screen.presentWholeScreenNext();
    screen.flip();
    EXPECT_EQ(3u, screen.presentations().whole)
        << "a window whose content was lost is presented whole";
    screen.flip();
    EXPECT_EQ(3u, screen.presentations().whole);
    EXPECT_EQ(2u, screen.presentations().partial);
}

// A clock that stands still until the test moves it, for one scope.
uint32_t g_clockNow = 0;
uint32_t stillClock() { return g_clockNow; }
struct StillClock {
    StillClock() {
        g_clockNow = 1000;
        host::setClock(stillClock);
    }
    ~StillClock() { host::setClock(nullptr); }
};

// What a step changed is given to SDL as an update of the whole surface, which it shows at
// once, not as areas, which it would hold back for its event pump; only changes that come
// faster than the presentation budget allows are left to its pace, and the first flip within
// the budget shows them, whether or not it has changes of its own.
TEST_F(ScreenTest, ChangesAreShownAtOnceWithinTheBudget) {
    StillClock clock;
    ASSERT_TRUE(screen.setVideoMode(800, 600, 8));
    screen.flip();
    g_clockNow += 1000;
    g_showCalls = ShowCalls{};

    // A pause refills the budget for a burst: that many changes at once, the next left to
    // SDL's pace.
    for (uint32_t i = 0; i < kPresentsPerBurst; ++i) {
        fill(screen, 10 + 10 * static_cast<int>(i), 10, 4, 4, 0x42);
        screen.flip();
        EXPECT_EQ(static_cast<int>(i) + 1, g_showCalls.whole) << "change " << i << " of the burst";
        EXPECT_EQ(0, g_showCalls.areas);
    }
    fill(screen, 300, 300, 4, 4, 0x42);
    screen.flip();
    EXPECT_EQ(static_cast<int>(kPresentsPerBurst), g_showCalls.whole);
    EXPECT_EQ(1, g_showCalls.areas) << "over the budget, the areas go to SDL's own pace";
    EXPECT_EQ(1u, screen.presentations().paced);
    EXPECT_TRUE(presentedMatchesScreen(screen)) << "the areas count as presented all the same";

    screen.flip();
    EXPECT_EQ(static_cast<int>(kPresentsPerBurst), g_showCalls.whole) << "no budget earned yet";
    g_clockNow += kPresentInterval;
    screen.flip();
    EXPECT_EQ(static_cast<int>(kPresentsPerBurst) + 1, g_showCalls.whole)
        << "the first flip within the budget shows the paced areas, with no change of its own";
    g_clockNow += 1000;
    screen.flip();
    EXPECT_EQ(static_cast<int>(kPresentsPerBurst) + 1, g_showCalls.whole) << "nothing left to show";

    // Changes at one every interval are all shown at once, however long they go on.
    for (int i = 0; i < 50; ++i) {
        g_clockNow += kPresentInterval;
        fill(screen, 400, 100 + i, 4, 1, 0x42);
        screen.flip();
    }
    EXPECT_EQ(static_cast<int>(kPresentsPerBurst) + 51, g_showCalls.whole);
    EXPECT_EQ(1, g_showCalls.areas);
}

}  // namespace
