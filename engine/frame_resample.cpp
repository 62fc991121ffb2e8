/*
 * Fits a packed picture of any size into one fixed-size packed sheet. fitFrameToSheet checks the
 * size, blanks the scratch buffer and decodes the frame into it. It then either crops or centres
 * the picture, or samples every sheet pixel through resampleFrame and sampleInk. The sheet is
 * packed into a new FrameBuffer, which replaces the frame only once encoding succeeds.
 */
#include "engine/frame_resample.h"

#include <cstring>
#include <utility>

#include "engine/cutout_resample.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"

bool isResampleSize(int64_t w, int64_t h) {
    // Each side is bounded before the product is taken, so w * h cannot overflow int64, and the
    // bound keeps it within the int32 that fitFrameToSheet stores it in.
    return w >= 1 && h >= 1 && w <= kResampleMaxSourcePixels && h <= kResampleMaxSourcePixels &&
           w * h <= kResampleMaxSourcePixels;
}

uint8_t sampleInk(const uint8_t* source, int32_t w, int32_t h, double x, double y, bool smoothed) {
    if (smoothed) return sampleLineBilinear(source, w, h, x - 0.5, y - 0.5);
    // Positions from resampleFrame are never negative; anything outside is blank paper.
    if (!(x >= 0.0 && y >= 0.0 && x < w && y < h)) return kBlankPixel;
    // Positions are truncated. The checks above keep x < w and y < h, so the index stays inside
    // the w * h source.
    return source[static_cast<int64_t>(y) * w + static_cast<int64_t>(x)];
}

void resampleFrame(const uint8_t* source, int32_t w, int32_t h, uint8_t* destination, int32_t dw,
                   int32_t dh, bool smoothed) {
    if (source == nullptr || destination == nullptr || w <= 0 || h <= 0 || dw <= 0 || dh <= 0)
        return;
    // Nearest-neighbour example: w 1440 and dw 720 give fx 2, so sheet column j takes source
    // column 2j.
    const double fx = static_cast<double>(w) / dw;
    const double fy = static_cast<double>(h) / dh;
    for (int32_t i = 0; i < dh; ++i) {
        uint8_t* row = destination + static_cast<int64_t>(i) * dw;
        const double y = i * fy;
        for (int32_t j = 0; j < dw; ++j) row[j] = sampleInk(source, w, h, j * fx, y, smoothed);
    }
}

namespace {

// One axis of the crop or centre: the first source index taken, the first sheet index written
// and how many are copied.
struct AxisFit {
    int32_t from;
    int32_t to;
    int32_t count;
};

AxisFit fitAxis(int32_t size, int32_t sheetSize) {
    // A size of 800 on a 720 sheet gives {40, 0, 720}, keeping the middle columns; a size of 600
    // gives {0, 60, 600}.
    if (size > sheetSize) return {(size - sheetSize) / 2, 0, sheetSize};
    return {0, (sheetSize - size) / 2, size};
}

}  // namespace

void cropOrCentre(const uint8_t* source, int32_t w, int32_t h, uint8_t* sheet) {
    std::memset(sheet, kBlankPixel, kFrameBytes);
    if (source == nullptr || w <= 0 || h <= 0) return;
    const AxisFit across = fitAxis(w, kFrameWidth);
    const AxisFit down = fitAxis(h, kFrameHeight);
    for (int32_t r = 0; r < down.count; ++r) {
        const uint8_t* from = source + static_cast<int64_t>(down.from + r) * w + across.from;
        std::memcpy(sheet + static_cast<int64_t>(down.to + r) * kFrameWidth + across.to, from,
                    static_cast<size_t>(across.count));
    }
}

bool fitFrameToSheet(FrameBuffer& frame, int32_t w, int32_t h, FrameFit fit, uint8_t* scratch,
                     uint8_t* sheet) {
    if (!isResampleSize(w, h) || scratch == nullptr || sheet == nullptr) return false;
    const int32_t bytes = w * h;
    // Bytes the packed picture does not reach stay blank paper.
    std::memset(scratch, kBlankPixel, static_cast<size_t>(bytes));
    frame.decode(scratch, bytes);
    if (fit == FrameFit::CropOrCentre)
        cropOrCentre(scratch, w, h, sheet);
    else
        resampleFrame(scratch, w, h, sheet, kFrameWidth, kFrameHeight,
                      fit == FrameFit::ScaleSmoothed);
    FrameBuffer fitted;
    // Encoding is checked before the frame is touched, so a failure here leaves the caller's frame
    // as it was.
    if (fitted.encode(sheet, kFrameBytes) != 1) return false;
    frame = std::move(fitted);
    return true;
}
