// Undo and redo: the budget, the lists, and how a press first brings the record's sheet into view.

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/app_fixture.h"

namespace {

class UndoTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (app != nullptr) app->undoHistory.budget = kUndoBudget;
    }

    // What the drawing tool does for one stroke: a snapshot at pen-down, then ink on the sheet
    // being edited.
    void stroke(int index, uint8_t ink = 0x40) {
        app->snapshotForUndo();
        if (app->document.editLayout()) {
            app->document.layoutSheet()[index] = 0xC0;
        } else {
            app->document.workFrame()[index] = ink;
            app->document.setFrameDirty(1);
        }
    }

    static int length(const UndoRecord* list) {
        int n = 0;
        for (; list != nullptr; list = list->next) ++n;
        return n;
    }

    uint8_t stored(int layerIndex, uint32_t frame, int index) {
        std::vector<uint8_t> sheet(kFrameBytes);
        app->document.layer(layerIndex).drawing[frame]->decode(sheet.data(), kFrameBytes);
        return sheet[index];
    }
};

TEST_F(UndoTest, TwentyOneStrokesPushOutTheFirstAndUndoWorksTwentyTimes) {
    for (int s = 0; s < 21; ++s) stroke(s);
    EXPECT_EQ(20, length(app->undoHistory.undoList));
    EXPECT_EQ(20 * kUndoSnapshotBytes, app->undoHistory.bytes);

    for (int k = 1; k <= 20; ++k) {
        app->executeCommand(CmdUndo);
        EXPECT_EQ(kBlankPixel, app->document.workFrame()[21 - k]) << "undo " << k;
        EXPECT_EQ(0x40, app->document.workFrame()[20 - k]) << "undo " << k;
    }
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(0, app->undoHistory.bytes);
    EXPECT_EQ(20, length(app->undoHistory.redoList));
    // The undone sheet is stored at once, with its thumbnail.
    EXPECT_EQ(0, app->document.frameDirty());
    EXPECT_EQ(kBlankPixel, stored(0, 0, 1));

    app->executeCommand(CmdUndo);  // the first stroke's snapshot was pushed out
    EXPECT_EQ(0x40, app->document.workFrame()[0]);
}

TEST_F(UndoTest, RedoPushesBackUnderTheSameBudget) {
    for (int s = 0; s < 3; ++s) stroke(s);
    app->executeCommand(CmdUndo);
    app->executeCommand(CmdUndo);
    EXPECT_EQ(1, length(app->undoHistory.undoList));
    EXPECT_EQ(2, length(app->undoHistory.redoList));

    // A budget of two snapshots: the second redo pushes out the oldest undo record.
    app->undoHistory.budget = 2 * kUndoSnapshotBytes;
    app->executeCommand(CmdRedo);
    app->executeCommand(CmdRedo);
    EXPECT_EQ(nullptr, app->undoHistory.redoList);
    EXPECT_EQ(2, length(app->undoHistory.undoList));
    EXPECT_EQ(2 * kUndoSnapshotBytes, app->undoHistory.bytes);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(0x40, app->document.workFrame()[s]);

    app->executeCommand(CmdUndo);
    app->executeCommand(CmdUndo);
    EXPECT_EQ(0x40, app->document.workFrame()[0]);
    EXPECT_EQ(kBlankPixel, app->document.workFrame()[1]);
    app->executeCommand(CmdUndo);  // nothing left
    EXPECT_EQ(0x40, app->document.workFrame()[0]);
    EXPECT_EQ(0, app->undoHistory.bytes);
}

TEST_F(UndoTest, ANewStrokeDropsRedo) {
    stroke(0);
    app->executeCommand(CmdUndo);
    ASSERT_EQ(1, length(app->undoHistory.redoList));
    stroke(1);
    EXPECT_EQ(nullptr, app->undoHistory.redoList);
    app->executeCommand(CmdRedo);
    EXPECT_EQ(kBlankPixel, app->document.workFrame()[0]);
    EXPECT_EQ(0x40, app->document.workFrame()[1]);
}

TEST_F(UndoTest, BudgetBelowOneSnapshotRecordsNothing) {
    app->undoHistory.budget = kUndoSnapshotBytes - 1;
    stroke(0);
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(0, app->undoHistory.bytes);
}

TEST_F(UndoTest, UndoAfterMovingToAnotherFrameFirstJumpsBack) {
    growLayer(2);
    app->showFrame(1);
    stroke(7);
    app->showFrame(2);

    app->executeCommand(CmdUndo);
    EXPECT_EQ(1u, app->document.currentFrame());
    EXPECT_EQ(0x40, app->document.workFrame()[7])
        << "the first press only shows the stroke's frame";
    EXPECT_EQ(1, length(app->undoHistory.undoList));

    app->executeCommand(CmdUndo);
    EXPECT_EQ(kBlankPixel, app->document.workFrame()[7]);
    EXPECT_EQ(kBlankPixel, stored(0, 1, 7));
    EXPECT_EQ(kBlankPixel, app->document.liveThumbnail()[0]);
    EXPECT_EQ(nullptr, app->undoHistory.undoList);

    app->showFrame(0);
    app->executeCommand(CmdRedo);  // redo jumps back the same way
    EXPECT_EQ(1u, app->document.currentFrame());
    EXPECT_EQ(kBlankPixel, app->document.workFrame()[7]);
    app->executeCommand(CmdRedo);
    EXPECT_EQ(0x40, app->document.workFrame()[7]);
    EXPECT_EQ(0x40, stored(0, 1, 7));
}

TEST_F(UndoTest, LayoutUndoFirstEntersTheLayout) {
    app->tool.penColour = kBlueWhite;
    app->executeCommand(CmdToggleEditLayout);
    ASSERT_EQ(1, app->document.editLayout());
    EXPECT_EQ(kRedWhite, app->tool.penColour);
    stroke(3);
    EXPECT_EQ(kUndoKindLayout, app->undoHistory.undoList->kind);
    app->executeCommand(CmdToggleEditLayout);
    EXPECT_EQ(kBlueWhite, app->tool.penColour);

    app->executeCommand(CmdUndo);
    EXPECT_EQ(1, app->document.editLayout());
    EXPECT_EQ(0xC0, app->document.layoutSheet()[3]);
    app->executeCommand(CmdUndo);
    EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[3]);
    EXPECT_EQ(kUndoKindLayout, app->undoHistory.redoList->kind);

    // A frame record while the layout is edited leaves the layout first.
    stroke(4);  // the layout, still edited
    app->executeCommand(CmdToggleEditLayout);
    stroke(5);  // the frame
    app->executeCommand(CmdToggleEditLayout);
    app->executeCommand(CmdUndo);
    EXPECT_EQ(0, app->document.editLayout());
    EXPECT_EQ(0x40, app->document.workFrame()[5]);
    app->executeCommand(CmdUndo);
    EXPECT_EQ(kBlankPixel, app->document.workFrame()[5]);
}

// Entering the layout stores the strokes in the work sheet: leaving it clears the dirty flag.
TEST_F(UndoTest, EditLayoutKeepsStrokesOfTheFrame) {
    growLayer(1);
    stroke(9);
    app->executeCommand(CmdToggleEditLayout);
    app->executeCommand(CmdToggleEditLayout);
    app->showFrame(1);
    EXPECT_EQ(0x40, stored(0, 0, 9));
}

// A record remembers its layer: a press from another layer first switches back to it.
TEST_F(UndoTest, UndoOnAnotherLayerFirstSwitchesToTheRecordsLayer) {
    stroke(11);
    app->document.commitFrame();
    app->document.setCurrentLayer(1);
    app->showFrame(0);

    app->executeCommand(CmdUndo);
    EXPECT_EQ(0, app->document.currentLayer());
    EXPECT_EQ(0x40, app->document.workFrame()[11]);
    EXPECT_EQ(1, length(app->undoHistory.undoList));
    app->executeCommand(CmdUndo);
    EXPECT_EQ(kBlankPixel, app->document.workFrame()[11]);
    EXPECT_EQ(kBlankPixel, stored(0, 0, 11));
    EXPECT_EQ(kBlankPixel, stored(1, 0, 11));
}

// A frame that no longer exists in its layer is never decoded; its record is dropped.
TEST_F(UndoTest, RecordOfAFrameBeyondLastIsDropped) {
    growLayer(2);
    app->showFrame(2);
    stroke(0);
    app->showFrame(0);
    LayerRecord& l = app->document.layer(0);
    for (uint32_t i = 1; i <= 2; ++i) {
        delete l.drawing[i];
        delete l.thumbnail[i];
        l.drawing[i] = l.thumbnail[i] = nullptr;
    }
    l.last = l.rangeEnd = 0;

    app->executeCommand(CmdUndo);
    EXPECT_EQ(0u, app->document.currentFrame());
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(0, app->undoHistory.bytes);
}

// The restored sheet is stored through a commit: a clone gets its own buffers before it.
TEST_F(UndoTest, UndoAndRedoOnACloneLeaveItsOriginalAlone) {
    growLayer(1);
    LayerRecord& l = app->document.layer(0);
    delete l.drawing[1];
    delete l.thumbnail[1];
    l.cloneFlag[1] = 1;
    l.drawing[1] = l.drawing[0];
    l.thumbnail[1] = l.thumbnail[0];
    app->showFrame(1);
    stroke(13);

    app->executeCommand(CmdUndo);
    EXPECT_EQ(0, l.cloneFlag[1]);
    EXPECT_NE(l.drawing[0], l.drawing[1]);
    app->executeCommand(CmdRedo);
    EXPECT_EQ(0x40, stored(0, 1, 13));
    EXPECT_EQ(kBlankPixel, stored(0, 0, 13));
}

TEST_F(UndoTest, ClearUndoHistoryEmptiesBothLists) {
    stroke(0);
    stroke(1);
    app->executeCommand(CmdUndo);
    app->clearUndoHistory();
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(nullptr, app->undoHistory.redoList);
    EXPECT_EQ(0, app->undoHistory.bytes);
    app->executeCommand(CmdUndo);
    app->executeCommand(CmdRedo);
    EXPECT_EQ(0x40, app->document.workFrame()[0]);
}

}  // namespace
