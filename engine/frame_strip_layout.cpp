#include "engine/frame_strip_layout.h"

#include <cmath>

namespace {

// Where the row of frame first - 1 puts the start cap, and how far the ticks stand from
// the row edges: the strip's artwork is laid out on these.
constexpr int kStartCapOffset = 26;
constexpr int kEndCapOffset = -8;
constexpr int kEndCapOffsetAtCurrent = -10;
constexpr int kStartMarkerOffset = -6;
constexpr int kEndMarkerOffset = 27;
// 28/37 of a row: the ticks of whole seconds mark the top edges of their rows.
constexpr double kTickPhase = 0.7567567567567568;
constexpr double kTickSnap = 1e-6;

}  // namespace

int32_t stripTopFrame(int32_t stripTop, int32_t current) {
    return stripTop == kStripFollows ? current - 8 : stripTop;
}

int32_t stripRowY(int32_t frame, int32_t top, int32_t current) {
    const int64_t index = static_cast<int64_t>(frame) - top;
    int64_t y = kStripFirstRowY + index * kStripRowHeight;
    // The two tall rows above this one add 2 pixels each.
    for (int32_t tall = current - 1; tall <= current; ++tall)
        if (tall >= top && tall < frame) y += 2;
    return static_cast<int32_t>(y);
}

StripLayout layoutStrip(const StripFrames& f, int32_t stripTop, double framesPerSecond) {
    StripLayout out{};
    out.top = stripTopFrame(stripTop, f.current);
    out.currentRowY = out.startCapY = out.endCapY = out.startMarkerY = out.endMarkerY =
        kStripNotShown;
    int32_t y = kStripFirstRowY;
    for (int k = 0; k < kStripRows; ++k) {
        const int32_t frame = out.top + k;
        out.rows[k] = StripRow{frame, y};
        if (frame == f.first - 1) out.startCapY = y + kStartCapOffset;
        if (frame == f.last + 1)
            out.endCapY = y + (f.current == f.last ? kEndCapOffsetAtCurrent : kEndCapOffset);
        if (frame >= f.first && frame <= f.last) {
            if (frame == f.rangeStart) out.startMarkerY = y + kStartMarkerOffset;
            if (frame == f.rangeEnd) out.endMarkerY = y + kEndMarkerOffset;
        }
        if (frame == f.current) out.currentRowY = y;
        y += kStripRowHeight + (frame == f.current - 1 || frame == f.current ? 2 : 0);
    }

    // Whole seconds: a tick where a row of frame s x fps starts.
    out.tickCount = 0;
    if (!(framesPerSecond > 0.0) || !std::isfinite(framesPerSecond)) return out;
    const double start = (out.top + kTickPhase) / framesPerSecond;
    const double end = start + 15.0 / framesPerSecond;
    for (double s = std::floor(start); s < end && out.tickCount < kStripMaxTicks; s += 1.0) {
        if (s < 0) continue;
        double tickY = (s - start) * framesPerSecond * kStripRowHeight + kStripTopY;
        if (out.currentRowY != kStripNotShown) {
            if (tickY >= out.currentRowY) tickY += 2;
            if (tickY >= out.currentRowY + kStripRowHeight) tickY += 2;
        }
        if (tickY < kStripTopY || tickY > kStripBottomY - 1) continue;
        if (out.endCapY != kStripNotShown && tickY > out.endCapY) continue;
        // A tick that falls on a row's edge lands there, not a pixel above it for the rounding
        // of the thirds and sevenths in the arithmetic.
        out.tickTop[out.tickCount++] = static_cast<int32_t>(tickY + kTickSnap) - 2;
    }
    return out;
}

int32_t stripFrameAt(int x, int y, int32_t stripTop, int32_t current, int32_t first, int32_t last) {
    if (x >= kStripWidth || y < kStripTopY || y >= kStripBottomY) return -1;
    if (y >= 282) y -= 2;
    if (y >= 319) y -= 2;
    const int64_t row =
        (y + 16) / kStripRowHeight + static_cast<int64_t>(stripTopFrame(stripTop, current));
    if (row < 0) return first;
    if (row > last) return last + 1;
    return static_cast<int32_t>(row);
}

int32_t autoScrollStrip(int32_t top, int y, int upBelow, int downAbove, int32_t minTop,
                        int32_t maxTop) {
    if (y < upBelow) {
        if (top - 1 >= minTop) return top - 1;
    } else if (y > downAbove) {
        if (top + 1 <= maxTop) return top + 1;
    }
    return top;
}
