#pragma once
// The pen panel's places (screen x 768..799, y 28..139) and its sliders' arithmetic: two
// sliders side by side (size left, shade right) over two pressure switches.

#include <cstdint>

constexpr int32_t kPenPanelX = 768;
constexpr int32_t kPenPanelTop = 28;
constexpr int32_t kPenPanelWidth = 32;
constexpr int32_t kPenPanelHeight = 112;
constexpr int32_t kPenPanelHalf = 16;     // each slider and switch is 16 wide
constexpr int32_t kPenSliderHeight = 96;  // the tracks, y 28..123
constexpr int32_t kPenSwitchTop = 124;    // the switches, y 124..139
constexpr int32_t kPenValueMax = 63;      // 0 the biggest size, the darkest shade

enum class PenPanelPart : uint8_t { None, SizeSlider, ShadeSlider, SizeSwitch, ShadeSwitch };

// The part of the panel under the screen point (x, y).
PenPanelPart penPanelPartAt(int32_t x, int32_t y);

// A slider's value while it is dragged: the pen's move since the drag began added to the value
// it began at, kept within 0..63. The pen may leave the panel while it drags.
int32_t penSliderValue(int32_t penY, int32_t startY, int32_t startValue);

// The thumb's top for a value: y 28 + value.
inline int32_t penThumbTop(int32_t value) { return kPenPanelTop + value; }
