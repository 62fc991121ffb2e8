#include <gtest/gtest.h>

#include "engine/display_pacer.h"

namespace {

TEST(DisplayPacer, StepsFollowTheFramesAndALateStepStartsThemAgain) {
    struct Step {
        uint32_t endsAt;
        uint32_t nextAt;
    };
    const Step steps[] = {
        {1000, 1000},                // the first step: the next at once, its frame begins
        {1005, 1016},                // frame 1 of the second that began at 1000
        {1020, 1033}, {1040, 1050},  // within frame 2's time: frame 3 at 1050
        {1200, 1200},  // late (after a rest): the next at once, and the frames from there
        {1201, 1216}, {1216, 1233},  // ending just as the frame begins: the one after it
    };
    DisplayPacer pacer;
    for (const Step& s : steps) EXPECT_EQ(s.nextAt, pacer.nextStepAt(s.endsAt)) << s.endsAt;
}

TEST(DisplayPacer, SixtyFramesASecondAcrossTheClocksWrap) {
    for (const uint32_t start : {5000u, 0xFFFFFE00u}) {
        DisplayPacer pacer;
        uint32_t now = pacer.nextStepAt(start);
        ASSERT_EQ(start, now);
        for (uint32_t frame = 1; frame <= 120; ++frame) {
            const uint32_t next = pacer.nextStepAt(now + 1);
            EXPECT_EQ(start + frame * 1000 / 60, next) << start << " frame " << frame;
            const uint32_t gap = next - now;
            EXPECT_TRUE(gap == 16 || gap == 17) << gap;
            now = next;
        }
        EXPECT_EQ(start + 2000, now) << "120 frames in two seconds";
    }
}

}  // namespace
