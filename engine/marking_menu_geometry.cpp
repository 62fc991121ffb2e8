#include "engine/marking_menu_geometry.h"

#include <cmath>

const MarkingOffset g_markingMenuOffsets[kMarkingDirectionCount] = {
    {-48, 0}, {-32, -32}, {0, -48}, {32, -32}, {48, 0}, {32, 32}, {0, 48}, {-32, 32},
};

bool markingMenuMayOpen(int x, int y) { return x >= 126 && x <= 689 && y >= 90 && y <= 509; }

int markingMenuDirection(int dx, int dy) {
    if ((-32 <= dx && dx < 32 && -16 <= dy && dy < 16) ||
        (-16 <= dx && dx < 16 && -32 <= dy && dy < 32))
        return kMarkingNoDirection;
    constexpr double kHalfPi = 1.570796326795;
    constexpr double kPi = 3.14159265359;
    constexpr double kThreeHalvesPi = 4.7123889803850005;
    constexpr double kTwoPi = 6.28318530718;
    double a;
    if (dx > 0) {
        a = std::atan(static_cast<double>(dy) / dx);
        // Up and to the right gives a negative arc tangent: the angle is brought into
        // [0, 2 pi) like the others, so that north-east is a sector as wide as the rest.
        if (a < 0) a += kTwoPi;
    } else if (dx < 0) {
        a = std::atan(static_cast<double>(dy) / dx) + kPi;
    } else {
        a = dy > 0 ? kHalfPi : kThreeHalvesPi;
    }
    // Eight sectors of 45 degrees centred on the directions, counted from east (0) and then
    // turned so that west is 0.
    const int sector = static_cast<int>((a + 0.39269908169875) * 1.2732395447350788);
    return (sector - 4) & 7;
}
