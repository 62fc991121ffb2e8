#pragma once
// The pixel model of a frame: the top two bits give the ink class, the low six its lightness.
// A pixel is also an index into the display palette, so these values are what the screen shows.

#include <cstdint>

// The screen the desk fills.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 576;
constexpr int kFrameBytes = kFrameWidth * kFrameHeight;  // 414,720
constexpr int kThumbWidth = 45;
constexpr int kThumbHeight = 36;
constexpr int kThumbBytes = kThumbWidth * kThumbHeight;  // 1620

// Every new frame is filled with this value; composited layers treat it as transparent.
constexpr uint8_t kBlankPixel = 0x7F;

// The ink class, from the top two bits of a pixel.
enum class PixelClass : uint8_t {
    Interface = 0,    // 0x00..0x3F: palette entries of the desk's bars, panels and overlays
    BlackPencil = 1,  // 0x40..0x7F
    BluePencil = 2,   // 0x80..0xBF
    RedLayout = 3,    // 0xC0..0xFF
};

constexpr int kMaxLightness = 63;
// Recolouring moves a pixel between classes by adding or subtracting this step.
constexpr uint8_t kClassStep = 0x40;

// A class is named by its white value (lightness 63); the pen colour is kept in this form.
constexpr uint8_t kBlackWhite = 0x7F;
constexpr uint8_t kBlueWhite = 0xBF;
constexpr uint8_t kRedWhite = 0xFF;

constexpr PixelClass pixelClass(uint8_t pixel) { return static_cast<PixelClass>(pixel >> 6); }
// 0 is the darkest ink, 63 white.
constexpr int pixelLightness(uint8_t pixel) { return pixel & 0x3F; }
constexpr int pixelDarkness(uint8_t pixel) { return kMaxLightness - pixelLightness(pixel); }

// The white value of a class: 0x3F, 0x7F, 0xBF or 0xFF.
constexpr uint8_t classWhite(PixelClass cls) {
    return static_cast<uint8_t>((static_cast<unsigned>(cls) << 6) | 0x3F);
}
// The pixel of a class with a lightness; the lightness is masked to its six bits.
constexpr uint8_t makePixel(PixelClass cls, int lightness) {
    return static_cast<uint8_t>((static_cast<unsigned>(cls) << 6) |
                                (static_cast<unsigned>(lightness) & 0x3F));
}

// Fills n bytes with the blank pixel: a new frame, thumbnail or cutout frame.
void fillBlank(uint8_t* pixels, int n);
