// The cutout in the drawing tool, driven through the input record: marking a rectangle picks up
// a still or animated cutout, a tap stamps it, the edit modes' drags scale, shear, rotate and
// move the grab handle, and Escape drops it for Get Cutout Back.

#include "tests/app/test_cutout_fixture.h"

namespace {

const uint8_t* storedFrame(Application* app, uint32_t frame) {
    static std::vector<uint8_t> sheet(kFrameBytes);
    app->document.layer().drawing[frame]->decode(sheet.data(), kFrameBytes);
    return sheet.data();
}

}  // namespace

// Copy and cut a drawn box, move the pen and tap: the box is stamped where the pen is, centred
// on it, and committed with an undo record; a cut leaves the picked-up place blank.
TEST_F(CutoutTest, StillCutoutIsPickedUpAndStampedAtThePen) {
    for (int id : {CmdCopyStillCutout, CmdCutStillCutout}) {
        SCOPED_TRACE(id);
        TearDown();
        SetUp();
        drawBox(100, 100, 20, 10);
        markRectangle(id, 90, 90, 130, 120);
        ASSERT_EQ(ToolCutoutHeld, app->tool.state);
        // Cropped to the lines.
        EXPECT_EQ(20u, app->cutout.width);
        EXPECT_EQ(10u, app->cutout.height);
        EXPECT_EQ(100, app->cutout.originX);
        EXPECT_EQ(100, app->cutout.originY);
        EXPECT_EQ(10, app->cutout.sourceGrabHandle.x);
        EXPECT_EQ(5, app->cutout.sourceGrabHandle.y);
        const bool cut = id == CmdCutStillCutout;
        EXPECT_TRUE(boxIs(app->document.workFrame(), 100, 100, 20, 10, cut ? kBlankPixel : 0x40));
        EXPECT_TRUE(boxIs(storedFrame(app, 0), 100, 100, 20, 10, cut ? kBlankPixel : 0x40));

        tapAt(300, 200);
        EXPECT_TRUE(boxIs(app->document.workFrame(), 290, 195, 20, 10, 0x40));
        EXPECT_EQ(cut ? 200 : 400, countNotBlank(app->document.workFrame()));
        EXPECT_EQ(0, std::memcmp(storedFrame(app, 0), app->document.workFrame(), kFrameBytes));
        EXPECT_EQ(0, app->document.frameDirty());
        ASSERT_NE(nullptr, app->undoHistory.undoList);
        // Still held: a second tap stamps again.
        EXPECT_EQ(ToolCutoutHeld, app->tool.state);
        tapAt(500, 400);
        EXPECT_TRUE(boxIs(app->document.workFrame(), 490, 395, 20, 10, 0x40));
    }
}

// Rectangles narrower or lower than 4 pixels give no cutout; corners past the canvas are
// clamped to its edge, the pen position with them. A blank rectangle keeps its marked size.
TEST_F(CutoutTest, MarkedRectangleSizes) {
    struct Case {
        int x0, y0, x1, y1;  // screen
        bool held;
        uint32_t w, h;
    };
    const Case cases[] = {
        {100, 100, 103, 150, true, 4, 51},  {100, 100, 102, 150, false, 0, 0},
        {100, 100, 150, 102, false, 0, 0},  {100, 100, 102, 102, false, 0, 0},
        {748, 512, 790, 595, true, 20, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x1);
        TearDown();
        SetUp();
        markRectangle(CmdCopyStillCutout, c.x0 - kCanvasX, c.y0 - kCanvasY, c.x1 - kCanvasX,
                      c.y1 - kCanvasY);
        if (!c.held) {
            EXPECT_EQ(ToolIdle, app->tool.state);
            EXPECT_EQ(nullptr, app->cutout.frames[0]);
            continue;
        }
        ASSERT_EQ(ToolCutoutHeld, app->tool.state);
        EXPECT_EQ(c.w, app->cutout.width);
        EXPECT_EQ(c.h, app->cutout.height);
        EXPECT_LE(app->tool.penX, 767);
        EXPECT_LE(app->tool.penY, 587);
    }
}

// A marking command given while the pen is down: the release finds the drag start of another
// drag, off the canvas, and the rectangle is still taken from the canvas only.
TEST_F(CutoutTest, MarkingReleasedWithoutItsPressStaysOnTheCanvas) {
    drawBox(0, 0, 30, 30);
    app->executeCommand(CmdCopyStillCutout);
    app->tool.dragStartX = 10;  // as a rotate drag near the left edge leaves it
    app->tool.dragStartY = 5;
    app->tool.penCaptured = 1;
    toolTick(kCanvasX + 100, kCanvasY + 100, false);
    ASSERT_EQ(ToolCutoutHeld, app->tool.state);
    EXPECT_EQ(0, app->cutout.originX);
    EXPECT_EQ(0, app->cutout.originY);
    EXPECT_EQ(30u, app->cutout.width);
    EXPECT_EQ(30u, app->cutout.height);
}

// An animated cut over the range 1..3 with the current frame 0 before it starts at the range
// start, takes one cutout frame from each frame and clears the rectangle in each.
TEST_F(CutoutTest, AnimatedCutTakesEveryFrameOfTheRange) {
    LayerRecord& layer = app->document.layer();
    std::vector<uint8_t> sheet(kFrameBytes);
    for (uint32_t f = 1; f <= 3; ++f) {
        std::fill(sheet.begin(), sheet.end(), kBlankPixel);
        // Frame f holds a box f pixels wide.
        for (int r = 0; r < 10; ++r)
            std::memset(sheet.data() + (100 + r) * kFrameWidth + 100, 0x40, 10 * f);
        layer.drawing[f] = new FrameBuffer();
        layer.drawing[f]->encode(sheet.data(), kFrameBytes);
        layer.thumbnail[f] = new FrameBuffer();
        layer.thumbnail[f]->encode(sheet.data(), kThumbBytes);
        layer.cloneFlag[f] = 0;
    }
    layer.last = 3;
    layer.rangeStart = 1;
    layer.rangeEnd = 3;

    markRectangle(CmdCutAnimCutout, 90, 90, 140, 120);
    ASSERT_EQ(ToolCutoutHeld, app->tool.state);
    ASSERT_EQ(3u, app->cutout.frameCount);
    // The crop unites the frames' boxes: the widest, from frame 3.
    EXPECT_EQ(30u, app->cutout.width);
    EXPECT_EQ(10u, app->cutout.height);
    std::vector<uint8_t> piece(30 * 10);
    for (uint32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(nullptr, app->cutout.frames[k]);
        app->cutout.frames[k]->decode(piece.data(), static_cast<int32_t>(piece.size()));
        const int width = 10 * static_cast<int>(k + 1);
        EXPECT_EQ(0x40, piece[width - 1]);
        if (width < 30) {
            EXPECT_EQ(kBlankPixel, piece[width]);
        }
        EXPECT_EQ(0, countNotBlank(storedFrame(app, k + 1)));
    }
}

// A free scale drag from the bottom-right corner doubles a 20 x 10 box: the history gets a
// step of 2 x 2, the regeneration job rebuilds the frame and the tap stamps the larger box
// around the mapped handle.
TEST_F(CutoutTest, ScaleDragTransformsTheCutout) {
    drawBox(100, 100, 20, 10);
    markRectangle(CmdCopyStillCutout, 90, 90, 130, 120);
    app->executeCommand(CmdScaleCutout);
    ASSERT_EQ(EditScale, app->cutout.editMode);
    drag(400, 300, 420, 310);
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(EditMoveStamp, app->cutout.editMode);
    ASSERT_EQ(1, historySteps());
    EXPECT_EQ(2.0, app->cutout.history.tail->forward.m[0]);
    EXPECT_EQ(2.0, app->cutout.history.tail->forward.m[3]);
    EXPECT_EQ(1, app->cutout.transformedValid);
    EXPECT_EQ(41u, app->cutout.transformedWidth);
    EXPECT_EQ(21u, app->cutout.transformedHeight);
    EXPECT_EQ(20, app->cutout.grabHandle.x);
    EXPECT_EQ(10, app->cutout.grabHandle.y);

    tapAt(300, 200);
    // Inside the stamped 41 x 21 box lines, outside it nothing but the original box.
    for (int y = 192; y < 209; ++y) {
        for (int x = 282; x < 318; ++x) ASSERT_LT(workPixel(x, y), kBlankPixel) << x << "," << y;
    }
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const bool stamped = 280 <= x && x < 321 && 190 <= y && y < 211;
            const bool original = 100 <= x && x < 120 && 100 <= y && y < 110;
            if (!stamped && !original) {
                ASSERT_EQ(kBlankPixel, workPixel(x, y)) << x << "," << y;
            }
        }
    }
}

// Escape and B through the key bindings: the cutout is dropped with its originals kept and
// comes back transformed as it was, with the history untouched.
TEST_F(CutoutTest, EscapeDropsTheCutoutAndBGetsItBack) {
    drawBox(100, 100, 20, 10);
    markRectangle(CmdCopyStillCutout, 90, 90, 130, 120);
    app->executeCommand(CmdScaleCutout);
    drag(400, 300, 420, 310);
    ASSERT_TRUE(finishJob());

    applyKeyEvent(KeyEsc, true);
    stepOnce();
    applyKeyEvent(KeyEsc, false);
    EXPECT_EQ(ToolIdle, app->tool.state);
    EXPECT_EQ(1, app->cutout.recoverable);
    EXPECT_EQ(0, app->cutout.transformedValid);
    EXPECT_EQ(nullptr, app->cutout.transformedFrames[0]);
    ASSERT_NE(nullptr, app->cutout.frames[0]);

    constexpr int kScanB = 48;
    applyKeyEvent(kScanB, true);
    stepOnce();
    applyKeyEvent(kScanB, false);
    EXPECT_EQ(ToolCutoutHeld, app->tool.state);
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(0, app->cutout.recoverable);
    EXPECT_EQ(1, app->cutout.transformedValid);
    EXPECT_NE(nullptr, app->cutout.transformedFrames[0]);
    EXPECT_EQ(41u, app->cutout.transformedWidth);
    EXPECT_EQ(1, historySteps());

    tapAt(300, 200);
    EXPECT_LT(workPixel(300, 200), kBlankPixel);
    EXPECT_LT(workPixel(283, 193), kBlankPixel);
}

// The size of a scale drag in each mode while the pen is held.
TEST_F(CutoutTest, ScaleDragSizeByMode) {
    struct Case {
        int32_t mode;
        int w0, h0, toX, toY;  // the drag starts at (300, 300)
        uint32_t w, h;
    };
    const Case cases[] = {
        {ScaleProportional, 100, 50, 330, 300, 120, 60},
        {ScaleSquash, 40, 40, 320, 300, 51, 31},
        {ScaleFree, 40, 40, 250, 310, 0, 50},
        {ScaleFree, 40, 40, 2000, 2000, 1439, 1151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        holdCutout(1, c.w0, c.h0, solid);
        app->cutout.scaleMode = c.mode;
        app->executeCommand(CmdScaleCutout);
        toolTick(300, 300, false);
        toolTick(300, 300, true);
        toolTick(c.toX, c.toY, true);
        EXPECT_EQ(c.w, app->cutout.dragWidth);
        EXPECT_EQ(c.h, app->cutout.dragHeight);
    }
}

// A shear drag 25 pixels right on a cutout 50 high pushes a shear of -0.5; a rotate drag with
// the pen straight above the centre stores a quarter turn; a release ends each in mode 0.
TEST_F(CutoutTest, ShearAndRotateDragsPushTheirSteps) {
    holdCutout(1, 30, 50, solid);
    app->executeCommand(CmdShearCutout);
    drag(300, 300, 325, 300);
    ASSERT_TRUE(finishJob());
    ASSERT_EQ(1, historySteps());
    EXPECT_EQ(-0.5, app->cutout.history.tail->forward.m[1]);
    EXPECT_EQ(EditMoveStamp, app->cutout.editMode);

    app->executeCommand(CmdRotateCutout);
    toolTick(400, 300, false);
    toolTick(400, 300, true);
    // The centre lies 32 pixels left of the press.
    toolTick(368, 250, true);
    EXPECT_DOUBLE_EQ(kMirrorBelow, app->cutout.rotateAngle);
    toolTick(368, 250, false);
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(2, historySteps());
    EXPECT_EQ(EditMoveStamp, app->cutout.editMode);
    EXPECT_EQ(1, app->cutout.transformedValid);
}

// Moving the grab handle moves the point that hangs at the pen, not the cutout.
TEST_F(CutoutTest, GrabHandleDrag) {
    holdCutout(1, 20, 10, solid);
    app->executeCommand(CmdMoveGrabHandle);
    toolTick(300, 300, false);
    toolTick(300, 300, true);
    toolTick(310, 305, true);
    EXPECT_EQ(20, app->cutout.grabHandle.x);
    EXPECT_EQ(10, app->cutout.grabHandle.y);
    EXPECT_EQ(20, app->cutout.sourceGrabHandle.x);
    EXPECT_EQ(10, app->cutout.sourceGrabHandle.y);
    toolTick(310, 305, false);
    EXPECT_EQ(EditMoveStamp, app->cutout.editMode);
    // The stamp now puts the handle, the box's bottom-right corner, at the pen.
    tapAt(300, 200);
    EXPECT_TRUE(boxIs(app->document.workFrame(), 280, 190, 20, 10, 0x40));
    EXPECT_EQ(200, countNotBlank(app->document.workFrame()));
}
