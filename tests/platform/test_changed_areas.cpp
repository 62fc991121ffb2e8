// Finding what a step changed on the screen: the areas to present and the copy of what is
// presented brought up to date.

#include <gtest/gtest.h>

#include <vector>

#include "platform/changed_areas.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 300;
constexpr int kPitch = 72;  // rows padded past the width, as a surface's may be

struct Change {
    int x, y;
};

struct Case {
    const char* name;
    std::vector<Change> changes;
    std::vector<Rect> areas;
};

Surface surfaceOf(std::vector<uint8_t>& pixels, int pitch) {
    Surface s;
    s.pixels = pixels.data();
    s.pitch = pitch;
    s.width = kWidth;
    s.height = kHeight;
    return s;
}

bool sameArea(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(ChangedAreas, BandsOfChangedRowsAsWideAsTheirChanges) {
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
        {"first and last pixel of a row", {{0, 3}, {63, 3}}, {{0, 3, 64, 1}}},
        {"a short gap of rows joins", {{10, 2}, {20, 6}}, {{10, 2, 11, 5}}},
        {"a long gap of rows splits", {{10, 2}, {20, 8}}, {{10, 2, 1, 1}, {20, 8, 1, 1}}},
        {"the bottom row", {{40, kHeight - 1}}, {{40, kHeight - 1, 1, 1}}},
        {"dots down the screen",
         {{33, 0}, {33, 100}, {33, 199}, {34, 50}},
         {{33, 0, 1, 1}, {34, 50, 1, 1}, {33, 100, 1, 1}, {33, 199, 1, 1}}},
        {"a box outline",
         {{10, 20}, {11, 20}, {12, 20}, {10, 21}, {12, 21}, {10, 22}, {11, 22}, {12, 22}},
         {{10, 20, 3, 3}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> current(static_cast<size_t>(kPitch) * kHeight, 0x7F);
        std::vector<uint8_t> presented(static_cast<size_t>(kWidth) * kHeight, 0x7F);
        // What lies past the width is not on the screen: differences there are no change.
        for (int y = 0; y < kHeight; ++y)
            current[static_cast<size_t>(y) * kPitch + kWidth + 3] = 0x11;
        for (const Change& ch : c.changes)
            current[static_cast<size_t>(ch.y) * kPitch + ch.x] = 0x20;

        Rect areas[kMaxChangedAreas];
        const int count =
            takeChangedAreas(surfaceOf(current, kPitch), surfaceOf(presented, kWidth), areas);
        ASSERT_EQ(c.areas.size(), static_cast<size_t>(count)) << c.name;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(sameArea(c.areas[i], areas[i]))
                << c.name << ": area " << i << " is " << areas[i].x << "," << areas[i].y << " "
                << areas[i].w << "x" << areas[i].h;
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(current[static_cast<size_t>(y) * kPitch + x],
                          presented[static_cast<size_t>(y) * kWidth + x])
                    << c.name << ": the presented copy differs at " << x << "," << y;
            }
        }
        EXPECT_EQ(0,
                  takeChangedAreas(surfaceOf(current, kPitch), surfaceOf(presented, kWidth), areas))
            << c.name << ": a second look finds nothing new";
    }
}

// More bands than there is room for: the last area grows over the rest, and nothing that
// changed is left out of the areas or of the presented copy.
TEST(ChangedAreas, TooManyBandsMergeIntoTheLast) {
    std::vector<uint8_t> current(static_cast<size_t>(kWidth) * kHeight, 0);
    std::vector<uint8_t> presented(current.size(), 0);
    const int bands = kMaxChangedAreas + 8;
    for (int i = 0; i < bands; ++i) current[static_cast<size_t>(i * 6) * kWidth + i] = 1;
    Rect areas[kMaxChangedAreas];
    ASSERT_EQ(kMaxChangedAreas,
              takeChangedAreas(surfaceOf(current, kWidth), surfaceOf(presented, kWidth), areas));
    for (int i = 0; i < bands; ++i) {
        const int x = i, y = i * 6;
        bool covered = false;
        for (const Rect& a : areas)
            covered |= a.x <= x && x < a.x + a.w && a.y <= y && y < a.y + a.h;
        EXPECT_TRUE(covered) << "the change at " << x << "," << y << " is in no area";
    }
    EXPECT_EQ(current, presented);
}

}  // namespace
