#include <gtest/gtest.h>

#include <vector>

#include "engine/frame_buffer.h"
#include "engine/frame_resample.h"
#include "engine/pixel.h"

namespace {

using Picture = std::vector<uint8_t>;

Picture blank(int w, int h) { return Picture(static_cast<size_t>(w) * h, kBlankPixel); }

// A picture whose every pixel tells where it came from: black-class lightness by column
// band, with a blue mark on every 7th row, so a moved or wrong pixel shows.
Picture numbered(int w, int h) {
    Picture p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] =
                static_cast<uint8_t>((y % 7 == 0 ? 0x80 : 0x40) + (x + 3 * y) % 63);
    return p;
}

uint8_t at(const Picture& p, int w, int x, int y) { return p[static_cast<size_t>(y) * w + x]; }

}  // namespace

TEST(FrameResample, SmoothedScalingHalvesWithClassVotesAndTheQuarterWeightCorner) {
    // 1440 x 1152: destination (j, i) samples at (2j - 0.5, 2i - 0.5). Pixel (0, 0) sees source
    // (0, 0) alone with weight 0.25.
    Picture source = blank(1440, 1152);
    Picture sheet(kFrameBytes, 0);
    resampleFrame(source.data(), 1440, 1152, sheet.data(), kFrameWidth, kFrameHeight, true);
    EXPECT_EQ(kBlankPixel, sheet[0]);
    source[0] = 0x4A;
    resampleFrame(source.data(), 1440, 1152, sheet.data(), kFrameWidth, kFrameHeight, true);
    EXPECT_EQ(0x71, sheet[0]);

    // A blue line and a black line two pixels wide stay blue and black after the halving.
    Picture lines = blank(1440, 1152);
    for (int y = 0; y < 1152; ++y) {
        lines[static_cast<size_t>(y) * 1440 + 400] = lines[static_cast<size_t>(y) * 1440 + 401] =
            0x80;
        lines[static_cast<size_t>(y) * 1440 + 800] = lines[static_cast<size_t>(y) * 1440 + 801] =
            0x40;
    }
    resampleFrame(lines.data(), 1440, 1152, sheet.data(), kFrameWidth, kFrameHeight, true);
    for (int i : {10, 300, 575}) {
        EXPECT_EQ(2, at(sheet, kFrameWidth, 200, i) >> 6) << "blue line, row " << i;
        EXPECT_EQ(1, at(sheet, kFrameWidth, 400, i) >> 6) << "black line, row " << i;
        EXPECT_EQ(kBlankPixel, at(sheet, kFrameWidth, 300, i)) << "paper, row " << i;
    }
}

TEST(FrameResample, NearestScalingRepeatsAndPicksPixels) {
    // 360 x 288 to 720 x 576: every source pixel becomes a 2 x 2 block.
    const Picture small = numbered(360, 288);
    Picture sheet(kFrameBytes, 0);
    resampleFrame(small.data(), 360, 288, sheet.data(), kFrameWidth, kFrameHeight, false);
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            ASSERT_EQ(at(small, 360, x / 2, y / 2), at(sheet, kFrameWidth, x, y)) << x << "," << y;
    // 1440 x 1152 to 720 x 576: every other pixel, the red class kept as it is.
    Picture large = numbered(1440, 1152);
    large[0] = 0xD5;
    resampleFrame(large.data(), 1440, 1152, sheet.data(), kFrameWidth, kFrameHeight, false);
    EXPECT_EQ(0xD5, sheet[0]);
    for (int y = 0; y < kFrameHeight; y += 37)
        for (int x = 1; x < kFrameWidth; x += 13)
            ASSERT_EQ(at(large, 1440, 2 * x, 2 * y), at(sheet, kFrameWidth, x, y)) << x << "," << y;
}

TEST(FrameResample, NothingHappensForEmptySizesOrMissingPictures) {
    Picture source = numbered(8, 8);
    Picture out(64, 0x11);
    resampleFrame(source.data(), 0, 8, out.data(), 8, 8, false);
    resampleFrame(source.data(), 8, 8, out.data(), 8, -1, true);
    resampleFrame(nullptr, 8, 8, out.data(), 8, 8, false);
    resampleFrame(source.data(), 8, 8, nullptr, 8, 8, false);
    EXPECT_EQ(Picture(64, 0x11), out);
}

TEST(FrameResample, CropOrCentreEachAxisByItself) {
    struct Case {
        int w, h;
        int sourceX, sourceY;  // the source pixel that lands on sheet (sheetX, sheetY)
        int sheetX, sheetY;
        int keptW, keptH;  // the block that is copied
    };
    const Case cases[] = {
        {800, 600, 40, 12, 0, 0, 720, 576},  // cropped: columns 40..759, rows 12..587
        {640, 480, 0, 0, 40, 48, 640, 480},  // centred at column 40, row 48
        {800, 400, 40, 0, 0, 88, 720, 400},  // columns 40..759 at rows 88..487
        {720, 576, 0, 0, 0, 0, 720, 576},    // unchanged
        {721, 577, 0, 0, 0, 0, 720, 576},    // (721 - 720) / 2 = 0: the last column goes
        {1, 1, 0, 0, 359, 287, 1, 1},
    };
    for (const Case& c : cases) {
        const Picture source = numbered(c.w, c.h);
        Picture sheet(kFrameBytes, 0);
        cropOrCentre(source.data(), c.w, c.h, sheet.data());
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                const int dx = x - c.sheetX, dy = y - c.sheetY;
                const bool inside = dx >= 0 && dy >= 0 && dx < c.keptW && dy < c.keptH;
                const uint8_t want =
                    inside ? at(source, c.w, c.sourceX + dx, c.sourceY + dy) : kBlankPixel;
                ASSERT_EQ(want, at(sheet, kFrameWidth, x, y))
                    << c.w << "x" << c.h << " at " << x << "," << y;
            }
        }
    }
}

TEST(FrameResample, FittingAPackedFrameAndTheSizesItRefuses) {
    const Picture source = numbered(640, 480);
    FrameBuffer frame;
    ASSERT_EQ(1, frame.encode(source.data(), 640 * 480));
    Picture scratch(kResampleMaxSourcePixels), sheet(kFrameBytes);
    ASSERT_TRUE(
        fitFrameToSheet(frame, 640, 480, FrameFit::CropOrCentre, scratch.data(), sheet.data()));
    Picture out(kFrameBytes, 0);
    frame.decode(out.data(), kFrameBytes);
    EXPECT_EQ(kBlankPixel, at(out, kFrameWidth, 39, 48));
    EXPECT_EQ(at(source, 640, 0, 0), at(out, kFrameWidth, 40, 48));
    EXPECT_EQ(at(source, 640, 639, 479), at(out, kFrameWidth, 679, 527));

    struct Size {
        int64_t w, h;
        bool ok;
    };
    const Size sizes[] = {{1600, 1200, true},   {1, 1920000, true}, {1601, 1200, false},
                          {0, 5, false},        {5, -1, false},     {1920001, 1, false},
                          {70000, 70000, false}};
    for (const Size& s : sizes) EXPECT_EQ(s.ok, isResampleSize(s.w, s.h)) << s.w << "x" << s.h;
    FrameBuffer untouched;
    untouched.encode(source.data(), 100);
    EXPECT_FALSE(fitFrameToSheet(untouched, 2000, 2000, FrameFit::ScaleNearest, scratch.data(),
                                 sheet.data()));
    EXPECT_EQ(100, untouched.rawSize);
}
