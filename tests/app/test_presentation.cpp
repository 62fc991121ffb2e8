// What the desk's steps present: nothing while it rests, and otherwise only the areas that
// changed; after every focused step the presented picture is what was drawn, so nothing that
// draws on the screen is left unseen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/command_table.h"
#include "tests/app/test_clock.h"
#include "tests/app/test_cutout_fixture.h"

namespace {

class PresentationTest : public CutoutTest {
protected:
    // The clock stands still, so what a step presents depends on the steps alone: a busy
    // machine must not add ticks that blink or time something out between them.
    TestClock clock_;

    void SetUp() override {
        CutoutTest::SetUp();
        if (HasFatalFailure()) return;
        // The start's own repaint, then a desk at rest with the pen over the canvas.
        for (int i = 0; i < 3; ++i) tick(400, 300, false);
        mark();
    }

    // Starts counting presentations and their areas from here.
    void mark() {
        before_ = g_screen.presentations();
        lastCount_ = before_.partial + before_.whole;
        covered_ = Rect{};
        anyArea_ = false;
    }

    // One step; the presented picture must then be the screen's pixels.
    void presentedTick(double x, double y, bool down) {
        tick(x, y, down);
        expectPresentedIsScreen();
        if (g_screen.presentations().partial + g_screen.presentations().whole == lastCount_) return;
        lastCount_ = g_screen.presentations().partial + g_screen.presentations().whole;
        for (const Rect& a : g_screen.presentations().lastAreas) cover(a);
    }

    void expectPresentedIsScreen() {
        const uint8_t* p = g_screen.lockPixels();
        ASSERT_NE(nullptr, p);
        for (int y = 0; y < g_screen.height(); ++y) {
            ASSERT_EQ(0, std::memcmp(p + y * g_screen.pitch(),
                                     g_screen.presentedPixels() + y * g_screen.width(),
                                     static_cast<size_t>(g_screen.width())))
                << "row " << y << " was drawn but not presented";
        }
        g_screen.releasePixels();
    }

    uint64_t partialSinceMark() const { return g_screen.presentations().partial - before_.partial; }
    uint64_t wholeSinceMark() const { return g_screen.presentations().whole - before_.whole; }

    // Whether every area presented since the mark lies inside the screen rectangle.
    ::testing::AssertionResult coveredWithin(int x0, int y0, int x1, int y1) const {
        if (!anyArea_ || (covered_.x >= x0 && covered_.y >= y0 && covered_.x + covered_.w <= x1 &&
                          covered_.y + covered_.h <= y1)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "presented " << covered_.x << "," << covered_.y
                                             << " " << covered_.w << "x" << covered_.h;
    }

private:
    // The frame strip (x 0..47), the top bar (y 0..11) and the bottom bar (y 588..599) show
    // the frame, the light and the range, so they present beside the canvas when those change
    // (an area may run from the strip into the canvas); what is counted is the rest.
    void cover(Rect a) {
        const int left = std::max(a.x, 48), top = std::max(a.y, 12);
        const int right = a.x + a.w, bottom = std::min(a.y + a.h, 588);
        if (right <= left || bottom <= top) return;
        a = Rect{left, top, right - left, bottom - top};
        if (!anyArea_) {
            covered_ = a;
            anyArea_ = true;
            return;
        }
        const int x0 = std::min(covered_.x, a.x), y0 = std::min(covered_.y, a.y);
        const int x1 = std::max(covered_.x + covered_.w, a.x + a.w);
        const int y1 = std::max(covered_.y + covered_.h, a.y + a.h);
        covered_ = Rect{x0, y0, x1 - x0, y1 - y0};
    }

    Screen::Presentations before_;
    uint64_t lastCount_ = 0;
    Rect covered_;
    bool anyArea_ = false;
};

TEST_F(PresentationTest, ARestingDeskPresentsNothing) {
    for (int i = 0; i < 10; ++i) presentedTick(400, 300, false);
    EXPECT_EQ(0u, partialSinceMark());
    EXPECT_EQ(0u, wholeSinceMark());

    // The field guide is drawn again at every step, the same pixels each time.
    app->view.setFieldGuide(1);
    presentedTick(400, 300, false);
    EXPECT_EQ(1u, partialSinceMark());
    for (int i = 0; i < 5; ++i) presentedTick(400, 300, false);
    EXPECT_EQ(1u, partialSinceMark());
}

TEST_F(PresentationTest, AStrokePresentsOnlyWhereItDrew) {
    presentedTick(300, 300, false);
    presentedTick(300, 300, true);
    presentedTick(320, 310, true);
    presentedTick(340, 320, true);
    presentedTick(360, 330, true);
    presentedTick(360, 330, false);
    EXPECT_GE(partialSinceMark(), 3u);
    EXPECT_EQ(0u, wholeSinceMark());
    // The widest pen reaches a little over 20 pixels from its path. The current frame's
    // thumbnail in the strip changes with it, in the same rows, and a band of changed rows is
    // as wide as the changes in it: the band may reach from the strip to the stroke.
    EXPECT_TRUE(coveredWithin(48, 300 - 40, 360 + 40, 330 + 40));
    EXPECT_NE(kBlankPixel, screenPixel(330, 315)) << "the stroke is on the screen";
}

TEST_F(PresentationTest, TheLightTableTogglePresentsTheCanvas) {
    drawBox(100, 100, 40, 40, 0x40);
    app->executeCommand(CmdAddBlankFrame);
    presentedTick(400, 300, false);
    mark();
    app->executeCommand(CmdToggleLight);
    presentedTick(400, 300, false);
    EXPECT_EQ(1u, partialSinceMark());
    EXPECT_TRUE(coveredWithin(kCanvasX, kCanvasY, kCanvasX + kFrameWidth, kCanvasY + kFrameHeight));
    const uint8_t lit = screenPixel(kCanvasX + 120, kCanvasY + 120);
    EXPECT_NE(screenPixel(kCanvasX + 300, kCanvasY + 300), lit)
        << "the frame before shows under the light";
    app->executeCommand(CmdToggleLight);
    presentedTick(400, 300, false);
    EXPECT_EQ(2u, partialSinceMark());
    EXPECT_EQ(screenPixel(kCanvasX + 300, kCanvasY + 300),
              screenPixel(kCanvasX + 120, kCanvasY + 120));
}

TEST_F(PresentationTest, AHeldCutoutPresentsWhereItWasAndWhereItGoes) {
    drawBox(100, 100, 30, 20, 0x40);
    markRectangle(CmdCopyStillCutout, 90, 90, 140, 130);
    ASSERT_EQ(ToolCutoutHeld, app->tool.state);
    // Picked up, it settles at the pen within a few steps.
    for (int i = 0; i < 3; ++i) presentedTick(400, 300, false);
    mark();
    for (int i = 0; i < 3; ++i) presentedTick(400, 300, false);
    EXPECT_EQ(0u, partialSinceMark()) << "a still cutout presents nothing";

    // The cutout is drawn where the pen was at the step before, and the place it left is
    // repainted at the step after: it takes a few steps to settle.
    presentedTick(450, 330, false);
    presentedTick(500, 360, false);
    for (int i = 0; i < 3; ++i) presentedTick(500, 360, false);
    EXPECT_GE(partialSinceMark(), 2u);
    EXPECT_EQ(0u, wholeSinceMark());
    // Within reach of the old and new places of the 30 x 20 cutout hanging at the pen.
    EXPECT_TRUE(coveredWithin(400 - 30, 300 - 30, 500 + 30, 360 + 30));
    const uint64_t moved = partialSinceMark();
    for (int i = 0; i < 3; ++i) presentedTick(500, 360, false);
    EXPECT_EQ(moved, partialSinceMark()) << "still again, it presents nothing";
}

TEST_F(PresentationTest, APaletteChangePresentsTheWholeScreen) {
    app->executeCommand(CmdToggleInverse);
    presentedTick(400, 300, false);
    EXPECT_EQ(1u, wholeSinceMark());
    presentedTick(400, 300, false);
    EXPECT_EQ(1u, wholeSinceMark());
    EXPECT_EQ(0u, partialSinceMark());
}

TEST_F(PresentationTest, WithoutFocusNothingIsPresentedUntilFocusReturns) {
    input.inputFocus = 0;
    app->view.setFieldGuide(1);
    tick(400, 300, false);
    EXPECT_EQ(0u, partialSinceMark());
    input.inputFocus = 1;
    presentedTick(400, 300, false);
    EXPECT_EQ(1u, partialSinceMark());
}

}  // namespace
