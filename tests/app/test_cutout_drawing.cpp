// The held cutout over the canvas and on the sheets: drawn at the pen, at its origin while O is
// held, the previews of a scale and a shear drag; stamped into the layout in red, clipped at
// the sheet's edge; and a cutout picked up from the layout.

#include "app/core/overlays.h"
#include "tests/app/test_cutout_fixture.h"

namespace {

constexpr int kScanO = 24;

}  // namespace

class CutoutDrawingTest : public CutoutTest {
protected:
    // Draws the held cutout on a screen cleared to 0, the pen at screen (x, y).
    void drawAt(int x, int y, bool dragging) {
        Surface screen = g_screen.lockSurfaceView();
        fillScreenRect(screen, 0, 0, 800, 600, 0);
        g_screen.releasePixels();
        app->penX = x;
        app->penY = y;
        app->penCaptured = dragging ? 1 : 0;
        g_mouseButton = dragging ? 1 : 0;
        app->clearDirtyRects();
        app->drawHeldCutout();
    }

    // The screen rectangle that holds the cutout's pixels (value 0x40); w = 0 when none.
    Rect drawnBox() {
        Rect box;
        int left = 800, top = 600, right = -1, bottom = -1;
        uint8_t* p = g_screen.lockPixels();
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (p[y * g_screen.pitch() + x] != 0x40) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        g_screen.releasePixels();
        if (right >= 0) box = Rect{left, top, right - left + 1, bottom - top + 1};
        return box;
    }
};

// Hanging at the pen by its handle, at its origin while O is down, with the bottom-right corner
// at the pen in scale mode; the scale and shear previews from the drag start; nothing for a
// zero-width scale or a rotation of a cutout smaller than 4 pixels.
TEST_F(CutoutDrawingTest, DrawnByEditModeAndDrag) {
    struct Case {
        const char* name;
        int w, h;
        int32_t mode;
        bool dragging;
        uint8_t atOrigin;
        uint32_t dragWidth, dragHeight;
        int32_t shear;
        Rect expected;  // screen
    };
    // The pen at (400, 300), the drag started at (350, 250), the origin at canvas (100, 100).
    const Case cases[] = {
        {"at the pen", 20, 10, EditMoveStamp, false, 0, 0, 0, 0, {390, 295, 20, 10}},
        {"at its origin", 20, 10, EditMoveStamp, false, 1, 0, 0, 0, {148, 112, 20, 10}},
        {"ready to scale", 20, 10, EditScale, false, 0, 0, 0, 0, {380, 290, 20, 10}},
        {"scale preview", 20, 10, EditScale, true, 0, 40, 5, 0, {330, 240, 40, 5}},
        {"scaled to nothing", 20, 10, EditScale, true, 0, 0, 5, 0, {0, 0, 0, 0}},
        {"shear preview", 20, 10, EditShear, true, 0, 0, 0, 10, {351, 250, 29, 10}},
        {"shear to the left", 20, 10, EditShear, true, 0, 0, 0, -10, {340, 250, 29, 10}},
        {"small rotation", 3, 3, EditRotate, true, 0, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        holdCutout(1, c.w, c.h, solid);
        app->cutoutOriginX = 100;
        app->cutoutOriginY = 100;
        app->cutoutEditMode = c.mode;
        app->showCutoutAtOrigin = c.atOrigin;
        app->dragStartX = 350;
        app->dragStartY = 250;
        app->dragWidth = c.dragWidth;
        app->dragHeight = c.dragHeight;
        app->shearDistance = c.shear;
        drawAt(400, 300, c.dragging);
        const Rect box = drawnBox();
        EXPECT_EQ(c.expected.w, box.w);
        if (c.expected.w == 0) continue;
        EXPECT_EQ(c.expected.x, box.x);
        EXPECT_EQ(c.expected.y, box.y);
        EXPECT_EQ(c.expected.h, box.h);
        // Repainted at the next steps: the drawn rectangle is in both lists.
        for (int list = 0; list < 2; ++list) {
            EXPECT_TRUE(inList(list, box.x - kCanvasX, box.y - kCanvasY));
            EXPECT_TRUE(inList(list, box.x + box.w - 1 - kCanvasX, box.y + box.h - 1 - kCanvasY));
        }
    }
}

// The sheared preview moves each row: the top row by the whole distance, the bottom row by
// almost nothing.
TEST_F(CutoutDrawingTest, ShearPreviewSlantsTheRows) {
    holdCutout(1, 20, 10, [](int, int x, int) { return static_cast<uint8_t>(x == 0 ? 0x40 : kBlankPixel); });
    app->cutoutEditMode = EditShear;
    app->dragStartX = 350;
    app->dragStartY = 250;
    app->shearDistance = 10;
    drawAt(400, 300, true);
    EXPECT_EQ(0x40, screenPixel(360, 250));
    EXPECT_EQ(0x40, screenPixel(355, 255));
    EXPECT_EQ(0x40, screenPixel(351, 259));
    EXPECT_EQ(0, screenPixel(350, 250));
}

// O held: the tap puts the cutout back exactly where it was picked up.
TEST_F(CutoutDrawingTest, StampAtOriginWhileOIsHeld) {
    drawBox(100, 100, 20, 10);
    markRectangle(CmdCutStillCutout, 90, 90, 130, 120);
    ASSERT_EQ(0, countNotBlank(app->workFrame));
    g_keyDown[kScanO] = 1;
    tapAt(400, 400);
    g_keyDown[kScanO] = 0;
    EXPECT_TRUE(boxIs(app->workFrame, 100, 100, 20, 10, 0x40));
    EXPECT_EQ(200, countNotBlank(app->workFrame));
}

// A stamp at the right edge blends only the part on the sheet; on the layout the lines turn red
// and blank stays blank.
TEST_F(CutoutDrawingTest, StampClipsAndRecoloursOnTheLayout) {
    holdCutout(1, 20, 10, [](int, int x, int) {
        return static_cast<uint8_t>(x < 5 ? 0x45 : x < 10 ? 0x85 : x < 15 ? kBlankPixel : 0x40);
    });
    tapAt(715, 300);
    EXPECT_EQ(0x45, workPixel(705, 300));
    EXPECT_EQ(0x85, workPixel(710, 300));
    EXPECT_EQ(kBlankPixel, workPixel(715, 300));
    EXPECT_EQ(100, countNotBlank(app->workFrame));

    app->executeCommand(CmdToggleEditLayout);
    tapAt(300, 200);
    EXPECT_EQ(0xC5, app->layoutSheet[195 * kFrameWidth + 290]);
    EXPECT_EQ(0xC5, app->layoutSheet[195 * kFrameWidth + 295]);
    EXPECT_EQ(kBlankPixel, app->layoutSheet[195 * kFrameWidth + 300]);
    EXPECT_EQ(0xC0, app->layoutSheet[195 * kFrameWidth + 305]);
    EXPECT_EQ(100, countNotBlank(app->workFrame));
}

// While the layout is edited every pick-up takes one frame from the layout sheet; a cut clears
// it there. Leaving the layout turns the held cutout's red lines blue, the red white kept.
TEST_F(CutoutDrawingTest, LayoutCutoutTurnsBlueWhenTheLayoutIsLeft) {
    app->executeCommand(CmdToggleEditLayout);
    for (int r = 100; r < 110; ++r) {
        std::memset(app->layoutSheet + r * kFrameWidth + 100, 0xC5, 10);
        std::memset(app->layoutSheet + r * kFrameWidth + 110, 0xFF, 10);
    }
    markRectangle(CmdCutAnimCutout, 95, 95, 125, 115);
    ASSERT_EQ(ToolCutoutHeld, app->toolState);
    EXPECT_EQ(1u, app->cutoutFrameCount);
    EXPECT_TRUE(boxIs(app->layoutSheet, 100, 100, 10, 10, kBlankPixel));
    EXPECT_EQ(20u, app->cutoutWidth);

    app->executeCommand(CmdToggleEditLayout);
    std::vector<uint8_t> piece(app->cutoutWidth * app->cutoutHeight);
    app->cutoutFrames[0]->decode(piece.data(), static_cast<int32_t>(piece.size()));
    EXPECT_EQ(0x85, piece[0]);
    EXPECT_EQ(0xFF, piece[piece.size() - 1]);
}
