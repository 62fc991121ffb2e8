// The pen panel's places and the value of a dragged slider.

#include <gtest/gtest.h>

#include "engine/pen_panel_layout.h"

namespace {

// A drag that begins at the track's top with the value 0 follows the pen pixel for pixel down
// the track, and stops at 63 for the last 32 pixels (the thumb is 32 high).
TEST(PenPanel, SliderValueForEachPixelOfTheTrack) {
    for (int32_t y = kPenPanelTop; y < kPenPanelTop + kPenSliderHeight; ++y) {
        const int32_t expected = y - kPenPanelTop <= 63 ? y - kPenPanelTop : 63;
        EXPECT_EQ(expected, penSliderValue(y, kPenPanelTop, 0)) << "y " << y;
        // The thumb's top follows the value and never passes the track's bottom.
        EXPECT_LE(penThumbTop(penSliderValue(y, kPenPanelTop, 0)) + 32,
                  kPenPanelTop + kPenSliderHeight);
    }
    EXPECT_EQ(0, penSliderValue(28, 28, 0)) << "the track's top end";
    EXPECT_EQ(63, penSliderValue(123, 28, 0)) << "the track's bottom end";
}

TEST(PenPanel, DragsFromWhereTheyBegan) {
    struct Case {
        const char* what;
        int32_t penY, startY, startValue;
        int32_t value;
    };
    const Case cases[] = {
        {"not moved", 50, 50, 10, 10},
        {"down 5", 55, 50, 10, 15},
        {"up 5", 45, 50, 10, 5},
        {"100 down from 10 stops at 63", 150, 50, 10, 63},
        {"up past the start stops at 0", 30, 50, 10, 0},
        {"off the top of the screen", -400, 50, 10, 0},
        {"far below the screen", 2147483000, 50, 10, 63},
        {"far above", -2147483000, 50, 10, 0},
        {"pressed on the thumb's bottom", 100, 100, 40, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, penSliderValue(c.penY, c.startY, c.startValue)) << c.what;
}

TEST(PenPanel, Parts) {
    struct Case {
        int32_t x, y;
        PenPanelPart part;
    };
    const Case cases[] = {
        {768, 28, PenPanelPart::SizeSlider},   {783, 123, PenPanelPart::SizeSlider},
        {784, 28, PenPanelPart::ShadeSlider},  {799, 123, PenPanelPart::ShadeSlider},
        {768, 124, PenPanelPart::SizeSwitch},  {783, 139, PenPanelPart::SizeSwitch},
        {784, 124, PenPanelPart::ShadeSwitch}, {799, 139, PenPanelPart::ShadeSwitch},
        {767, 60, PenPanelPart::None},         {800, 60, PenPanelPart::None},
        {780, 27, PenPanelPart::None},         {780, 140, PenPanelPart::None},
    };
    for (const Case& c : cases) EXPECT_EQ(c.part, penPanelPartAt(c.x, c.y)) << c.x << ", " << c.y;
}

}  // namespace
