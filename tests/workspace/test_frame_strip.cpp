// The frame strip and the tool column on a whole desk, driven step by step through the input
// record: taps that pick frames, the copy drag on a layer with clones, a full layer, the tool
// column's scroll and taps, and the panels painting only what changed.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "tests/app/test_step_fixture.h"
#include "workspace/desk.h"

namespace {

TopBarSignature topBarState(Application& app) {
    return app.deskPanels().topBar.state(app.deskContext(), app.deskPanels());
}

class FrameStripTest : public StepFixture {
protected:
    LayerRecord& layer0() { return app->document.layer(0); }

    // The strip reads the pen where the previous step left it, as a pen hovering before it
    // touches: a press is a step with the pen up at the place, then one with it down.
    void press(int x, int y) {
        stepWith(x, y, false);
        stepWith(x, y, true);
    }
    void dragTo(int x, int y) {
        stepWith(x, y, true);
        stepWith(x, y, true);
    }
    void release(int x, int y) { stepWith(x, y, false); }

    // A box of ink stored in frame.
    void drawBox(uint32_t frame, int x, int y) {
        app->showFrame(frame);
        for (int row = y; row < y + 32; ++row)
            for (int column = x; column < x + 32; ++column)
                app->document.workFrame()[row * kFrameWidth + column] = 0x40;
        app->document.setFrameDirty(1);
        app->document.commitFrame();
    }

    std::vector<uint8_t> stored(uint32_t frame) {
        std::vector<uint8_t> sheet(kFrameBytes, 0);
        layer0().drawing[frame]->decode(sheet.data(), kFrameBytes);
        return sheet;
    }

    // Every frame decodes, and every clone shares the buffers of the nearest original before it.
    void expectSoundLayer() {
        const LayerRecord& l = layer0();
        ASSERT_EQ(0, l.cloneFlag[l.first]);
        uint32_t original = l.first;
        for (uint32_t i = l.first; i <= l.last; ++i) {
            ASSERT_NE(nullptr, l.drawing[i]) << i;
            if (l.cloneFlag[i] == 0) {
                original = i;
            } else {
                EXPECT_EQ(l.drawing[original], l.drawing[i]) << "clone " << i;
                EXPECT_EQ(l.thumbnail[original], l.thumbnail[i]) << "clone " << i;
            }
            stored(i);
            std::vector<uint8_t> thumb(kThumbBytes);
            l.thumbnail[i]->decode(thumb.data(), kThumbBytes);
        }
    }

    void poke(int x, int y, uint8_t value) {
        uint8_t* p = g_screen.lockPixels();
        ASSERT_NE(nullptr, p);
        p[y * g_screen.pitch() + x] = value;
        g_screen.releasePixels();
    }
};

// With the strip following frame 0, frame f's row starts at -16 + 37 (f + 8) + 4 for f >= 1.
int rowY(int frame) { return -16 + 37 * (frame + 8) + (frame >= 1 ? 4 : frame == 0 ? 2 : 0); }

TEST_F(FrameStripTest, ATapSelectsItsFrameOnReleaseEvenAfterLeavingTheStripSideways) {
    growLayer(4);
    press(20, rowY(3) + 10);
    EXPECT_EQ(0u, app->document.currentFrame()) << "the press alone selects nothing";
    EXPECT_EQ(-8, app->deskPanels().frameStrip.top()) << "the press freezes the strip";
    release(20, rowY(3) + 10);
    EXPECT_EQ(3u, app->document.currentFrame());
    stepWith(400, 300, false);
    EXPECT_EQ(kStripFollows, app->deskPanels().frameStrip.top());

    // Now frame 3 is current: frame 1's row lies at 206. Off the strip sideways, then released.
    press(20, 220);
    dragTo(200, 220);
    release(200, 220);
    EXPECT_EQ(1u, app->document.currentFrame());

    // A press on the empty rows below the last frame selects the last frame.
    press(20, 580);
    release(20, 580);
    EXPECT_EQ(4u, app->document.currentFrame());
}

// Frames 2 and 3 repeat frame 1. Dragging down from frame 1 onto frame 2 inserts a copy of
// frame 1 there; the clones that followed frame 1 now follow the copy, so deleting frame 1
// afterwards frees nothing that a clone still points at.
TEST_F(FrameStripTest, CopyDragOnALayerWithClonesThenDeletingTheSourceLeavesNothingDangling) {
    growLayer(5);
    drawBox(1, 100, 100);
    makeClone(2);
    makeClone(3);
    app->showFrame(0);
    stepWith(400, 300, false);

    press(20, rowY(1) + 10);
    dragTo(20, rowY(2) + 10);
    release(20, rowY(2) + 10);

    const LayerRecord& l = layer0();
    ASSERT_EQ(6u, l.last) << "one copy inserted";
    EXPECT_EQ(2u, app->document.currentFrame()) << "the frame under the pen is current";
    EXPECT_EQ(0, l.cloneFlag[2]) << "the copy is an original";
    EXPECT_NE(l.drawing[1], l.drawing[2]) << "the copy has buffers of its own";
    EXPECT_EQ(stored(1), stored(2));
    EXPECT_EQ(1, l.cloneFlag[3]);
    EXPECT_EQ(1, l.cloneFlag[4]);
    EXPECT_EQ(6u, l.rangeEnd) << "the range still ends on the same drawing";
    expectSoundLayer();

    app->showFrame(1);
    app->executeCommand(CmdDeleteFrame, 0);
    ASSERT_EQ(5u, l.last);
    expectSoundLayer();
    EXPECT_EQ(0x40, stored(2)[110 * kFrameWidth + 110])
        << "the clones still show the copied drawing";
}

TEST_F(FrameStripTest, AFullLayerTakesNoCopyAndAPressBelowItsLastFrameSelectsTheLast) {
    LayerRecord& l = layer0();
    // 9999 frames, all repeating frame 0.
    for (uint32_t i = 1; i < static_cast<uint32_t>(kMaxFrames); ++i) {
        l.drawing[i] = l.drawing[0];
        l.thumbnail[i] = l.thumbnail[0];
        l.cloneFlag[i] = 1;
    }
    l.last = l.rangeEnd = kMaxFrames - 1;
    app->showFrame(kMaxFrames - 1);
    stepWith(400, 300, false);

    // The free slot below frame 9998 is frame 9999, which has no slot to read.
    press(20, rowY(1) + 10);
    release(20, rowY(1) + 10);
    EXPECT_EQ(static_cast<uint32_t>(kMaxFrames - 1), app->document.currentFrame());

    // Dragging down from frame 9997 to the free slot inserts nothing.
    press(20, rowY(-1) + 10);
    dragTo(20, rowY(1) + 10);
    release(20, rowY(1) + 10);
    EXPECT_EQ(static_cast<uint32_t>(kMaxFrames - 1), l.last);
}

TEST_F(FrameStripTest, DraggingTheRangeStartMarkerPastTheEndPushesTheEndAndTheCurrentFrameFollows) {
    growLayer(4);
    LayerRecord& l = layer0();
    l.rangeEnd = 2;
    // The start marker lies 6 pixels above frame 0's row (282); its zone is 10 rows high.
    press(10, rowY(0) - 4);
    EXPECT_EQ(RangeDragStripStart, app->tool.rangeDragState);
    dragTo(10, rowY(3) + 10);
    EXPECT_EQ(3u, l.rangeStart);
    EXPECT_EQ(3u, l.rangeEnd) << "the end is pushed along";
    EXPECT_EQ(3u, app->document.currentFrame()) << "the current frame follows the dragged marker";
    // Off the strip the marker keeps its frame.
    dragTo(200, rowY(4) + 10);
    EXPECT_EQ(3u, l.rangeStart);
    release(200, rowY(4) + 10);
    EXPECT_EQ(RangeDragNone, app->tool.rangeDragState);
}

TEST_F(FrameStripTest, TheEraserEndSelectsARangeFromThePressedFrame) {
    growLayer(4);
    input.penButtons = PenBitEraser;
    press(20, rowY(1) + 10);
    EXPECT_EQ(RangeDragStripSelect, app->tool.rangeDragState);
    EXPECT_EQ(1u, layer0().rangeStart);
    EXPECT_EQ(1u, layer0().rangeEnd);
    dragTo(20, rowY(3) + 10);
    EXPECT_EQ(1u, layer0().rangeStart);
    EXPECT_EQ(3u, layer0().rangeEnd);
    EXPECT_EQ(3u, app->document.currentFrame());
    release(20, rowY(3) + 10);
    input.penButtons = 0;
    EXPECT_EQ(RangeDragNone, app->tool.rangeDragState);
    EXPECT_EQ(3u, layer0().rangeEnd);
}

TEST_F(FrameStripTest, OneFrameHasNoMarkerDrag) {
    press(10, rowY(0) - 4);
    EXPECT_EQ(RangeDragNone, app->tool.rangeDragState);
    release(10, rowY(0) - 4);
}

TEST_F(FrameStripTest, TheStripTakesThePenOnlyOnTheDesk) {
    growLayer(4);
    app->executeCommand(CmdExitLmv);
    ASSERT_EQ(ModeExitDialog, app->screenMode);
    press(20, rowY(3) + 10);
    release(20, rowY(3) + 10);
    EXPECT_EQ(0u, app->document.currentFrame());
    EXPECT_EQ(kStripFollows, app->deskPanels().frameStrip.top());
}

TEST_F(FrameStripTest, TheToolColumnRunsTheTappedCommandAndScrollsWithItsArrows) {
    // The built-in list (the factory settings' 14 need no arrows): 23 commands, entry 5 Add
    // Frame Copy.
    app->setDeskDefaults();
    ASSERT_EQ(23, app->settings.toolColumnCount);
    ASSERT_EQ(CmdAddFrameCopy, app->settings.toolColumn[5]);
    press(784, 140 + 5 * 32 + 10);
    EXPECT_EQ(CmdAddFrameCopy, app->deskPanels().heldCommand);
    release(784, 140 + 5 * 32 + 10);
    EXPECT_EQ(1u, layer0().last) << "the tap added a frame";
    EXPECT_EQ(0, app->deskPanels().heldCommand);

    // Released over another icon: nothing runs.
    press(784, 140 + 5 * 32 + 10);
    stepWith(784, 140 + 7 * 32 + 10, true);
    release(784, 140 + 7 * 32 + 10);
    EXPECT_EQ(1u, layer0().last);

    // The down arrow: one entry at the press, again after 30 calls, then every second call,
    // until the last entry shows in the last of the 13 rows.
    const int arrowY = 580;
    press(784, arrowY);
    EXPECT_EQ(1, app->deskPanels().toolColumn.scroll());
    for (int i = 0; i < 29; ++i) stepWith(784, arrowY, true);
    EXPECT_EQ(1, app->deskPanels().toolColumn.scroll());
    stepWith(784, arrowY, true);
    EXPECT_EQ(2, app->deskPanels().toolColumn.scroll());
    stepWith(784, arrowY, true);
    EXPECT_EQ(2, app->deskPanels().toolColumn.scroll());
    stepWith(784, arrowY, true);
    EXPECT_EQ(3, app->deskPanels().toolColumn.scroll());
    for (int i = 0; i < 100; ++i) stepWith(784, arrowY, true);
    EXPECT_EQ(23 - 13, app->deskPanels().toolColumn.scroll());
    release(784, arrowY);
    EXPECT_FALSE(app->deskPanels().toolColumn.downArrowHeld());

    // Scrolled to the end, row 12 holds the last entry, Goto Last Input.
    press(784, 140 + 12 * 32 + 10);
    EXPECT_EQ(app->settings.toolColumn[22], app->deskPanels().heldCommand);
    release(784, 140 + 12 * 32 + 10);
}

// An idle desk paints none of its panels: marks left on them stay until what they show changes.
TEST_F(FrameStripTest, AnIdleDeskRepaintsNoPanelUntilWhatItShowsChanges) {
    growLayer(2);
    for (int i = 0; i < 3; ++i) stepWith(400, 300, false);
    poke(10, 300, 99);
    poke(300, 5, 99);
    poke(780, 400, 99);
    for (int i = 0; i < 3; ++i) stepWith(400, 300, false);
    EXPECT_EQ(99, screenPixel(10, 300));
    EXPECT_EQ(99, screenPixel(300, 5));
    EXPECT_EQ(99, screenPixel(780, 400));

    app->executeCommand(CmdStepForward);
    stepWith(400, 300, false);
    EXPECT_NE(99, screenPixel(10, 300)) << "the strip shows the new current frame";
    app->executeCommand(CmdToggleLight);
    stepWith(400, 300, false);
    EXPECT_NE(99, screenPixel(300, 5)) << "the top bar shows the light table on";
    press(784, 400);
    stepWith(784, 400, true);
    EXPECT_NE(99, screenPixel(780, 400)) << "the tool column shows the held command";
    release(600, 400);
}

TEST_F(FrameStripTest, StatusLineAndTitleTexts) {
    struct Case {
        const char* animation;
        int32_t mode;
        int32_t percent;
        int32_t hovered;
        const char* status;
        const char* title;
    } cases[] = {
        {"abcdefghijklmnopqrst", ModeDesk, 0, 0, "", "scratch : abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrstu", ModeDesk, 0, 0, "", "scratch : abcdefghijklmnopqrst..."},
        // A byte the font has no letter for shows as a '?', each byte of a UTF-8 letter too.
        {"caf\xC3\xA9.LMV", ModeDesk, 0, 0, "", "scratch : caf??.LMV"},
        {"tab\there", ModeDesk, 0, 0, "", "scratch : tab?here"},
        {"Untitled", ModeProgressJob, 0, 0, "Deleting frames in range...", "scratch : Untitled"},
        {"Untitled", ModeProgressJob, 37, 0, "Deleting frames in range: 37% complete",
         "scratch : Untitled"},
        {"Untitled", ModePlayback, 0, 0, "Playing.. press ESC or tap pen to stop",
         "scratch : Untitled"},
        {"Untitled", ModeDesk, 0, CmdUndo, "Undo", ""},
        // The layer commands have no table row: no name on the status line.
        {"Untitled", ModeDesk, 0, CmdSelectLayer0 + 2, "", ""},
        {"Untitled", ModeDesk, 0, 5000, "", ""},
    };
    for (const Case& c : cases) {
        std::snprintf(app->files.animationName, sizeof app->files.animationName, "%s", c.animation);
        std::snprintf(app->job.title, sizeof app->job.title, "%s", "Deleting frames in range");
        app->screenMode = c.mode;
        app->job.percent = c.percent;
        app->deskPanels().tooltips.setHover(c.hovered);
        const TopBarSignature shown = topBarState(*app);
        EXPECT_STREQ(c.status, shown.status) << c.animation << " mode " << c.mode;
        EXPECT_STREQ(c.status, app->deskPanels().topBar.statusText());
        if (c.hovered == 0) {
            EXPECT_EQ(1, shown.showTitle);
            EXPECT_STREQ(c.title, shown.title);
        } else {
            EXPECT_EQ(0, shown.showTitle) << "the help needs the title's room";
        }
    }
    app->screenMode = ModeDesk;
    app->deskPanels().tooltips.setHover(0);
}

// However long the project's name, the title drawn from x 408 ends before the first user-menu
// button at x 596 (its width counts the blank column after its last glyph): cut where it still
// fits, with "..." after it. A title that fits is whole.
TEST_F(FrameStripTest, TheTitleEndsBeforeTheUserMenuButtons) {
    const struct {
        const char* project;
        const char* animation;
    } cases[] = {
        {"the_long_running_feature_film_project", "Untitled"},
        {"episode_twelve_backgrounds", "abcdefghijklmnopqrstuvwxyz"},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "w"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project);
        std::snprintf(app->files.projectName, sizeof app->files.projectName, "%s", c.project);
        std::snprintf(app->files.animationName, sizeof app->files.animationName, "%s", c.animation);
        const TopBarSignature shown = topBarState(*app);
        const std::string title = shown.title;
        const std::string whole = std::string(c.project) + " : " + c.animation;
        EXPECT_LE(408 + app->textWidth(shown.title) - 1, 596);
        ASSERT_GT(title.size(), 3u);
        EXPECT_EQ("...", title.substr(title.size() - 3));
        EXPECT_EQ(whole.substr(0, title.size() - 3), title.substr(0, title.size() - 3));
        // Not cut more than needed: one more character would not fit.
        const std::string longer = whole.substr(0, title.size() - 2) + "...";
        EXPECT_GT(408 + app->textWidth(longer.c_str()) - 1, 596);
    }
    std::snprintf(app->files.projectName, sizeof app->files.projectName, "%s", "walk");
    std::snprintf(app->files.animationName, sizeof app->files.animationName, "%s", "run");
    EXPECT_STREQ("walk : run", topBarState(*app).title);
}

}  // namespace
