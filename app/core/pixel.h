#pragma once
// The pixel model of a frame: the top two bits give the ink class, the low six its lightness.

#include <cstdint>

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 576;
constexpr int kFrameBytes = kFrameWidth * kFrameHeight;  // 414,720
constexpr int kThumbWidth = 45;
constexpr int kThumbHeight = 36;
constexpr int kThumbBytes = kThumbWidth * kThumbHeight;  // 1620

constexpr uint8_t kBlankPixel = 0x7F;
