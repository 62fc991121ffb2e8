// The press, hold and release rules every desk control reads the pen by.

#include <gtest/gtest.h>

#include "engine/press_rules.h"

namespace {

TEST(PressRules, EdgesFromThePreviousCall) {
    struct Case {
        int32_t wasDown, down;
        PenEdge edge;
    };
    const Case cases[] = {
        {0, 0, PenEdge::Up},       {0, 1, PenEdge::Pressed}, {1, 1, PenEdge::Held},
        {1, 0, PenEdge::Released}, {0, 7, PenEdge::Pressed},  // any non-zero button value is down
    };
    for (const Case& c : cases) {
        int32_t memory = c.wasDown;
        EXPECT_EQ(c.edge, takePenEdge(c.down, memory)) << c.wasDown << " -> " << c.down;
        EXPECT_EQ(c.down != 0 ? 1 : 0, memory);
    }
}

TEST(PressRules, HoldTimeRestartsAtEachPressAndLongPressIsAbove40) {
    int32_t ticks = 500;  // whatever the counter held before the press
    EXPECT_EQ(0, holdTicksAt(PenEdge::Pressed, ticks));
    EXPECT_EQ(0, ticks);
    ticks = 40;  // the ticker counts on
    EXPECT_EQ(40, holdTicksAt(PenEdge::Held, ticks));
    EXPECT_FALSE(isLongPress(40));
    ticks = 41;
    EXPECT_TRUE(isLongPress(holdTicksAt(PenEdge::Held, ticks)));
    EXPECT_EQ(0, holdTicksAt(PenEdge::Released, ticks));
    EXPECT_EQ(0, holdTicksAt(PenEdge::Up, ticks));
}

// A sequence of calls, each with the pen's edge, the target under it and whether the control
// takes presses, and what the control acts on.
struct Call {
    PenEdge edge;
    int32_t under;
    bool takes;
    int32_t acts;
};
constexpr int32_t kNone = TapPress::kNoTarget;

void runCalls(const char* name, std::initializer_list<Call> calls) {
    SCOPED_TRACE(name);
    TapPress press;
    int i = 0;
    for (const Call& c : calls) {
        EXPECT_EQ(c.acts, press.update(c.edge, c.under, c.takes)) << "call " << i;
        ++i;
    }
    EXPECT_FALSE(press.armed()) << "every sequence ends with the pen up";
}

TEST(PressRules, TapActsOnReleaseOverThePlaceItWentDownOn) {
    runCalls("tap in place", {{PenEdge::Pressed, 3, true, kNone},
                              {PenEdge::Held, 3, true, kNone},
                              {PenEdge::Released, 3, true, 3}});
    runCalls("released elsewhere", {{PenEdge::Pressed, 3, true, kNone},
                                    {PenEdge::Held, 4, true, kNone},
                                    {PenEdge::Released, 4, true, kNone}});
    runCalls("released off the control",
             {{PenEdge::Pressed, 3, true, kNone}, {PenEdge::Released, kNone, true, kNone}});
    runCalls("slid away and back", {{PenEdge::Pressed, 3, true, kNone},
                                    {PenEdge::Held, kNone, true, kNone},
                                    {PenEdge::Released, 3, true, 3}});
    // Hovering after a release opens nothing: the release took the armed place.
    runCalls("hover after release", {{PenEdge::Pressed, 2, true, kNone},
                                     {PenEdge::Released, kNone, true, kNone},
                                     {PenEdge::Up, 2, true, kNone},
                                     {PenEdge::Up, 2, true, kNone}});
}

TEST(PressRules, PressesOutsideOrNotTakenAreSwallowed) {
    runCalls("pressed off, slid on", {{PenEdge::Pressed, kNone, true, kNone},
                                      {PenEdge::Held, 5, true, kNone},
                                      {PenEdge::Released, 5, true, kNone}});
    runCalls("pressed while the tool has the pen", {{PenEdge::Pressed, 5, false, kNone},
                                                    {PenEdge::Held, 5, true, kNone},
                                                    {PenEdge::Released, 5, true, kNone}});
    // The release's own `takes` does not matter: the press was taken when it began.
    runCalls("taken press, release while busy",
             {{PenEdge::Pressed, 5, true, kNone}, {PenEdge::Released, 5, false, 5}});
}

TEST(PressRules, ACancelledPressStaysCancelled) {
    TapPress press;
    press.update(PenEdge::Pressed, 8, true);
    EXPECT_TRUE(press.armed());
    press.cancel();
    EXPECT_EQ(kNone, press.update(PenEdge::Held, 8, true));
    EXPECT_EQ(kNone, press.update(PenEdge::Released, 8, true));
}

}  // namespace
