#pragma once
// The interface's colours, by role. Only the stable interface indices are used: 0 and 1 are
// transparent for the sprite drawing, 16 and 32..255 change with the display mode.

#include <cstdint>

namespace ui {

constexpr uint8_t kClear = 0;  // transparent
constexpr uint8_t kWhite = 2;
constexpr uint8_t kBlack = 14;     // opaque black
constexpr uint8_t kCharcoal = 13;  // 48 grey: deepest shadow, desk chrome
constexpr uint8_t kGraphite = 12;  // 101 grey: shadows, wells
constexpr uint8_t kStone = 11;     // 141 grey
constexpr uint8_t kSlate = 7;      // 161,161,170: bars
constexpr uint8_t kPanel = 8;      // 190,190,210: panel bodies, the tool column
constexpr uint8_t kMist = 9;       // 210,210,230: lit edges
constexpr uint8_t kFrost = 10;     // 230,230,250: brightest edges, paper-like wells

// The one accent colour, blue, with its lighter and deeper tones.
constexpr uint8_t kAccent = 28;       // 60,89,218
constexpr uint8_t kAccentLight = 27;  // 149,161,214
constexpr uint8_t kAccentDeep = 29;   // 32,12,137

// Meaningful colours used sparingly: pencil and layout inks, warnings, the light table.
constexpr uint8_t kRed = 4;
constexpr uint8_t kDarkRed = 17;
constexpr uint8_t kYellow = 5;
constexpr uint8_t kAmber = 25;
constexpr uint8_t kOchre = 26;
constexpr uint8_t kGreen = 3;
constexpr uint8_t kBrightGreen = 6;
constexpr uint8_t kPink = 19;
constexpr uint8_t kRose = 20;
constexpr uint8_t kCream = 30;
constexpr uint8_t kSand = 31;
constexpr uint8_t kPaleYellow = 24;

// Text inks of the three font renderings.
constexpr uint8_t kTextInk = kBlack;
constexpr uint8_t kLabelInk = kAccentDeep;
constexpr uint8_t kButtonInk = kWhite;
constexpr uint8_t kButtonShadow = kCharcoal;

}  // namespace ui
