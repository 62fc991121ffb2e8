// The frame sequences of the nine play modes and the due test against the playback clock.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/playback_sequence.h"

namespace {

// The values read as the layer's first and last frames, then the range's start and end, as the
// names and the cases show.
constexpr PlaybackFrames kTenFrames{0, 9, 2, 5};      // range 2..5
constexpr PlaybackFrames kOneFrameRange{0, 9, 4, 4};  // range 4..4
constexpr PlaybackFrames kOneFrameLayer{0, 0, 0, 0};

// One parameterised case: a mode and its frames, a start frame and direction, then per tick the
// expected frame, decoded frame and end flag.
struct SequenceCase {
    const char* name;
    int32_t mode;
    PlaybackFrames frames;
    uint32_t start;
    int32_t direction;
    std::vector<uint32_t> expected;  // the frames of the ticks that follow, in order
    int endsAt;                      // the index of the tick that ends playback; -1: none
    // The frames those ticks decode for the tick after them; empty: the frames they move to.
    std::vector<uint32_t> decoded = {};
};

// Once modes walk the whole layer, wrapping, and end on the tick that comes back to the start
// (index 9 for ten frames). Loop modes walk toward the range and then cycle inside it. Oscillate
// jumps into the range from outside and turns at its ends.
const SequenceCase kSequences[] = {
    // Ten frames, range 2..5.
    {"OnceFromFive", PlayOnce, kTenFrames, 5, 1, {6, 7, 8, 9, 0, 1, 2, 3, 4, 5}, 9},
    {"OnceReverseFromFive", PlayOnceReverse, kTenFrames, 5, 1, {4, 3, 2, 1, 0, 9, 8, 7, 6, 5}, 9},
    {"OnceReverseFromFirst", PlayOnceReverse, kTenFrames, 0, 1, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 9},
    {"LoopInRange", PlayLoop, kTenFrames, 3, 1, {4, 5, 2, 3, 4, 5, 2}, -1},
    {"LoopFromAfterRange", PlayLoop, kTenFrames, 7, 1, {8, 9, 0, 1, 2, 3, 4, 5, 2, 3}, -1},
    {"LoopFromBeforeRange", PlayLoop, kTenFrames, 0, 1, {1, 2, 3, 4, 5, 2}, -1},
    {"LoopReverseInRange", PlayLoopReverse, kTenFrames, 4, 1, {3, 2, 5, 4, 3, 2, 5}, -1},
    {"LoopReverseFromBeforeRangeWrapsAtFirst",
     PlayLoopReverse,
     kTenFrames,
     1,
     1,
     {0, 9, 8, 7, 6, 5, 4, 3, 2, 5},
     -1},
    {"LoopReverseFromAfterRange", PlayLoopReverse, kTenFrames, 8, 1, {7, 6, 5, 4, 3, 2, 5}, -1},
    {"OscillateForward", PlayOscillate, kTenFrames, 3, 1, {4, 5, 4, 3, 2, 3, 4}, -1},
    {"OscillateBackward", PlayOscillate, kTenFrames, 3, -1, {2, 3, 4, 5, 4}, -1},
    {"OscillateFromAboveRange", PlayOscillate, kTenFrames, 8, 1, {5, 4, 3, 2, 3}, -1},
    {"OscillateBelowFrameZeroGoesToRangeEnd",
     PlayOscillate,
     kTenFrames,
     0,
     -1,
     {5, 4, 3, 2, 3},
     -1},
    // The presentation once modes decode the frame they move from: one tick behind.
    {"PresentationOnceStaysOnLast",
     PresentationPlayOnce,
     kTenFrames,
     0,
     1,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9},
     -1,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},
    {"PresentationLoopWholeLayer",
     PresentationPlayLoop,
     kTenFrames,
     0,
     1,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1},
     -1},
    {"PresentationOnceReverseStaysOnFirst",
     PresentationPlayOnceReverse,
     kTenFrames,
     9,
     1,
     {8, 7, 6, 5, 4, 3, 2, 1, 0, 0},
     -1,
     {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    {"PresentationOnceFromInsideTheLayer",
     PresentationPlayOnce,
     kTenFrames,
     7,
     1,
     {8, 9, 9},
     -1,
     {7, 8, 9}},
    {"PresentationLoopReverseWholeLayer",
     PresentationPlayLoopReverse,
     kTenFrames,
     9,
     1,
     {8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8},
     -1},
    // Ten frames, a one-frame range at 4.
    {"OneFrameRangeLoop", PlayLoop, kOneFrameRange, 4, 1, {4, 4, 4}, -1},
    {"OneFrameRangeLoopFromBefore", PlayLoop, kOneFrameRange, 2, 1, {3, 4, 4}, -1},
    {"OneFrameRangeLoopReverse", PlayLoopReverse, kOneFrameRange, 4, 1, {4, 4, 4}, -1},
    {"OneFrameRangeLoopReverseFromAfter", PlayLoopReverse, kOneFrameRange, 6, 1, {5, 4, 4}, -1},
    {"OneFrameRangeOscillateForward", PlayOscillate, kOneFrameRange, 4, 1, {4, 4, 4}, -1},
    {"OneFrameRangeOscillateBackward", PlayOscillate, kOneFrameRange, 4, -1, {4, 4, 4}, -1},
    {"OneFrameRangeOscillateFromBelow", PlayOscillate, kOneFrameRange, 2, 1, {3, 4, 4}, -1},
    {"OneFrameRangeOnce", PlayOnce, kOneFrameRange, 4, 1, {5, 6, 7, 8, 9, 0, 1, 2, 3, 4}, 9},
    // A one-frame layer.
    {"OneFrameLayerOnceEndsAtOnce", PlayOnce, kOneFrameLayer, 0, 1, {0}, 0},
    {"OneFrameLayerOnceReverseEndsAtOnce", PlayOnceReverse, kOneFrameLayer, 0, 1, {0}, 0},
    {"OneFrameLayerLoop", PlayLoop, kOneFrameLayer, 0, 1, {0, 0}, -1},
    {"OneFrameLayerLoopReverse", PlayLoopReverse, kOneFrameLayer, 0, 1, {0, 0}, -1},
    {"OneFrameLayerOscillate", PlayOscillate, kOneFrameLayer, 0, -1, {0, 0}, -1},
    {"OneFrameLayerPresentationLoop", PresentationPlayLoop, kOneFrameLayer, 0, 1, {0, 0}, -1},
    {"OneFrameLayerPresentationLoopReverse",
     PresentationPlayLoopReverse,
     kOneFrameLayer,
     0,
     1,
     {0, 0},
     -1},
    {"OneFrameLayerPresentationOnce",
     PresentationPlayOnce,
     kOneFrameLayer,
     0,
     1,
     {0, 0},
     -1,
     {0, 0}},
    {"OneFrameLayerPresentationOnceReverse",
     PresentationPlayOnceReverse,
     kOneFrameLayer,
     0,
     1,
     {0, 0},
     -1,
     {0, 0}},
};

class PlaybackSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// Each tick's frame and direction feed the next call, while c.start is passed unchanged every
// time; the once modes' end ticks fall where the walk returns to that start.
TEST_P(PlaybackSequenceTest, FramesOfEachTick) {
    const SequenceCase& c = GetParam();
    uint32_t current = c.start;
    int32_t direction = c.direction;
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const PlaybackAdvance next = advancePlayback(c.mode, current, direction, c.start, c.frames);
        EXPECT_EQ(c.expected[i], next.frame) << "tick " << i;
        EXPECT_EQ(c.decoded.empty() ? c.expected[i] : c.decoded[i], next.decoded) << "tick " << i;
        // Playback must end on exactly the endsAt tick and on no other; -1 matches no index.
        EXPECT_EQ(static_cast<int>(i) == c.endsAt, next.ends) << "tick " << i;
        // Direction must always be +1 or -1, even for modes that never use it, because it is
        // carried into the next tick.
        EXPECT_TRUE(next.direction == 1 || next.direction == -1) << "tick " << i;
        current = next.frame;
        direction = next.direction;
    }
}

// The case name becomes the test's name, so each name must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(AllModes, PlaybackSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                             return info.param.name;
                         });

// With range 2..5, frame 5 moving up turns to 4 going down, and frame 2 moving down turns to 3
// going up.
TEST(PlaybackSequence, OscillateTurnsAtTheRangeEnds) {
    PlaybackAdvance next = advancePlayback(PlayOscillate, 5, 1, 3, kTenFrames);
    EXPECT_EQ(4u, next.frame);
    EXPECT_EQ(-1, next.direction);
    next = advancePlayback(PlayOscillate, 2, -1, 3, kTenFrames);
    EXPECT_EQ(3u, next.frame);
    EXPECT_EQ(1, next.direction);
}

// What the screen shows tick by tick: the first tick the start frame (the play command's
// decode), every later tick what the tick before decoded.
std::vector<uint32_t> shownFrames(int32_t mode, uint32_t start, int ticks) {
    // The first entry is the start frame itself; each later entry is what the previous tick
    // decoded.
    std::vector<uint32_t> shown{start};
    uint32_t current = start;
    int32_t direction = 1;
    while (static_cast<int>(shown.size()) < ticks) {
        const PlaybackAdvance next = advancePlayback(mode, current, direction, start, kTenFrames);
        shown.push_back(next.decoded);
        current = next.frame;
        direction = next.direction;
    }
    return shown;
}

// Decoding one tick behind, presentation once from 0 shows 0 on the first two ticks, then 1..9,
// and holds 9. The reverse mode likewise holds 9 twice and then stays on 0.
TEST(PlaybackSequence, PresentationOnceHoldsItsFirstFrameForTwoPeriods) {
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}),
              shownFrames(PresentationPlayOnce, 0, 13));
    EXPECT_EQ((std::vector<uint32_t>{9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}),
              shownFrames(PresentationPlayOnceReverse, 9, 13));
    // The loops start moving at once.
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}),
              shownFrames(PresentationPlayLoop, 0, 13));
    EXPECT_EQ((std::vector<uint32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8, 7}),
              shownFrames(PresentationPlayLoopReverse, 9, 13));
}

TEST(PlaybackSequence, NoPlayModeStaysPut) {
    // Mode 0 is none of the play modes: the frame stays at 6 and playback never ends.
    const PlaybackAdvance next = advancePlayback(0, 6, 1, 6, kTenFrames);
    EXPECT_EQ(6u, next.frame);
    EXPECT_FALSE(next.ends);
}

// One step per tick of the clock; the ticks at which a frame was due.
std::vector<int> dueTicks(float framesPerSecond, double clock, int ticks,
                          double ticksPerStep = 1.0) {
    // Each step adds ticksPerStep to the clock. After every call the clock must lie in [0,
    // period), so takeDueFrame always leaves only the part period.
    std::vector<int> due;
    const double period = playbackFramePeriod(framesPerSecond);
    for (int t = 1; t <= ticks; ++t) {
        clock += ticksPerStep;
        if (takeDueFrame(clock, period)) due.push_back(t);
        EXPECT_GE(clock, 0.0);
        EXPECT_LT(clock, period);
    }
    return due;
}

// The period is 100 ticks divided by the rate: 100 / 12.5 = 8, 100 / 1 = 100, and 100 / 60 =
// 1.6667.
TEST(PlaybackClock, FramePeriods) {
    EXPECT_EQ(8.0, playbackFramePeriod(12.5f));
    EXPECT_EQ(100.0, playbackFramePeriod(1.0f));
    EXPECT_NEAR(1.6667, playbackFramePeriod(60.0f), 1e-4);
}

// With a period of 8, 44 ticks pass frames at 8..40; the next, at 48, is not reached.
TEST(PlaybackClock, AFrameEveryEightTicksAtTwelveAndAHalf) {
    EXPECT_EQ((std::vector<int>{8, 16, 24, 32, 40}), dueTicks(12.5f, 0.0, 44));
}

TEST(PlaybackClock, AFrameEveryHundredTicksAtOne) {
    EXPECT_EQ((std::vector<int>{100, 200}), dueTicks(1.0f, 0.0, 250));
}

TEST(PlaybackClock, TheStartingClockMakesTheFirstFrameDueAtOnce) {
    // A clock that starts at one full period makes the first frame due at once, and taking it
    // leaves 0.
    double clock = playbackFramePeriod(12.5f);
    EXPECT_TRUE(takeDueFrame(clock, 8.0));
    EXPECT_EQ(0.0, clock);
    EXPECT_FALSE(takeDueFrame(clock, 8.0));
}

TEST(PlaybackClock, AGapOfFortyTicksAdvancesOneFrame) {
    // 43 ticks is more than two periods of 8, so playback lags. Taking the frame leaves 43 mod 8 =
    // 3, which is no longer lagging.
    double clock = 3.0 + 40.0;  // three ticks of the last period, then a gap of 40
    EXPECT_TRUE(isPlaybackLagging(clock, 12.5f));
    EXPECT_TRUE(takeDueFrame(clock, 8.0));
    EXPECT_EQ(3.0, clock) << "late frames dropped, the part period kept";
    EXPECT_FALSE(takeDueFrame(clock, 8.0));
    EXPECT_FALSE(isPlaybackLagging(clock, 12.5f));
}

TEST(PlaybackClock, LaggingAboveTwoPeriods) {
    // Lagging needs strictly more than two periods: 16 = 2 * 8 is not lagging, 16.5 is.
    EXPECT_FALSE(isPlaybackLagging(16.0, 12.5f));
    EXPECT_TRUE(isPlaybackLagging(16.5, 12.5f));
}

TEST(PlaybackClock, AHugeGapLeavesTheExactRemainder) {
    // 1e12 is a multiple of 8 and exact in a double, so the remainder must be exactly 5.
    double clock = 1e12 + 5.0;
    EXPECT_TRUE(takeDueFrame(clock, 8.0));
    EXPECT_EQ(5.0, clock);
}

TEST(PlaybackClock, AtSixtyTwoTicksAStepShowOneFrameEachStep) {
    // 120 ticks would hold 72 frames; one step shows one frame, the rest are dropped.
    EXPECT_EQ(60u, dueTicks(60.0f, 0.0, 60, 2.0).size());
}

TEST(PlaybackClock, FrameRateFromOutsideIsClamped) {
    struct Case {
        float in, out;
    };
    // Rates are clamped into 1..60. Zero, fractions below 1, negatives and NaN become 1, and
    // anything above 60, infinity included, becomes 60.
    const Case cases[] = {{12.5f, 12.5f},
                          {1.0f, 1.0f},
                          {60.0f, 60.0f},
                          {0.0f, 1.0f},
                          {0.5f, 1.0f},
                          {-25.0f, 1.0f},
                          {61.0f, 60.0f},
                          {std::numeric_limits<float>::infinity(), 60.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& c : cases) EXPECT_EQ(c.out, clampFramesPerSecond(c.in)) << c.in;
}

}  // namespace
