/*
 * Tests the stroke rasteriser, which blends one segment into a pitched 8-bit surface through a
 * blend table and a style, and reports what it touched to an optional DirtySink. The hand-worked
 * tests pin exact pixel values, hair lines, eraser reach, dirty rectangles, clipping and the
 * rejection of unusable numbers. The later tests compare rasteriseSegment byte for byte with
 * rasteriseSegmentReference over fixed and pseudo-random segments for every style. Most tests read
 * the global blend tables, so buildBlendTables must run before any of them, which the fixture does
 * once for the suite.
 */
#include "engine/strokes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/blend_tables.h"
#include "engine/pen_settings.h"
#include "engine/stroke_reference.h"
#include "engine/stroke_tool.h"

namespace {

// The fill of a fresh Sheet. Tests count the pixels that differ from it to measure what a stroke
// touched.
constexpr uint8_t kBlank = 0x7F;
constexpr uint8_t kPadding = 0x11;  // bytes between a row's end and the next row
// Used for the strongest strokes. With pen colour 0x7F it yields a centre value of 0x40 in
// InkOfEachClassAndOpacity.
constexpr double kFullOpacity = 63.0 / 64.0;

// A sheet whose pitch is wider than its width, so a write past a row's end shows.
struct Sheet {
    // The pitch is always width + 13, so every row ends in 13 padding bytes that no stroke may
    // touch.
    int width, height, pitch;
    std::vector<uint8_t> bytes;

    // The whole buffer is first set to kPadding, and then only the first w bytes of each row are
    // overwritten with fill. At the default 720 x 576 this gives 733 * 576 bytes.
    explicit Sheet(int w = 720, int h = 576, uint8_t fill = kBlank)
        : width(w), height(h), pitch(w + 13) {
        bytes.assign(static_cast<size_t>(pitch) * h, kPadding);
        for (int y = 0; y < h; ++y) std::memset(&bytes[static_cast<size_t>(y) * pitch], fill, w);
    }
    // The Surface points into this sheet's own vector. A copied Sheet gets its own bytes, so each
    // copy must be asked for its own surface.
    Surface surface() { return Surface{bytes.data(), pitch, width, height}; }
    // Has no bounds check, so callers must keep x below pitch and y below height.
    uint8_t& at(int x, int y) { return bytes[static_cast<size_t>(y) * pitch + x]; }
    // Scans only the bytes from width to pitch on each row. Any write past a row's visible end
    // makes this false.
    bool paddingIntact() const {
        for (int y = 0; y < height; ++y)
            for (int x = width; x < pitch; ++x)
                if (bytes[static_cast<size_t>(y) * pitch + x] != kPadding) return false;
        return true;
    }
    // Counts only visible pixels, so padding bytes never add to the result.
    int countNot(uint8_t value) {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += at(x, y) != value;
        return n;
    }
};

// Keeps every reported rectangle in call order. Tests check both how many there are and their
// fields.
struct RecordingSink : DirtySink {
    std::vector<Rect> rects;
    void addDirtyRect(int x, int y, int w, int h) override { rects.push_back({x, y, w, h}); }
};

// The fields are x0, y0, x1, y1, opacity0, opacity1, radius0, radius1. This helper gives both ends
// the same opacity and radius.
StrokeSegment segment(double x0, double y0, double x1, double y1, double opacity, double radius) {
    return {x0, y0, x1, y1, opacity, opacity, radius, radius};
}

// Some tests build a style from just the kind and pen colour. That leaves the eraser edge and
// scope at their defaults.
const StrokeStyle kHardBlack{StrokeKind::Hard, 0x7F, EraserEdge::Hard, EraserScope::AllLines};
const StrokeStyle kSmoothBlue{StrokeKind::Smooth, 0xBF, EraserEdge::Hard, EraserScope::AllLines};
const StrokeStyle kEraserSoft{StrokeKind::Eraser, 0x7F, EraserEdge::Antialiased,
                              EraserScope::AllLines};

// Erasers read the erase table and every drawing kind reads the draw table, matching what the
// fixed tests pass by hand.
const uint8_t* tableFor(StrokeKind kind) {
    return kind == StrokeKind::Eraser ? g_blendErase : g_blendDraw;
}

class Strokes : public ::testing::Test {
protected:
    // Fills g_blendDraw, g_blendErase and the other global tables once, before the first test of
    // the suite.
    static void SetUpTestSuite() { buildBlendTables(); }
};

// A segment of real length at opacity 0 leaves every pixel unchanged and produces no rectangle,
// for each of the three kinds.
TEST_F(Strokes, ZeroOpacityDrawsAndReportsNothing) {
    for (StrokeKind kind : {StrokeKind::Hard, StrokeKind::Smooth, StrokeKind::Eraser}) {
        Sheet sheet(720, 576, 0x50);
        RecordingSink sink;
        const StrokeStyle style{kind, 0x7F, EraserEdge::Antialiased, EraserScope::AllLines};
        rasteriseSegment(sheet.surface(), segment(100, 100, 140, 120, 0.0, 5.25), tableFor(kind),
                         style, &sink);
        EXPECT_EQ(sheet.countNot(0x50), 0);
        EXPECT_TRUE(sink.rects.empty());
    }
}

// Radius 1.2 gives r = 2. The 13 pixels are the centre, 4 at distance 1, 4 at distance √2 and 4 at
// distance 2. So (102, 100), at exactly 2, is inked, while (101, 102), at √5, stays blank.
TEST_F(Strokes, ZeroLengthDotsForTheHardPenOnly) {
    Sheet hard;
    RecordingSink sink;
    rasteriseSegment(hard.surface(), segment(100, 100, 100, 100, kFullOpacity, 1.2), g_blendDraw,
                     {StrokeKind::Hard, 0x7F}, &sink);
    // r = 2: the 13 pixels within distance 2 of the point.
    EXPECT_EQ(hard.countNot(kBlank), 13);
    EXPECT_EQ(hard.at(102, 100), 0x40);
    EXPECT_EQ(hard.at(101, 102), kBlank);
    ASSERT_EQ(sink.rects.size(), 1u);

    // Unlike zero opacity, a zero-length smooth or eraser stroke changes no pixel but still
    // reports one rectangle.
    for (StrokeKind kind : {StrokeKind::Smooth, StrokeKind::Eraser}) {
        Sheet sheet(720, 576, 0x45);
        RecordingSink s;
        const StrokeStyle style{kind, 0x7F, EraserEdge::Antialiased, EraserScope::AllLines};
        rasteriseSegment(sheet.surface(), segment(100, 100, 100, 100, kFullOpacity, 5.25),
                         tableFor(kind), style, &s);
        EXPECT_EQ(sheet.countNot(0x45), 0);
        EXPECT_EQ(s.rects.size(), 1u) << "the dirty rectangle is still reported";
    }
}

// (65, 55) is the segment's midpoint. At full opacity the hard and smooth pens agree, and the
// centre is penColour − 0x3F for each colour class.
TEST_F(Strokes, InkOfEachClassAndOpacity) {
    struct Case {
        int penColour;
        double opacity;
        uint8_t centre;
    } cases[] = {{0x7F, kFullOpacity, 0x40},
                 {0xBF, kFullOpacity, 0x80},
                 {0xFF, kFullOpacity, 0xC0},
                 {0x7F, 0.5, 95}};
    for (const Case& c : cases) {
        Sheet hard, smooth;
        rasteriseSegment(hard.surface(), segment(50, 50, 80, 60, c.opacity, 2.0), g_blendDraw,
                         {StrokeKind::Hard, c.penColour}, nullptr);
        rasteriseSegment(smooth.surface(), segment(50, 50, 80, 60, c.opacity, 2.0), g_blendDraw,
                         {StrokeKind::Smooth, c.penColour}, nullptr);
        EXPECT_EQ(hard.at(65, 55), c.centre) << c.penColour;
        EXPECT_EQ(smooth.at(65, 55), c.centre) << c.penColour;
    }
}

// At radius 0 both pens touch exactly the 11 pixels x = 10 … 20 on row 10, and nothing above or
// below.
TEST_F(Strokes, RadiusZeroMarksAHairLine) {
    Sheet hard, smooth;
    rasteriseSegment(hard.surface(), segment(10, 10, 20, 10, kFullOpacity, 0.0), g_blendDraw,
                     {StrokeKind::Hard, 0x7F}, nullptr);
    rasteriseSegment(smooth.surface(), segment(10, 10, 20, 10, kFullOpacity, 0.0), g_blendDraw,
                     {StrokeKind::Smooth, 0x7F}, nullptr);
    for (int x = 10; x <= 20; ++x) {
        EXPECT_EQ(hard.at(x, 10), 0x40) << x;
        // Only the soft edge applies within r = 0.8: 127 - 0.8 * 62.015625 truncates to 77.
        EXPECT_EQ(smooth.at(x, 10), 77) << x;
    }
    EXPECT_EQ(hard.countNot(kBlank), 11);
    EXPECT_EQ(smooth.countNot(kBlank), 11);
}

// At radius 0.2 the centre row takes 0x80, the row one away takes the pen colour 0xBF, and the row
// two away is untouched.
TEST_F(Strokes, SmoothPenAtExactlyTheRadiusLaysClassWhite) {
    // Kept behaviour: d == r gives the ink penColour itself, which covers a blank pixel.
    Sheet sheet;
    rasteriseSegment(sheet.surface(), segment(10, 10, 30, 10, kFullOpacity, 0.2), g_blendDraw,
                     {StrokeKind::Smooth, 0xBF}, nullptr);
    EXPECT_EQ(sheet.at(20, 10), 0x80);
    EXPECT_EQ(sheet.at(20, 11), 0xBF);
    EXPECT_EQ(sheet.at(20, 12), kBlank);
}

// A hard eraser over 0x45 clears to kBlank out to distance 10 and stops at 11. At half opacity and
// radius 2 it lifts the centre to 0x5F but leaves a pixel that is already 0x70 alone.
TEST_F(Strokes, EraserStrengths) {
    Sheet sheet(720, 576, 0x45);
    rasteriseSegment(sheet.surface(), segment(100, 100, 200, 100, kFullOpacity, 5.25), g_blendErase,
                     {StrokeKind::Eraser, 0x7F, EraserEdge::Hard, EraserScope::AllLines}, nullptr);
    EXPECT_EQ(sheet.at(150, 100), kBlank);
    EXPECT_EQ(sheet.at(150, 110), kBlank);  // r = 5.25 * 1.8 + 0.8 = 10.25
    EXPECT_EQ(sheet.at(150, 111), 0x45);

    Sheet half(720, 576, 0x45);
    half.at(150, 102) = 0x70;
    rasteriseSegment(half.surface(), segment(100, 100, 200, 100, 0.5, 2.0), g_blendErase,
                     {StrokeKind::Eraser, 0x7F, EraserEdge::Hard, EraserScope::AllLines}, nullptr);
    EXPECT_EQ(half.at(150, 100), 0x40 + 31);  // lifted to lightness 31
    EXPECT_EQ(half.at(150, 102), 0x70);       // already lighter
}

// Three lines: 0x45 at y 100, 0xC5 at y 102 and 0x85 at y 104. A BlueOnly eraser running along y
// 102–103 clears only the 0x85 line near the stroke. It keeps the 0xC5 line under its centre, and
// (600, 104), outside the stroke's reach, keeps its value.
TEST_F(Strokes, EraserWithShiftTakesBlueLinesOnly) {
    Sheet sheet;
    for (int x = 0; x < 720; ++x) {
        sheet.at(x, 100) = 0x45;
        sheet.at(x, 102) = 0xC5;
        sheet.at(x, 104) = 0x85;
    }
    for (EraserEdge edge : {EraserEdge::Hard, EraserEdge::Antialiased}) {
        // A copy, so each edge mode starts from the same three lines.
        Sheet s = sheet;
        rasteriseSegment(s.surface(), segment(300, 102, 400, 103, kFullOpacity, 5.25), g_blendErase,
                         {StrokeKind::Eraser, 0x7F, edge, EraserScope::BlueOnly}, nullptr);
        EXPECT_EQ(s.at(350, 100), 0x45);
        EXPECT_EQ(s.at(350, 102), 0xC5);
        EXPECT_EQ(s.at(350, 104), kBlank);
        EXPECT_EQ(s.at(600, 104), 0x85);
    }
}

// A table that counts visits: every visit adds one, whatever the ink.
const uint8_t* countingTable() {
    // Entry i holds (i >> 8) + 1, so a lookup whose index carries the old pixel above the low 8
    // bits writes that pixel plus one. On a sheet filled with 0, each pixel then shows how often
    // it was visited. The cast wraps 256 to 0, and the static table is built on the first call
    // only.
    static std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(kBlendTableSize);
        for (int i = 0; i < kBlendTableSize; ++i) t[i] = static_cast<uint8_t>((i >> 8) + 1);
        return t;
    }();
    return table.data();
}

// (110, 110) and (90, 110) have |dx| = |dy| = 10 and take the y sweep, so (91, 100) is visited
// once and (100, 91) never. (111, 110) has |dx| = 11 > 10, so it sweeps along x and the two
// results swap.
TEST_F(Strokes, EqualExtentsSweepAlongY) {
    // Along y every step visits a row window of 20 around the sweep point, along x a column
    // window: (90, 100) lies in the first row's window, (100, 90) in the first column's.
    struct Case {
        double x1, y1;
        int leftOfStart, aboveStart;
    } cases[] = {{110, 110, 1, 0}, {90, 110, 1, 0}, {111, 110, 0, 1}};
    for (const Case& c : cases) {
        Sheet sheet(720, 576, 0);
        rasteriseSegment(sheet.surface(), segment(100, 100, c.x1, c.y1, kFullOpacity, 0.0),
                         countingTable(), {StrokeKind::Smooth, 0x7F}, nullptr);
        EXPECT_EQ(sheet.at(91, 100), c.leftOfStart) << c.x1;
        EXPECT_EQ(sheet.at(100, 91), c.aboveStart) << c.x1;
    }
}

// The reversed segment must give the same rectangle as the forward one. The eraser rectangle is 8
// pixels wider on each side (84 against 92, and 62 against 46). The clipped case ends exactly at
// the sheet's edge: 707 + 13 = 720 and 562 + 14 = 576.
TEST_F(Strokes, DirtyRectangle) {
    struct Case {
        StrokeSegment g;
        StrokeKind kind;
        Rect rect;
    } cases[] = {
        {segment(100.5, 50.25, 130.75, 60, 0.5, 1), StrokeKind::Hard, {92, 42, 46, 25}},
        {segment(130.75, 60, 100.5, 50.25, 0.5, 1), StrokeKind::Smooth, {92, 42, 46, 25}},
        {segment(100.5, 50.25, 130.75, 60, 0.5, 1), StrokeKind::Eraser, {84, 34, 62, 41}},
        {segment(-5, -5, 3, 3, 0.5, 1), StrokeKind::Hard, {0, 0, 24, 24}},  // origin clamped
        {segment(715, 570, 719, 575, 0.5, 1), StrokeKind::Hard, {707, 562, 13, 14}},  // clipped
    };
    for (const Case& c : cases) {
        Sheet sheet;
        RecordingSink sink;
        rasteriseSegment(sheet.surface(), c.g, g_blendDraw,
                         {c.kind, 0x7F, EraserEdge::Hard, EraserScope::AllLines}, &sink);
        // ASSERT stops this case before rects[0] is read when no rectangle came.
        ASSERT_EQ(sink.rects.size(), 1u);
        EXPECT_EQ(sink.rects[0].x, c.rect.x);
        EXPECT_EQ(sink.rects[0].y, c.rect.y);
        EXPECT_EQ(sink.rects[0].w, c.rect.w);
        EXPECT_EQ(sink.rects[0].h, c.rect.h);
    }
}

// The cases cross each edge and corner, run along an edge, or lie wholly off the sheet. For every
// kind, padding must stay intact and every reported rectangle must lie inside 720 x 576.
TEST_F(Strokes, ClippedAtEveryEdge) {
    const StrokeSegment cases[] = {
        segment(-30, 200, 30, 210, kFullOpacity, 5.25),
        segment(690, 300, 760, 290, kFullOpacity, 5.25),
        segment(300, -30, 310, 20, kFullOpacity, 5.25),
        segment(400, 560, 390, 620, kFullOpacity, 5.25),
        segment(-20, -20, 20, 20, kFullOpacity, 5.25),
        segment(740, 600, 700, 560, kFullOpacity, 5.25),
        segment(0, 300, 0, 400, kFullOpacity, 5.25),
        segment(719, 575, 600, 575, kFullOpacity, 5.25),
        segment(-100, -100, -50, -60, kFullOpacity, 5.25),
    };
    for (const StrokeSegment& g : cases) {
        for (StrokeKind kind : {StrokeKind::Hard, StrokeKind::Smooth, StrokeKind::Eraser}) {
            Sheet sheet(720, 576, kind == StrokeKind::Eraser ? 0x45 : kBlank);
            RecordingSink sink;
            const StrokeStyle style{kind, 0x7F, EraserEdge::Antialiased, EraserScope::AllLines};
            rasteriseSegment(sheet.surface(), g, tableFor(kind), style, &sink);
            EXPECT_TRUE(sheet.paddingIntact()) << g.x0 << "," << g.y0;
            for (const Rect& r : sink.rects) {
                EXPECT_GE(r.x, 0);
                EXPECT_GE(r.y, 0);
                EXPECT_LE(r.x + r.w, 720);
                EXPECT_LE(r.y + r.h, 576);
            }
        }
    }
    // The pixels on the edge itself are drawn.
    Sheet sheet;
    // Along x = 719 with radius 1.5, pixels two columns in from the edge are inked as well as the
    // edge column.
    rasteriseSegment(sheet.surface(), segment(719, 100, 719, 200, kFullOpacity, 1.5), g_blendDraw,
                     {StrokeKind::Hard, 0x7F}, nullptr);
    EXPECT_EQ(sheet.at(719, 150), 0x40);
    EXPECT_EQ(sheet.at(717, 150), 0x40);
}

// NaN or infinity in a coordinate, opacity or radius, and an endpoint at 1e9, must each leave the
// sheet untouched with no rectangle reported.
TEST_F(Strokes, UnusableInputIsIgnored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const StrokeSegment cases[] = {
        segment(nan, 10, 20, 20, 0.5, 1), segment(10, 10, inf, 20, 0.5, 1),
        segment(10, 10, 20, 20, nan, 1), segment(10, 10, 20, 20, 0.5, -inf),
        segment(10, 10, 1e9, 20, 0.5, 1)};
    for (const StrokeSegment& g : cases) {
        Sheet sheet;
        RecordingSink sink;
        rasteriseSegment(sheet.surface(), g, g_blendDraw, kHardBlack, &sink);
        EXPECT_EQ(sheet.countNot(kBlank), 0);
        EXPECT_TRUE(sink.rects.empty());
    }
}

TEST_F(Strokes, ToolSegmentFromPenSettings) {
    Sheet sheet;
    PenSettings pen = kInitialPenSettings;  // size 56, shade 0 scaled by pressure
    // The hard pen inks the midpoint (150, 125) with 0x40. The eraser then runs over the same path
    // with the same settings and returns every pixel to kBlank.
    drawToolSegment(sheet.surface(), StrokeTool::HardPen, pen, 0x7F, {100, 100, 255},
                    {200, 150, 255});
    EXPECT_EQ(sheet.at(150, 125), 0x40);
    drawToolSegment(sheet.surface(), StrokeTool::Eraser, pen, 0x7F, {100, 100, 255},
                    {200, 150, 255});
    EXPECT_EQ(sheet.countNot(kBlank), 0);
}

// ---- The fast rasteriser against the plain reference ----

struct Lcg {
    // A 32-bit linear congruential step. Unsigned overflow makes the arithmetic wrap modulo 2^32,
    // so a given seed always yields the same sequence.
    uint32_t state;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    // Uses the top 24 bits, so the result lies in [lo, hi) with 2^24 evenly spaced steps.
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * (next() >> 8) / double(1 << 24);
    }
    // Quarter pixels, as the pen delivers them.
    double quarter(double lo, double hi) { return static_cast<int>(uniform(lo, hi) * 4) / 4.0; }
};

// Takes the top 8 bits, v. Values below 128 become kBlank. The rest are doubled and wrap to even
// bytes, so v = 200 gives 400, which is stored as 144.
void fillScribble(Sheet& sheet, uint32_t seed) {
    Lcg rng{seed};
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            const uint32_t v = rng.next() >> 24;
            sheet.at(x, y) = v < 128 ? kBlank : static_cast<uint8_t>(v * 2);
        }
}

// The name is printed only in failure messages.
struct StyleCase {
    const char* name;
    StrokeStyle style;
    const uint8_t* table;
};

// Pairs styles with tables. The counting tables make any difference in how often a pixel is
// visited show up as a byte difference.
std::vector<StyleCase> styleCases() {
    return {
        {"hard black", kHardBlack, g_blendDraw},
        {"hard red",
         {StrokeKind::Hard, 0xFF, EraserEdge::Hard, EraserScope::AllLines},
         g_blendDraw},
        {"hard to blue",
         {StrokeKind::Hard, 0xBF, EraserEdge::Hard, EraserScope::AllLines},
         g_blendToBlue},
        {"smooth blue", kSmoothBlue, g_blendDraw},
        {"smooth to black",
         {StrokeKind::Smooth, 0x7F, EraserEdge::Hard, EraserScope::AllLines},
         g_blendToBlack},
        {"eraser soft", kEraserSoft, g_blendErase},
        {"eraser hard",
         {StrokeKind::Eraser, 0x7F, EraserEdge::Hard, EraserScope::AllLines},
         g_blendErase},
        {"eraser blue only",
         {StrokeKind::Eraser, 0x7F, EraserEdge::Antialiased, EraserScope::BlueOnly},
         g_blendErase},
        {"hard counting", kHardBlack, countingTable()},
        {"smooth counting", kSmoothBlue, countingTable()},
        {"eraser counting", kEraserSoft, countingTable()},
    };
}

// The fixed cases come first, followed by 120 random ones from a fixed seed, so every call returns
// the same list.
std::vector<StrokeSegment> segmentCases(int width, int height) {
    std::vector<StrokeSegment> cases = {
        segment(20, 20, 50, 30, kFullOpacity, 5.25),  // along x
        segment(20, 20, 30, 50, 0.5, 2.5),            // along y
        segment(20, 20, 40, 40, kFullOpacity, 1.0),   // equal extents
        segment(40, 20, 20, 40, kFullOpacity, 1.0),
        segment(10, 30, 60, 30, kFullOpacity, 3.0),  // horizontal, both ways
        segment(60, 31, 10, 31, 0.25, 0.0),
        segment(30, 5, 30, 55, kFullOpacity, 4.0),  // vertical, both ways
        segment(31.5, 55, 31.5, 5, 0.7, 5.25),
        segment(25.25, 25.75, 25.25, 25.75, kFullOpacity, 3.0),  // zero length
        segment(30, 30, 30.25, 30, kFullOpacity, 2.0),           // shorter than a pixel
        {10, 10, 70, 40, 0.0, kFullOpacity, 0.0, 5.25},          // opacity and radius ramp
        {70, 40, 10, 12, kFullOpacity, 0.1, 5.25, 0.0},
        segment(-15, 20, 15, 25, kFullOpacity, 5.25),  // across each edge
        segment(width - 10.5, 20, width + 20, 30, kFullOpacity, 5.25),
        segment(30, -12, 35, 10, kFullOpacity, 5.25),
        segment(30, height - 5, 45, height + 15, kFullOpacity, 5.25),
        segment(-30, -30, -10, -5, kFullOpacity, 5.25),  // off the sheet
        // Pixels at exactly r or r - 1: on the caps and, along a 3-4-5 line, at (27, 21).
        segment(20, 20, 40, 30, kFullOpacity, 0.2),    // r = 1
        segment(20, 20, 40, 30, 0.5, 1.2),             // r = 2
        segment(20, 20, 32, 36, kFullOpacity, 4.2),    // r = 5
        segment(20, 20, 32, 36, kFullOpacity, 5.2),    // r = 6
        segment(20.5, 20, 8.5, 4, kFullOpacity, 1.5),  // eraser r = 3.5
    };
    Lcg rng{12345};
    for (int i = 0; i < 120; ++i) {
        StrokeSegment g;
        g.x0 = rng.quarter(-20, width + 20);
        g.y0 = rng.quarter(-20, height + 20);
        // Two of every three random segments are short steps within ±8 of the start. The third
        // spans the whole sheet plus a 20-pixel margin.
        const bool shortStep = i % 3 != 0;
        g.x1 = shortStep ? g.x0 + rng.quarter(-8, 8) : rng.quarter(-20, width + 20);
        g.y1 = shortStep ? g.y0 + rng.quarter(-8, 8) : rng.quarter(-20, height + 20);
        // Cases 1, 11, 21 … are made horizontal and 2, 12, 22 … vertical, overriding the random
        // end already chosen.
        if (i % 10 == 1) g.y1 = g.y0;
        if (i % 10 == 2) g.x1 = g.x0;
        g.opacity0 = rng.uniform(0, 1);
        // Every fourth case keeps opacity and radius constant, and the others ramp between two
        // random values.
        g.opacity1 = i % 4 == 0 ? g.opacity0 : rng.uniform(0, 1);
        g.radius0 = rng.uniform(0, 5.25);
        g.radius1 = i % 4 == 0 ? g.radius0 : rng.uniform(0, 5.25);
        cases.push_back(g);
    }
    return cases;
}

// A small 83 x 61 sheet puts many segments near an edge. The comparison covers the padding bytes
// too, but for rectangles it checks only how many were reported.
TEST_F(Strokes, FastMatchesReference) {
    const int width = 83, height = 61;
    Sheet start(width, height);
    fillScribble(start, 7);
    for (const StyleCase& sc : styleCases()) {
        int index = 0;
        for (const StrokeSegment& g : segmentCases(width, height)) {
            // Both copies start from the same scribble, so each case is checked on its own.
            Sheet fast = start, slow = start;
            RecordingSink fastRects, slowRects;
            rasteriseSegment(fast.surface(), g, sc.table, sc.style, &fastRects);
            rasteriseSegmentReference(slow.surface(), g, sc.table, sc.style, &slowRects);
            ASSERT_TRUE(fast.bytes == slow.bytes)
                << sc.name << ", segment " << index << ": " << g.x0 << "," << g.y0 << " -> " << g.x1
                << "," << g.y1;
            ASSERT_EQ(fastRects.rects.size(), slowRects.rects.size()) << sc.name << " " << index;
            ++index;
        }
    }
}

TEST_F(Strokes, FastMatchesReferenceOnAFullSheet) {
    Sheet start;
    fillScribble(start, 99);
    for (const StyleCase& sc : styleCases()) {
        Sheet fast = start, slow = start;
        // Seeded by pen colour, so styles sharing a colour draw the same path of 40 chained
        // segments, each starting where the last ended. Any drift accumulates, and the sheets are
        // compared only at the end.
        Lcg rng{static_cast<uint32_t>(sc.style.penColour)};
        double x = 360, y = 288;
        for (int i = 0; i < 40; ++i) {
            const double nx = x + rng.quarter(-60, 60), ny = y + rng.quarter(-60, 60);
            const StrokeSegment g{x,
                                  y,
                                  nx,
                                  ny,
                                  rng.uniform(0, 1),
                                  rng.uniform(0, 1),
                                  rng.uniform(0, 5.25),
                                  rng.uniform(0, 5.25)};
            rasteriseSegment(fast.surface(), g, sc.table, sc.style, nullptr);
            rasteriseSegmentReference(slow.surface(), g, sc.table, sc.style, nullptr);
            x = nx;
            y = ny;
        }
        EXPECT_TRUE(fast.bytes == slow.bytes) << sc.name;
    }
}

}  // namespace
