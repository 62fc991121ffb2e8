/*
 * Checks the Ticker against a fake millisecond clock installed through host::setClock: start(100)
 * gives a 10 ms period, and update counts whole elapsed periods, restarts from now when the clock
 * goes back, and keeps counting across the 32-bit wrap.
 */
#include <gtest/gtest.h>

#include "platform/host/clock.h"
#include "platform/ticker.h"

namespace {

// Read by fakeClock; each test sets it before calling start or update.
uint32_t g_now = 0;
uint32_t fakeClock() { return g_now; }

class TickerTest : public ::testing::Test {
protected:
    void SetUp() override { host::setClock(fakeClock); }
    void TearDown() override { host::setClock(nullptr); }
    Ticker ticker;
};

TEST_F(TickerTest, CountsWholePeriodsWithCatchUp) {
    g_now = 1000;
    EXPECT_EQ(0, ticker.start(0));
    ASSERT_EQ(1, ticker.start(100));
    EXPECT_EQ(10, ticker.period);
    g_now = 1035;
    ticker.update();
    EXPECT_EQ(3, ticker.tickCount);
    EXPECT_EQ(3.0, ticker.playbackClock);
    // 35 ms at a 10 ms period is 3 ticks, so dueTime moves 30 ms, to 1030.
    EXPECT_EQ(1030u, ticker.dueTime);
    ticker.update();
    EXPECT_EQ(3, ticker.tickCount) << "same millisecond, nothing new";
    g_now = 1040;
    ticker.update();
    EXPECT_EQ(4, ticker.tickCount);
}

TEST_F(TickerTest, ClockGoingBackRestartsFromNow) {
    g_now = 5000;
    ticker.start(100);
    g_now = 4000;
    ticker.update();
    EXPECT_EQ(0, ticker.tickCount);
    EXPECT_EQ(4000u, ticker.dueTime);
}

TEST_F(TickerTest, WrapOfTheMillisecondClockKeepsCounting) {
    g_now = 0xFFFFFFF0u;
    ticker.start(100);
    g_now = 0x00000014u;  // 36 ms later, across the wrap
    ticker.update();
    EXPECT_EQ(3, ticker.tickCount);
    // 0xFFFFFFF0 plus 3 periods of 10 ms wraps to 0x0E.
    EXPECT_EQ(0x0000000Eu, ticker.dueTime);
}

}  // namespace
