// The cutout commands on a whole Application: what they do without a cutout, the frame steps of
// an animated cutout in each flip mode, stamping with Enter, the regeneration job and its Esc
// rules, small cutouts without transformed frames, Zoom and Escape, and the release at
// shutdown.

#include "tests/app/test_cutout_fixture.h"

// Every command that needs a held cutout leaves an idle tool, the history and the cutout frame
// as they were, and starts no job; Get Cutout Back has nothing to return.
TEST_F(CutoutTest, CommandsWithoutAHeldCutoutDoNothing) {
    const int ids[] = {CmdStepCutoutBack,
                       CmdStepCutoutForward,
                       CmdGotoCutoutStart,
                       CmdGotoCutoutEnd,
                       CmdMoveCutout,
                       CmdRotateCutout,
                       CmdScaleCutout,
                       CmdShearCutout,
                       CmdMoveGrabHandle,
                       CmdMirrorCutoutHorizontally,
                       CmdMirrorCutoutVertically,
                       CmdBlueToBlackInCutout,
                       CmdBlackToBlueInCutout,
                       CmdBlueClearInCutout,
                       CmdTransformHistoryBack,
                       CmdTransformHistoryForward,
                       CmdGetCutoutBack};
    for (int id : ids) {
        SCOPED_TRACE(id);
        app->executeCommand(id);
        EXPECT_EQ(ToolIdle, app->tool.state);
        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(0u, app->cutout.frame);
        EXPECT_EQ(EditMoveStamp, app->cutout.editMode);
        EXPECT_EQ(0, historySteps());
    }
}

// The frame order of stamping (Step Cutout Forward) and of Step Cutout Back in every flip mode.
TEST_F(CutoutTest, CutoutFrameStepsByFlipMode) {
    struct Case {
        int frames;
        int32_t flip;
        int command;
        std::vector<uint32_t> order;  // cutoutFrame after each command, starting from frame 0
        int32_t flipAfter;
    };
    const Case cases[] = {
        {3, FlipForward, CmdStepCutoutForward, {1, 2, 0, 1}, FlipForward},
        {3, FlipForward, CmdStepCutoutBack, {2, 1, 0, 2}, FlipForward},
        {3, FlipBackward, CmdStepCutoutForward, {2, 1, 0, 2}, FlipBackward},
        {3, FlipBackward, CmdStepCutoutBack, {1, 2, 0}, FlipBackward},
        {4,
         FlipOscillateForward,
         CmdStepCutoutForward,
         {1, 2, 3, 2, 1, 0, 1},
         FlipOscillateForward},
        {4, FlipOscillateForward, CmdStepCutoutBack, {1}, FlipOscillateBack},
        {4, FlipOscillateBack, CmdStepCutoutBack, {1, 2, 3, 2}, FlipOscillateForward},
        {1, FlipOscillateForward, CmdStepCutoutForward, {0, 0, 0}, FlipOscillateBack},
        {1, FlipForward, CmdStepCutoutBack, {0, 0}, FlipForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.frames << " frames, flip " << c.flip << ", command " << c.command);
        TearDown();
        SetUp();
        holdCutout(c.frames, 8, 8, solid);
        app->cutout.flipMode = c.flip;
        for (uint32_t expected : c.order) {
            app->executeCommand(c.command);
            EXPECT_EQ(expected, app->cutout.frame);
        }
        EXPECT_EQ(c.flipAfter, app->cutout.flipMode);
        app->executeCommand(CmdGotoCutoutEnd);
        EXPECT_EQ(static_cast<uint32_t>(c.frames - 1), app->cutout.frame);
        app->executeCommand(CmdGotoCutoutStart);
        EXPECT_EQ(0u, app->cutout.frame);
    }
}

// Taps on an oscillating four-frame cutout stamp its frames 0, 1, 2, 3, 2, 1, 0, 1; Enter held
// stamps every tick and steps the frame once when it comes up.
TEST_F(CutoutTest, StampingStepsThroughAnAnimatedCutout) {
    // Frame k is a 4 x 4 block of lightness k.
    holdCutout(4, 4, 4, [](int k, int, int) { return static_cast<uint8_t>(0x40 + k); });
    app->cutout.flipMode = FlipOscillateForward;
    const uint8_t expected[] = {0x40, 0x41, 0x42, 0x43, 0x42, 0x41, 0x40, 0x41};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        tapAt(100 + 10 * i, 100);
        EXPECT_EQ(expected[i], workPixel(100 + 10 * i, 100));
    }

    UndoRecord* before = app->undoHistory.undoList;
    input.keys.down[KeyEnter] = 1;
    tick(kCanvasX + 300, kCanvasY + 300, false);
    tick(kCanvasX + 310, kCanvasY + 300, false);
    EXPECT_EQ(app->cutout.frame, 2u);  // no step while Enter is held
    EXPECT_EQ(0x42, workPixel(300, 300));
    EXPECT_EQ(0x42, workPixel(310, 300));
    EXPECT_NE(before, app->undoHistory.undoList);
    input.keys.down[KeyEnter] = 0;
    tick(kCanvasX + 310, kCanvasY + 300, false);
    EXPECT_EQ(app->cutout.frame, 3u);
    EXPECT_EQ(0, app->cutout.enterStamp);
}

// Blue to Black on a three-frame cutout starts the regeneration job; the first Esc reverts the
// step and regenerates, the second shows the originals and ends the job.
TEST_F(CutoutTest, RegenerationJobEscapeRules) {
    holdCutout(3, 10, 10, [](int, int, int) { return static_cast<uint8_t>(0x80); });
    app->executeCommand(CmdBlueToBlackInCutout);
    ASSERT_EQ(ModeProgressJob, app->screenMode);
    EXPECT_STREQ("Transforming CutOut", app->job.title);
    EXPECT_EQ(1, app->cutout.transformedValid);
    EXPECT_EQ(1, historySteps());

    applyKeyEvent(KeyEsc, true);
    stepOnce();
    applyKeyEvent(KeyEsc, false);
    EXPECT_EQ(0, historySteps());
    EXPECT_EQ(ModeProgressJob, app->screenMode);
    EXPECT_STREQ("Regenerating CutOut (ESC = go to original)", app->job.title);
    EXPECT_EQ(1, app->cutout.transformedValid);

    applyKeyEvent(KeyEsc, true);
    stepOnce();
    applyKeyEvent(KeyEsc, false);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, app->cutout.transformedValid);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(nullptr, app->cutout.transformedFrames[k]);
    EXPECT_EQ(ToolCutoutHeld, app->tool.state);

    // Run to its end, a job turns the blue lines black in every frame.
    app->executeCommand(CmdBlueToBlackInCutout);
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(100, app->job.percent);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(nullptr, app->cutout.transformedFrames[k]);
        std::vector<uint8_t> picture(app->cutout.transformedWidth * app->cutout.transformedHeight);
        app->cutout.transformedFrames[k]->decode(picture.data(),
                                                 static_cast<int32_t>(picture.size()));
        EXPECT_EQ(0x40, picture[2 * app->cutout.transformedWidth + 2] & 0xC0);
    }
}

// N and M during the job walk the history; at its ends nothing moves.
TEST_F(CutoutTest, HistoryWalkRebuildsTheFrames) {
    holdCutout(1, 10, 10, solid);
    app->executeCommand(CmdMirrorCutoutHorizontally);
    ASSERT_TRUE(finishJob());
    app->executeCommand(CmdTransformHistoryForward);
    EXPECT_EQ(ModeDesk, app->screenMode);
    app->executeCommand(CmdTransformHistoryBack);
    EXPECT_EQ(ModeProgressJob, app->screenMode);
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(&app->cutout.history.root, app->cutout.history.current);
    EXPECT_EQ(1, app->cutout.transformedValid);
    EXPECT_EQ(11u, app->cutout.transformedWidth);
    app->executeCommand(CmdTransformHistoryBack);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

// A cutout narrower than 4 pixels has no transformed frame: after a mirror it is shown and
// stamped as its original.
TEST_F(CutoutTest, SmallCutoutStampsItsOriginal) {
    holdCutout(1, 3, 20, solid);
    app->executeCommand(CmdMirrorCutoutHorizontally);
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(nullptr, app->cutout.transformedFrames[0]);
    tapAt(300, 200);
    EXPECT_TRUE(boxIs(app->document.workFrame(), 299, 190, 3, 20, 0x40));
    EXPECT_EQ(60, countNotBlank(app->document.workFrame()));
    // Drawn over the canvas at the pen as well.
    app->tool.penX = kCanvasX + 300;
    app->tool.penY = kCanvasY + 200;
    app->tool.penCaptured = 0;
    app->drawHeldCutout();
    EXPECT_EQ(0x40, screenPixel(kCanvasX + 299, kCanvasY + 190));
}

// Zoom while a cutout is held drops it as Escape does, so Get Cutout Back still returns it; a
// second Zoom (zoomed in) and Escape give the full view back.
TEST_F(CutoutTest, ZoomAndEscape) {
    holdCutout(1, 10, 10, solid);
    app->executeCommand(CmdZoom);
    EXPECT_EQ(ToolZoomBox, app->tool.state);
    EXPECT_EQ(1, app->cutout.recoverable);
    drag(200, 200, 400, 300);
    EXPECT_EQ(200, app->view.zoom().width);
    app->executeCommand(CmdZoom);
    EXPECT_EQ(800, app->view.zoom().width);
    app->executeCommand(CmdGetCutoutBack);
    EXPECT_EQ(ToolCutoutHeld, app->tool.state);
    ASSERT_TRUE(finishJob());

    app->view.setZoom({10, 0, 100, 600});
    app->executeCommand(CmdEscape);  // drops the cutout, the view stays
    EXPECT_EQ(ToolIdle, app->tool.state);
    EXPECT_EQ(100, app->view.zoom().width);
    app->executeCommand(CmdEscape);
    EXPECT_EQ(0, app->view.zoom().x);
    EXPECT_EQ(800, app->view.zoom().width);
    // Escape also cancels a marking.
    app->executeCommand(CmdCopyStillCutout);
    EXPECT_EQ(ToolMarkingCutout, app->tool.state);
    EXPECT_EQ(0, app->cutout.recoverable);
    app->executeCommand(CmdEscape);
    EXPECT_EQ(ToolIdle, app->tool.state);
}

// A dropped cutout's frames are released at shutdown (the sanitizer checks nothing leaks).
TEST_F(CutoutTest, ShutdownFreesADroppedCutout) {
    holdCutout(2, 10, 10, solid);
    app->executeCommand(CmdMirrorCutoutVertically);
    ASSERT_TRUE(finishJob());
    app->executeCommand(CmdEscape);
    ASSERT_NE(nullptr, app->cutout.frames[1]);
    app->shutdown();
    EXPECT_EQ(nullptr, app->cutout.frames[0]);
    EXPECT_EQ(nullptr, app->cutout.frames[1]);
    EXPECT_EQ(0, app->cutout.recoverable);
}
