#include <gtest/gtest.h>

#include "formats/requester_scroll.h"

namespace {

TEST(RequesterScroll, KeysMoveTheListAndStopAtItsEnds) {
    struct Case {
        ListKey key;
        bool ctrl;
        int32_t scroll;
        int32_t listHeight;
        int32_t expected;
    };
    const Case cases[] = {
        {ListKey::Down, false, 0, 1000, 16},
        {ListKey::Down, false, 540, 1000, 548},
        {ListKey::Down, false, 548, 1000, 548},
        {ListKey::Up, false, 10, 1000, 0},
        {ListKey::Up, false, 100, 1000, 84},
        {ListKey::Home, false, 300, 1000, 0},
        {ListKey::End, false, 0, 1000, 548},
        {ListKey::PageDown, false, 0, 1000, 400},
        {ListKey::PageDown, false, 400, 1000, 548},
        {ListKey::PageDown, true, 0, 1000, 548},
        {ListKey::PageUp, false, 548, 1000, 148},
        {ListKey::PageUp, false, 100, 1000, 0},
        {ListKey::PageUp, true, 548, 1000, 0},
        // A list shorter than the area: End and Page Down put its last row at the bottom
        // (a negative scroll), Home, Up and Page Up bring its first row back to the top.
        {ListKey::End, false, 0, 300, -152},
        {ListKey::PageDown, false, 0, 300, -152},
        {ListKey::Home, false, -152, 300, 0},
        {ListKey::Up, false, -152, 300, 0},
        {ListKey::PageUp, false, -152, 300, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scrollForKey(c.key, c.ctrl, c.scroll, c.listHeight), c.expected)
            << static_cast<int>(c.key) << " from " << c.scroll;
    }
}

TEST(RequesterScroll, TheThumbFollowsTheScroll) {
    // A list that fits: the whole track.
    ThumbGeometry fits = scrollbarGeometry(300, 0);
    EXPECT_EQ(fits.length, 444);
    EXPECT_EQ(fits.top, 14);
    ThumbGeometry top = scrollbarGeometry(888, 0);
    EXPECT_EQ(top.length, 222);
    EXPECT_EQ(top.top, 14);
    // At the largest scroll the thumb stops at the track's end.
    ThumbGeometry end = scrollbarGeometry(888, 437);
    EXPECT_EQ(end.top, 458 - 222);
    ThumbGeometry middle = scrollbarGeometry(888, 200);
    EXPECT_EQ(middle.top, static_cast<int32_t>(222.0 * 200 / 437) + 14);
    // A very long list keeps the thumb at least 32 long.
    EXPECT_EQ(scrollbarGeometry(100000, 0).length, 32);
}

TEST(RequesterScroll, DraggingAThumbThatFillsTheTrackDoesNotDivideByZero) {
    EXPECT_EQ(scrollForThumb(300, 444, 14, -152), -152);
    EXPECT_EQ(scrollForThumb(452, 444, 20, 0), 0);
    // A movable thumb maps its top onto the scroll range.
    EXPECT_EQ(scrollForThumb(888, 222, 14 + 111, 0), 218);
    EXPECT_EQ(scrollForThumb(888, 222, 458 - 222, 0), 436);
}

}  // namespace
