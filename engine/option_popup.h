#pragma once
// The option popup's rules: which commands have options, the labels of their three choices,
// and which choice the pen picks by its direction and distance from the held icon.

#include <cstdint>

// The option set of a command without options.
constexpr int32_t kNoOptionSet = 100000;
constexpr int kOptionSetCount = 9;

// The option set of a command (0..8), kNoOptionSet when it has none.
int32_t optionSetOf(int32_t command);
// The command of an option set; 0 for anything that is not a set.
int32_t optionSetCommand(int32_t set);
// The label of choice 1..3 of a set; "" for anything else.
const char* optionLabel(int32_t set, int32_t choice);

// Where the popup opens: right of an anchor at x <= 200, else left of it.
inline bool optionPopupOnRight(int32_t anchorX) { return anchorX <= 200; }

// The choice (1..3, 0 none) of the pen at (x, y) for a popup anchored at (anchorX, anchorY):
// by the angle from straight up (0) to straight down (pi) on the popup's side, and far enough
// out to reach the buttons.
int32_t optionChoiceAt(int32_t anchorX, int32_t anchorY, int32_t x, int32_t y);
