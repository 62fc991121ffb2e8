// Which frame a light slot shows: the walks over every frame and over originals only, their
// wraps at the layer's and the range's ends, the range filter, and that every walk ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/light_walk.h"

namespace {

// A layer from a pattern of originals 'O' and clones 'c', frame 0 first.
struct PatternLayer {
    std::vector<int32_t> flags;
    LightWalkLayer layer;

    PatternLayer(const std::string& pattern, int64_t rangeStart, int64_t rangeEnd) {
        for (char ch : pattern) flags.push_back(ch == 'c' ? 1 : 0);
        layer.first = 0;
        layer.last = static_cast<int64_t>(pattern.size()) - 1;
        layer.rangeStart = rangeStart;
        layer.rangeEnd = rangeEnd;
        layer.cloneFlag = flags.data();
    }
};

enum : unsigned { Lig0 = 1, Lig1 = 2, Lig2 = 4, Lig3 = 8 };

LightWalkOptions options(unsigned bits) {
    LightWalkOptions o;
    o.wrapAnimation = (bits & Lig0) != 0;
    o.wrapRange = (bits & Lig1) != 0;
    o.showOutsideRange = (bits & Lig2) != 0;
    o.everyFrame = (bits & Lig3) != 0;
    return o;
}

struct SlotCase {
    const char* what;
    const char* pattern;
    int64_t rangeStart, rangeEnd;
    unsigned optionBits;
    int64_t current, offset;
    int64_t expected;  // kNoLightTarget: the slot shows nothing
};

constexpr int64_t kNone = kNoLightTarget;

const SlotCase kSlotCases[] = {
    // The ends without wraps.
    {"first frame, back, every frame", "OOOOOO", 0, 5, Lig3, 0, -1, kNone},
    {"first frame, back, originals", "OOOOOO", 0, 5, 0, 0, -2, kNone},
    {"last frame, forward, every frame", "OOOOOO", 0, 5, Lig3, 5, 1, kNone},
    {"last frame, forward, originals", "OOOOOO", 0, 5, 0, 5, 3, kNone},
    {"offset 0 is the current frame", "OOcOOO", 0, 5, 0, 2, 0, 2},
    {"plain step, every frame", "OOOOOO", 0, 5, Lig3, 2, 2, 4},
    {"clone counted, every frame", "OOccOO", 0, 5, Lig3, 1, 2, 3},

    // Wraps at the layer's ends.
    {"wrap forward, every frame", "OOOOOOOOOO", 0, 9, Lig0 | Lig3, 9, 2, 1},
    {"wrap forward, originals", "OOOOOOOOOO", 0, 9, Lig0, 9, 2, 1},
    {"wrap back, every frame", "OOOOOOOOOO", 0, 9, Lig0 | Lig3, 0, -1, 9},
    {"wrap back, originals, skips a trailing clone", "OOOOOOOOOc", 0, 9, Lig0, 0, -1, 8},

    // Wraps within the range, the current frame inside it.
    {"range end +1 is range start, every frame", "OOOOOOOOOO", 3, 6, Lig1 | Lig3, 6, 1, 3},
    {"range end +1 is range start, originals", "OOOOOOOOOO", 3, 6, Lig1, 6, 1, 3},
    {"range start -1 is range end, every frame", "OOOOOOOOOO", 3, 6, Lig1 | Lig3, 3, -1, 6},
    {"range start -1 is range end, originals", "OOOOOOOOOO", 3, 6, Lig1, 3, -1, 6},
    {"range and layer end together", "OOOOOOOOOO", 6, 9, Lig0 | Lig1 | Lig3, 9, 2, 7},
    {"range and layer end together, range wrap alone", "OOOOOOOOOO", 6, 9, Lig1 | Lig3, 9, 1, 6},
    {"range and layer start together", "OOOOOOOOOO", 0, 3, Lig1 | Lig3, 0, -1, 3},

    // Wrapping range, the current frame outside it.
    {"after the range, -1, every frame", "OOOOOOOOOO", 3, 6, Lig1 | Lig3, 8, -1, 7},
    {"before the range, +1, every frame", "OOOOOOOOOO", 3, 6, Lig1 | Lig3, 0, 1, 1},
    {"after the range, -1, every frame, both wraps", "OOOOOOOOOO", 3, 6, Lig0 | Lig1 | Lig3, 8, -1,
     7},
    {"before the range, +1, every frame, both wraps", "OOOOOOOOOO", 3, 6, Lig0 | Lig1 | Lig3, 0, 1,
     1},
    {"after the range, +1 to the last frame, every frame", "OOOOOOOOOO", 3, 6, Lig1 | Lig3, 8, 1,
     9},
    {"after the range, -1, originals", "OOOOOOOOOO", 3, 6, Lig1, 8, -1, 7},
    {"before the range, +1, originals", "OOOOOOOOOO", 3, 6, Lig1, 0, 1, 1},
    {"after the range, +1 over originals steps into the range", "OOOOOOOOOO", 3, 6, Lig1, 8, 1, 5},
    {"before the range, -1 over originals steps into the range", "OOOOOOOOOO", 3, 6, Lig1, 0, -1,
     3},

    // Targets outside the range while the current frame is in it.
    {"outside range hidden, every frame", "OOOOOOOOOO", 3, 6, Lig3, 6, 1, kNone},
    {"outside range shown with LIG2, every frame", "OOOOOOOOOO", 3, 6, Lig2 | Lig3, 6, 1, 7},
    {"outside range hidden, originals", "OOOOOOOOOO", 3, 6, 0, 3, -1, kNone},
    {"outside range shown with LIG2, originals", "OOOOOOOOOO", 3, 6, Lig2, 3, -1, 2},
    {"current frame outside the range: no filter", "OOOOOOOOOO", 3, 6, 0, 8, -2, 6},

    // Originals only, the current frame a clone (frame 3 repeats frame 1).
    //                     0 1 2 3 4 5 6 7
    {"back skips the original shown", "OOcccOcO", 0, 7, 0, 3, -1, 0},
    {"back two runs off the start", "OOcccOcO", 0, 7, 0, 3, -2, kNone},
    {"forward skips following clones", "OOcccOcO", 0, 7, 0, 3, 1, 5},
    {"forward two", "OOcccOcO", 0, 7, 0, 3, 2, 7},
    {"back from an original counts the one before", "OOcccOcO", 0, 7, 0, 5, -1, 1},
    {"every frame counts clones back", "OOcccOcO", 0, 7, Lig3, 3, -1, 2},
    {"every frame counts clones forward", "OOcccOcO", 0, 7, Lig3, 3, 1, 4},
    // After a wrap the original the current frame shows is still not counted.
    {"back wrap from a clone", "OcOc", 0, 3, Lig0, 1, -1, 2},

    // Only clones after the current frame: the walk ends at the last frame.
    {"only clones after, no wrap", "OOcccc", 0, 5, 0, 1, 1, kNone},
    {"only clones after, wrap", "OOcccc", 0, 5, Lig0, 2, 1, 0},
};

TEST(LightSlotFrame, Cases) {
    for (const SlotCase& c : kSlotCases) {
        PatternLayer p(c.pattern, c.rangeStart, c.rangeEnd);
        EXPECT_EQ(c.expected, lightSlotFrame(p.layer, c.current, c.offset, options(c.optionBits)))
            << c.what;
    }
}

TEST(LightSlotFrame, SwitchesMapInOrder) {
    const int32_t switches[5] = {1, 0, 1, 0, 1};
    const LightWalkOptions o = LightWalkOptions::fromSwitches(switches);
    EXPECT_TRUE(o.wrapAnimation);
    EXPECT_FALSE(o.wrapRange);
    EXPECT_TRUE(o.showOutsideRange);
    EXPECT_FALSE(o.everyFrame);
}

// A long run of clones stops the walk over originals after its step limit, inside the layer.
TEST(LightSlotFrame, CloneWalksAreBounded) {
    std::string pattern = "O" + std::string(9998, 'c');
    PatternLayer p(pattern, 0, 9998);
    for (unsigned bits : {0u, unsigned(Lig0), unsigned(Lig0 | Lig1)}) {
        const int64_t forward = lightTargetFrame(p.layer, 0, 3, options(bits));
        EXPECT_EQ(kLightWalkStepLimit + 1, forward) << bits;
        const int64_t back = lightTargetFrame(p.layer, 9998, -3, options(bits));
        EXPECT_EQ(9998 - kLightWalkStepLimit - 1, back) << bits;
    }
}

// Layers that break the range invariants, and offsets far past anything the setup screen
// allows: every walk ends, and nothing outside first..last is ever named.
TEST(LightSlotFrame, EveryWalkEnds) {
    struct Odd {
        int64_t rangeStart, rangeEnd;
    };
    const Odd ranges[] = {{0, 9}, {7, 3}, {12, 20}, {-5, 2}, {4, 4}};
    const int64_t offsets[] = {
        1, -1, 16, -16, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    for (const Odd& r : ranges) {
        PatternLayer p("OcOOcO", r.rangeStart, r.rangeEnd);
        for (unsigned bits = 0; bits < 16; ++bits)
            for (int64_t offset : offsets)
                for (int64_t current : {int64_t{0}, int64_t{3}, int64_t{5}}) {
                    const int64_t t = lightSlotFrame(p.layer, current, offset, options(bits));
                    EXPECT_TRUE(t == kNone || p.layer.contains(t))
                        << r.rangeStart << ".." << r.rangeEnd << " bits " << bits << " offset "
                        << offset;
                }
    }
}

}  // namespace
