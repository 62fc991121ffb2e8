/*
 * Rasterises a segment the slow way. The hard pen first stamps a window around the start. Then a
 * sweep in whole steps along the longer axis blends one window column or row per step. Each pixel
 * in those windows gets its distance to the segment, found by projection or by end point. It then
 * gets an ink from that distance and one table lookup, with no classification and no skipping of
 * outside ink.
 */
#include "engine/stroke_reference.h"

#include <cmath>

namespace {

double distanceTo(double k, double j, double px, double py) {
    const double ex = k - px;
    const double ey = j - py;
    return std::sqrt(ex * ex + ey * ey);
}

int truncate(double v) { return static_cast<int>(v); }

}  // namespace

void rasteriseSegmentReference(const Surface& sheet, const StrokeSegment& g, const uint8_t* table,
                               const StrokeStyle& style, DirtySink* dirty) {
    if (!sheet.valid() || table == nullptr || !strokeSegmentUsable(g)) return;
    const bool hard = style.kind == StrokeKind::Hard;
    const bool smooth = style.kind == StrokeKind::Smooth;
    const bool eraser = style.kind == StrokeKind::Eraser;
    const double pc = style.penColour;

    if (g.opacity0 == 0 && g.opacity1 == 0) return;
    // Radii widen by 0.8, the eraser's after scaling by 1.8: a pen radius of 2 gives 2.8, and an
    // eraser radius of 2 gives 4.4.
    const double r0 = eraser ? g.radius0 * 1.8 + 0.8 : g.radius0 + 0.8;
    const double r1 = eraser ? g.radius1 * 1.8 + 0.8 : g.radius1 + 0.8;
    const int m = eraser ? 16 : 8;
    const double sweepFactor = eraser ? 3 : 2;
    const double W = eraser ? 25 : 10;
    const int outsideInk = eraser ? 0x40 : 0x7F;

    const double x0 = g.x0, y0 = g.y0, x1 = g.x1, y1 = g.y1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double D = dx * dx + dy * dy;
    const double len = std::sqrt(D);

    if (dirty != nullptr) {
        // The segment's bounding box, grown by m on each side and cut at the sheet; e.g. x from 20
        // to 50 with m 8 gives left 12 and width 46.
        int left = truncate((x0 < x1 ? x0 : x1) - m);
        int top = truncate((y0 < y1 ? y0 : y1) - m);
        if (left < 0) left = 0;
        if (top < 0) top = 0;
        int width = truncate(std::fabs(dx)) + 2 * m;
        int height = truncate(std::fabs(dy)) + 2 * m;
        if (left + width > sheet.width) width = sheet.width - left;
        if (top + height > sheet.height) height = sheet.height - top;
        if (width > 0 && height > 0) dirty->addDirtyRect(left, top, width, height);
    }

    auto put = [&](int k, int j, int ink) {
        if (k < 0 || k >= sheet.width || j < 0 || j >= sheet.height) return;
        uint8_t& p = sheet.row(j)[k];
        if (eraser && style.eraserScope == EraserScope::BlueOnly && !(p >= 0x80 && p <= 0xBF))
            return;
        p = table[p * 256 + static_cast<uint8_t>(ink)];
    };

    if (hard) {
        for (int j = truncate(y0 - 10); j < y0 + 10; ++j)
            for (int k = truncate(x0 - 10); k < x0 + 10; ++k)
                put(k, j,
                    distanceTo(k, j, x0, y0) <= r0 ? truncate(pc - g.opacity0 * 63) : outsideInk);
    }
    // A zero-length segment stops after the start disc, before M could divide by zero.
    if (len == 0) return;

    enum { Horizontal, Vertical, AlongX, AlongY } axis;
    if (dy == 0)
        axis = Horizontal;
    else if (dx == 0)
        axis = Vertical;
    else if (std::fabs(dx) > std::fabs(dy))
        axis = AlongX;
    else
        axis = AlongY;
    const bool alongX = axis == Horizontal || axis == AlongX;
    const double M = alongX ? std::fabs(dx) : std::fabs(dy);

    // s runs from sweepFactor radii before the start to as many past the end. c clamps it to 0..M,
    // so opacity and radius hold their end values beyond the caps; e.g. a pen r0 of 2.8 starts s
    // at -5.6.
    for (double s = -(sweepFactor * r0); s < M + sweepFactor * r1; s += 1.0) {
        const double c = s < 0 ? 0 : s > M ? M : s;
        const double opacity = g.opacity0 + c * (g.opacity1 - g.opacity0) / M;
        const double r = r0 + c * (r1 - r0) / M;
        double x, y;
        if (alongX) {
            x = dx > 0 ? x0 + s : x0 - s;
            y = y0 + s * dy / M;
        } else {
            y = dy > 0 ? y0 + s : y0 - s;
            x = x0 + s * dx / M;
        }

        auto distance = [&](int k, int j) {
            if (axis == AlongX || axis == AlongY) {
                // Slanted segments project the pixel onto the line. For a in 0..1 the distance is
                // to the foot of the perpendicular, otherwise to the nearer end.
                const double a = ((k - x0) * dx + (j - y0) * dy) / D;
                if (a >= 1) return distanceTo(k, j, x1, y1);
                if (a > 0) return distanceTo(k, j, x0 + a * dx, y0 + a * dy);
                return distanceTo(k, j, x0, y0);
            }
            if (hard) {
                if (s <= 0) return distanceTo(k, j, x0, y0);
                if (s >= M) return distanceTo(k, j, x1, y1);
                return axis == Horizontal ? std::fabs(y - j) : std::fabs(x - k);
            }
            if (axis == Horizontal) {
                // The smooth pen and the eraser choose the caps by the pixel's own place along the
                // axis; the hard pen above chooses them by the sweep position.
                if (dx > 0 ? k <= x0 : k >= x0) return distanceTo(k, j, x0, y0);
                if (dx > 0 ? k >= x1 : k <= x1) return distanceTo(k, j, x1, y1);
                return std::fabs(y0 - j);
            }
            if (dy > 0 ? j <= y0 : j >= y0) return distanceTo(k, j, x0, y0);
            if (dy > 0 ? j >= y1 : j <= y1) return distanceTo(k, j, x1, y1);
            return std::fabs(x0 - k);
        };

        // Pens darken from penColour by opacity x 63, while the eraser rises from 64. Near the
        // edge, smooth ink scales by r - d; e.g. colour 0x7F, opacity 1 and d = r - 0.5 give 127 -
        // 31.5, truncated to 95.
        auto ink = [&](double d) {
            const int full = eraser ? truncate(opacity * 63 + 64) : truncate(pc - opacity * 63);
            if (hard) return d <= r ? full : outsideInk;
            if (d < r - 1) return full;
            if (d > r) return outsideInk;
            if (smooth) return truncate(pc - (r - d) * opacity * 63);
            return style.eraserEdge == EraserEdge::Antialiased
                       ? truncate((r - d) * opacity * 63 + 64)
                       : full;
        };

        if (alongX) {
            const int X = truncate(x);
            if (X < 0 || X >= sheet.width) continue;
            for (int j = truncate(y - W); j < y + W; ++j) put(X, j, ink(distance(X, j)));
        } else {
            const int Y = truncate(y);
            if (Y < 0 || Y >= sheet.height) continue;
            for (int k = truncate(x - W); k < x + W; ++k) put(k, Y, ink(distance(k, Y)));
        }
    }
}
