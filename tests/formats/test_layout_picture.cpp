// The layout import's placement and contrast stretch, and the export's colours and row order.

#include <gtest/gtest.h>

#include <vector>

#include "engine/pixel.h"
#include "formats/layout_picture.h"

namespace {

// An export palette whose layout ink 0xC0 is (u, u/2, 0), index i elsewhere (i, 255 - i, i / 2).
std::vector<uint8_t> palette(int u) {
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<uint8_t>(i);
        p[3 * i + 1] = static_cast<uint8_t>(255 - i);
        p[3 * i + 2] = static_cast<uint8_t>(i / 2);
    }
    p[3 * 0xC0] = static_cast<uint8_t>(u);
    p[3 * 0xC0 + 1] = static_cast<uint8_t>(u / 2);
    p[3 * 0xC0 + 2] = 0;
    return p;
}

// A picture whose pixel at (x, y) is black when mark(x, y), else white.
template <typename Mark>
std::vector<uint8_t> picture(int w, int h, Mark mark) {
    std::vector<uint8_t> p(size_t(w) * h * 3, 0xFF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mark(x, y))
                p[(size_t(y) * w + x) * 3] = p[(size_t(y) * w + x) * 3 + 1] =
                    p[(size_t(y) * w + x) * 3 + 2] = 0;
    return p;
}

std::vector<uint8_t> import(const std::vector<uint8_t>& pixels, int w, int h, int u = 200) {
    std::vector<uint8_t> sheet(kFrameBytes, 0x11);
    importLayoutPicture(pixels.data(), w, h, palette(u).data(), sheet.data());
    return sheet;
}

uint8_t at(const std::vector<uint8_t>& sheet, int x, int y) {
    return sheet[size_t(y) * kFrameWidth + x];
}

TEST(LayoutImport, PlacesEachAxisCentredOrCropped) {
    // Each picture is black along its first and last shown column and row; the sheet must have
    // them at the expected places, and blank just outside.
    const struct {
        int w, h;
        int firstX, lastX;  // picture columns that land on the sheet's edges or its first/last
        int sheetX0, sheetX1;
        int firstY, lastY, sheetY0, sheetY1;
    } cases[] = {
        {360, 288, 0, 359, 180, 539, 0, 287, 144, 431},
        {1024, 768, 152, 871, 0, 719, 96, 671, 0, 575},
        {721, 576, 0, 719, 0, 719, 0, 575, 0, 575},
        {722, 577, 1, 720, 0, 719, 0, 575, 0, 575},
        {1, 1, 0, 0, 359, 359, 0, 0, 287, 287},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const auto pic = picture(c.w, c.h, [&](int x, int y) {
            return (x == c.firstX || x == c.lastX) && (y == c.firstY || y == c.lastY);
        });
        const auto sheet = import(pic, c.w, c.h);
        EXPECT_EQ(at(sheet, c.sheetX0, c.sheetY0), 0xC0);
        EXPECT_EQ(at(sheet, c.sheetX1, c.sheetY0), 0xC0);
        EXPECT_EQ(at(sheet, c.sheetX0, c.sheetY1), 0xC0);
        EXPECT_EQ(at(sheet, c.sheetX1, c.sheetY1), 0xC0);
        if (c.sheetX0 > 0) {
            EXPECT_EQ(at(sheet, c.sheetX0 - 1, c.sheetY0), kBlankPixel);
        }
        if (c.sheetY0 > 0) {
            EXPECT_EQ(at(sheet, c.sheetX0, c.sheetY0 - 1), kBlankPixel);
        }
        int inked = 0;
        for (uint8_t p : sheet) inked += p != kBlankPixel;
        EXPECT_EQ(inked, (c.sheetX0 == c.sheetX1 ? 1 : 2) * (c.sheetY0 == c.sheetY1 ? 1 : 2));
    }
}

TEST(LayoutImport, ContrastStretchMapsTheDarkestPoint) {
    auto flat = [](int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> p(size_t(w) * h * 3);
        for (size_t i = 0; i < p.size(); i += 3) {
            p[i] = r;
            p[i + 1] = g;
            p[i + 2] = b;
        }
        return p;
    };
    // A full-size mid grey with u above 128: the grey is the darkest point and becomes 0xC0.
    EXPECT_EQ(at(import(flat(720, 576, 128, 128, 128), 720, 576, 200), 5, 5), 0xC0);
    // Only the largest channel counts: (0, 0, 128) is the same grey.
    EXPECT_EQ(at(import(flat(720, 576, 0, 0, 128), 720, 576, 200), 5, 5), 0xC0);
    // With u below the grey, the palette fixes the stretch: s = 255 / (255 - 100),
    // v = 255 - s * 127 = 46.06.. -> 46, ink 0xC0 + 11.
    EXPECT_EQ(at(import(flat(720, 576, 128, 128, 128), 720, 576, 100), 5, 5), 0xC0 + 11);
    // A small grey picture: white margins stay blank, the grey becomes the darkest ink.
    const auto sheet = import(flat(10, 10, 128, 128, 128), 10, 10, 200);
    EXPECT_EQ(at(sheet, 360, 288), 0xC0);
    EXPECT_EQ(at(sheet, 0, 0), kBlankPixel);
    // All white with a palette whose layout ink is white: the unbounded stretch gives a blank
    // sheet, not a division by zero.
    const auto white = import(flat(720, 576, 255, 255, 255), 720, 576, 255);
    for (uint8_t p : white) ASSERT_EQ(p, kBlankPixel);
}

TEST(LayoutExport, WritesBottomRowFirstInBlueGreenRed) {
    std::vector<uint8_t> sheet(kFrameBytes, kBlankPixel);
    sheet[0] = 0xC0;                                             // top left
    sheet[size_t(kFrameHeight - 1) * kFrameWidth + 719] = 0x05;  // bottom right
    const std::vector<uint8_t> pal = palette(200);
    std::vector<uint8_t> out(kFrameBytes * 3);
    exportLayoutPicture(sheet.data(), pal.data(), out.data());
    // Buffer row 575 is the sheet's top row.
    const uint8_t* topLeft = &out[size_t(575) * 720 * 3];
    EXPECT_EQ(topLeft[0], 0);    // blue
    EXPECT_EQ(topLeft[1], 100);  // green
    EXPECT_EQ(topLeft[2], 200);  // red
    const uint8_t* bottomRight = &out[719 * 3];
    EXPECT_EQ(bottomRight[0], 2);
    EXPECT_EQ(bottomRight[1], 250);
    EXPECT_EQ(bottomRight[2], 5);
    EXPECT_EQ(out[3 * 1], 0x7F / 2);  // a blank pixel's blue
}

}  // namespace
