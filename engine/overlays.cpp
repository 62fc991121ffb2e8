/*
 * Draws guide pixels straight into the screen surface in kOverlayColour and, for the lines and
 * diagonals, tells the DirtySink which canvas area to repaint. Every pixel goes through put, which
 * drops anything off the surface; putOnCanvas also limits pixels to the canvas rectangle. queue
 * converts the 64-bit rectangles to int and ignores empty ones or a null sink. Dashes come from
 * testing a running index, so each pattern is counted from a fixed end rather than from the screen
 * origin. drawAngleArc reuses drawOverlayLine for its arm.
 */
#include "engine/overlays.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kCanvasLeft = 48, kCanvasRight = 767;  // inclusive
constexpr int kCanvasTop = 12, kCanvasBottom = 587;  // inclusive
constexpr int kCanvasWidth = 720, kCanvasHeight = 576;
// With both ends within plus or minus 65536, differences such as x1 - x0 and the +6 growth of the
// dirty box stay far inside int.
constexpr int kLineLimit = 1 << 16;

constexpr double kTwoPi = 6.28318530718;
constexpr double kHalfPi = 1.570796326795;
constexpr double kPi = 3.14159265359;
constexpr double kThreeHalvesPi = 4.7123889803850005;
// Radians between arc samples; with the six-on, six-off test in drawAngleArc, each dash spans
// about 0.072 radians.
constexpr double kArcStep = 0.012;

// Clamping each value to int range keeps a huge long long from wrapping; a zero or negative width
// or height queues nothing.
void queue(DirtySink* canvas, long long x, long long y, long long w, long long h) {
    if (canvas == nullptr || w <= 0 || h <= 0) return;
    auto fit = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    };
    canvas->addDirtyRect(fit(x), fit(y), fit(w), fit(h));
}

void put(const Surface& screen, long long x, long long y) {
    if (x >= 0 && x < screen.width && y >= 0 && y < screen.height)
        screen.row(static_cast<int>(y))[x] = kOverlayColour;
}

// The canvas bounds are tested first, then put's surface bounds, so a pixel must lie on both.
void putOnCanvas(const Surface& screen, long long x, long long y) {
    if (x >= kCanvasLeft && x <= kCanvasRight && y >= kCanvasTop && y <= kCanvasBottom)
        put(screen, x, y);
}

bool onCanvas(int x, int y) {
    return x >= kCanvasLeft && x <= kCanvasRight && y >= kCanvasTop && y <= kCanvasBottom;
}

}  // namespace

void clearScreen(const Surface& screen) {
    if (!screen.valid()) return;
    // pitch times height rather than width times height, so the row padding is cleared too.
    std::memset(screen.pixels, 0, static_cast<size_t>(screen.pitch) * screen.height);
}

void fillScreenRect(const Surface& screen, int x, int y, int w, int h, uint8_t index) {
    if (!screen.valid()) return;
    // The edges are computed in 64 bits, so x + w cannot overflow; a zero or negative w or h
    // leaves right <= left or bottom <= top, and nothing is filled.
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    const long long right = std::min<long long>(static_cast<long long>(x) + w, screen.width);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + h, screen.height);
    if (right <= left || bottom <= top) return;
    for (long long row = top; row < bottom; ++row)
        std::memset(screen.row(static_cast<int>(row)) + left, index,
                    static_cast<size_t>(right - left));
}

void putOverlayPixel(const Surface& screen, int x, int y) {
    if (screen.valid()) put(screen, x, y);
}

void drawOverlayLine(const Surface& screen, DirtySink* canvas, int x0, int y0, int x1, int y1) {
    if (!screen.valid()) return;
    for (int v : {x0, y0, x1, y1})
        if (v < -kLineLimit || v > kLineLimit) return;

    // The walks below leave out one end; it is set last.
    int endX = x1, endY = y1;
    // Each branch walks from the upper or left end and stops one short of the far end; endX and
    // endY record that end for the final put.
    if (x0 == x1) {
        const int top = std::min(y0, y1), bottom = std::max(y0, y1);
        for (int y = top; y < bottom; ++y) put(screen, x0, y);
        endY = bottom;
    } else if (y0 == y1) {
        const int left = std::min(x0, x1), right = std::max(x0, x1);
        for (int x = left; x < right; ++x) put(screen, x, y0);
        endX = right;
    } else if (std::fabs(static_cast<double>(x0 - x1) / (y0 - y1)) >= 1) {
        // Flatter than 45 degrees: one pixel a column, the row following a float accumulator.
        const bool firstIsLeft = x0 < x1;
        const int left = firstIsLeft ? x0 : x1, right = firstIsLeft ? x1 : x0;
        int row = firstIsLeft ? y0 : y1;
        const int otherRow = firstIsLeft ? y1 : y0;
        const int dir = otherRow > row ? 1 : -1;
        // Here y1 - y0 is nonzero and |x1 - x0| >= |y1 - y0|, so slope lies in (0, 1] and at most
        // one row step follows each column.
        const float slope = static_cast<float>(std::fabs(static_cast<double>(y1 - y0) / (x1 - x0)));
        float acc = 0;
        for (int x = left; x < right; ++x) {
            put(screen, x, row);
            acc += slope;
            if (acc >= 1) {
                row += dir;
                acc -= 1;
            }
        }
        endX = right;
        endY = otherRow;
    } else {
        // Steeper: one pixel a row from the upper end, the column following the accumulator.
        const bool firstIsUpper = y0 < y1;
        const int top = firstIsUpper ? y0 : y1, bottom = firstIsUpper ? y1 : y0;
        int column = firstIsUpper ? x0 : x1;
        const int otherColumn = firstIsUpper ? x1 : x0;
        const int dir = otherColumn > column ? 1 : -1;
        // The inverse ratio |dx / dy|, below 1 in this branch, so at most one column step follows
        // each row.
        const float e = static_cast<float>(std::fabs(static_cast<double>(x0 - x1) / (y0 - y1)));
        float acc = 0;
        for (int y = top; y < bottom; ++y) {
            put(screen, column, y);
            acc += e;
            if (acc >= 1) {
                column += dir;
                acc -= 1;
            }
        }
        endX = otherColumn;
        endY = bottom;
    }
    put(screen, endX, endY);

    const int minX = std::min(x0, x1), minY = std::min(y0, y1);
    // Canvas coordinates of the box grown by 3: screen minus (48 + 3, 12 + 3), with left and top
    // held at 0; width and height are the spans plus 6. Example (100, 50) to (110, 60) queues (49,
    // 35, 16, 16).
    queue(canvas, minX < 51 ? 0 : minX - 51, minY < 15 ? 0 : minY - 15, std::abs(x1 - x0) + 6,
          std::abs(y1 - y0) + 6);
}

void drawHandleMarker(const Surface& screen, int x, int y) {
    if (!screen.valid() || x < 4 || x > 796 || y < 4 || y > 596) return;
    // The four sides: three pixels centred on each axis at distance 3.
    for (int d = -1; d <= 1; ++d) {
        put(screen, x + d, y - 3);
        put(screen, x + d, y + 3);
        put(screen, x - 3, y + d);
        put(screen, x + 3, y + d);
    }
    // The corner pixels at (plus or minus 2, plus or minus 2) round the ring off.
    for (int dy : {-2, 2}) {
        put(screen, x - 2, y + dy);
        put(screen, x + 2, y + dy);
    }
}

void drawAngleArc(const Surface& screen, DirtySink* canvas, int cx, int cy, double angle,
                  int radius, int penX, int penY) {
    if (!screen.valid() || !std::isfinite(angle)) return;
    // Folding by repeated steps keeps the usual one-turn angles exact; a wild value is reduced
    // first so the folding always ends.
    double a = std::fabs(angle) > 1e6 ? std::fmod(angle, kTwoPi) : angle;
    while (a < 0) a += kTwoPi;
    while (a > kTwoPi) a -= kTwoPi;

    const double r = radius;
    // The angle as the rotate drag stores it: up to a quarter turn (up-right pen) and from three
    // quarters (down-right pen) the sine is subtracted, in between it is added; below a half
    // turn the samples run up from 0, above it down from a full turn.
    const bool subtractSine = a <= kHalfPi || a >= kThreeHalvesPi;
    const double sign = subtractSine ? -1.0 : 1.0;
    auto sample = [&](double t, int index) {
        // Samples 0..5 of every 12 are drawn, so each dash is six samples long.
        if (index % 12 < 6)
            put(screen, static_cast<long long>(cx + r * std::cos(t)),
                static_cast<long long>(cy + sign * r * std::sin(t)));
    };
    int index = 0;
    // For a of pi or more the walk runs down from 2 pi, so the drawn arc never spans more than
    // half a turn from angle 0.
    if (a < kPi) {
        for (double t = 0; t < a; t += kArcStep) sample(t, index++);
    } else {
        for (double t = kTwoPi; t > a; t -= kArcStep) sample(t, index++);
    }

    const double pdx = penX - cx, pdy = penY - cy;
    // The arm is drawn only while the pen is strictly inside the radius. It runs from the centre
    // to the arc's end at a, uses the same sign as the samples, and queues its own dirty box.
    if (std::sqrt(pdx * pdx + pdy * pdy) < r) {
        const int endX = static_cast<int>(cx + r * std::cos(a));
        const int endY = static_cast<int>(cy + sign * r * std::sin(a));
        drawOverlayLine(screen, canvas, cx, cy, endX, endY);
    }
}

void drawSquashGuide(const Surface& screen, int x0, int y0, int x1, int y1) {
    if (!screen.valid() || !(x0 < x1 && y0 < y1)) return;
    // e and f place the asymptotes so that (x - e)(y - f) = area passes through (x0, y0), since x0
    // - e = x1 - x0 and y0 - f = y1 - y0. Example x0 = 100, x1 = 150, y0 = 100, y1 = 120: e = 50,
    // f = 80, area = 1000, and column 100 gives y = 80 + 1000 / 50 = 100.
    const long long e = 2LL * x0 - x1;
    const long long f = 2LL * y0 - y1;
    const double area = static_cast<double>(static_cast<long long>(x1 - x0) * (y1 - y0));
    // Columns and rows left of or above the screen draw nothing, so the walks start at 0.
    for (long long i = std::max(e + 1, 0LL); i <= kCanvasRight; ++i) {
        const double y = f + area / static_cast<double>(i - e);
        // Only y within the canvas rows is drawn; x is limited on the right by the loop bound and
        // on the left only by put.
        if (y >= kCanvasTop && y < kCanvasBottom + 1) put(screen, i, static_cast<long long>(y));
    }
    for (long long j = std::max(f + 1, 0LL); j <= kCanvasBottom; ++j) {
        const double x = e + area / static_cast<double>(j - f);
        if (x >= kCanvasLeft && x < kCanvasRight + 1) put(screen, static_cast<long long>(x), j);
    }
}

void drawDashedLine(const Surface& screen, int x0, int y0, int x1, int y1) {
    if (!screen.valid() || (x0 == x1 && y0 == y1)) return;
    for (int x : {x0, x1})
        if (x < 0 || x > 800) return;
    for (int y : {y0, y1})
        if (y < 0 || y > 600) return;

    // Axis lines include both ends and count the dash from the smaller end, whichever end was
    // given first.
    if (y0 == y1) {
        for (int x = std::min(x0, x1), i = 0; x <= std::max(x0, x1); ++x, ++i)
            if (i % 8 < 4) put(screen, x, y0);
    } else if (x0 == x1) {
        for (int y = std::min(y0, y1), i = 0; y <= std::max(y0, y1); ++y, ++i)
            if (i % 8 < 4) put(screen, x0, y);
    } else {
        const int dx = x1 - x0, dy = y1 - y0;
        const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        const double stepX = dx / length, stepY = dy / length;
        double x = x0, y = y0;
        // The diagonal is sampled at unit distances 0, 1, 2 and so on along the line from (x0, y0)
        // while below length, and each sample is truncated toward zero.
        for (int i = 0; i < length; ++i) {
            if (i % 8 < 4) put(screen, static_cast<long long>(x), static_cast<long long>(y));
            x += stepX;
            y += stepY;
        }
    }
}

void drawRisingDiagonal(const Surface& screen, DirtySink* canvas, int x, int y) {
    if (!screen.valid() || !onCanvas(x, y)) return;
    // Walks up-right, then down-left, each walk starting at (x, y), so the centre is put twice;
    // each walk stops at its first step off the canvas.
    for (int k = 0; y - k > kCanvasTop - 1 && x + k < kCanvasRight + 1; ++k)
        put(screen, x + k, y - k);
    for (int k = 0; y + k < kCanvasBottom + 1 && x - k > kCanvasLeft - 1; ++k)
        put(screen, x - k, y + k);
    // The lower-left area covers canvas columns 0..x-48 and rows y-12 to the bottom. The second
    // rectangle is the upper-right area above row y-12; it is empty, and dropped, when y is the
    // top row. Example (100, 300) queues (0, 288, 53, 288) and (52, 0, 668, 288).
    queue(canvas, 0, y - kCanvasTop, x - kCanvasLeft + 1, kCanvasBottom + 1 - y);
    queue(canvas, x - kCanvasLeft, 0, kCanvasRight + 1 - x, y - kCanvasTop);
}

void drawFallingDiagonal(const Surface& screen, DirtySink* canvas, int x, int y) {
    // Checked like the rising diagonal: a point off the canvas would walk off the screen.
    if (!screen.valid() || !onCanvas(x, y)) return;
    for (int k = 0; y + k < kCanvasBottom + 1 && x + k < kCanvasRight + 1; ++k)
        put(screen, x + k, y + k);
    for (int k = 0; y - k > kCanvasTop - 1 && x - k > kCanvasLeft - 1; ++k)
        put(screen, x - k, y - k);
    // Queues the upper-left and lower-right areas; the first is empty, and dropped by queue, when
    // x or y lies on the canvas's left or top edge.
    queue(canvas, 0, 0, x - kCanvasLeft, y - kCanvasTop);
    queue(canvas, x - kCanvasLeft, y - kCanvasTop, kCanvasRight + 1 - x, kCanvasBottom + 1 - y);
}

void drawCrosshair(const Surface& screen, int x, int y) {
    if (!screen.valid()) return;
    // Only the extent is tied to the canvas; x and y themselves are not checked, so put alone
    // keeps the pixels on the surface.
    for (int i = 0; i < kCanvasWidth; ++i) put(screen, kCanvasLeft + i, y);
    for (int i = 0; i < kCanvasHeight; ++i) put(screen, x, kCanvasTop + i);
}

void drawDottedCrosshair(const Surface& screen, int x, int y) {
    if (!screen.valid()) return;
    for (int i = 0; i < kCanvasWidth; ++i)
        if ((i & 4) == 0) put(screen, kCanvasLeft + i, y);
    for (int i = 0; i < kCanvasHeight; ++i)
        if ((i & 4) == 0) put(screen, x, kCanvasTop + i);
}

void drawMarchingRect(const Surface& screen, int x0, int y0, int x1, int y1) {
    if (!screen.valid()) return;
    const long long left = std::min(x0, x1), top = std::min(y0, y1);
    const long long w = std::llabs(static_cast<long long>(x1) - x0);
    const long long h = std::llabs(static_cast<long long>(y1) - y0);
    // The size test uses w + h, so a 40 by 0 rectangle still draws, while a 20 by 10 one does not.
    if ((x0 == x1 && y0 == y1) || w + h < 32) return;
    // The dash pattern counts from the rectangle's own edges; only the part on the canvas is
    // walked.
    for (long long x = std::max<long long>(left, kCanvasLeft);
         x <= std::min(left + w - 1, 0LL + kCanvasRight); ++x) {
        if (((x - left) & 4) != 0) continue;
        putOnCanvas(screen, x, top);
        // Both horizontal edges share one walk and one dash pattern; the vertical edges below do
        // the same.
        putOnCanvas(screen, x, top + h);
    }
    for (long long y = std::max<long long>(top, kCanvasTop);
         y <= std::min(top + h - 1, 0LL + kCanvasBottom); ++y) {
        if (((y - top) & 4) != 0) continue;
        putOnCanvas(screen, left, y);
        putOnCanvas(screen, left + w, y);
    }
}
