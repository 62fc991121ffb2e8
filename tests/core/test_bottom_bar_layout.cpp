// The bottom bar on plain values: the ruler's frame positions, ticks and labels, the markers'
// places, the sound scrub and the record that decides when the bar is drawn again.

#include <gtest/gtest.h>

#include <vector>

#include "engine/bottom_bar_layout.h"

namespace {

// Collects marks in the order forEachRulerMark delivers them.
std::vector<RulerMark> marksOf(uint32_t n) {
    std::vector<RulerMark> marks;
    forEachRulerMark(n, [&](const RulerMark& m) { marks.push_back(m); });
    return marks;
}

// Keeps the numbers of labelled marks only, in ruler order.
std::vector<uint32_t> labelledFrames(uint32_t n) {
    std::vector<uint32_t> labels;
    for (const RulerMark& m : marksOf(n))
        if (m.label) labels.push_back(m.number);
    return labels;
}

// rulerX(i, n) spreads indices from 187 to 664 in steps of 477 / (n − 1). For n = 5 the step is
// 119.25, giving 306.25 and 425.5. A single frame sits at 187.
TEST(Ruler, FramesSpreadFrom187To664) {
    EXPECT_EQ(187.0, rulerX(0, 1));
    EXPECT_EQ(187.0, rulerX(0, 5));
    EXPECT_EQ(306.25, rulerX(1, 5));
    EXPECT_EQ(425.5, rulerX(2, 5));
    EXPECT_EQ(664.0, rulerX(4, 5));
    EXPECT_EQ(664.0, rulerX(9998, 9999));
}

// Each boundary pair shows that the last count of one band and the first of the next differ. For
// example, 100 frames tick every frame and label every 10, while 101 frames tick every 2 and label
// every 20.
TEST(Ruler, SpacingFollowsTheFrameCount) {
    const struct {
        uint32_t n, d, f;
    } cases[] = {{1, 1, 1},         {10, 1, 1},       {11, 1, 2},      {24, 1, 2},
                 {25, 1, 5},        {50, 1, 5},       {51, 1, 10},     {100, 1, 10},
                 {101, 2, 20},      {200, 2, 20},     {201, 5, 50},    {300, 5, 50},
                 {301, 10, 100},    {500, 10, 100},   {501, 20, 200},  {1000, 20, 200},
                 {1001, 40, 400},   {2000, 40, 400},  {2001, 80, 800}, {5000, 80, 800},
                 {5001, 120, 1500}, {9999, 120, 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(c.d, rulerSpacing(c.n).tickEvery);
        EXPECT_EQ(c.f, rulerSpacing(c.n).labelEvery);
    }
}

// A one-digit label stands 2 pixels left of its tick.
TEST(Ruler, OneFrameHasOneMajorTickAndTheLabelOne) {
    const std::vector<RulerMark> marks = marksOf(1);
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ(187, marks[0].x);
    EXPECT_TRUE(marks[0].tick && marks[0].major && marks[0].label);
    EXPECT_EQ(1u, marks[0].number);
    EXPECT_EQ(185, marks[0].labelX);
}

// Mark i is frame i + 1, so the major ticks fall on even frames. Frame 1 is labelled without being
// major.
TEST(Ruler, TwentyFourFramesTickEveryFrameAndLabelEverySecond) {
    const std::vector<RulerMark> marks = marksOf(24);
    ASSERT_EQ(24u, marks.size());
    for (uint32_t i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(marks[i].tick);
        EXPECT_EQ(i % 2 == 1, marks[i].major);
        EXPECT_EQ(i % 2 == 1 || i == 0, marks[i].label);
    }
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}),
              labelledFrames(24));
    // Two-digit labels stand 4 pixels left of their tick.
    EXPECT_EQ(marks[23].x - 4, marks[23].labelX);
}

// Ticks fall on frame 1 and on each multiple of 120, which makes 1 + 83 = 84 ticks. Every tick
// stays within the ruler's bounds.
TEST(Ruler, NineThousandFramesTickEvery120AndLabelEvery1500) {
    EXPECT_EQ((std::vector<uint32_t>{1, 1500, 3000, 4500, 6000, 7500, 9000}), labelledFrames(9999));
    int ticks = 0;
    for (const RulerMark& m : marksOf(9999)) {
        if (!m.tick) continue;
        ++ticks;
        EXPECT_TRUE(m.number == 1 || m.number % 120 == 0) << m.number;
        EXPECT_GE(m.x, kRulerLeft);
        EXPECT_LE(m.x, kRulerRight);
    }
    EXPECT_EQ(1 + 9999 / 120, ticks);
}

// Markers take zero-based frame positions from rulerX. At rest, current stands 6 left, start 9
// left and end at the point.
TEST(RulerMarkers, RestingMarkersPointAtTheirFramesAndDraggedOnesAtThePointer) {
    RulerMarkerInput in{};
    in.frameCount = 5;
    in.current = 2;
    in.rangeStart = 1;
    in.rangeEnd = 4;
    BarSprite s = currentFrameMarker(in);
    EXPECT_EQ(AtlasRulerCurrent, s.piece);
    EXPECT_EQ(419, s.x);  // trunc(425.5 - 6)
    EXPECT_EQ(591, s.y);
    s = rangeStartMarker(in);
    EXPECT_EQ(AtlasRulerStart, s.piece);
    EXPECT_EQ(297, s.x);  // trunc(306.25 - 9)
    EXPECT_EQ(589, s.y);
    s = rangeEndMarker(in);
    EXPECT_EQ(AtlasRulerEnd, s.piece);
    EXPECT_EQ(664, s.x);

    // Dragged: at the pointer, kept on the ruler.
    const struct {
        int32_t pointer;
        int at;
    } pointers[] = {{100, 187}, {300, 300}, {700, 664}};
    // While dragged, each marker follows the pointer clamped to 187 … 664. Current then stands 6
    // left, start 8 left and end 4 left. rangeDragState moves only one of start or end at a time,
    // and the other rests.
    for (const auto& p : pointers) {
        SCOPED_TRACE(p.pointer);
        in.pointerX = p.pointer;
        in.currentDragged = true;
        in.rangeDragState = RangeDragRulerStart;
        EXPECT_EQ(AtlasRulerCurrentDragged, currentFrameMarker(in).piece);
        EXPECT_EQ(p.at - 6, currentFrameMarker(in).x);
        EXPECT_EQ(AtlasRulerStartDragged, rangeStartMarker(in).piece);
        EXPECT_EQ(p.at - 8, rangeStartMarker(in).x);
        EXPECT_EQ(AtlasRulerEnd, rangeEndMarker(in).piece);  // the end marker rests
        in.rangeDragState = RangeDragRulerEnd;
        EXPECT_EQ(AtlasRulerEndDragged, rangeEndMarker(in).piece);
        EXPECT_EQ(p.at - 4, rangeEndMarker(in).x);
        EXPECT_EQ(AtlasRulerStart, rangeStartMarker(in).piece);
    }
}

// With one frame every rulerX is 187, so the markers differ only by their fixed offsets.
TEST(RulerMarkers, OneFrameKeepsEveryMarkerAt187) {
    RulerMarkerInput in{};
    in.frameCount = 1;
    EXPECT_EQ(187 - 6, currentFrameMarker(in).x);
    EXPECT_EQ(187 - 9, rangeStartMarker(in).x);
    EXPECT_EQ(187, rangeEndMarker(in).x);
}

// The offset at frame 20 is (20 − 10) / 25 seconds × 176400 bytes a second, which is 70560.
// Repeating a frame plays nothing until the fifth call, which stops. A new frame plays again from
// its own offset, and state.frame follows every call.
TEST(Scrub, PlaysAtEachNewFrameFromItsOffsetAndStopsOnTheFifthRestingCall) {
    // 176,400 bytes a second at 25 frames a second; the sound starts at frame 10.
    ScrubState state{0, 0};
    struct Call {
        uint32_t frame;
        ScrubAction action;
        int64_t offset;
    };
    const Call calls[] = {
        {5, ScrubAction::None, 0},  // before the sound's start: nothing plays
        {20, ScrubAction::Play, 70560}, {20, ScrubAction::None, 0},
        {20, ScrubAction::None, 0},     {20, ScrubAction::None, 0},
        {20, ScrubAction::None, 0},     {20, ScrubAction::Stop, 0},  // the fifth call at rest
        {20, ScrubAction::Stop, 0},                                  // and again
        {10, ScrubAction::Play, 0},
    };
    int i = 0;
    for (const Call& c : calls) {
        SCOPED_TRACE(i++);
        const ScrubResult r = scrubStep(state, c.frame, true, 10, 176400, 25.0f);
        EXPECT_EQ(c.action, r.action);
        if (c.action == ScrubAction::Play) {
            EXPECT_EQ(c.offset, r.byteOffset);
        }
        EXPECT_EQ(static_cast<int32_t>(c.frame), state.frame);
    }
}

// Without a sound the countdown keeps its old value and only the frame is updated.
TEST(Scrub, WithoutASoundOnlyTheFrameIsRemembered) {
    ScrubState state{3, 2};
    EXPECT_EQ(ScrubAction::None, scrubStep(state, 7, false, 0, 176400, 25.0f).action);
    EXPECT_EQ(7, state.frame);
    EXPECT_EQ(2, state.countdown);
}

// Even when nothing plays, the countdown is set to 4.
TEST(Scrub, AnOffsetNoDeviceCanHoldPlaysNothing) {
    ScrubState state{0, 0};
    EXPECT_EQ(ScrubAction::None, scrubStep(state, 9999, true, 0, 2147483647, 1.0f).action);
    EXPECT_EQ(4, state.countdown);
}

// After any change, or after invalidatePanel, the bar needs drawing on exactly two calls. It then
// reports false until something changes again.
TEST(BarRepaint, AChangedBarIsDrawnTwiceAndAnUnchangedOneNotAtAll) {
    PanelRepaint repaint{};
    BottomBarShown shown{};
    shown.valid = 1;
    shown.frameCount = 1;
    shown.framesPerSecond = 12.5f;
    EXPECT_TRUE(bottomBarNeedsDrawing(repaint, shown));
    EXPECT_TRUE(bottomBarNeedsDrawing(repaint, shown));
    EXPECT_FALSE(bottomBarNeedsDrawing(repaint, shown));
    EXPECT_FALSE(bottomBarNeedsDrawing(repaint, shown));
    shown.rangeEnd = 3;
    EXPECT_TRUE(bottomBarNeedsDrawing(repaint, shown));
    EXPECT_TRUE(bottomBarNeedsDrawing(repaint, shown));
    EXPECT_FALSE(bottomBarNeedsDrawing(repaint, shown));
    invalidatePanel(repaint);
    EXPECT_TRUE(bottomBarNeedsDrawing(repaint, shown));
    EXPECT_TRUE(bottomBarNeedsDrawing(repaint, shown));
    EXPECT_FALSE(bottomBarNeedsDrawing(repaint, shown));
}

}  // namespace
