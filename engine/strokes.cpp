#include "engine/strokes.h"

#include <algorithm>
#include <cmath>

// The per-pixel rule is a distance to the segment, an ink from that distance and one table
// lookup. Most window pixels are plainly inside or plainly outside the capsule, so this
// implementation first classifies each pixel by an estimate of its squared distance (no
// division, no square root) and computes the exact distance, with the exact expressions, only
// for pixels within kClassifyMargin of a threshold. The estimate is off by far less than the
// margin for every accepted input, so the result is the same byte for byte as evaluating every
// pixel exactly (tests compare against such a plain reference). When the table ignores the
// outside ink, each sweep step also narrows its window to the pixels the capsule can reach and
// skips steps that reach none: the sweep runs up to three radii past each end.

namespace {

constexpr double kClassifyMargin = 1e-6;

struct KindConstants {
    double radiusScale;  // r = radius * scale + 0.8
    int dirtyMargin;
    bool startDisc;
    double sweepFactor;  // the sweep starts this many radii before the start and ends after the end
    double window;       // half-width W across the sweep
};

const KindConstants& constantsOf(StrokeKind kind) {
    static constexpr KindConstants kHard = {1.0, 8, true, 2.0, 10.0};
    static constexpr KindConstants kSmooth = {1.0, 8, false, 2.0, 10.0};
    static constexpr KindConstants kEraser = {1.8, 16, false, 3.0, 25.0};
    return kind == StrokeKind::Hard ? kHard : kind == StrokeKind::Smooth ? kSmooth : kEraser;
}

double widenRadius(StrokeKind kind, double radius) {
    return kind == StrokeKind::Eraser ? radius * 1.8 + 0.8 : radius + 0.8;
}

enum class Axis { Horizontal, Vertical, AlongX, AlongY };

// Everything the sweep needs about one segment, fixed for the call.
struct Sweep {
    const Surface& sheet;
    const uint8_t* table;
    StrokeStyle style;
    double x0, y0, x1, y1, dx, dy, D, invD, M;
    double o0, o1, r0, r1;
    Axis axis;
    uint8_t outsideInk;
    bool outsideIsNoOp;  // the table leaves every pixel alone under the outside ink
    bool blueOnly;

    void blend(uint8_t* p, uint8_t ink) const {
        const uint8_t old = *p;
        if (blueOnly && (old < 0x80 || old > 0xBF)) return;
        *p = table[old * 256 + ink];
    }

    uint8_t fullInk(double opacity) const {
        if (style.kind == StrokeKind::Eraser)
            return static_cast<uint8_t>(static_cast<int>(opacity * 63 + 64));
        return static_cast<uint8_t>(static_cast<int>(style.penColour - opacity * 63));
    }

    // The ink at an exact distance d, for the step's opacity and widened radius r.
    uint8_t inkAt(double d, double opacity, double r) const {
        switch (style.kind) {
            case StrokeKind::Hard:
                return d <= r ? fullInk(opacity) : outsideInk;
            case StrokeKind::Smooth:
                if (d < r - 1) return fullInk(opacity);
                if (d <= r)
                    return static_cast<uint8_t>(
                        static_cast<int>(style.penColour - (r - d) * opacity * 63));
                return outsideInk;
            case StrokeKind::Eraser:
                if (d < r - 1) return fullInk(opacity);
                if (d <= r) {
                    if (style.eraserEdge == EraserEdge::Hard) return fullInk(opacity);
                    return static_cast<uint8_t>(static_cast<int>((r - d) * opacity * 63 + 64));
                }
                return outsideInk;
        }
        return outsideInk;
    }

    // The exact distance of pixel (k, j) at sweep position s whose sweep point is (sx, sy).
    double exactDistance(double k, double j, double s, double sx, double sy) const {
        if (axis == Axis::AlongX || axis == Axis::AlongY) {
            const double a = ((k - x0) * dx + (j - y0) * dy) / D;
            if (a >= 1) return pointDistance(k, j, x1, y1);
            if (a > 0) return pointDistance(k, j, x0 + a * dx, y0 + a * dy);
            return pointDistance(k, j, x0, y0);
        }
        const bool horizontal = axis == Axis::Horizontal;
        if (style.kind == StrokeKind::Hard) {
            // The hard pen decides the caps by the sweep position.
            if (s <= 0) return pointDistance(k, j, x0, y0);
            if (s >= M) return pointDistance(k, j, x1, y1);
            return horizontal ? std::fabs(sy - j) : std::fabs(sx - k);
        }
        // The smooth pen and the eraser decide them by the pixel's place along the axis.
        const double along = horizontal ? k : j;
        const double from = horizontal ? x0 : y0;
        const double to = horizontal ? x1 : y1;
        const bool pastStart = to > from ? along <= from : along >= from;
        const bool pastEnd = to > from ? along >= to : along <= to;
        if (pastStart) return pointDistance(k, j, x0, y0);
        if (pastEnd) return pointDistance(k, j, x1, y1);
        return horizontal ? std::fabs(y0 - j) : std::fabs(x0 - k);
    }

    static double pointDistance(double k, double j, double px, double py) {
        const double ex = k - px;
        const double ey = j - py;
        return std::sqrt(ex * ex + ey * ey);
    }

    void startDisc() const;
    void step(double s) const;
    static bool reachableSpan(int at, double r, double a0, double da, double c0, double dc,
                              int& first, int& last);
};

void Sweep::startDisc() const {
    const uint8_t inside = fullInk(o0);
    const int jEnd = sheet.height;
    const int kEnd = sheet.width;
    for (int j = std::max(static_cast<int>(y0 - 10), 0); j < jEnd && j < y0 + 10; ++j) {
        uint8_t* row = sheet.row(j);
        for (int k = std::max(static_cast<int>(x0 - 10), 0); k < kEnd && k < x0 + 10; ++k) {
            const bool in = pointDistance(k, j, x0, y0) <= r0;
            if (in || !outsideIsNoOp) blend(row + k, in ? inside : outsideInk);
        }
    }
}

void Sweep::step(double s) const {
    const double c = std::clamp(s, 0.0, M);
    const double opacity = o0 + c * (o1 - o0) / M;
    const double r = r0 + c * (r1 - r0) / M;
    const bool alongX = axis == Axis::Horizontal || axis == Axis::AlongX;
    double sx, sy;
    if (alongX) {
        sx = dx > 0 ? x0 + s : x0 - s;
        sy = y0 + s * dy / M;
    } else {
        sy = dy > 0 ? y0 + s : y0 - s;
        sx = x0 + s * dx / M;
    }

    const KindConstants& kc = constantsOf(style.kind);
    const double W = kc.window;
    const uint8_t inside = fullInk(opacity);
    const double innerEdge = style.kind == StrokeKind::Hard ? r : r - 1;
    const double outSq =
        r + kClassifyMargin > 0 ? (r + kClassifyMargin) * (r + kClassifyMargin) : -1.0;
    const double inSq = innerEdge - kClassifyMargin > 0
                            ? (innerEdge - kClassifyMargin) * (innerEdge - kClassifyMargin)
                            : -1.0;
    const bool general = axis == Axis::AlongX || axis == Axis::AlongY;

    auto visit = [&](uint8_t* p, int k, int j) {
        if (general) {
            // Estimate of the squared distance: the projection by a reciprocal instead of a
            // division; continuous across the caps, so a wrong branch near a = 0 or 1 costs
            // no more than the rounding.
            const double ex = k - x0;
            const double ey = j - y0;
            const double a = (ex * dx + ey * dy) * invD;
            double fx, fy;
            if (a >= 1) {
                fx = k - x1;
                fy = j - y1;
            } else if (a <= 0) {
                fx = ex;
                fy = ey;
            } else {
                fx = k - (x0 + a * dx);
                fy = j - (y0 + a * dy);
            }
            const double q = fx * fx + fy * fy;
            if (q > outSq) {
                if (!outsideIsNoOp) blend(p, outsideInk);
                return;
            }
            if (q < inSq) {
                blend(p, inside);
                return;
            }
        }
        const double d = exactDistance(k, j, s, sx, sy);
        const uint8_t ink = inkAt(d, opacity, r);
        if (ink != outsideInk || !outsideIsNoOp) blend(p, ink);
    };

    if (alongX) {
        const int X = static_cast<int>(sx);
        if (X < 0 || X >= sheet.width) return;
        int first = std::max(static_cast<int>(sy - W), 0);
        int last = sheet.height - 1;
        if (outsideIsNoOp && !reachableSpan(X, r, x0, dx, y0, dy, first, last)) return;
        for (int j = first; j <= last && j < sy + W; ++j) visit(sheet.row(j) + X, X, j);
    } else {
        const int Y = static_cast<int>(sy);
        if (Y < 0 || Y >= sheet.height) return;
        uint8_t* row = sheet.row(Y);
        int first = std::max(static_cast<int>(sx - W), 0);
        int last = sheet.width - 1;
        if (outsideIsNoOp && !reachableSpan(Y, r, y0, dy, x0, dx, first, last)) return;
        for (int k = first; k <= last && k < sx + W; ++k) visit(row + k, k, Y);
    }
}

// A pixel on the line `along` = `at` within r of the segment lies within r, in both
// coordinates, of a segment point whose along-coordinate is within r of `at`. Narrows
// [first, last] across the sweep to the pixels that can be reached, with a pixel to spare for
// rounding; false when none can. Only for tables that ignore the outside ink.
bool Sweep::reachableSpan(int at, double r, double a0, double da, double c0, double dc, int& first,
                          int& last) {
    const double reach = std::max(r, 0.0) + 1;
    double t0 = (at - reach - a0) / da;
    double t1 = (at + reach - a0) / da;
    if (t0 > t1) std::swap(t0, t1);
    t0 = std::max(t0, 0.0);
    t1 = std::min(t1, 1.0);
    if (t0 > t1) return false;
    const double cA = c0 + t0 * dc;
    const double cB = c0 + t1 * dc;
    first = std::max(first, static_cast<int>(std::floor(std::min(cA, cB) - reach)));
    last = std::min(last, static_cast<int>(std::ceil(std::max(cA, cB) + reach)));
    return first <= last;
}

bool tableIgnores(const uint8_t* table, uint8_t ink) {
    for (int old = 0; old < 256; ++old)
        if (table[old * 256 + ink] != old) return false;
    return true;
}

void reportDirty(const Surface& sheet, const StrokeSegment& g, int margin, DirtySink* dirty) {
    if (dirty == nullptr) return;
    const int left = std::max(static_cast<int>(std::min(g.x0, g.x1) - margin), 0);
    const int top = std::max(static_cast<int>(std::min(g.y0, g.y1) - margin), 0);
    const int right =
        std::min(left + static_cast<int>(std::fabs(g.x1 - g.x0)) + 2 * margin, sheet.width);
    const int bottom =
        std::min(top + static_cast<int>(std::fabs(g.y1 - g.y0)) + 2 * margin, sheet.height);
    if (right > left && bottom > top) dirty->addDirtyRect(left, top, right - left, bottom - top);
}

}  // namespace

bool strokeSegmentUsable(const StrokeSegment& g) {
    for (double v : {g.x0, g.y0, g.x1, g.y1, g.opacity0, g.opacity1, g.radius0, g.radius1})
        if (!(std::fabs(v) <= kMaxStrokeValue)) return false;  // also refuses NaN
    return true;
}

void rasteriseSegment(const Surface& sheet, const StrokeSegment& g, const uint8_t* table,
                      const StrokeStyle& style, DirtySink* dirty) {
    if (!sheet.valid() || table == nullptr || !strokeSegmentUsable(g)) return;
    if (g.opacity0 == 0 && g.opacity1 == 0) return;

    const KindConstants& kc = constantsOf(style.kind);
    const double dx = g.x1 - g.x0;
    const double dy = g.y1 - g.y0;
    const double D = dx * dx + dy * dy;
    const double len = std::sqrt(D);
    reportDirty(sheet, g, kc.dirtyMargin, dirty);

    Axis axis = Axis::AlongY;  // equal extents sweep along y
    if (dy == 0)
        axis = Axis::Horizontal;
    else if (dx == 0)
        axis = Axis::Vertical;
    else if (std::fabs(dx) > std::fabs(dy))
        axis = Axis::AlongX;
    const double M =
        axis == Axis::Horizontal || axis == Axis::AlongX ? std::fabs(dx) : std::fabs(dy);

    const uint8_t outsideInk = style.kind == StrokeKind::Eraser ? 0x40 : 0x7F;
    const Sweep sweep{
        sheet,
        table,
        style,
        g.x0,
        g.y0,
        g.x1,
        g.y1,
        dx,
        dy,
        D,
        1.0 / D,
        M,
        g.opacity0,
        g.opacity1,
        widenRadius(style.kind, g.radius0),
        widenRadius(style.kind, g.radius1),
        axis,
        outsideInk,
        tableIgnores(table, outsideInk),
        style.kind == StrokeKind::Eraser && style.eraserScope == EraserScope::BlueOnly};

    if (kc.startDisc) sweep.startDisc();
    if (len == 0) return;

    const double end = M + kc.sweepFactor * sweep.r1;
    for (double s = -(kc.sweepFactor * sweep.r0); s < end; s += 1.0) sweep.step(s);
}
