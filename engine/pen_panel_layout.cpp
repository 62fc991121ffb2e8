/*
 * Finds the panel part under a point by half (x below 784 is the size side) and by band (sliders
 * above y 124, switches below). penSliderValue adds the pen's vertical move to the starting value.
 */
#include "engine/pen_panel_layout.h"

#include <algorithm>

PenPanelPart penPanelPartAt(int32_t x, int32_t y) {
    if (x < kPenPanelX || x >= kPenPanelX + kPenPanelWidth) return PenPanelPart::None;
    const bool left = x < kPenPanelX + kPenPanelHalf;
    if (y >= kPenPanelTop && y < kPenSwitchTop)
        return left ? PenPanelPart::SizeSlider : PenPanelPart::ShadeSlider;
    if (y >= kPenSwitchTop && y < kPenPanelTop + kPenPanelHeight)
        return left ? PenPanelPart::SizeSwitch : PenPanelPart::ShadeSwitch;
    return PenPanelPart::None;
}

int32_t penSliderValue(int32_t penY, int32_t startY, int32_t startValue) {
    // In 64 bits: a pen far off the screen cannot overflow the sum.
    const int64_t value = static_cast<int64_t>(penY) - startY + startValue;
    // Example: start y 100 and value 10 with the pen at 180 gives 90, clamped to 63; a pen 20
    // above the start gives 0.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kPenValueMax));
}
