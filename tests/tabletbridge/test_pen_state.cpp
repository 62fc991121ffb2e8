/*
 * Tests PenState, which turns a pen device's valuator updates and button changes into a
 * TabletPacket. The valuator numbers for x, y and pressure come from PenAxes. applyValuators reads
 * an XI2-style bit mask with one value packed per set bit, in valuator order. It stores only the
 * valuators named in PenAxes and leaves the other fields as they were. packet() truncates each
 * stored value to an integer and clamps it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tabletbridge/pen_state.h"

namespace {

// A device whose axes are not the first three valuators, as a tablet's often are not.
const PenAxes kAxes{1, 3, 8};

TEST(PenState, ChangedAxesArePackedInValuatorOrderAndOthersAreKept) {
    PenState pen(kAxes, PenEnd::Tip);
    // Byte 0 (0x0B) sets bits 0, 1 and 3, and byte 1 (0x01) sets valuator 8. The four values
    // therefore go to valuators 0, 1, 3 and 8. Valuator 0 is not ours, and 1200.7 on valuator 1
    // truncates to x 1200.
    const unsigned char all[2] = {0x0B, 0x01};  // valuators 0, 1, 3, 8
    const double allValues[4] = {-5.0, 1200.7, 900.2, 512.0};
    pen.applyValuators(all, 2, allValues);
    TabletPacket p = pen.packet();
    EXPECT_EQ(p.x, 1200);
    EXPECT_EQ(p.y, 900);
    EXPECT_EQ(p.normalPressure, 512u);

    // Valuator 2 takes 7.0, which is ignored; valuator 3 takes 333.0 as y.
    const unsigned char yOnly[1] = {0x0C};  // valuators 2 and 3: only y is ours
    const double yValues[2] = {7.0, 333.0};
    pen.applyValuators(yOnly, 1, yValues);
    p = pen.packet();
    EXPECT_EQ(p.x, 1200);
    EXPECT_EQ(p.y, 333);
    EXPECT_EQ(p.normalPressure, 512u);  // a mask too short to reach valuator 8 leaves it
}

TEST(PenState, ButtonsMapToPacketBitsAndTheEraserIsCursor2) {
    PenState pen(kAxes, PenEnd::Tip);
    struct Step {
        int button;
        bool down;
        uint32_t bits;
    };
    // Buttons 1, 2 and 3 set bits 0, 1 and 2 (button n sets bit n - 1). Buttons 4, 8 and 0 leave
    // the bits unchanged. Releasing 2 and then 3 takes 0x7 down to 0x5 and then to 0x1.
    const Step steps[] = {
        {2, true, 0x2}, {3, true, 0x6}, {1, true, 0x7},  {4, true, 0x7},
        {8, true, 0x7}, {0, true, 0x7}, {2, false, 0x5}, {3, false, 0x1},
    };
    for (const Step& s : steps) {
        pen.setButton(s.button, s.down);
        EXPECT_EQ(pen.packet().buttons, s.bits) << s.button << " " << s.down;
    }
    EXPECT_EQ(pen.packet().cursor, 1u);
    EXPECT_EQ(PenState(kAxes, PenEnd::Eraser).packet().cursor, 2u);
}

// 1e12 clamps to INT32_MAX, NaN on y gives 0, and a pressure of -3.0 gives 0. deviceValueToInt
// truncates toward zero, so -2.9 becomes -2.
TEST(PenState, ValuesOutsideInt32OrNegativePressureAreClamped) {
    PenState pen(PenAxes{0, 1, 2}, PenEnd::Tip);
    const unsigned char mask[1] = {0x07};
    const double values[3] = {1e12, NAN, -3.0};
    pen.applyValuators(mask, 1, values);
    TabletPacket p = pen.packet();
    EXPECT_EQ(p.x, INT32_MAX);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.normalPressure, 0u);
    EXPECT_EQ(deviceValueToInt(-1e12), INT32_MIN);
    EXPECT_EQ(deviceValueToInt(-2.9), -2);
}

}  // namespace
