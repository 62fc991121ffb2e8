// The drawing tool off the sheet: the zoom box, the current-frame marker of the bottom bar's
// ruler and its two range markers.

#include <memory>

#include "tests/app/test_drawing_tool_fixture.h"

namespace {

// Gives the current layer frames up to last; frame f's drawing has a mark at (f, 0) unless the
// frame is left without buffers (frames the tool never decodes).
void addFrames(Application* app, uint32_t last, bool withBuffers) {
    LayerRecord& layer = app->document.layer();
    std::vector<uint8_t> sheet(kFrameBytes, kBlankPixel);
    std::vector<uint8_t> thumb(kThumbBytes, kBlankPixel);
    for (uint32_t f = 1; f <= last && withBuffers; ++f) {
        sheet.assign(kFrameBytes, kBlankPixel);
        sheet[f] = 0x40;
        layer.drawing[f] = new FrameBuffer();
        layer.thumbnail[f] = new FrameBuffer();
        ASSERT_EQ(1, layer.drawing[f]->encode(sheet.data(), kFrameBytes));
        ASSERT_EQ(1, layer.thumbnail[f]->encode(thumb.data(), kThumbBytes));
    }
    layer.last = last;
    layer.rangeEnd = last;
}

}  // namespace

TEST_F(DrawingToolTest, ZoomBoxSetsTheViewOnRelease) {
    struct Case {
        int x0, y0, x1, y1;
        int viewX, viewY, viewW, viewH;
    };
    const Case cases[] = {
        {300, 100, 300, 300, 300, 100, 1, 200},  // no width: one pixel
        {400, 200, 100, 50, 100, 50, 300, 150},  // dragged up and left
        {719, 50, 750, 200, 718, 50, 31, 150},   // left edge 719
        {200, 575, 100, 575, 100, 574, 100, 1},  // top edge 575, no height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0 * 1000 + c.y0);
        app->view.setZoom({0, 0, 800, 600});
        app->tool.state = ToolZoomBox;
        app->clearDirtyRects();
        tick(c.x0, c.y0, false);
        tick(c.x0, c.y0, true);
        toolTick(c.x1, c.y1, true);
        // The crosshair through the drag start is queued for erasing at the next repaint.
        EXPECT_TRUE(app->currentList() >= 0 && inList(app->currentList(), c.x0 - 48, 5));
        EXPECT_EQ(ToolZoomBox, app->tool.state);
        tick(c.x1, c.y1, false);
        EXPECT_EQ(ToolIdle, app->tool.state);
        EXPECT_EQ(c.viewX, app->view.zoom().x);
        EXPECT_EQ(c.viewY, app->view.zoom().y);
        EXPECT_EQ(c.viewW, app->view.zoom().width);
        EXPECT_EQ(c.viewH, app->view.zoom().height);
    }
    for (int i = 0; i < kFrameBytes; ++i) ASSERT_EQ(kBlankPixel, app->document.workFrame()[i]) << i;
}

// With two frames the ruler's left half selects frame 0 and its right half frame 1; the frame
// is decoded into the work sheet and the whole canvas is marked in both lists.
TEST_F(DrawingToolTest, RulerPressSelectsTheNearestFrame) {
    addFrames(app, 1, true);
    struct Case {
        int x;
        uint32_t frame;
    };
    for (const Case& c : {Case{187, 0}, Case{425, 0}, Case{426, 1}, Case{663, 1}}) {
        SCOPED_TRACE(c.x);
        app->showFrame(1 - c.frame);
        tick(c.x, 595, false);
        tick(c.x, 595, true);
        EXPECT_EQ(c.frame, app->document.currentFrame());
        EXPECT_EQ(c.frame == 1 ? 0x40 : kBlankPixel, workPixel(1, 0));
        EXPECT_EQ(1, app->tool.frameMarkerDrag);
        for (int list = 0; list < 2; ++list) {
            const DirtyRect& r = app->dirtyRect(list, 0);
            EXPECT_TRUE(r.x == 0 && r.y == 0 && r.w == kFrameWidth && r.h == kFrameHeight);
        }
        tick(c.x, 595, false);
        EXPECT_EQ(0, app->tool.frameMarkerDrag);
        EXPECT_EQ(ToolIdle, app->tool.state);
    }
}

// Once the marker is taken it follows the pen anywhere: past the ruler's right end to the last
// frame, left of it to the first. Presses beside the ruler do not take it.
TEST_F(DrawingToolTest, RulerDragFollowsThePenPastItsEnds) {
    addFrames(app, 1, true);
    tick(664, 595, true);
    EXPECT_EQ(0, app->tool.frameMarkerDrag);  // right end excluded for a press
    tick(664, 595, false);
    tick(200, 595, true);
    EXPECT_EQ(0u, app->document.currentFrame());
    tick(700, 300, true);
    EXPECT_EQ(1u, app->document.currentFrame());
    tick(100, 100, true);
    EXPECT_EQ(0u, app->document.currentFrame());
    tick(100, 100, false);
    EXPECT_EQ(0, app->tool.frameMarkerDrag);
}

TEST_F(DrawingToolTest, SingleFrameRulerAndRangeMarkersIgnoreThePen) {
    for (int y : {595, 590}) {
        tick(187, y, true);
        tick(400, y, true);
        EXPECT_EQ(0, app->tool.frameMarkerDrag);
        EXPECT_EQ(RangeDragNone, app->tool.rangeDragState);
        tick(400, y, false);
    }
    EXPECT_EQ(0u, app->document.currentFrame());
}

// Ten frames, range 2..5: a marker taken within one frame follows the pen and pushes the other
// marker along when it passes it; the release ends the drag.
TEST_F(DrawingToolTest, RangeMarkerDragPushesTheOtherMarker) {
    struct Case {
        int pressX;  // ruler x of a frame: 187 + frame * 53
        int dragX;
        int32_t state;
        uint32_t start, end;
    };
    for (const Case& c :
         {Case{293, 611, RangeDragRulerStart, 8, 8}, Case{452, 240, RangeDragRulerEnd, 1, 1},
          Case{346, 399, RangeDragRulerStart, 4, 5}}) {
        SCOPED_TRACE(c.pressX);
        addFrames(app, 9, false);
        app->document.layer().rangeStart = 2;
        app->document.layer().rangeEnd = 5;
        tick(c.pressX, 590, false);
        tick(c.pressX, 590, true);
        EXPECT_EQ(c.state, app->tool.rangeDragState);
        tick(c.dragX, 590, true);
        EXPECT_EQ(c.start, app->document.layer().rangeStart);
        EXPECT_EQ(c.end, app->document.layer().rangeEnd);
        tick(c.dragX, 590, false);
        EXPECT_EQ(RangeDragNone, app->tool.rangeDragState);
        EXPECT_EQ(0u, app->document.currentFrame());
    }
}
