// The progress jobs run through the step: one frame a step behind a title and a percentage,
// the desk back in mode 1 at their end, and the layer whole between any two steps.

#include "engine/light_tables.h"
#include "platform/keyboard.h"
#include "tests/app/test_frame_commands_fixture.h"

namespace {

// Each test builds layers with the fixture, starts a job through a command or a call, and steps it
// to its end; between steps the clone model must hold and the screen mode stays ModeProgressJob
// until the last step, after which it is ModeDesk.
class ProgressJobTest : public FrameCommandsTest {
protected:
    // A layer of n originals holding marks 1..n.
    void setMarkedLayer(uint32_t n) {
        // setLayer("A") gives frame 0 its drawing and thumbnail buffers, so the loop allocates new
        // ones only for frames 1..n-1.
        setLayer("A");
        LayerRecord& l = app->document.layer();
        std::vector<uint8_t> sheet(kFrameBytes);
        uint8_t thumb[kThumbBytes];
        for (uint32_t i = 0; i < n; ++i) {
            drawMark(sheet.data(), static_cast<int>(i) + 1);
            reduceToThumbnail(sheet.data(), thumb);
            // Frame 0's buffers already exist; every later frame gets fresh buffers and a clone
            // flag of 0.
            if (i > 0) {
                l.drawing[i] = new FrameBuffer();
                l.thumbnail[i] = new FrameBuffer();
                l.cloneFlag[i] = 0;
            }
            l.drawing[i]->encode(sheet.data(), kFrameBytes);
            l.thumbnail[i]->encode(thumb, kThumbBytes);
        }
        // With both last and rangeEnd at n - 1, the range reaches the end of the layer.
        l.last = l.rangeEnd = n - 1;
        // The work sheet is reloaded from frame 0, so it shows mark 1 rather than whatever the
        // fixture left there.
        l.drawing[0]->decode(app->document.workFrame(), kFrameBytes);
    }
};

TEST_F(ProgressJobTest, DeleteRangeTakesOneFrameAStepWithItsPercentage) {
    setMarkedLayer(20);
    setRange(5, 14);
    app->snapshotForUndo();
    app->executeCommand(CmdDeleteFrame, 1);
    ASSERT_EQ(ModeProgressJob, app->screenMode);
    EXPECT_STREQ("Deleting frames in range", app->job.title);
    EXPECT_EQ(0, app->job.percent);
    // The range 5..14 holds 10 frames, so each step adds 10 percent and moves the item on by one:
    // after step 3 the percent is 30 and the item is 8.
    for (int step = 1; step <= 10; ++step) {
        ASSERT_EQ(ModeProgressJob, app->screenMode) << "step " << step;
        stepOnce();
        EXPECT_EQ(step * 10, app->job.percent);
        EXPECT_EQ(static_cast<uint32_t>(5 + step), app->job.item);
        if (step < 10) {
            EXPECT_EQ(19u, app->document.layer().last) << "the layer is closed up at the end";
        }
    }
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(9u, app->document.layer().last);
    // Frames 0..4 keep marks 1..5 and the old frames 15..19 slide down to 5..9, so for i = 5 the
    // mark is 5 + 11 = 16.
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<int>(i < 5 ? i + 1 : i + 11), storedMark(0, i));
    // The snapshot taken before the command leaves no record on the undo list once the job ends.
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
    EXPECT_TRUE(cloneModelHolds());
}

TEST_F(ProgressJobTest, DeleteJobClosesUpTheLayerAndMovesTheRange) {
    setMarkedLayer(100);
    setRange(70, 80);
    app->document.setCurrentFrame(90);
    // The expectations below show frames 50..60 removed in 11 steps. Frame 50 then holds the old
    // frame 61 (mark 62, that is i + 12), and the range 70..80 drops by 11 to 59..69.
    app->startJob(deleteFramesStep, "Deleting frames", 50, 60, 50);
    EXPECT_EQ(11, runJob());
    EXPECT_EQ(88u, app->document.layer().last);
    EXPECT_EQ(59u, app->document.layer().rangeStart);
    EXPECT_EQ(69u, app->document.layer().rangeEnd);
    EXPECT_EQ(50, storedMark(0, 49));
    for (uint32_t i = 50; i <= 88; ++i) EXPECT_EQ(static_cast<int>(i + 12), storedMark(0, i));
    EXPECT_EQ(88u, app->document.currentFrame()) << "lowered to the last frame";
    // Frame 90 is past the new last frame 88, so the current frame drops to 88, which holds the
    // old frame 99 with mark 100; the work sheet is reloaded from it.
    EXPECT_EQ(100, readMark(app->document.workFrame()));
    EXPECT_TRUE(cloneModelHolds());
}

TEST_F(ProgressJobTest, DeleteRangeKeepsClonesAfterItAndStrokesOnTheCurrentFrame) {
    setLayer("AB..C.D");
    setRange(1, 2);
    app->document.setCurrentFrame(5);
    app->document.layer().drawing[5]->decode(app->document.workFrame(), kFrameBytes);
    // The stroke is on the work sheet only; the delete must store it into frame 5 before the
    // frames move.
    drawOnCurrent(8);
    app->executeCommand(CmdDeleteFrame, 1);
    runJob();
    EXPECT_EQ("ABCHD", describe())
        << "the clone after the range took B; the strokes on 5 were stored";
    EXPECT_EQ(4u, app->document.currentFrame()) << "lowered to the last frame";
    EXPECT_EQ(4, readMark(app->document.workFrame()));
    EXPECT_TRUE(cloneModelHolds());
}

// With the whole layer as the range, the job still leaves frame 0, in three steps.
TEST_F(ProgressJobTest, DeleteARangeCoveringTheLayerKeepsTheFirstFrame) {
    setLayer("A.B.");
    app->executeCommand(CmdDeleteFrame, 1);
    EXPECT_EQ(3, runJob());
    EXPECT_EQ("A", describe());
    EXPECT_EQ(0u, app->document.layer().rangeEnd);
    EXPECT_TRUE(cloneModelHolds());
}

// Option 2 deletes all frames; the strokes on the current frame 2 become the single frame that
// remains.
TEST_F(ProgressJobTest, DeleteAllFramesLeavesOneFrameShowingTheCurrentDrawing) {
    setLayer("AB.C");
    app->document.setCurrentFrame(2);
    app->document.layer().drawing[2]->decode(app->document.workFrame(), kFrameBytes);
    drawOnCurrent(9);
    app->executeCommand(CmdDeleteFrame, 2);
    EXPECT_STREQ("Deleting all frames", app->job.title);
    EXPECT_EQ(3, runJob());
    EXPECT_EQ("I", describe());
    EXPECT_EQ(0u, app->document.currentFrame());
    EXPECT_EQ(9, readMark(app->document.workFrame()));
    EXPECT_TRUE(cloneModelHolds());
}

// Option 3 runs through every layer. Frame 0 of the current layer takes the current drawing, and
// every other layer keeps its own frame 0.
TEST_F(ProgressJobTest, DeleteAllLayersKeepsFrameZeroOfEveryLayer) {
    setLayer("AB.C", 0);
    setLayer("X.Y", 1);
    setLayer("Z.....", 2);
    app->document.setCurrentLayer(1);
    app->document.setCurrentFrame(2);
    app->document.layer(1).drawing[2]->decode(app->document.workFrame(), kFrameBytes);
    app->executeCommand(CmdDeleteFrame, 3);
    EXPECT_STREQ("Deleting all frames in all layers", app->job.title);
    std::vector<int> percents;
    // The percent is recorded after each step until the mode leaves ModeProgressJob.
    while (app->screenMode == ModeProgressJob) {
        stepOnce();
        percents.push_back(app->job.percent);
    }
    // The next frame index of 1..5, out of 5.
    EXPECT_EQ((std::vector<int>{40, 60, 80, 100, 100}), percents);
    EXPECT_EQ("A", describe(0));
    EXPECT_EQ("Y", describe(1)) << "the current layer's frame 0 holds the drawing that was current";
    EXPECT_EQ("Z", describe(2));
    for (int n = 0; n < kLayerCount; ++n) {
        EXPECT_EQ(0u, app->document.layer(n).last);
        EXPECT_EQ(0u, app->document.layer(n).rangeEnd);
        EXPECT_TRUE(cloneModelHolds(n)) << "layer " << n;
    }
    EXPECT_EQ(0u, app->document.currentFrame());
    EXPECT_EQ(25, readMark(app->document.workFrame()));
}

// A fresh document has a single frame in every layer, so the job finishes in its first step at 100
// percent.
TEST_F(ProgressJobTest, DeleteAllLayersOnOneFrameLayersEndsAtOnce) {
    app->executeCommand(CmdDeleteFrame, 3);
    EXPECT_EQ(1, runJob());
    EXPECT_EQ(100, app->job.percent);
    EXPECT_EQ(0u, app->document.layer().last);
}

// Option 1 clears only the range 1..4, one frame per step.
TEST_F(ProgressJobTest, ClearRangeBlanksEveryFrameOfItAsAnOriginal) {
    setLayer("A..B..C");
    setRange(1, 4);
    app->document.setCurrentFrame(2);
    app->document.layer().drawing[2]->decode(app->document.workFrame(), kFrameBytes);
    app->executeCommand(CmdClearMakingBlank, 1);
    EXPECT_STREQ("Clearing frames", app->job.title);
    std::vector<int> percents;
    while (app->screenMode == ModeProgressJob) {
        stepOnce();
        percents.push_back(app->job.percent);
        EXPECT_TRUE(cloneModelHolds()) << "between steps";
    }
    // Four frames in the range give 25 percent per step.
    EXPECT_EQ((std::vector<int>{25, 50, 75, 100}), percents);
    EXPECT_EQ("A____BC", describe()) << "the clone after the range keeps B";
    EXPECT_EQ(0, readMark(app->document.workFrame()));
}

// The current frame lies outside the range 1..2, so its unstored strokes (mark 4) are kept and the
// work sheet still shows them.
TEST_F(ProgressJobTest, ClearRangeKeepsStrokesOnAFrameOutsideIt) {
    setLayer("ABC");
    setRange(1, 2);
    drawOnCurrent(4);
    app->executeCommand(CmdClearMakingBlank, 1);
    runJob();
    EXPECT_EQ("D__", describe());
    EXPECT_EQ(4, readMark(app->document.workFrame()));
}

// Option 2 ignores the range 0..0 and blanks all four frames, including the one on the work sheet.
TEST_F(ProgressJobTest, ClearAllBlanksTheWorkSheetWhateverTheRange) {
    setLayer("AB.C");
    setRange(0, 0);
    app->document.setCurrentFrame(3);
    app->document.layer().drawing[3]->decode(app->document.workFrame(), kFrameBytes);
    app->executeCommand(CmdClearMakingBlank, 2);
    EXPECT_EQ(4, runJob());
    EXPECT_EQ("____", describe());
    EXPECT_EQ(0, readMark(app->document.workFrame()));
    EXPECT_TRUE(cloneModelHolds());
}

TEST_F(ProgressJobTest, RecolourRangeRecoloursOriginalsAndLeavesTheFrameAfterIt) {
    setLayer("A.B.C");
    // Frames 0 (A) and 2 (B) get blue boxes; the range starts on the clone 1.
    std::vector<uint8_t> sheet(kFrameBytes);
    uint8_t thumb[kThumbBytes];
    // Frames 0 and 2 are redrawn with ink 0x90 and re-encoded, each with a thumbnail that matches
    // it.
    for (uint32_t f : {0u, 2u}) {
        drawMark(sheet.data(), static_cast<int>(f) + 1, 0x90);
        reduceToThumbnail(sheet.data(), thumb);
        app->document.layer().drawing[f]->encode(sheet.data(), kFrameBytes);
        app->document.layer().thumbnail[f]->encode(thumb, kThumbBytes);
    }
    setRange(1, 2);
    app->executeCommand(CmdBlueToBlack, 1);
    EXPECT_EQ(ModeProgressJob, app->screenMode);
    // The range 1..2 takes two steps, one per frame.
    EXPECT_EQ(2, runJob());
    EXPECT_TRUE(cloneModelHolds());
    EXPECT_EQ("AACCC", describe()) << "1 took frame 0's picture, 3 frame 2's";
    // inkOf reads the top-left pixel of a mark's box: the row is mark / kThumbWidth boxes down and
    // the column is mark % kThumbWidth boxes across, each box kThumbBox pixels wide.
    auto inkOf = [this](uint32_t frame, int mark) {
        std::vector<uint8_t> s(kFrameBytes);
        app->document.layer().drawing[frame]->decode(s.data(), kFrameBytes);
        return s[(mark / kThumbWidth) * kThumbBox * kFrameWidth + (mark % kThumbWidth) * kThumbBox];
    };
    EXPECT_EQ(0x90, inkOf(0, 1)) << "before the range";
    EXPECT_EQ(0x50, inkOf(1, 1));
    EXPECT_EQ(0x50, inkOf(2, 3));
    EXPECT_EQ(0x90, inkOf(3, 3)) << "after the range";
}

TEST_F(ProgressJobTest, RecolourAllFrames) {
    setLayer("A.B");
    // Clearing blue over the three frames leaves the black marks untouched.
    app->executeCommand(CmdClearBlue, 2);
    EXPECT_EQ(3, runJob());
    EXPECT_EQ("A.B", describe()) << "black boxes stay";
    // Once the marks are turned blue, clearing blue erases them, and the work sheet goes blank as
    // well.
    app->executeCommand(CmdBlackToBlue, 2);
    runJob();
    app->executeCommand(CmdClearBlue, 2);
    runJob();
    EXPECT_EQ("_._", describe());
    EXPECT_EQ(0, readMark(app->document.workFrame()));
    EXPECT_TRUE(cloneModelHolds());
}

// Growing from 10 to 20 frames: after two steps last is 11, so 12 of 20 frames exist, which is 60
// percent.
TEST_F(ProgressJobTest, AddJobGrowsTheLayerAndEscEndsIt) {
    setLayer("ABCDEFGHIJ");
    app->changeFrameCount(20);
    EXPECT_STREQ("Adding frames", app->job.title);
    stepOnce();
    stepOnce();
    EXPECT_EQ(11u, app->document.layer().last);
    EXPECT_EQ(60, app->job.percent);
    EXPECT_TRUE(cloneModelHolds()) << "between steps";
    // Esc ends the job at the next step, which also clears the key; the three frames already added
    // stay.
    input.keys.down[KeyEsc] = 1;
    stepOnce();
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeyEsc]);
    EXPECT_EQ("ABCDEFGHIJ___", describe());
    EXPECT_EQ(12u, app->document.layer().rangeEnd) << "the range end followed the last frame";

    // Here the range ends at 3, short of the last frame, so growing to 16 frames leaves the range
    // end where it was.
    setRange(0, 3);
    app->changeFrameCount(16);
    EXPECT_EQ(3, runJob());
    EXPECT_EQ(15u, app->document.layer().last);
    EXPECT_EQ(100, app->job.percent);
    EXPECT_EQ(3u, app->document.layer().rangeEnd);
    EXPECT_TRUE(cloneModelHolds());
}

// Shrinking from 6 frames to 2 runs as a delete job of 4 steps, and the current frame 5 falls to
// the new last frame 1.
TEST_F(ProgressJobTest, ShrinkingTheFrameCountDeletesTheEnd) {
    setLayer("AB.C.D");
    app->document.setCurrentFrame(5);
    app->document.layer().drawing[5]->decode(app->document.workFrame(), kFrameBytes);
    app->changeFrameCount(2);
    EXPECT_STREQ("Deleting frames", app->job.title);
    EXPECT_EQ(4, runJob());
    EXPECT_EQ("AB", describe());
    EXPECT_EQ(1u, app->document.currentFrame());
    EXPECT_EQ(1u, app->document.layer().rangeEnd);
}

// The program may end in the middle of a job: what the job released is never released again.
TEST_F(ProgressJobTest, ShutdownInTheMiddleOfAJobReleasesEveryBufferOnce) {
    // The command and option pairs are the range delete, the delete over all layers, and the range
    // clear.
    const int commands[][2] = {{CmdDeleteFrame, 1}, {CmdDeleteFrame, 3}, {CmdClearMakingBlank, 1}};
    for (const auto& command : commands) {
        setLayer("AB..C.D", 0);
        setLayer("X..Y", 1);
        setRange(1, 5);
        app->executeCommand(command[0], command[1]);
        stepOnce();
        stepOnce();
        ASSERT_EQ(ModeProgressJob, app->screenMode)
            << "command " << command[0] << " option " << command[1];
        // After two steps the job is still running; the application is shut down and deleted, then
        // a new one is created and initialised, so each pair starts from a fresh document.
        app->shutdown();
        delete app;
        app = createApplication(nullptr);
        ASSERT_NE(nullptr, app);
        ASSERT_EQ(1, app->init());
    }
}

}  // namespace
