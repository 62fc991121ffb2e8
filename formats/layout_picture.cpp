// Layout import and export (see layout_picture.h).

#include "formats/layout_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/pixel.h"

namespace {

// The first layout ink; 0xC0 + 63 is white, stored as the blank pixel.
constexpr int kLayoutInk = 0xC0;

// Where a picture axis of `size` lands on a canvas axis of `canvas`: the first canvas index
// it covers, the first picture index shown there, and how many are shown.
struct AxisPlacement {
    int32_t canvasStart;
    int32_t pictureStart;
    int32_t count;
};

AxisPlacement placeAxis(int32_t size, int32_t canvas) {
    if (size <= canvas) return {(canvas - size) / 2, 0, size};
    return {0, (size - canvas) / 2, canvas};
}

uint8_t largestChannel(const uint8_t* p) { return std::max(p[0], std::max(p[1], p[2])); }

}  // namespace

void importLayoutPicture(const uint8_t* pixels, int32_t width, int32_t height,
                         const uint8_t* exportPalette, uint8_t* sheet) {
    // The canvas keeps only each pixel's largest channel: white where the picture does not reach.
    std::vector<uint8_t> canvas(kFrameBytes, 0xFF);
    const AxisPlacement cols = placeAxis(width, kFrameWidth);
    const AxisPlacement rows = placeAxis(height, kFrameHeight);
    for (int32_t y = 0; y < rows.count; ++y) {
        const uint8_t* src =
            pixels + (static_cast<size_t>(rows.pictureStart + y) * width + cols.pictureStart) * 3;
        uint8_t* dst =
            &canvas[static_cast<size_t>(rows.canvasStart + y) * kFrameWidth + cols.canvasStart];
        for (int32_t x = 0; x < cols.count; ++x) dst[x] = largestChannel(src + 3 * x);
    }
    const int t = *std::min_element(canvas.begin(), canvas.end());
    const int u = largestChannel(exportPalette + 3 * kLayoutInk);
    const int darkest = std::min(t, u);
    // A canvas and palette both without any dark point: the stretch would be unbounded, and
    // the blank sheet it approaches is the result.
    if (darkest >= 255) {
        std::memset(sheet, kBlankPixel, kFrameBytes);
        return;
    }
    const double s = 255.0 / (255 - darkest);
    uint8_t lookup[256];
    for (int m = 0; m < 256; ++m) {
        const double stretched = 255.0 - s * (255 - m);
        const int v = std::clamp(static_cast<int>(stretched), 0, 255);
        const int ink = kLayoutInk + (v >> 2);
        lookup[m] = ink == 0xFF ? static_cast<uint8_t>(kBlankPixel) : static_cast<uint8_t>(ink);
    }
    for (int i = 0; i < kFrameBytes; ++i) sheet[i] = lookup[canvas[i]];
}

void indexedToBgrBottomUp(const uint8_t* indices, int32_t pitch, int32_t width, int32_t height,
                          const uint8_t* palette, uint8_t* out) {
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* src = indices + static_cast<size_t>(y) * pitch;
        uint8_t* dst = out + static_cast<size_t>(height - 1 - y) * width * 3;
        for (int32_t x = 0; x < width; ++x, dst += 3) {
            const uint8_t* rgb = palette + 3 * src[x];
            dst[0] = rgb[2];
            dst[1] = rgb[1];
            dst[2] = rgb[0];
        }
    }
}

void exportLayoutPicture(const uint8_t* sheet, const uint8_t* palette, uint8_t* out) {
    indexedToBgrBottomUp(sheet, kFrameWidth, kFrameWidth, kFrameHeight, palette, out);
}
