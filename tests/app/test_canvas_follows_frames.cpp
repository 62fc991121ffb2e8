// What the canvas and the frame strip show after a command that changes frames (their
// pictures, their order or their clone flags) is what they show once the animator has stepped
// away and back: the light table's neighbours, the other layers under the frame and the strip's
// thumbnails are never left from before the change. One table of the commands that change
// frames, each run under the light table (counting every frame, and originals only) and over
// another visible layer.

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/command_table.h"
#include "tests/app/test_frame_commands_fixture.h"

namespace {

// The ways the canvas lays other frames under the one drawn on.
enum class Under { LightEveryFrame, LightOriginals, OtherLayer };

// Where the pointer rests between the actions: over the top bar's left, where nothing takes it
// and nothing is drawn for it.
constexpr int kRestX = 300, kRestY = 5;

class CanvasFollowsFrames : public FrameCommandsTest,
                            public ::testing::WithParamInterface<std::tuple<Under, int>> {
public:
    using FrameCommandsTest::app;
    using FrameCommandsTest::drawOnCurrent;
    using FrameCommandsTest::runJob;
    using FrameCommandsTest::setRange;

    // Steps with the pen up at rest until whatever the last action queued has been painted.
    void settle() {
        for (int i = 0; i < 4; ++i) tick(kRestX, kRestY, false);
    }

    // A press at one canvas point, a drag to the other and a release there.
    void dragOnCanvas(int x0, int y0, int x1, int y1) {
        tick(kCanvasX + x0, kCanvasY + y0, false);
        tick(kCanvasX + x0, kCanvasY + y0, true);
        tick(kCanvasX + x1, kCanvasY + y1, true);
        tick(kCanvasX + x1, kCanvasY + y1, false);
    }

    // The marks' corner of the sheet picked up with a pick-up command and a box.
    void pickUpCutout(int command) {
        app->executeCommand(command);
        dragOnCanvas(0, 0, 160, 48);
    }

protected:
    void SetUp() override {
        FrameCommandsTest::SetUp();
        if (HasFatalFailure()) return;
        // Originals A, B, C, a clone of C, and D, E: the current frame C is also shown by its
        // clone, a neighbour.
        setLayer("ABC.DE");
        for (int32_t& option : app->settings.lightOptions) option = 0;
        const Under under = std::get<0>(GetParam());
        if (under == Under::OtherLayer) {
            setLayer("FGHIJK", 1);
            app->document.layer(1).visible = 1;
        } else {
            // "LIG3": every frame counts, or only the originals.
            app->settings.lightOptions[3] = under == Under::LightEveryFrame ? 1 : 0;
            app->lightTable.on = 1;
        }
        app->showFrame(2);
        settle();
    }

    void tick(int x, int y, bool down) {
        input.x = x;
        input.y = y;
        input.exactX = x;
        input.exactY = y;
        input.button = down ? 1 : 0;
        input.pressure = down ? 255 : 0;
        stepOnce();
    }
};

struct FrameChange {
    const char* name;
    void (*run)(CanvasFollowsFrames& t);
};

const FrameChange kFrameChanges[] = {
    // A stroke on C, stored by a step away; Undo comes back to C and undoes it: the clone after
    // C shows C without the stroke.
    {"undo",
     [](CanvasFollowsFrames& t) {
         t.app->snapshotForUndo();
         t.drawOnCurrent(30);
         t.settle();
         t.app->executeCommand(CmdStepForward);
         t.settle();
         t.app->executeCommand(CmdUndo);
         t.settle();
         t.app->executeCommand(CmdUndo);
     }},
    {"redo",
     [](CanvasFollowsFrames& t) {
         t.app->snapshotForUndo();
         t.drawOnCurrent(30);
         t.app->executeCommand(CmdUndo);
         t.settle();
         t.app->executeCommand(CmdRedo);
     }},
    {"add frame copy", [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdAddFrameCopy); }},
    {"add blank frame", [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdAddBlankFrame); }},
    {"add blank frame after the clones",
     [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdAddBlankFrame, AtCloneRunEdge); }},
    {"delete frame",
     [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdDeleteFrame, ScopeFrame); }},
    {"delete range",
     [](CanvasFollowsFrames& t) {
         t.setRange(3, 4);
         t.app->executeCommand(CmdDeleteFrame, ScopeRange);
         t.runJob();
     }},
    {"clear frame",
     [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdClearMakingBlank, ScopeFrame); }},
    {"clear range",
     [](CanvasFollowsFrames& t) {
         t.setRange(0, 1);
         t.app->executeCommand(CmdClearMakingBlank, ScopeRange);
         t.runJob();
     }},
    {"clear making clone",
     [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdClearMakingClone); }},
    {"black to blue frame",
     [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdBlackToBlue, ScopeFrame); }},
    {"black to blue all",
     [](CanvasFollowsFrames& t) {
         t.app->executeCommand(CmdBlackToBlue, ScopeAllFrames);
         t.runJob();
     }},
    {"stretch range",
     [](CanvasFollowsFrames& t) {
         t.setRange(1, 2);
         t.app->executeCommand(CmdStretchRange, 0);
     }},
    {"cycle range",
     [](CanvasFollowsFrames& t) {
         t.setRange(0, 1);
         t.app->executeCommand(CmdCycleRange);
     }},
    {"copy range to current",
     [](CanvasFollowsFrames& t) {
         t.setRange(4, 5);
         t.app->executeCommand(CmdCopyRangeToCurrent);
     }},
    // The range decides which neighbours a frame inside it shows.
    {"range start forward",
     [](CanvasFollowsFrames& t) {
         t.setRange(1, 4);
         t.app->executeCommand(CmdRangeStartForward);
     }},
    {"range start back",
     [](CanvasFollowsFrames& t) {
         t.setRange(2, 3);
         t.app->executeCommand(CmdRangeStartBack);
     }},
    {"range end back",
     [](CanvasFollowsFrames& t) {
         t.setRange(1, 4);
         t.app->executeCommand(CmdRangeEndBack);
     }},
    {"range end forward",
     [](CanvasFollowsFrames& t) {
         t.setRange(2, 3);
         t.app->executeCommand(CmdRangeEndForward);
     }},
    {"range start to first",
     [](CanvasFollowsFrames& t) {
         t.setRange(2, 3);
         t.app->executeCommand(CmdRangeStartToFirst);
     }},
    {"range end to last",
     [](CanvasFollowsFrames& t) {
         t.setRange(1, 2);
         t.app->executeCommand(CmdRangeEndToLast);
     }},
    {"range start to current",
     [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdRangeStartToCurrent); }},
    {"range end to current",
     [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdRangeEndToCurrent); }},
    // A stamp is stored at once. C's mark with a line 20 pixels long picked up and stamped at
    // canvas x 302..321, over three thumbnail boxes: the strip's thumbnail of C shows all three.
    {"cutout stamp",
     [](CanvasFollowsFrames& t) {
         std::memset(t.app->document.workFrame() + 4 * kFrameWidth + 48, 0x40, 20);
         t.app->document.workSheetChanged(48, 4, 20, 1);
         t.app->addDirtyRect(48, 4, 20, 1, true);
         t.app->document.setFrameDirty(1);
         t.pickUpCutout(CmdCopyStillCutout);
         t.dragOnCanvas(312, 208, 312, 208);
         t.app->executeCommand(CmdEscape);
     }},
    {"cut from the range",
     [](CanvasFollowsFrames& t) {
         t.setRange(1, 4);
         t.pickUpCutout(CmdCutAnimCutout);
         t.app->executeCommand(CmdEscape);
     }},
    {"copy dragged down the strip",
     [](CanvasFollowsFrames& t) { t.app->copyStripFrameDown(2, 4, 1); }},
    {"another layer", [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdSelectLayer1); }},
    {"another layer shown", [](CanvasFollowsFrames& t) { t.app->executeCommand(CmdShowLayer2); }},
};

TEST_P(CanvasFollowsFrames, ShowsWhatAFreshDrawWould) {
    const FrameChange& change = kFrameChanges[std::get<1>(GetParam())];
    change.run(*this);
    settle();
    ASSERT_EQ(ModeDesk, app->screenMode);
    const std::vector<uint8_t> after = screenCopy();
    const uint32_t here = app->document.currentFrame();
    app->gotoFrame(here == 0 ? 1 : 0);
    settle();
    app->gotoFrame(here);
    settle();
    EXPECT_EQ("", screenDifference(screenCopy(), after));
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Under, int>>& info) {
    static const char* const kUnder[] = {"LightEveryFrame", "LightOriginals", "OtherLayer"};
    std::string name = std::string(kUnder[static_cast<int>(std::get<0>(info.param))]) + "_";
    for (const char* c = kFrameChanges[std::get<1>(info.param)].name; *c != '\0'; ++c)
        name += *c == ' ' ? '_' : *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryFrameChange, CanvasFollowsFrames,
    ::testing::Combine(::testing::Values(Under::LightEveryFrame, Under::LightOriginals,
                                         Under::OtherLayer),
                       ::testing::Range(0, static_cast<int>(std::size(kFrameChanges)))),
    caseName);

}  // namespace
