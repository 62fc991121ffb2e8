// Where the frame strip's rows lie and which frame the pointer is over, for a strip that
// follows the current frame and for one frozen at a scrolled position.

#include <gtest/gtest.h>

#include "engine/frame_strip_layout.h"

namespace {

TEST(FrameStripLayout, FollowingStripPutsThePreviousAndCurrentRowsAt243And282) {
    const StripFrames frames{0, 30, 0, 30, 12};
    const StripLayout strip = layoutStrip(frames, kStripFollows, 25.0);
    EXPECT_EQ(4, strip.top);
    EXPECT_EQ(-16, strip.rows[0].y);
    EXPECT_EQ(243, stripRowY(11, strip.top, 12));
    EXPECT_EQ(282, strip.currentRowY);
    EXPECT_EQ(321, stripRowY(13, strip.top, 12))
        << "the row after the current one follows 39 pixels on";
    EXPECT_EQ(strip.rows[16].y, stripRowY(20, strip.top, 12));
    EXPECT_EQ(kStripNotShown, strip.startCapY) << "frame -1 is not shown";
}

TEST(FrameStripLayout, CapsAndMarkersSitOnTheirRows) {
    // Three frames, the first current: rows of frames -8..8; frame -1's row at 243.
    const StripFrames frames{0, 2, 1, 2, 0};
    const StripLayout strip = layoutStrip(frames, kStripFollows, 25.0);
    EXPECT_EQ(243 + 26, strip.startCapY);
    // Frame 3 (last + 1) lies at 282 + 39 + 37 + 37.
    EXPECT_EQ(395 - 8, strip.endCapY);
    EXPECT_EQ(321 - 6, strip.startMarkerY);
    EXPECT_EQ(358 + 27, strip.endMarkerY);
    const StripLayout atLast = layoutStrip(StripFrames{0, 2, 0, 2, 2}, kStripFollows, 25.0);
    EXPECT_EQ(atLast.rows[9].y - 10, atLast.endCapY)
        << "the end cap sits 2 pixels higher under the current frame";
}

TEST(FrameStripLayout, SecondTicksMarkTheTopsOfTheRowsOfWholeSeconds) {
    // Frozen at frame 20: frame 25's row is row 5, at -16 + 5 x 37 = 169; the tick piece 2 higher.
    const StripFrames frames{0, 100, 0, 100, 90};
    const StripLayout at25 = layoutStrip(frames, 20, 25.0);
    ASSERT_EQ(1, at25.tickCount);
    EXPECT_EQ(169 - 2, at25.tickTop[0]);
    // At 12.5 frames a second the ticks fall halfway down the rows of frames 12, 37, 62...
    const StripLayout at12 = layoutStrip(frames, 30, 12.5);
    ASSERT_EQ(1, at12.tickCount);
    EXPECT_EQ(stripRowY(37, 30, 90) + 18 - 2, at12.tickTop[0]);
    EXPECT_EQ(0, layoutStrip(frames, 20, 0.0).tickCount) << "no frame rate, no ticks";
}

// The hit test over a strip frozen at a scrolled first row and over one that follows: the two
// 2-pixel corrections at y 282 and 319 stay put when the strip is frozen.
TEST(FrameStripLayout, HitTestOverScrolledAndFollowingStrips) {
    struct Case {
        int x, y;
        int32_t stripTop, current, first, last;
        int32_t expected;
    } cases[] = {
        // Frozen at 40 on a 100-frame layer, the current frame far away: rows of 37 pixels
        // from y -16, the hits below y 282 and 319 moved by the fixed corrections all the same.
        {0, 12, 40, 90, 0, 99, 40},
        {10, 20, 40, 90, 0, 99, 40},
        {10, 21, 40, 90, 0, 99, 41},
        {47, 279, 40, 90, 0, 99, 47},
        {47, 280, 40, 90, 0, 99, 48},
        {47, 318, 40, 90, 0, 99, 48},
        {47, 319, 40, 90, 0, 99, 49},
        {0, 587, 40, 90, 0, 99, 56},
        // Frozen above the first frame: rows before it give the first frame.
        {0, 12, -8, 0, 0, 99, 0},
        {0, 300, -8, 0, 0, 99, 0},
        // Frozen near the end: rows below the last frame give last + 1, never more.
        {0, 587, 90, 99, 0, 99, 100},
        {0, 587, 9990, 9998, 0, 9998, 9999},
        // Following the current frame 12: the previous row is 243..279, the current 280..318.
        {0, 242, kStripFollows, 12, 0, 30, 10},
        {0, 243, kStripFollows, 12, 0, 30, 11},
        {0, 279, kStripFollows, 12, 0, 30, 11},
        {0, 280, kStripFollows, 12, 0, 30, 12},
        {0, 318, kStripFollows, 12, 0, 30, 12},
        {0, 319, kStripFollows, 12, 0, 30, 13},
        {0, 357, kStripFollows, 12, 0, 30, 13},
        {0, 358, kStripFollows, 12, 0, 30, 14},
        // Outside the strip.
        {48, 300, 40, 90, 0, 99, -1},
        {0, 11, 40, 90, 0, 99, -1},
        {0, 588, 40, 90, 0, 99, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, stripFrameAt(c.x, c.y, c.stripTop, c.current, c.first, c.last))
            << "(" << c.x << ", " << c.y << ") top " << c.stripTop << " current " << c.current
            << " last " << c.last;
    }
}

TEST(FrameStripLayout, AutoScrollMovesOneFrameWithinItsLimits) {
    struct Case {
        int32_t top;
        int y;
        int32_t expected;
    } cases[] = {
        {10, 47, 9},   {10, 48, 10}, {10, 552, 10},
        {10, 553, 11}, {-1, 20, -1},  // already at the upper limit
        {85, 580, 85},                // already at the lower limit
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, autoScrollStrip(c.top, c.y, 48, 552, -1, 85))
            << c.top << " at y " << c.y;
}

}  // namespace
