#pragma once
// The geometry of the eight-way marking menus that the stylus buttons (and the comma and
// full-stop keys) open over the canvas: where a menu may open, where its icons sit around the
// press point, and which of the eight commands the pointer's offset chooses.

#include <cstdint>

constexpr int kMarkingDirectionCount = 8;
constexpr int kMarkingNoDirection = -1;

// The directions by index, clockwise from west; y grows downwards.
enum MarkingDirection : int32_t {
    MarkingWest = 0,
    MarkingNorthWest = 1,
    MarkingNorth = 2,
    MarkingNorthEast = 3,
    MarkingEast = 4,
    MarkingSouthEast = 5,
    MarkingSouth = 6,
    MarkingSouthWest = 7,
};

struct MarkingOffset {
    int dx, dy;
};
// The icons' offsets from the menu origin (the press point less 10 in both), by direction.
extern const MarkingOffset g_markingMenuOffsets[kMarkingDirectionCount];

// The ring (156 x 156) must lie on the canvas around the press point: x 126..689, y 90..509.
bool markingMenuMayOpen(int x, int y);

// The direction that the pointer's offset from the press point less 1 (dx, dy) chooses, an
// index of the table; kMarkingNoDirection inside the cross-shaped dead zone around the press
// point (-32 <= dx < 32 and -16 <= dy < 16, or -16 <= dx < 16 and -32 <= dy < 32).
int markingMenuDirection(int dx, int dy);
