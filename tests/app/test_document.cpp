// Frame commit, clones, frame changes and thumbnails of the Application's document.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/blend_tables.h"
#include "engine/thumbnail.h"
#include "platform/input.h"
#include "tests/app/app_fixture.h"
#include "workspace/desk.h"

namespace {

class DocumentTest : public AppFixture {
protected:
    LayerRecord& layer0() { return app->document.layer(0); }

    // Draws a filled 16 x 16 box of ink into the work sheet at box (column, row) of frame.
    void drawBox(uint32_t frame, int column, int row, uint8_t ink) {
        app->showFrame(frame);
        for (int y = row * 16; y < row * 16 + 16; ++y)
            for (int x = column * 16; x < column * 16 + 16; ++x)
                app->document.workFrame()[y * kFrameWidth + x] = ink;
        app->document.setFrameDirty(1);
    }

    std::vector<uint8_t> storedDrawing(uint32_t frame) {
        std::vector<uint8_t> sheet(kFrameBytes, 0);
        layer0().drawing[frame]->decode(sheet.data(), kFrameBytes);
        return sheet;
    }
    std::vector<uint8_t> storedThumbnail(uint32_t frame) {
        std::vector<uint8_t> thumb(kThumbBytes, 0);
        layer0().thumbnail[frame]->decode(thumb.data(), kThumbBytes);
        return thumb;
    }
    static uint8_t at(const std::vector<uint8_t>& sheet, int x, int y) {
        return sheet[y * kFrameWidth + x];
    }
};

TEST_F(DocumentTest, CommitStoresTheWorkSheetAndItsThumbnailOnlyWhenDirty) {
    app->document.setFrameDirty(0);
    app->document.workFrame()[100] = 0x40;
    app->document.commitFrame();
    EXPECT_EQ(kBlankPixel, storedDrawing(0)[100]) << "a commit with nothing drawn encodes nothing";

    drawBox(0, 2, 1, 0x80);
    app->document.commitFrame();
    EXPECT_EQ(0, app->document.frameDirty());
    std::vector<uint8_t> stored = storedDrawing(0);
    EXPECT_EQ(0, std::memcmp(stored.data(), app->document.workFrame(), kFrameBytes));
    std::vector<uint8_t> thumb = storedThumbnail(0);
    EXPECT_EQ(0x80, thumb[1 * kThumbWidth + 2]);
    EXPECT_EQ(kBlankPixel, thumb[1 * kThumbWidth + 3]);
}

TEST_F(DocumentTest, ShowFrameCommitsAndDecodesDrawingAndThumbnail) {
    growLayer(2);
    drawBox(1, 0, 0, 0x40);
    app->showFrame(2);  // frame 1's box is stored on the way
    EXPECT_EQ(2u, app->document.currentFrame());
    EXPECT_EQ(kBlankPixel, app->document.workFrame()[0]);
    EXPECT_EQ(0x40, at(storedDrawing(1), 5, 5));

    // The canvas is redrawn whole, from both lists, and nothing else is queued.
    app->addDirtyRect(10, 10, 5, 5, true);
    app->showFrame(1);
    EXPECT_EQ(0x40, app->document.workFrame()[5 * kFrameWidth + 5]);
    EXPECT_EQ(0x40, app->document.liveThumbnail()[0]);
    for (int list = 0; list < 2; ++list) {
        const DirtyRect& r = app->dirtyRect(list, 0);
        EXPECT_EQ(0, r.x);
        EXPECT_EQ(0, r.y);
        EXPECT_EQ(kFrameWidth, r.w);
        EXPECT_EQ(kFrameHeight, r.h);
        EXPECT_EQ(0, app->dirtyRect(list, 1).w);
    }

    app->showFrame(3);  // beyond last: no slot to decode
    EXPECT_EQ(1u, app->document.currentFrame());
}

// Original 2 with the clone run 3, 4, 5, then original 6.
TEST_F(DocumentTest, DrawingOnACloneGivesItItsOwnCopyAndItsFollowersFollow) {
    growLayer(6);
    drawBox(2, 0, 0, 0x40);
    app->document.commitFrame();
    for (uint32_t i = 3; i <= 5; ++i) makeClone(i);
    LayerRecord& l = layer0();
    FrameBuffer* originalDrawing = l.drawing[2];
    FrameBuffer* originalThumb = l.thumbnail[2];

    drawBox(4, 1, 0, 0x80);
    app->document.commitFrame();

    EXPECT_EQ(0, l.cloneFlag[4]);
    EXPECT_NE(originalDrawing, l.drawing[4]);
    EXPECT_NE(originalThumb, l.thumbnail[4]);
    EXPECT_EQ(l.drawing[4], l.drawing[5]);
    EXPECT_EQ(l.thumbnail[4], l.thumbnail[5]);
    EXPECT_EQ(1, l.cloneFlag[5]);
    EXPECT_EQ(originalDrawing, l.drawing[3]);
    EXPECT_EQ(originalThumb, l.thumbnail[3]);

    std::vector<uint8_t> two = storedDrawing(2);
    EXPECT_EQ(0x40, at(two, 0, 0));
    EXPECT_EQ(kBlankPixel, at(two, 16, 0)) << "the original keeps its drawing";
    std::vector<uint8_t> four = storedDrawing(4);
    EXPECT_EQ(0x40, at(four, 0, 0));
    EXPECT_EQ(0x80, at(four, 16, 0));
    EXPECT_EQ(0x80, storedThumbnail(5)[1]);
    EXPECT_EQ(kBlankPixel, storedThumbnail(3)[1]);
    // TearDown frees the layer: 2 and 4 each once, 3 and 5 own nothing (ASan checks).
}

TEST_F(DocumentTest, MakeOriginalLeavesFramesThatMustNotChange) {
    LayerRecord& l = layer0();
    app->document.makeOriginal(0);  // one-frame layer
    app->document.makeOriginal(5);  // beyond last
    EXPECT_EQ(0, l.cloneFlag[0]);

    growLayer(2);
    makeClone(2);
    FrameBuffer* shared = l.drawing[1];
    app->document.makeOriginal(1);  // already an original
    EXPECT_EQ(shared, l.drawing[1]);
    app->document.setEditLayout(1);
    app->document.makeOriginal(2);  // the layout sheet is edited
    EXPECT_EQ(1, l.cloneFlag[2]);
    EXPECT_EQ(shared, l.drawing[2]);
    app->document.setEditLayout(0);
    app->document.makeOriginal(2);
    EXPECT_EQ(0, l.cloneFlag[2]);
    EXPECT_NE(shared, l.drawing[2]);
}

TEST_F(DocumentTest, IsCloneRunFollowsTheFlagsUpToLast) {
    growLayer(6);
    for (uint32_t i = 3; i <= 5; ++i) makeClone(i);
    struct Case {
        uint32_t frame, original;
        bool expected;
    };
    const Case cases[] = {
        {2, 2, true}, {5, 2, true}, {3, 2, true},  {6, 2, false}, {1, 2, false},
        {5, 4, true}, {4, 3, true}, {5, 1, false}, {9, 5, false},  // 9 is beyond last
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, app->document.isCloneRun(c.frame, c.original))
            << c.frame << " from " << c.original;
}

TEST_F(DocumentTest, UpdateThumbnailRectPatchesTheBoxesFromTheFirst) {
    struct Case {
        uint32_t x, y, w, h;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    const Case cases[] = {
        {0, 15, 720, 2, 0, 44, 0, 0},          // rows 15 and 16: only box row 0
        {17, 40, 15, 16, 1, 1, 2, 3},          // height 16 reaches one row more
        {700, 560, 100, 100, 43, 44, 35, 35},  // cut at the last column and row
        {720, 0, 10, 10, 0, -1, 0, -1},        // beyond the sheet: nothing
    };
    for (const Case& c : cases) {
        std::memset(app->document.workFrame(), 0x40, kFrameBytes);
        app->document.workSheetReplaced();
        std::memset(app->document.liveThumbnail(), kBlankPixel, kThumbBytes);
        app->document.updateThumbnailRect(c.x, c.y, c.w, c.h);
        for (int r = 0; r < kThumbHeight; ++r)
            for (int col = 0; col < kThumbWidth; ++col) {
                bool inside = col >= c.firstColumn && col <= c.lastColumn && r >= c.firstRow &&
                              r <= c.lastRow;
                ASSERT_EQ(inside ? 0x40 : kBlankPixel,
                          app->document.liveThumbnail()[r * kThumbWidth + col])
                    << "rect " << c.x << "," << c.y << " box " << col << "," << r;
            }
    }
}

TEST_F(DocumentTest, StripThumbnailSourcesAndCloneColours) {
    buildBlendTables();
    growLayer(5);
    drawBox(1, 0, 0, 0x48);
    drawBox(3, 0, 0, 0x50);
    app->document.commitFrame();
    makeClone(2);  // repeats 1, which lies before the current frame
    makeClone(4);  // repeats 3, the current frame
    app->showFrame(3);
    // A stroke in progress over box 0: the live thumbnail differs from the stored.
    for (int y = 0; y < kThumbBox; ++y)
        std::memset(app->document.workFrame() + y * kFrameWidth, 0x60, kThumbBox);
    app->document.workSheetChanged(0, 0, kThumbBox, kThumbBox);

    struct Case {
        uint32_t frame;
        uint8_t expected;
    };
    const Case cases[] = {
        {1, 0x48},                   // original, stored thumbnail
        {2, cloneRemapPixel(0x48)},  // clone of an earlier original: stored, remapped
        {3, 0x60},                   // the current frame: live
        {4, cloneRemapPixel(0x60)},  // clone after the current frame: live, remapped
    };
    for (const Case& c : cases) {
        app->drawStripThumbnail(c.frame, 0, 100, 0, 800, 12, 588);
        EXPECT_EQ(c.expected, screenPixel(0, 100)) << "frame " << c.frame;
    }

    // Clipped on the left and at the top: the source starts inside the thumbnail.
    uint8_t* pixels = g_screen.lockPixels();
    ASSERT_NE(nullptr, pixels);
    for (int y = 0; y < 60; ++y) std::memset(pixels + y * g_screen.pitch(), 0x01, 100);
    g_screen.releasePixels();
    app->document.liveThumbnail()[2 * kThumbWidth + 2] = 0x70;
    app->drawStripThumbnail(3, 8, 10, 10, 800, 12, 588);  // column 2, row 2 lands at (10, 12)
    EXPECT_EQ(0x70, screenPixel(10, 12));
    EXPECT_EQ(0x01, screenPixel(9, 12));
    EXPECT_EQ(0x01, screenPixel(10, 11));
    EXPECT_EQ(0x01, screenPixel(8 + 45, 20));
}

TEST_F(DocumentTest, FrameAtStripPositionEdges) {
    growLayer(10);
    struct Case {
        int x, y;
        int32_t stripTop;
        uint32_t current;
        int32_t expected;
    };
    const Case cases[] = {
        {48, 300, -1000, 10, -1},  // right of the strip
        {0, 588, -1000, 10, -1},   // the bottom bar
        {0, 11, -1000, 10, -1},    // the top bar
        {0, 12, -1000, 0, 0},      // above the first frame
        {0, 587, -1000, 10, 11},   // below the last: the free slot
        {47, 12, 0, 0, 0},
        // Following frame 10: 243..279 the frame above, 280..318 frame 10, 319..357 the next.
        {0, 242, -1000, 10, 8},
        {0, 243, -1000, 10, 9},
        {0, 279, -1000, 10, 9},
        {0, 280, -1000, 10, 10},
        {0, 318, -1000, 10, 10},
        {0, 319, -1000, 10, 11},
        {0, 357, -1000, 10, 11},
        {0, 358, -1000, 5, 7},
        // A frozen strip keeps the same corrections.
        {0, 50, 2, 10, 3},
    };
    for (const Case& c : cases) {
        input.x = c.x;
        input.y = c.y;
        app->deskPanels().frameStrip.setTop(c.stripTop);
        app->document.setCurrentFrame(c.current);
        EXPECT_EQ(c.expected, app->deskPanels().frameStrip.frameAt(app->deskContext()))
            << c.x << "," << c.y << " top " << c.stripTop;
    }
    app->document.setCurrentFrame(0);
}

}  // namespace
