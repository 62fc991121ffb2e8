/*
 * Checks the overlay drawing routines against a padded 800 x 600 byte screen: lines, handle rings,
 * dashed lines, marching rectangles, crosshairs, canvas diagonals, the squash guide, the angle arc
 * and plain fills. Each check draws on a fresh Screen and reads back the pixels equal to
 * kOverlayColour. Meanwhile the padding bytes past each row reveal any write beyond the width.
 * Routines that report changed areas take a DirtySink, which RecordingSink captures in call order.
 */
#include "engine/overlays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

// Fills the 13 bytes past each row's width; any change there means a write past the row end.
constexpr uint8_t kPadding = 0x11;
constexpr uint8_t kBackground = 0x7F;

using Points = std::set<std::pair<int, int>>;

// An 800 x 600 screen whose pitch is wider than its width, so a write past a row shows.
struct Screen {
    static constexpr int kWidth = 800, kHeight = 600, kPitch = 813;
    // The whole buffer starts as padding; the constructor then overwrites the first kWidth bytes
    // of each row with the background.
    std::vector<uint8_t> bytes =
        std::vector<uint8_t>(static_cast<size_t>(kPitch) * kHeight, kPadding);

    Screen() {
        for (int y = 0; y < kHeight; ++y)
            std::memset(&bytes[static_cast<size_t>(y) * kPitch], kBackground, kWidth);
    }
    Surface surface() { return Surface{bytes.data(), kPitch, kWidth, kHeight}; }
    uint8_t at(int x, int y) const { return bytes[static_cast<size_t>(y) * kPitch + x]; }
    Points drawn() const {
        Points p;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (at(x, y) == kOverlayColour) p.insert({x, y});
        return p;
    }
    bool paddingIntact() const {
        for (int y = 0; y < kHeight; ++y)
            for (int x = kWidth; x < kPitch; ++x)
                if (at(x, y) != kPadding) return false;
        return true;
    }
};

struct RecordingSink : DirtySink {
    std::vector<Rect> rects;
    void addDirtyRect(int x, int y, int w, int h) override { rects.push_back({x, y, w, h}); }
};

// The canvas some routines clip to is 720 x 576 pixels: x 48..767, y 12..587.
bool allOnCanvas(const Points& points) {
    for (const auto& [x, y] : points)
        if (x < 48 || x > 767 || y < 12 || y > 587) return false;
    return true;
}

void expectRect(const Rect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

// A fresh Screen each call, so results never mix; a sink passed in collects boxes across calls.
Points line(int x0, int y0, int x1, int y1, RecordingSink* sink = nullptr) {
    Screen s;
    drawOverlayLine(s.surface(), sink, x0, y0, x1, y1);
    EXPECT_TRUE(s.paddingIntact());
    return s.drawn();
}

TEST(OverlayLine, PointsAndStraightLines) {
    EXPECT_EQ(line(100, 100, 100, 100), (Points{{100, 100}}));
    EXPECT_EQ(line(100, 100, 103, 100), (Points{{100, 100}, {101, 100}, {102, 100}, {103, 100}}));
    EXPECT_EQ(line(7, 9, 7, 6), (Points{{7, 6}, {7, 7}, {7, 8}, {7, 9}}));
    EXPECT_EQ(line(10, 10, 13, 13), (Points{{10, 10}, {11, 11}, {12, 12}, {13, 13}}));
    EXPECT_EQ(line(13, 10, 10, 13), (Points{{13, 10}, {12, 11}, {11, 12}, {10, 13}}));
}

TEST(OverlayLine, SlopedLinesStepByTheAccumulator) {
    // Slope 1/2: the row moves after every second column; both ends are drawn.
    EXPECT_EQ(line(0, 0, 6, 3), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}}));
    EXPECT_EQ(line(6, 3, 0, 0), line(0, 0, 6, 3));
    // Steep case: the column moves after every second row, from x 3 at the top to 0 at y 6.
    EXPECT_EQ(line(0, 6, 3, 0), (Points{{3, 0}, {3, 1}, {2, 2}, {2, 3}, {1, 4}, {1, 5}, {0, 6}}));
    for (auto [x0, y0, x1, y1] :
         {std::make_tuple(50, 60, 170, 95), std::make_tuple(300, 20, 280, 400)}) {
        const Points p = line(x0, y0, x1, y1);
        // One pixel per step of the longer axis, both ends included: (50, 60) to (170, 95) gives
        // 121 pixels.
        EXPECT_EQ(p.size(),
                  static_cast<size_t>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1));
        EXPECT_TRUE(p.count({x0, y0}) && p.count({x1, y1}));
    }
}

TEST(OverlayLine, DirtyBoxAndScreenClip) {
    RecordingSink sink;
    line(100, 100, 103, 100, &sink);
    line(20, 30, 10, 10, &sink);
    ASSERT_EQ(sink.rects.size(), 2u);
    // One box is queued per line, in call order; the box for the line near the top-left corner is
    // cut off at (0, 0).
    expectRect(sink.rects[0], 49, 85, 9, 6);
    expectRect(sink.rects[1], 0, 0, 16, 26);

    // Ends off the screen's sides are clipped rather than refused.
    const Points p = line(-50, 300, 850, 310);
    EXPECT_EQ(p.size(), 800u);  // one pixel a column on the screen
    EXPECT_TRUE(line(-100, -100, -10, -40).empty());
    EXPECT_TRUE(line(0, 0, 100000, 5).empty());  // beyond any screen: not drawn
}

TEST(HandleMarker, RingAwayFromTheEdges) {
    Screen s;
    drawHandleMarker(s.surface(), 3, 300);
    drawHandleMarker(s.surface(), 797, 300);
    drawHandleMarker(s.surface(), 400, 597);
    // A ring whose centre is at x 3, x 797 or y 597 is skipped whole rather than drawn in part.
    EXPECT_TRUE(s.drawn().empty());
    drawHandleMarker(s.surface(), 4, 300);
    drawHandleMarker(s.surface(), 796, 596);
    const Points p = s.drawn();
    // Two rings of 16 pixels; they reach three pixels out, as (1, 299) from x 4 and (799, 596)
    // from x 796, and leave the centre empty.
    EXPECT_EQ(p.size(), 32u);
    EXPECT_TRUE(p.count({1, 299}) && p.count({4, 297}) && p.count({6, 302}) && p.count({799, 596}));
    EXPECT_FALSE(p.count({4, 300}));
}

TEST(DashedLine, FourOnFourOff) {
    Screen s;
    drawDashedLine(s.surface(), 25, 50, 10, 50);
    drawDashedLine(s.surface(), 5, 100, 5, 109);
    Points expected;
    // The leftward line runs 25 to 10, yet the dashes count from x 10: 10..13 on, 14..17 off,
    // 18..21 on, 22..25 off.
    for (int x : {10, 11, 12, 13, 18, 19, 20, 21}) expected.insert({x, 50});
    // From y 100: 100..103 on, 104..107 off, then the last two, 108 and 109, on.
    for (int y : {100, 101, 102, 103, 108, 109}) expected.insert({5, y});
    EXPECT_EQ(s.drawn(), expected);

    Screen d;
    drawDashedLine(d.surface(), 0, 0, 30, 40);  // unit steps of (0.6, 0.8)
    const Points p = d.drawn();
    // Sample i lands at the truncated (0.6 i, 0.8 i): i = 8 gives (4.8, 6.4), so (4, 6), inside
    // the second dash.
    EXPECT_TRUE(p.count({0, 0}) && p.count({4, 6}));
    EXPECT_FALSE(p.count({2, 3}));  // i = 4 is off
}

TEST(DashedLine, RefusedPointsAndScreenEdge) {
    Screen s;
    drawDashedLine(s.surface(), 10, 10, 10, 10);
    drawDashedLine(s.surface(), -1, 10, 50, 10);
    drawDashedLine(s.surface(), 10, 10, 801, 10);
    drawDashedLine(s.surface(), 10, 601, 10, 10);
    // A line with equal ends, or with an end below 0 or past 800 across or 600 down, is refused
    // whole.
    EXPECT_TRUE(s.drawn().empty());
    drawDashedLine(s.surface(), 800, 600, 790, 590);
    drawDashedLine(s.surface(), 792, 599, 800, 599);
    EXPECT_TRUE(s.paddingIntact());
    // Ends exactly at 800 or 600 are accepted, yet nothing is written past the last column or row.
    EXPECT_EQ(s.drawn().count({792, 599}), 1u);
}

TEST(MarchingRect, SizeLimitDashesAndCanvasClip) {
    Screen small;
    drawMarchingRect(small.surface(), 100, 100, 110, 120);  // 10 + 20 < 32
    // A single point sums to 0 and is refused too.
    drawMarchingRect(small.surface(), 100, 100, 100, 100);
    EXPECT_TRUE(small.drawn().empty());

    Screen s;
    // Reversed corners still give the 100..116 square; each edge dashes four on, four off from its
    // top or left end and stops short of its far corner, so (116, 116) stays empty.
    drawMarchingRect(s.surface(), 116, 116, 100, 100);
    const Points p = s.drawn();
    EXPECT_TRUE(p.count({100, 100}) && p.count({103, 100}) && p.count({108, 116}) &&
                p.count({116, 111}));
    EXPECT_FALSE(p.count({104, 100}) || p.count({116, 104}) || p.count({116, 116}));
    EXPECT_EQ(p.size(), 4u * 8u - 1u);  // the top-left corner is shared

    Screen clipped;
    drawMarchingRect(clipped.surface(), 10, 0, 900, 700);
    EXPECT_TRUE(allOnCanvas(clipped.drawn()));
    EXPECT_TRUE(clipped.drawn().empty());  // every edge lies off the canvas
    // Only the right and bottom edges of this rectangle fall inside the canvas, and they are
    // clipped to it.
    drawMarchingRect(clipped.surface(), 40, 5, 100, 50);
    EXPECT_FALSE(clipped.drawn().empty());
    EXPECT_TRUE(allOnCanvas(clipped.drawn()));
}

TEST(Crosshairs, SolidAndDotted) {
    Screen s;
    drawCrosshair(s.surface(), 100, 200);
    // Both lines span the whole canvas, 720 across and 576 down, sharing the centre pixel.
    EXPECT_EQ(s.drawn().size(), 720u + 576u - 1u);
    EXPECT_TRUE(allOnCanvas(s.drawn()));

    Screen d;
    drawDottedCrosshair(d.surface(), 100, 200);
    const Points p = d.drawn();
    // The dots count from the canvas edges: x 48..51 on and 52..55 off, y 12 on and 16 off.
    EXPECT_TRUE(p.count({48, 200}) && p.count({51, 200}) && p.count({56, 200}));
    EXPECT_FALSE(p.count({52, 200}) || p.count({55, 200}));
    EXPECT_TRUE(p.count({100, 12}) && !p.count({100, 16}));

    Screen off;
    drawCrosshair(off.surface(), 900, 700);  // neither line on the screen
    drawDottedCrosshair(off.surface(), -5, -5);
    EXPECT_TRUE(off.drawn().empty());
    EXPECT_TRUE(off.paddingIntact());
}

TEST(Diagonals, ToTheCanvasEdges) {
    Screen s;
    RecordingSink sink;
    drawRisingDiagonal(s.surface(), &sink, 100, 100);
    Points p = s.drawn();
    // The diagonal runs up-right to the canvas top at (188, 12) and down-left to its left side at
    // (48, 152); x 100..188 gives 89 pixels and x 48..99 another 52, with one box queued per half.
    EXPECT_TRUE(p.count({100, 100}) && p.count({188, 12}) && p.count({48, 152}));
    EXPECT_EQ(p.size(), 89u + 52u);
    ASSERT_EQ(sink.rects.size(), 2u);
    expectRect(sink.rects[0], 0, 88, 53, 488);
    expectRect(sink.rects[1], 52, 0, 668, 88);

    Screen f;
    RecordingSink fsink;
    drawFallingDiagonal(f.surface(), &fsink, 700, 100);
    p = f.drawn();
    EXPECT_TRUE(p.count({767, 167}) && p.count({612, 12}));
    EXPECT_TRUE(allOnCanvas(p));
    ASSERT_EQ(fsink.rects.size(), 2u);
    expectRect(fsink.rects[0], 0, 0, 652, 88);
    expectRect(fsink.rects[1], 652, 88, 68, 488);
}

TEST(Diagonals, PointOffTheCanvasDrawsNothing) {
    // Each point lies just off the canvas or the screen on one side, e.g. x 10 < 48 or y 588 >
    // 587.
    const std::pair<int, int> points[] = {{10, 100},  {-5, -5},  {700, 599},
                                          {768, 300}, {300, 11}, {300, 588}};
    for (auto [x, y] : points) {
        Screen s;
        RecordingSink sink;
        drawFallingDiagonal(s.surface(), &sink, x, y);
        drawRisingDiagonal(s.surface(), &sink, x, y);
        EXPECT_TRUE(s.drawn().empty()) << x << "," << y;
        EXPECT_TRUE(sink.rects.empty());
        EXPECT_TRUE(s.paddingIntact());
    }
    // On the corner the empty strips are not queued.
    RecordingSink sink;
    Screen s;
    drawRisingDiagonal(s.surface(), &sink, 48, 12);
    ASSERT_EQ(sink.rects.size(), 1u);
    expectRect(sink.rects[0], 0, 0, 1, 576);
}

TEST(SquashGuide, HyperbolaThroughTheStart) {
    Screen s;
    drawSquashGuide(s.surface(), 100, 100, 150, 140);  // (x - 50)(y - 60) = 2000
    const Points p = s.drawn();
    // The centre (50, 60) is the start minus the drag (50, 40), and (100 - 50)(100 - 60) = 2000;
    // each drawn point may miss the constant by at most the larger of its two offsets.
    EXPECT_TRUE(p.count({100, 100}) && p.count({767, 62}) && p.count({150, 80}) &&
                p.count({75, 140}));
    for (const auto& [x, y] : p)
        EXPECT_LE(std::abs((x - 50) * (y - 60) - 2000), std::max(x - 50, y - 60)) << x << "," << y;
    EXPECT_TRUE(s.paddingIntact());

    Screen none;
    // Nothing is drawn when the end lies left of the start or on the start's row.
    drawSquashGuide(none.surface(), 150, 100, 100, 140);
    drawSquashGuide(none.surface(), 100, 100, 150, 100);
    EXPECT_TRUE(none.drawn().empty());
}

TEST(AngleArc, AngleZeroDrawsOnlyTheArm) {
    Screen s;
    RecordingSink sink;
    // With angle 0 only the arm from the centre out to the radius, x 300..362, is drawn, and one
    // box is queued.
    drawAngleArc(s.surface(), &sink, 300, 300, 0.0, 62, 310, 300);
    Points expected;
    for (int x = 300; x <= 362; ++x) expected.insert({x, 300});
    EXPECT_EQ(s.drawn(), expected);
    EXPECT_EQ(sink.rects.size(), 1u);

    Screen away;
    drawAngleArc(away.surface(), nullptr, 300, 300, 0.0, 62, 400, 300);  // pen beyond the radius
    EXPECT_TRUE(away.drawn().empty());
}

TEST(AngleArc, QuadrantsAndDashes) {
    // The arc runs from the right ray towards the pen the short way: an up-right or up-left pen
    // above the centre, a down-right or down-left pen below it.
    struct Case {
        double angle;
        bool above;
    } cases[] = {
        {0.5, true}, {2.0, false}, {4.0, true}, {5.0, false}, {5.0 - 6.28318530718, false}};
    for (const Case& c : cases) {
        Screen s;
        drawAngleArc(s.surface(), nullptr, 300, 300, c.angle, 62, 0, 0);
        const Points p = s.drawn();
        ASSERT_FALSE(p.empty()) << c.angle;
        // A sample at a full turn may round onto the row just above the centre.
        int farthest = 0;
        for (const auto& [x, y] : p) {
            if (c.above)
                EXPECT_LE(y, 300) << c.angle;
            else
                EXPECT_GE(y, 299) << c.angle;
            farthest = std::max(farthest, std::abs(y - 300));
        }
        EXPECT_GT(farthest, 25) << c.angle;
    }
    // 0.5 rad is 42 samples of 0.012: four dashes of six, starting at the right ray.
    Screen s;
    drawAngleArc(s.surface(), nullptr, 300, 300, 0.5, 62, 0, 0);
    // The first dash starts on the right ray at 300 + 62 = 362.
    EXPECT_TRUE(s.drawn().count({362, 300}));
    // The bounds allow for samples that round onto the same pixel.
    EXPECT_LE(s.drawn().size(), 24u);
    EXPECT_GE(s.drawn().size(), 12u);
}

TEST(AngleArc, WildAnglesEndAndClip) {
    Screen s;
    for (double a :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        drawAngleArc(s.surface(), nullptr, 300, 300, a, 62, 300, 300);
    EXPECT_TRUE(s.drawn().empty());
    drawAngleArc(s.surface(), nullptr, 300, 300, 1e300, 62, 300, 300);
    drawAngleArc(s.surface(), nullptr, 790, 595, 3.0, 62, 790, 595);
    // A huge angle and an arc near the bottom-right corner must not write past any row.
    EXPECT_TRUE(s.paddingIntact());
}

TEST(ScreenFills, ClearAndClippedRectangles) {
    Screen s;
    // (-10, -10) sized 30 clips to a 20 x 20 block at the top-left and (790, 590) sized 50 to 10 x
    // 10, while zero or negative widths fill nothing: 400 + 100 pixels.
    fillScreenRect(s.surface(), -10, -10, 30, 30, 9);
    fillScreenRect(s.surface(), 790, 590, 50, 50, 9);
    fillScreenRect(s.surface(), 300, 300, 0, 10, 9);
    fillScreenRect(s.surface(), 300, 300, -5, 10, 9);
    EXPECT_TRUE(s.paddingIntact());
    int filled = 0;
    for (int y = 0; y < Screen::kHeight; ++y)
        for (int x = 0; x < Screen::kWidth; ++x) filled += s.at(x, y) == 9;
    EXPECT_EQ(filled, 20 * 20 + 10 * 10);
    EXPECT_EQ(s.at(19, 19), 9);
    EXPECT_EQ(s.at(799, 599), 9);

    // clearScreen zeroes every byte of the buffer, the padding past each row included.
    clearScreen(s.surface());
    for (uint8_t b : s.bytes) ASSERT_EQ(b, 0);
}

TEST(Overlays, NothingWithoutASurface) {
    // Value-initialised: a null pixel pointer and zero sizes; no routine may write or queue a box.
    const Surface none{};
    RecordingSink sink;
    clearScreen(none);
    fillScreenRect(none, 0, 0, 10, 10, 1);
    putOverlayPixel(none, 1, 1);
    drawOverlayLine(none, &sink, 0, 0, 10, 10);
    drawRisingDiagonal(none, &sink, 100, 100);
    drawAngleArc(none, &sink, 100, 100, 1.0, 62, 100, 100);
    drawMarchingRect(none, 100, 100, 200, 200);
    EXPECT_TRUE(sink.rects.empty());
}

}  // namespace
