// Stepping, goto, range commands, inserting, deleting and clearing single frames, layers and
// the 9999-frame limit, through the dispatcher.

#include "engine/light_tables.h"
#include "tests/app/test_frame_commands_fixture.h"

namespace {

// One parameter set for FrameStepTest. The layer string spells the frames, letters for originals
// and '.' for clones, and option carries the command's second argument. With option 1,
// CmdStepForward and CmdStepBack pass over clones, so on "A..B." forward from 0 lands on 3.
struct StepCase {
    const char* name;
    const char* layer;
    uint32_t rangeStart, rangeEnd, current;
    int id;
    int32_t option;
    uint32_t expected;
};

// In each layer string a letter's place in the alphabet is the mark its frame's drawing holds (A
// is 1, E is 5). So each case's expected frame can be read back from the work sheet after the step
// as well as from currentFrame().
const StepCase kStepCases[] = {
    {"forward at the range end wraps to its start", "ABCDEFGHIJ", 3, 5, 5, CmdStepForward, 0, 3},
    {"back at the range start wraps to its end", "ABCDEFGHIJ", 3, 5, 3, CmdStepBack, 0, 5},
    {"forward after the range walks on", "ABCDEFGHIJ", 3, 5, 6, CmdStepForward, 0, 7},
    {"forward on the last frame wraps to the first", "ABCDEFGHIJ", 3, 5, 9, CmdStepForward, 0, 0},
    {"back on the first frame wraps to the last", "ABCDEFGHIJ", 3, 5, 0, CmdStepBack, 0, 9},
    {"back from after the range walks into it", "ABCDEFGHIJ", 3, 5, 6, CmdStepBack, 0, 5},
    {"a one-frame layer stays", "A", 0, 0, 0, CmdStepForward, 0, 0},
    {"forward skipping clones", "A..B.", 0, 4, 0, CmdStepForward, 1, 3},
    {"forward skipping clones wraps at the range end", "A..B.", 0, 4, 3, CmdStepForward, 1, 0},
    {"back skipping clones from the first frame", "A..B.", 0, 4, 0, CmdStepBack, 1, 3},
    {"back skipping clones within a run", "A..B.", 0, 4, 2, CmdStepBackSkippingClones, 0, 0},
    {"forward skipping clones by its own id", "A..B.", 0, 4, 1, CmdStepForwardSkippingClones, 0, 3},
    {"a range of clones only: the walk ends, the frame stays", "A...B", 1, 3, 2, CmdStepForward, 1,
     2},
    {"a range of clones only, stepping back", "A...B", 1, 3, 2, CmdStepBack, 1, 2},
};

class FrameStepTest : public FrameCommandsTest, public ::testing::WithParamInterface<StepCase> {};

// Builds the layer and range and sets the current frame. After the command it checks that the
// frame is both current and shown, and that the screen mode stays on the desk.
TEST_P(FrameStepTest, LandsOnTheExpectedFrameAndShowsIt) {
    const StepCase& c = GetParam();
    setLayer(c.layer);
    setRange(c.rangeStart, c.rangeEnd);
    app->document.setCurrentFrame(c.current);
    // Fills the work sheet with the current frame's stored drawing. A step stores the sheet into
    // the frame it leaves, so a stale sheet would change that frame and could alter what
    // describe() and the marks show.
    app->document.layer().drawing[c.current]->decode(app->document.workFrame(), kFrameBytes);
    app->executeCommand(c.id, c.option);
    EXPECT_EQ(c.expected, app->document.currentFrame());
    // Layer 0's stored mark at the expected frame, e.g. mark 1 for frame 0 of "A..B.", must be in
    // the work sheet, which proves the new frame was decoded after the move.
    EXPECT_EQ(storedMark(0, c.expected), readMark(app->document.workFrame()));
    EXPECT_EQ(ModeDesk, app->screenMode);
}

// gtest accepts only letters, digits and underscores in parameter names, so each case is named by
// its index and the descriptive name field is only for reading.
INSTANTIATE_TEST_SUITE_P(Cases, FrameStepTest, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Frame 1 of "A..B" is a clone. Drawing mark 7 on it and stepping away must commit the sheet. The
// clone becomes an original spelled 'G' (the seventh letter), and the dirty flag is cleared.
TEST_F(FrameCommandsTest, StepStoresTheStrokesOfTheFrameItLeaves) {
    setLayer("A..B");
    app->document.setCurrentFrame(1);
    drawOnCurrent(7);
    app->executeCommand(CmdStepForward);
    EXPECT_EQ("AG.B", describe()) << "the clone became an original holding the strokes";
    EXPECT_TRUE(cloneModelHolds());
    EXPECT_EQ(0, app->document.frameDirty());
}

// The range is 2..4. CmdGotoEnd lands on 4, whose mark is 5 ('E'), and CmdGotoStart on 2.
// CmdGotoLastInput follows dialogs.lastInputFrame only while that frame exists in the layer.
TEST_F(FrameCommandsTest, GotoStartEndAndLastInput) {
    setLayer("ABCDEF");
    setRange(2, 4);
    app->executeCommand(CmdGotoEnd);
    EXPECT_EQ(4u, app->document.currentFrame());
    EXPECT_EQ(5, readMark(app->document.workFrame()));
    app->executeCommand(CmdGotoStart);
    EXPECT_EQ(2u, app->document.currentFrame());

    app->dialogs.lastInputFrame = 5;
    app->executeCommand(CmdGotoLastInput);
    EXPECT_EQ(5u, app->document.currentFrame());
    EXPECT_EQ(6, readMark(app->document.workFrame()));
    // With last frame 5, both 6 and -1 lie outside the layer, and the current frame stays at 5.
    for (int32_t beyond : {6, -1}) {
        app->dialogs.lastInputFrame = beyond;
        app->executeCommand(CmdGotoLastInput);
        EXPECT_EQ(5u, app->document.currentFrame()) << "frame " << beyond << " is not in the layer";
    }
}

// One parameter set for FrameRangeTest, run on "A..BC..D", where originals sit at 0, 3, 4 and 7.
// With option 1, the to-current commands snap to the current run. For the start that is the run's
// original (current 6 gives start 4). For the end it is the run's last clone (current 4 gives end
// 6).
struct RangeCase {
    const char* name;
    int id;
    int32_t option;
    uint32_t start, end, current;
    uint32_t expectedStart, expectedEnd;
};

// On the layer "A..BC..D" (frames 0..7).
const RangeCase kRangeCases[] = {
    {"start back", CmdRangeStartBack, 0, 2, 5, 0, 1, 5},
    {"start back at 0 stays", CmdRangeStartBack, 0, 0, 5, 0, 0, 5},
    {"start forward pushes the end", CmdRangeStartForward, 0, 3, 3, 0, 4, 4},
    {"start forward at the last frame", CmdRangeStartForward, 0, 7, 7, 0, 7, 7},
    {"end back pulls the start", CmdRangeEndBack, 0, 3, 3, 0, 2, 2},
    {"end back at 0 stays", CmdRangeEndBack, 0, 0, 0, 0, 0, 0},
    {"end forward stops at the last frame", CmdRangeEndForward, 0, 2, 7, 0, 2, 7},
    {"start to first", CmdRangeStartToFirst, 0, 4, 6, 0, 0, 6},
    {"end to last", CmdRangeEndToLast, 0, 1, 2, 0, 1, 7},
    {"start to current", CmdRangeStartToCurrent, 0, 0, 7, 6, 6, 7},
    {"start to current pushes the end", CmdRangeStartToCurrent, 0, 0, 2, 6, 6, 6},
    {"start to the run's original", CmdRangeStartToCurrent, 1, 0, 7, 6, 4, 7},
    {"start to the original of an original", CmdRangeStartToCurrent, 1, 0, 7, 3, 3, 7},
    {"end to current pulls the start", CmdRangeEndToCurrent, 0, 5, 7, 1, 1, 1},
    {"end to the run's last clone", CmdRangeEndToCurrent, 1, 0, 0, 4, 0, 6},
    {"end to current before an original", CmdRangeEndToCurrent, 1, 0, 0, 3, 0, 3},
    {"end to the last frame's run", CmdRangeEndToCurrent, 1, 0, 0, 7, 0, 7},
};

class FrameRangeTest : public FrameCommandsTest, public ::testing::WithParamInterface<RangeCase> {};

// No range command may move the current frame, whatever the markers do. For example,
// end-to-current with range 5..7 and current 1 pulls both markers to 1.
TEST_P(FrameRangeTest, MovesTheMarkers) {
    const RangeCase& c = GetParam();
    setLayer("A..BC..D");
    setRange(c.start, c.end);
    app->document.setCurrentFrame(c.current);
    app->executeCommand(c.id, c.option);
    EXPECT_EQ(c.expectedStart, app->document.layer().rangeStart);
    EXPECT_EQ(c.expectedEnd, app->document.layer().rangeEnd);
    EXPECT_EQ(c.current, app->document.currentFrame());
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// One parameter set for FrameEditTest. expected is the layer spelled afterwards, where '_' is a
// blank original. The expected current frame and range are checked as well, because insertions and
// deletions shift them.
struct EditCase {
    const char* name;
    const char* layer;
    uint32_t rangeStart, rangeEnd, current;
    int strokesMark;  // 0: nothing drawn on the current frame
    int id;
    int32_t option;
    const char* expected;
    uint32_t expectedCurrent, expectedStart, expectedEnd;
};

// The expected strings follow several rules. A copy or blank inserted before a clone run takes
// that run as its own clones. Stretch adds option + 1 clones after each frame in the range, and
// option 3 does nothing. Cycle repeats the range after itself. Copy-range-to-current inserts the
// range after the current frame.
const EditCase kEditCases[] = {
    {"copy before a clone run: the clones follow the copy", "A..B", 0, 3, 0, 0, CmdAddFrameCopy, 0,
     "AA..B", 1, 0, 4},
    {"copy holds the strokes not yet stored", "AB", 1, 1, 0, 3, CmdAddFrameCopy, 0, "CCB", 1, 2, 2},
    {"copy of a clone", "A.B", 0, 0, 1, 0, CmdAddFrameCopy, 0, "A.AB", 2, 0, 0},
    {"blank frame: the clones after it repeat the blank", "A..B", 0, 3, 0, 0, CmdAddBlankFrame, 0,
     "A_..B", 1, 0, 4},
    {"blank frame after the clone run", "A...B", 0, 1, 0, 3, CmdAddBlankFrame, 1, "C..._B", 4, 0,
     1},
    {"blank frame after the clone run on the last frame", "A..", 0, 2, 1, 0, CmdAddBlankFrame, 1,
     "A.._", 3, 0, 3},
    {"delete an original: its clone takes the drawing", "A..B", 0, 3, 0, 0, CmdDeleteFrame, 0,
     "A.B", 0, 0, 2},
    {"delete a clone", "A..B", 1, 3, 2, 0, CmdDeleteFrame, 0, "A.B", 2, 1, 2},
    {"delete the last frame", "ABC", 2, 2, 2, 0, CmdDeleteFrame, 0, "AB", 1, 1, 1},
    {"strokes on a deleted clone never reach its original", "A.B", 0, 2, 1, 4, CmdDeleteFrame, 0,
     "AB", 1, 0, 1},
    {"delete before the range", "ABCD", 2, 3, 0, 0, CmdDeleteFrame, 0, "BCD", 0, 1, 2},
    {"delete on a one-frame layer", "A", 0, 0, 0, 0, CmdDeleteFrame, 0, "A", 0, 0, 0},
    {"clear the frame", "A..B", 0, 3, 0, 0, CmdClearMakingBlank, 0, "_..B", 0, 0, 3},
    {"clear a clone: only it", "A..B", 0, 3, 1, 0, CmdClearMakingBlank, 0, "A_.B", 1, 0, 3},
    {"make a clone", "AB.C", 0, 3, 1, 0, CmdClearMakingClone, 0, "A..C", 1, 0, 3},
    {"make a clone drops the strokes", "AB", 0, 1, 1, 5, CmdClearMakingClone, 0, "A.", 1, 0, 1},
    {"the first frame stays an original", "AB", 0, 1, 0, 0, CmdClearMakingClone, 0, "AB", 0, 0, 1},
    {"make a clone of a clone does nothing", "A.", 0, 1, 1, 0, CmdClearMakingClone, 0, "A.", 1, 0,
     1},
    {"stretch by one", "AB.C", 1, 2, 2, 0, CmdStretchRange, 0, "AB...C", 3, 1, 4},
    {"stretch by three; the current frame follows its picture", "ABC", 0, 1, 1, 0, CmdStretchRange,
     2, "A...B...C", 4, 0, 7},
    {"stretch moves the frames after the range", "ABC", 0, 0, 2, 0, CmdStretchRange, 1, "A..BC", 4,
     0, 2},
    {"stretch with an unknown option", "AB", 0, 1, 0, 0, CmdStretchRange, 3, "AB", 0, 0, 1},
    {"cycle", "AB.C", 0, 2, 0, 0, CmdCycleRange, 0, "AB.AB.C", 0, 0, 5},
    {"cycle a range that begins with a clone", "A.B.", 1, 2, 3, 0, CmdCycleRange, 0, "A.BAB.", 5, 1,
     4},
    {"cycle: clones after the range follow the copy", "AB.", 0, 1, 0, 0, CmdCycleRange, 0, "ABAB.",
     0, 0, 3},
    {"copy range to current", "ABCD", 2, 3, 0, 0, CmdCopyRangeToCurrent, 0, "ACDBCD", 0, 4, 5},
    {"copy range to current inside the range", "ABC.", 0, 1, 0, 0, CmdCopyRangeToCurrent, 0,
     "AABBC.", 0, 0, 3},
    {"copy range to current at the range end", "ABC", 1, 2, 2, 0, CmdCopyRangeToCurrent, 0, "ABCBC",
     2, 1, 2},
    {"copy range before clones of the current frame", "A.B", 2, 2, 0, 0, CmdCopyRangeToCurrent, 0,
     "AB.B", 0, 3, 3},
};

class FrameEditTest : public FrameCommandsTest, public ::testing::WithParamInterface<EditCase> {};

// Beyond the frame layout, every case must leave each clone pointing at an original, which is what
// cloneModelHolds() checks.
TEST_P(FrameEditTest, RearrangesTheLayerAndKeepsTheCloneModel) {
    const EditCase& c = GetParam();
    setLayer(c.layer);
    setRange(c.rangeStart, c.rangeEnd);
    app->document.setCurrentFrame(c.current);
    app->document.layer().drawing[c.current]->decode(app->document.workFrame(), kFrameBytes);
    // Strokes are drawn only into the work sheet. Cases with a mark show whether the command
    // stores them, as in "CCB", or drops them, as when a frame becomes a clone or a clone is
    // deleted.
    if (c.strokesMark != 0) drawOnCurrent(c.strokesMark);
    app->executeCommand(c.id, c.option);
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(c.expected, describe());
    EXPECT_TRUE(cloneModelHolds());
    EXPECT_EQ(c.expectedCurrent, app->document.currentFrame());
    EXPECT_EQ(c.expectedStart, app->document.layer().rangeStart);
    EXPECT_EQ(c.expectedEnd, app->document.layer().rangeEnd);
    // Committing again must not change the layer. This holds only if the command left the work
    // sheet equal to the stored drawing of the new current frame.
    app->document.commitFrame();
    EXPECT_EQ(c.expected, describe()) << "the work sheet holds the current frame's drawing";
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameEditTest, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// After "AA..B" the current frame is the copy at 1. Going to frame 0 and deleting it removes the
// older original. The copy must keep the three clones that now follow it.
TEST_F(FrameCommandsTest, ReleasingTheOlderOriginalLeavesTheCopysClonesIntact) {
    setLayer("A..B");
    app->executeCommand(CmdAddFrameCopy);
    ASSERT_EQ("AA..B", describe());
    app->dialogs.lastInputFrame = 0;
    app->executeCommand(CmdGotoLastInput);
    app->executeCommand(CmdDeleteFrame);
    EXPECT_EQ("A..B", describe());
    EXPECT_TRUE(cloneModelHolds());
}

// Frame 1 of "AB.C" is chosen so that each command really changes the layer, including making a
// clone of B. While the layout is edited the layer must stay as it was. Otherwise the change must
// also leave the undo list empty.
TEST_F(FrameCommandsTest,
       CommandsThatChangeFramesClearTheUndoHistoryAndDoNothingWhileTheLayoutIsEdited) {
    const int changing[] = {CmdAddFrameCopy,      CmdAddBlankFrame, CmdDeleteFrame,
                            CmdClearMakingClone,  CmdStretchRange,  CmdCycleRange,
                            CmdCopyRangeToCurrent};
    for (int id : changing) {
        setLayer("AB.C");
        app->document.setCurrentFrame(1);
        app->document.setEditLayout(1);
        app->executeCommand(id);
        EXPECT_EQ("AB.C", describe()) << "command " << id;
        app->document.setEditLayout(0);
        // The snapshot gives the undo list an entry, so the later null check proves that the
        // command emptied it.
        app->snapshotForUndo();
        ASSERT_NE(nullptr, app->undoHistory.undoList);
        app->executeCommand(id);
        EXPECT_NE("AB.C", describe()) << "command " << id;
        EXPECT_EQ(nullptr, app->undoHistory.undoList) << "command " << id;
        EXPECT_TRUE(cloneModelHolds()) << "command " << id;
    }
}

// The default layer has one frame. Options 0 to 2 of delete all keep frame 0, yet each still
// clears the undo list.
TEST_F(FrameCommandsTest, DeleteOnAOneFrameLayerOnlyClearsTheUndoHistory) {
    app->snapshotForUndo();
    app->executeCommand(CmdDeleteFrame, 0);
    app->executeCommand(CmdDeleteFrame, 1);
    app->executeCommand(CmdDeleteFrame, 2);
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(0u, app->document.layer().last);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

// While the layout is edited, clearing acts on the layout sheet instead of the frame. The undo
// entry is of the layout kind and holds the old mark 9.
TEST_F(FrameCommandsTest, ClearWhileTheLayoutIsEditedBlanksTheLayoutWithALayoutSnapshot) {
    setLayer("A");
    drawMark(app->document.layoutSheet(), 9, 0xC0);
    app->document.setEditLayout(1);
    app->executeCommand(CmdClearMakingBlank, 0);
    EXPECT_EQ(0, readMark(app->document.layoutSheet()));
    ASSERT_NE(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(kUndoKindLayout, app->undoHistory.undoList->kind);
    EXPECT_EQ(9, readMark(app->undoHistory.undoList->snapshot));
    EXPECT_EQ("A", describe());
    app->document.setEditLayout(0);
}

// Frame 1 is a clone. Recolouring its sheet must turn it into an original ('C' for mark 3) rather
// than change A. The undo snapshot keeps the pixel as it was before, 0x85.
TEST_F(FrameCommandsTest, RecolourTheFrameIsUndoable) {
    setLayer("A.");
    app->document.setCurrentFrame(1);
    drawMark(app->document.workFrame(), 3, 0x85);  // a blue box
    app->document.setFrameDirty(1);
    app->executeCommand(CmdBlueToBlack, 0);
    EXPECT_EQ(0x45, app->document.workFrame()[3 * kThumbBox]);
    EXPECT_EQ("AC", describe());
    EXPECT_TRUE(cloneModelHolds());
    ASSERT_NE(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(0x85, app->undoHistory.undoList->snapshot[3 * kThumbBox]);
}

// Each rule runs on one pixel. BlueToBlack lowers 0x80..0xBF by 0x40, and BlackToBlue raises
// 0x40..0x7E by 0x40. ClearBlue sets 0x80..0xBF to 0x7F. Values outside a rule's span are left
// alone.
TEST_F(FrameCommandsTest, RecolourRules) {
    struct Rule {
        RecolourRule rule;
        uint8_t in, out;
    };
    const Rule rules[] = {
        {RecolourRule::BlueToBlack, 0x80, 0x40}, {RecolourRule::BlueToBlack, 0xBF, 0x7F},
        {RecolourRule::BlueToBlack, 0x45, 0x45}, {RecolourRule::BlueToBlack, 0xC3, 0xC3},
        {RecolourRule::BlackToBlue, 0x40, 0x80}, {RecolourRule::BlackToBlue, 0x7E, 0xBE},
        {RecolourRule::BlackToBlue, 0x7F, 0x7F}, {RecolourRule::BlackToBlue, 0xC0, 0xC0},
        {RecolourRule::ClearBlue, 0x80, 0x7F},   {RecolourRule::ClearBlue, 0xBF, 0x7F},
        {RecolourRule::ClearBlue, 0x40, 0x40},   {RecolourRule::ClearBlue, 0xFF, 0xFF},
    };
    for (const Rule& r : rules) {
        uint8_t p = r.in;
        recolourPixels(&p, 1, r.rule);
        EXPECT_EQ(r.out, p) << "rule " << static_cast<int>(r.rule) << " on " << int(r.in);
    }
}

// The layer starts at 9998 frames (last 9997), so one copy reaches the 9999-frame limit. After
// that every inserting command and option is refused. The range end set by the copy stays at 1 and
// the clone model holds.
TEST_F(FrameCommandsTest, InsertingCommandsStopAt9999Frames) {
    // 9998 frames: an original and its clones, cheap to build.
    std::string pattern = "A" + std::string(9997, '.');
    setLayer(pattern);
    setRange(0, 0);
    app->executeCommand(CmdAddFrameCopy);
    ASSERT_EQ(9998u, app->document.layer().last) << "9998 frames make 9999";
    EXPECT_EQ(1u, app->document.currentFrame());
    const int inserting[][2] = {{CmdAddFrameCopy, 0},  {CmdAddBlankFrame, 0},
                                {CmdAddBlankFrame, 1}, {CmdStretchRange, 0},
                                {CmdCycleRange, 0},    {CmdCopyRangeToCurrent, 0}};
    for (const auto& command : inserting) {
        app->executeCommand(command[0], command[1]);
        EXPECT_EQ(9998u, app->document.layer().last) << "command " << command[0];
    }
    EXPECT_EQ(1u, app->document.layer().rangeEnd);
    EXPECT_TRUE(cloneModelHolds());
    // The frame-count field asks for more than the limit: nothing to add.
    app->changeFrameCount(20000);
    // changeFrameCount only queues a job. runJob carries it out, and asking for 20000 frames adds
    // none.
    runJob();
    EXPECT_EQ(9998u, app->document.layer().last);
}

TEST_F(FrameCommandsTest, StretchAndCycleFillTheLayerExactlyToTheLimit) {
    std::string pattern = "AB" + std::string(9995, '.');  // 9997 frames
    setLayer(pattern);
    setRange(0, 0);
    app->executeCommand(CmdStretchRange, 2);  // three more frames: too many
    EXPECT_EQ(9996u, app->document.layer().last);
    app->executeCommand(CmdStretchRange, 1);  // two more: 9999
    EXPECT_EQ(9998u, app->document.layer().last);
    EXPECT_EQ("A..B", describe().substr(0, 4));
    EXPECT_TRUE(cloneModelHolds());

    setLayer(pattern);
    setRange(0, 1);
    app->executeCommand(CmdCycleRange);
    EXPECT_EQ(9998u, app->document.layer().last);
    EXPECT_EQ("ABAB.", describe().substr(0, 5));
    EXPECT_TRUE(cloneModelHolds());
}

// Frame 3 of layer 0 holds unsaved mark 7. Selecting layer 1 must store it there as 'G'. Because
// "XY" ends at frame 1, the current frame is clamped to 1, which shows mark 25 ('Y').
TEST_F(FrameCommandsTest, SelectingALayerCommitsAndClampsTheFrameAndRange) {
    setLayer("ABCDE", 0);
    setLayer("XY", 1);
    app->document.layer(1).rangeEnd = 1;
    app->document.setCurrentFrame(3);
    app->document.layer().drawing[3]->decode(app->document.workFrame(), kFrameBytes);
    drawOnCurrent(7);
    app->executeCommand(CmdSelectLayer0 + 1);
    EXPECT_EQ(1, app->document.currentLayer());
    EXPECT_EQ(1u, app->document.currentFrame());
    EXPECT_EQ(25, readMark(app->document.workFrame()));
    EXPECT_EQ("ABCGE", describe(0)) << "the strokes were stored on layer 0";

    // A layer whose range end lies beyond its last frame is clamped too.
    app->document.layer(2).rangeEnd = 5;
    // Layer 2 keeps its single frame, so both the current frame and the out-of-range end 5 are
    // clamped to 0.
    app->executeCommand(CmdSelectLayer0 + 2);
    EXPECT_EQ(0u, app->document.currentFrame());
    EXPECT_EQ(0u, app->document.layer(2).rangeEnd);
    EXPECT_TRUE(cloneModelHolds(2));
}

// Each layer's show command toggles its visible flag and queues the full canvas width for repaint.
// A second toggle restores the original value.
TEST_F(FrameCommandsTest, ShowingAndHidingALayerToggleItAndRedrawTheCanvas) {
    for (int n = 0; n < kLayerCount; ++n) {
        const uint8_t before = app->document.layer(n).visible;
        app->clearDirtyRects();
        app->executeCommand(CmdShowLayer0 + n);
        EXPECT_NE(before != 0, app->document.layer(n).visible != 0) << "layer " << n;
        EXPECT_EQ(kFrameWidth, app->dirtyRect(0, 0).w) << "layer " << n;
        app->executeCommand(CmdShowLayer0 + n);
        EXPECT_EQ(before, app->document.layer(n).visible);
    }
}

}  // namespace
