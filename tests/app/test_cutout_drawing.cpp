// The held cutout over the canvas and on the sheets: drawn at the pen, at its origin while O is
// held, the previews of a scale and a shear drag; step by step the same screen as a plain
// repaint with the cutout laid over it, its rectangle queued only when it moved, its previews
// kept while the drag stays put; stamped into the layout in red, clipped at the sheet's edge; a
// cutout picked up from the layout; and the live thumbnail, which only changes of the sheet
// bring up to date.

#include "engine/cutout_history.h"
#include "engine/overlays.h"
#include "engine/thumbnail.h"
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
        app->tool.penX = x;
        app->tool.penY = y;
        app->tool.penCaptured = dragging ? 1 : 0;
        input.button = dragging ? 1 : 0;
        app->clearDirtyRects();
        app->drawHeldCutout();
    }

    // The canvas part of the screen as it is now, row by row.
    std::vector<uint8_t> canvasOnScreen() {
        std::vector<uint8_t> canvas;
        uint8_t* p = g_screen.lockPixels();
        for (int y = kCanvasY; y < kCanvasY + kFrameHeight; ++y)
            canvas.insert(canvas.end(), p + y * g_screen.pitch() + kCanvasX,
                          p + y * g_screen.pitch() + kCanvasX + kFrameWidth);
        g_screen.releasePixels();
        return canvas;
    }

    // What the canvas must show after a step: the canvas repainted whole, the field guide over
    // it and, when it was drawn, the picture laid over that pixel by pixel with its blank left
    // out, its top-left at screen (x, y). Made on the screen itself.
    std::vector<uint8_t> plainCanvas(const LinePicture* picture, int x, int y) {
        app->renderCanvas(0, 0, kFrameWidth, kFrameHeight);
        app->drawFieldGuide();
        uint8_t* p = g_screen.lockPixels();
        for (int r = 0; picture != nullptr && r < picture->height; ++r) {
            for (int c = 0; c < picture->width; ++c) {
                const int sx = x + c, sy = y + r;
                const uint8_t v = picture->pixels[r * picture->width + c];
                const bool onCanvas = sx >= kCanvasX && sx < kCanvasX + kFrameWidth &&
                                      sy >= kCanvasY && sy < kCanvasY + kFrameHeight;
                if (onCanvas && v != kBlankPixel) p[sy * g_screen.pitch() + sx] = v;
            }
        }
        g_screen.releasePixels();
        return canvasOnScreen();
    }

    // Original frame k of the held cutout, decoded.
    LinePicture decodedCutout(int k) {
        LinePicture picture;
        picture.allocate(static_cast<int32_t>(app->cutout.width),
                         static_cast<int32_t>(app->cutout.height));
        fillBlank(picture.pixels, picture.width * picture.height);
        app->cutout.frames[k]->decode(picture.pixels, picture.width * picture.height);
        return picture;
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
        app->cutout.originX = 100;
        app->cutout.originY = 100;
        app->cutout.editMode = c.mode;
        app->cutout.showAtOrigin = c.atOrigin;
        app->tool.dragStartX = 350;
        app->tool.dragStartY = 250;
        app->cutout.dragWidth = c.dragWidth;
        app->cutout.dragHeight = c.dragHeight;
        app->cutout.shearDistance = c.shear;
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

// Step by step, the canvas on the screen is what a plain repaint with the cutout laid over it
// shows: hanging still, moved, half off the canvas, the pen off the canvas, back, and dropped,
// with the field guide on. While it hangs still nothing is queued for a repaint.
TEST_F(CutoutDrawingTest, ScreenMatchesAPlainDrawingStepByStep) {
    drawBox(100, 100, 300, 220, 0x50);
    app->view.setFieldGuide(1);
    holdCutout(1, 60, 40, [](int, int x, int y) {
        return static_cast<uint8_t>((x + y) % 3 == 0 ? kBlankPixel : 0x45 + x % 7);
    });
    const LinePicture picture = decodedCutout(0);
    const CutoutPoint handle = app->cutout.sourceGrabHandle;
    struct Pen {
        int x, y;
    };
    app->redrawCanvas();
    const Pen path[] = {{400, 300}, {400, 300}, {400, 300}, {400, 300}, {404, 303}, {404, 303},
                        {404, 303}, {404, 303}, {430, 320}, {760, 300}, {760, 300}, {790, 300},
                        {790, 300}, {400, 300}, {400, 300}, {400, 300}, {400, 300}};
    int step = 0;
    int stillSteps = 0;
    for (const Pen& pen : path) {
        SCOPED_TRACE(::testing::Message() << "step " << step++ << " pen " << pen.x << "," << pen.y);
        // The cutout is drawn where the pen was at the end of the step before.
        const bool drawn = app->tool.state == ToolCutoutHeld && app->tool.penOverCanvas != 0;
        const int x = app->tool.penX - handle.x, y = app->tool.penY - handle.y;
        stillSteps =
            drawn && app->tool.penX == pen.x && app->tool.penY == pen.y ? stillSteps + 1 : 0;
        stepWith(pen.x, pen.y, false);
        const std::vector<uint8_t> shown = canvasOnScreen();
        ASSERT_EQ(plainCanvas(drawn ? &picture : nullptr, x, y), shown);
        // Drawn at the same place a third time: both copies of the rectangle it queued when it
        // got there have been repainted, and nothing new is queued.
        if (stillSteps >= 3) {
            EXPECT_TRUE(listsEmpty());
        }
    }
    app->executeCommand(CmdEscape);
    for (int i = 0; i < 3; ++i) {
        stepWith(400, 300, false);
        const std::vector<uint8_t> shown = canvasOnScreen();
        ASSERT_EQ(plainCanvas(nullptr, 0, 0), shown) << "after the drop, step " << i;
    }
}

// The scale, shear and rotate previews are made once for a drag that stays put: drawn again
// they queue nothing, and they show the plain preview picture; moved on, they are made anew.
TEST_F(CutoutDrawingTest, PreviewsAreKeptWhileTheDragStaysPut) {
    struct Case {
        const char* name;
        int32_t mode;
        std::function<void(Application&, int)> setDrag;  // the drag's amount, by step
        std::function<bool(const LinePicture&, int, LinePicture*)> plain;
    };
    const Case cases[] = {
        {"scale", EditScale,
         [](Application& a, int n) {
             a.cutout.dragWidth = 50 + n;
             a.cutout.dragHeight = 20 + n;
         },
         [](const LinePicture& p, int n, LinePicture* out) {
             return stretchPicture(p, 50 + n, 20 + n, out);
         }},
        {"shear", EditShear, [](Application& a, int n) { a.cutout.shearDistance = -7 + 9 * n; },
         [](const LinePicture& p, int n, LinePicture* out) {
             return shearPicture(p, -7 + 9 * n, out);
         }},
        {"rotate", EditRotate, [](Application& a, int n) { a.cutout.rotateAngle = 0.4 + n; },
         [](const LinePicture& p, int n, LinePicture* out) {
             return rotateLinePicture(p.pixels, p.width, p.height, foldRotationAngle(0.4 + n), out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        holdCutout(1, 40, 30, [](int, int x, int y) {
            return static_cast<uint8_t>(x % 4 == 0 || y == 3 ? 0x40 + y : kBlankPixel);
        });
        const LinePicture original = decodedCutout(0);
        app->cutout.editMode = c.mode;
        app->tool.dragStartX = 350;
        app->tool.dragStartY = 250;
        uint64_t generation = 0;
        for (int n = 0; n < 2; ++n) {
            c.setDrag(*app, n);
            drawAt(400, 300, true);
            EXPECT_NE(generation, app->cutout.onScreen.generation) << n;
            generation = app->cutout.onScreen.generation;
            EXPECT_FALSE(listsEmpty()) << n;
            // Drawn again over what it left: the same screen, nothing queued.
            const std::vector<uint8_t> first = canvasOnScreen();
            app->clearDirtyRects();
            app->drawHeldCutout();
            EXPECT_EQ(generation, app->cutout.onScreen.generation) << n;
            EXPECT_TRUE(listsEmpty()) << n;
            EXPECT_EQ(first, canvasOnScreen()) << n;

            // Its ink is the plain preview's, at the place the drawing chose.
            LinePicture preview;
            ASSERT_TRUE(c.plain(original, n, &preview));
            const DirtyRect& at = app->cutout.onScreen.dirty;
            const int x = app->cutout.onScreen.x - kCanvasX, y = app->cutout.onScreen.y - kCanvasY;
            int ink = 0;
            for (int r = 0; r < preview.height; ++r)
                for (int k = 0; k < preview.width; ++k) {
                    const uint8_t v = preview.pixels[r * preview.width + k];
                    if (v == kBlankPixel || x + k < 0 || x + k >= kFrameWidth || y + r < 0 ||
                        y + r >= kFrameHeight)
                        continue;
                    ++ink;
                    ASSERT_EQ(v, first[(y + r) * kFrameWidth + x + k])
                        << n << " at " << k << "," << r;
                }
            EXPECT_GT(ink, 100) << n;
            EXPECT_GT(at.w, 0) << n;
        }
    }
}

// A repaint of the canvas under an overlay (the held cutout moving over it) leaves the live
// thumbnail as it is; every way the work sheet changes brings it up to date at the next
// repaint.
TEST_F(CutoutDrawingTest, LiveThumbnailFollowsTheSheetAlone) {
    growLayer(2);
    drawBox(40, 40, 100, 60, 0x48);
    app->redrawCanvas();
    stepWith(5, 5, false);
    holdCutout(1, 100, 80, solid);
    std::memset(app->document.liveThumbnail(), 0x55,
                kThumbBytes);  // no box of the sheet reduces to this
    for (int i = 0; i < 6; ++i) stepWith(300 + 15 * i, 300 + 9 * i, false);
    EXPECT_EQ(std::vector<uint8_t>(kThumbBytes, 0x55),
              std::vector<uint8_t>(app->document.liveThumbnail(),
                                   app->document.liveThumbnail() + kThumbBytes));
    reduceToThumbnail(app->document.workFrame(), app->document.liveThumbnail());

    struct Change {
        const char* name;
        std::function<void()> run;
    };
    const Change changes[] = {
        {"stamp", [&] { tapAt(200, 200); }},
        {"stroke",
         [&] {
             app->executeCommand(CmdEscape);
             drag(kCanvasX + 500, kCanvasY + 100, kCanvasX + 600, kCanvasY + 400);
         }},
        {"black to blue", [&] { app->executeCommand(CmdBlackToBlue, 0); }},
        {"undo", [&] { app->executeCommand(CmdUndo); }},
        {"clear", [&] { app->executeCommand(CmdClearMakingBlank, 0); }},
        {"next frame", [&] { app->executeCommand(CmdStepForward); }},
        {"cut", [&] { markRectangle(CmdCutStillCutout, 0, 0, 719, 575); }},
    };
    int n = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Black ink of its own for each change to act on.
        drawBox(300 + 20 * n++, 300, 16, 40, 0x46);
        std::vector<uint8_t> before(app->document.workFrame(),
                                    app->document.workFrame() + kFrameBytes);
        change.run();
        EXPECT_NE(before, std::vector<uint8_t>(app->document.workFrame(),
                                               app->document.workFrame() + kFrameBytes));
        app->redrawCanvas();
        stepWith(5, 5, false);
        stepWith(5, 5, false);
        std::vector<uint8_t> expected(kThumbBytes);
        reduceToThumbnail(app->document.workFrame(), expected.data());
        EXPECT_EQ(expected, std::vector<uint8_t>(app->document.liveThumbnail(),
                                                 app->document.liveThumbnail() + kThumbBytes));
    }
}

// The sheared preview moves each row: the top row by the whole distance, the bottom row by
// almost nothing.
TEST_F(CutoutDrawingTest, ShearPreviewSlantsTheRows) {
    holdCutout(1, 20, 10,
               [](int, int x, int) { return static_cast<uint8_t>(x == 0 ? 0x40 : kBlankPixel); });
    app->cutout.editMode = EditShear;
    app->tool.dragStartX = 350;
    app->tool.dragStartY = 250;
    app->cutout.shearDistance = 10;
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
    ASSERT_EQ(0, countNotBlank(app->document.workFrame()));
    input.keys.down[kScanO] = 1;
    tapAt(400, 400);
    input.keys.down[kScanO] = 0;
    EXPECT_TRUE(boxIs(app->document.workFrame(), 100, 100, 20, 10, 0x40));
    EXPECT_EQ(200, countNotBlank(app->document.workFrame()));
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
    EXPECT_EQ(100, countNotBlank(app->document.workFrame()));

    app->executeCommand(CmdToggleEditLayout);
    tapAt(300, 200);
    EXPECT_EQ(0xC5, app->document.layoutSheet()[195 * kFrameWidth + 290]);
    EXPECT_EQ(0xC5, app->document.layoutSheet()[195 * kFrameWidth + 295]);
    EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[195 * kFrameWidth + 300]);
    EXPECT_EQ(0xC0, app->document.layoutSheet()[195 * kFrameWidth + 305]);
    EXPECT_EQ(100, countNotBlank(app->document.workFrame()));
}

// While the layout is edited every pick-up takes one frame from the layout sheet; a cut clears
// it there. Leaving the layout turns the held cutout's red lines blue, the red white kept.
TEST_F(CutoutDrawingTest, LayoutCutoutTurnsBlueWhenTheLayoutIsLeft) {
    app->executeCommand(CmdToggleEditLayout);
    for (int r = 100; r < 110; ++r) {
        std::memset(app->document.layoutSheet() + r * kFrameWidth + 100, 0xC5, 10);
        std::memset(app->document.layoutSheet() + r * kFrameWidth + 110, 0xFF, 10);
    }
    markRectangle(CmdCutAnimCutout, 95, 95, 125, 115);
    ASSERT_EQ(ToolCutoutHeld, app->tool.state);
    EXPECT_EQ(1u, app->cutout.frameCount);
    EXPECT_TRUE(boxIs(app->document.layoutSheet(), 100, 100, 10, 10, kBlankPixel));
    EXPECT_EQ(20u, app->cutout.width);

    app->executeCommand(CmdToggleEditLayout);
    std::vector<uint8_t> piece(app->cutout.width * app->cutout.height);
    app->cutout.frames[0]->decode(piece.data(), static_cast<int32_t>(piece.size()));
    EXPECT_EQ(0x85, piece[0]);
    EXPECT_EQ(0xFF, piece[piece.size() - 1]);
}
