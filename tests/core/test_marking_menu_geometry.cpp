// The marking menus' geometry: the direction each offset chooses, the cross-shaped dead zone
// around the press point, and where a menu may open.

#include <gtest/gtest.h>

#include "engine/marking_menu_geometry.h"

namespace {

// The offsets come as the menu measures them: the pointer less the press point, less 1.
TEST(MarkingMenuGeometry, EachSectorChoosesItsDirection) {
    struct Case {
        int dx, dy;
        int direction;
    };
    const Case cases[] = {
        // Moves of 40 pixels along each direction from the press point.
        {-41, -1, MarkingWest},
        {-41, -41, MarkingNorthWest},
        {-1, -41, MarkingNorth},
        {39, -41, MarkingNorthEast},
        {39, -1, MarkingEast},
        {39, 39, MarkingSouthEast},
        {-1, 39, MarkingSouth},
        {-41, 39, MarkingSouthWest},
        // 30 right and 30 down, just outside the dead zone.
        {29, 29, MarkingSouthEast},
        // Straight up and down the axis (dx 0).
        {0, -33, MarkingNorth},
        {0, 32, MarkingSouth},
        // Sector edges at 22.5 degrees either side of east and of north-east.
        {100, -41, MarkingEast},       // 22.3 degrees up
        {100, -42, MarkingNorthEast},  // 22.8 degrees up
        {42, -100, MarkingNorthEast},  // 67.2 degrees up
        {41, -100, MarkingNorth},      // 67.7 degrees up
        {100, 41, MarkingEast},
        {100, 42, MarkingSouthEast},
        {-100, 41, MarkingWest},
        {-100, 42, MarkingSouthWest},
        {-100, -42, MarkingNorthWest},
        // Far away the direction stays.
        {-5000, 0, MarkingWest},
        {5000, 0, MarkingEast},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.direction, markingMenuDirection(c.dx, c.dy)) << "dx " << c.dx << " dy " << c.dy;
}

TEST(MarkingMenuGeometry, TheDeadZoneIsACrossAroundThePressPoint) {
    struct Case {
        int dx, dy;
        bool dead;
    };
    const Case cases[] = {
        {-1, -1, true},                       // released where it was pressed
        {-32, -16, true},                     // the wide arm's corners
        {31, 15, true},    {32, 0, false},    // the wide arm ends before 32
        {-33, 0, false},   {-32, 16, false},  // beside the wide arm, outside the narrow one
        {-16, -32, true},                     // the tall arm's corners
        {15, 31, true},    {16, 31, false},  {0, 32, false},
        {0, -33, false},   {20, 20, false},  // between the arms
        {-17, -17, false},
    };
    for (const Case& c : cases) {
        const int direction = markingMenuDirection(c.dx, c.dy);
        EXPECT_EQ(c.dead, direction == kMarkingNoDirection) << "dx " << c.dx << " dy " << c.dy;
        if (!c.dead) {
            EXPECT_GE(direction, 0);
            EXPECT_LT(direction, kMarkingDirectionCount);
        }
    }
}

// Every direction's icon lies in the sector that chooses it.
TEST(MarkingMenuGeometry, TheIconsLieInTheirOwnSectors) {
    for (int i = 0; i < kMarkingDirectionCount; ++i) {
        const MarkingOffset& o = g_markingMenuOffsets[i];
        EXPECT_EQ(i, markingMenuDirection(o.dx - 1, o.dy - 1)) << i;
    }
}

TEST(MarkingMenuGeometry, AMenuOpensOnlyWhereItsRingFitsTheCanvas) {
    struct Case {
        int x, y;
        bool opens;
    };
    const Case cases[] = {
        {126, 90, true},   {689, 509, true}, {400, 300, true},  {125, 300, false},
        {690, 300, false}, {400, 89, false}, {400, 510, false}, {100, 300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.opens, markingMenuMayOpen(c.x, c.y)) << c.x << ", " << c.y;
}

}  // namespace
