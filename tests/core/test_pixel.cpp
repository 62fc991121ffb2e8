// The pixel model: class and lightness of a byte, and class white values.

#include <gtest/gtest.h>

#include "engine/pixel.h"

namespace {

// The top two bits pick the class and the low six the lightness. 0xA5 (binary 10 100101) is
// BluePencil with lightness 0x25, and darkness is 63 minus that. makePixel must rebuild the same
// byte from the pair.
TEST(PixelModel, SplitsClassAndLightness) {
    struct Case {
        uint8_t pixel;
        PixelClass cls;
        int lightness;
    };
    const Case cases[] = {
        {0x00, PixelClass::Interface, 0},   {0x3F, PixelClass::Interface, 63},
        {0x40, PixelClass::BlackPencil, 0}, {0x7F, PixelClass::BlackPencil, 63},
        {0x80, PixelClass::BluePencil, 0},  {0xA5, PixelClass::BluePencil, 0x25},
        {0xC0, PixelClass::RedLayout, 0},   {0xFF, PixelClass::RedLayout, 63},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelClass(c.pixel), c.cls) << int(c.pixel);
        EXPECT_EQ(pixelLightness(c.pixel), c.lightness) << int(c.pixel);
        EXPECT_EQ(pixelDarkness(c.pixel), 63 - c.lightness) << int(c.pixel);
        EXPECT_EQ(makePixel(c.cls, c.lightness), c.pixel);
    }
    EXPECT_EQ(classWhite(PixelClass::BlackPencil), kBlackWhite);
    EXPECT_EQ(classWhite(PixelClass::BluePencil), kBlueWhite);
    EXPECT_EQ(classWhite(PixelClass::RedLayout), kRedWhite);
    EXPECT_EQ(kBlankPixel, kBlackWhite);
    // Recolouring moves between classes and keeps the lightness.
    EXPECT_EQ(pixelLightness(static_cast<uint8_t>(0x65 + kClassStep)), pixelLightness(0x65));
    EXPECT_EQ(pixelClass(static_cast<uint8_t>(0x65 + kClassStep)), PixelClass::BluePencil);
}

}  // namespace
