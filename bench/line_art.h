#pragma once
// Realistic frames for the benchmarks: line art as the desk makes it, pseudo-random pen curves
// drawn with the drawing tool's segments, pressure rising and falling along each, until the
// wanted share of the sheet is ink. Deterministic, so every run measures the same frames.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/pen_settings.h"
#include "engine/pixel.h"
#include "engine/stroke_tool.h"
#include "engine/surface.h"

namespace bench {

using Bytes = std::vector<uint8_t>;

struct Random {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * (next() / 2147483648.0); }
};

inline size_t inkCount(const Bytes& sheet) {
    size_t count = 0;
    for (uint8_t pixel : sheet) count += pixel != kBlankPixel;
    return count;
}

// One pen curve: a heading that turns smoothly, sampled every few pixels as the tablet would.
inline void drawCurve(Random& random, const Surface& sheet, const PenSettings& pen, int penColour) {
    double x = random.range(40, kFrameWidth - 40);
    double y = random.range(40, kFrameHeight - 40);
    double heading = random.range(0, 6.283185307179586);
    double turn = random.range(-0.08, 0.08);
    const int samples = 30 + static_cast<int>(random.next() % 90);
    StrokePoint previous{x, y, 90};
    for (int i = 1; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const double step = random.range(2.0, 6.0);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
        heading += turn;
        turn += random.range(-0.03, 0.03);
        if (turn > 0.15 || turn < -0.15) turn *= 0.5;
        const StrokePoint point{
            x, y, static_cast<int>(255 * (0.35 + 0.65 * (1 - (2 * t - 1) * (2 * t - 1))))};
        drawToolSegment(sheet, StrokeTool::SmoothPen, pen, penColour, previous, point);
        previous = point;
    }
}

// A 720 x 576 frame with about inkTarget of its pixels inked, mostly black pencil, now and
// then blue.
inline Bytes lineArtFrame(uint32_t seed, double inkTarget) {
    Random random{seed * 0x9E3779B97F4A7C15ull + 1};
    Bytes frame(kFrameBytes, kBlankPixel);
    const Surface sheet{frame.data(), kFrameWidth, kFrameWidth, kFrameHeight};
    PenSettings pen = kInitialPenSettings;
    usePenPreset(pen, kBuiltInPenPresets[seed % kPenPresetCount]);
    const size_t goal = static_cast<size_t>(inkTarget * kFrameBytes);
    for (int curve = 0; curve < 2000 && inkCount(frame) < goal; ++curve)
        drawCurve(random, sheet, pen, random.next() % 5 == 0 ? kBlueWhite : kBlackWhite);
    return frame;
}

}  // namespace bench
