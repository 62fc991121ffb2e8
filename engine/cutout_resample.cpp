#include "engine/cutout_resample.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "engine/frame_buffer.h"
#include "engine/pixel.h"

// ---- LinePicture ----

LinePicture::~LinePicture() { release(); }

LinePicture::LinePicture(LinePicture&& other) noexcept
    : pixels(other.pixels), width(other.width), height(other.height) {
    other.pixels = nullptr;
    other.width = other.height = 0;
}

LinePicture& LinePicture::operator=(LinePicture&& other) noexcept {
    if (this != &other) {
        release();
        std::swap(pixels, other.pixels);
        std::swap(width, other.width);
        std::swap(height, other.height);
    }
    return *this;
}

bool LinePicture::allocate(int32_t w, int32_t h) {
    release();
    if (w < 1 || h < 1) return false;
    pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(w) * static_cast<size_t>(h)));
    if (pixels == nullptr) return false;
    width = w;
    height = h;
    return true;
}

void LinePicture::release() {
    std::free(pixels);
    pixels = nullptr;
    width = height = 0;
}

namespace {

constexpr uint8_t kBlank = kBlankPixel;

// Truncation toward zero that cannot overflow: values beyond int32 saturate, NaN gives 0.
int32_t truncToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

// Nearest sampling truncates the source position, and transforms that map the pixel grid onto
// itself (quarter and half turns, mirrors, whole scales) put those positions exactly on pixel
// edges, where the rounding of sin, cos and the composed products (1e-12 or so) decides which
// side they fall. Unsnapped, a half turn or four quarter turns lose a whole edge row and
// column of the drawing. A position this close to a whole number is taken as that number.
constexpr double kPixelSnap = 1.0e-6;
double snapToPixel(double v) {
    // Far positions (and NaN) are left alone; they lie outside any picture anyway. The nearest
    // whole number is found by conversion, which is much cheaper here than std::round.
    if (!(std::fabs(v) < 1.0e15)) return v;
    const double whole = static_cast<double>(static_cast<int64_t>(v < 0.0 ? v - 0.5 : v + 0.5));
    return std::fabs(v - whole) < kPixelSnap ? whole : v;
}

bool isBlackLine(uint8_t p) { return p >= 0x40 && p <= 0x7E; }
bool isBlueClass(uint8_t p) { return p >= 0x80 && p <= 0xBF; }

// How a pixel votes on the class of a sample: +1 blue, -1 black, 0 both ways (blank).
int voteOf(uint8_t p) { return p == kBlank ? 0 : isBlueClass(p) ? 1 : -1; }

// Per pixel value: its darkness as a double and its vote, so the inner loop only looks up.
struct SampleTables {
    double darkness[256];
    int8_t vote[256];
    uint8_t identity[256];
    SampleTables() {
        for (int p = 0; p < 256; ++p) {
            darkness[p] = pixelDarkness(static_cast<uint8_t>(p));
            vote[p] = static_cast<int8_t>(voteOf(static_cast<uint8_t>(p)));
            identity[p] = static_cast<uint8_t>(p);
        }
    }
};
const SampleTables& tables() {
    static const SampleTables t;
    return t;
}

// The end of a smoothed sample: the summed darkness and votes into a pixel.
uint8_t finishSample(double darkness, int votes) {
    if (darkness > 0.0) darkness += 0.5;
    if (darkness > 63.0) darkness = 63.0;
    if (darkness < 0.0) darkness = 0.0;
    int value = 64 + static_cast<int>(std::floor(63.0 - darkness));
    if (votes > 0) value += 64;
    return static_cast<uint8_t>(value);
}

// A source picture with a one-pixel blank border, passed through a map of pixel values. Blank
// adds no darkness and casts no deciding vote, exactly like a neighbour outside the picture,
// so a sample anywhere in -1 <= x < w, -1 <= y < h can read its four neighbours unchecked.
struct PaddedPicture {
    LinePicture picture;
    int32_t width = 0;  // of the source
    int32_t height = 0;

    bool build(const uint8_t* src, int32_t w, int32_t h, const uint8_t* map) {
        if (!picture.allocate(w + 2, h + 2)) return false;
        width = w;
        height = h;
        const int32_t pitch = w + 2;
        std::memset(picture.pixels, kBlank, static_cast<size_t>(pitch));
        std::memset(picture.pixels + static_cast<size_t>(h + 1) * pitch, kBlank,
                    static_cast<size_t>(pitch));
        for (int32_t j = 0; j < h; ++j) {
            uint8_t* row = picture.pixels + static_cast<size_t>(j + 1) * pitch;
            const uint8_t* in = src + static_cast<size_t>(j) * w;
            row[0] = kBlank;
            for (int32_t i = 0; i < w; ++i) row[i + 1] = map[in[i]];
            row[w + 1] = kBlank;
        }
        return true;
    }

    // sampleLineBilinear at (x, y), on the padded copy.
    uint8_t sample(double x, double y) const {
        // Written so that NaN fails too: everything outside gives blank.
        if (!(x >= -1.0 && x < width && y >= -1.0 && y < height)) return kBlank;
        int32_t i0 = static_cast<int32_t>(x);
        if (x < i0) --i0;
        int32_t j0 = static_cast<int32_t>(y);
        if (y < j0) --j0;
        const int32_t pitch = width + 2;
        const uint8_t* p0 = picture.pixels + static_cast<ptrdiff_t>(j0 + 1) * pitch + (i0 + 1);
        const uint8_t* p1 = p0 + pitch;
        const uint8_t a = p0[0], b = p0[1], c = p1[0], d = p1[1];
        // Most of a line picture is blank paper.
        if ((a == kBlank) & (b == kBlank) & (c == kBlank) & (d == kBlank)) return kBlank;
        const SampleTables& t = tables();
        const double fx = x - i0;
        const double fy = y - j0;
        double darkness = 0.0;
        darkness += ((1.0 - fx) * (1.0 - fy)) * t.darkness[a];
        darkness += (fx * (1.0 - fy)) * t.darkness[b];
        darkness += ((1.0 - fx) * fy) * t.darkness[c];
        darkness += (fx * fy) * t.darkness[d];
        return finishSample(darkness, t.vote[a] + t.vote[b] + t.vote[c] + t.vote[d]);
    }
};

// The source positions of a row or column of output (or supersample) positions are the sum of
// one product per axis; each product is computed once here and the sum per pixel, which gives
// bit for bit the same position as computing a x + b y in full.
struct AxisProducts {
    double* first = nullptr;   // I[0] X (columns) or I[1] Y (rows)
    double* second = nullptr;  // I[2] X (columns) or I[3] Y (rows)

    ~AxisProducts() {
        std::free(first);
        std::free(second);
    }
    // Position n of count is n / k + origin (real division), times m0 and m1.
    bool build(int64_t count, int32_t k, double origin, double m0, double m1) {
        first = static_cast<double*>(std::malloc(static_cast<size_t>(count) * sizeof(double)));
        second = static_cast<double*>(std::malloc(static_cast<size_t>(count) * sizeof(double)));
        if (first == nullptr || second == nullptr) return false;
        for (int64_t n = 0; n < count; ++n) {
            const double position = static_cast<double>(n) / k + origin;
            first[n] = m0 * position;
            second[n] = m1 * position;
        }
        return true;
    }
};

// The columns [*first, *end) of an output row where the source position a j + b may lie in
// lo..hi; every other column surely lies outside. The position of column j is computed as a
// sum of products whose rounding is far below the margins the caller leaves.
void columnsWithin(double a, double b, double lo, double hi, int32_t width, int32_t* first,
                   int32_t* end) {
    *first = 0;
    *end = width;
    if (!(std::fabs(a) > 1.0e-12)) {
        // The position hardly moves along the row: all of it or none lies inside.
        if (!(b >= lo - 1.0 && b <= hi + 1.0) && std::isfinite(b)) *end = 0;
        return;
    }
    double j0 = (lo - b) / a, j1 = (hi - b) / a;
    if (j0 > j1) std::swap(j0, j1);
    if (!(j0 == j0) || !(j1 == j1)) return;  // not a number: keep the whole row
    const double limit = static_cast<double>(width) + 2.0;
    j0 = std::floor(std::fmax(std::fmin(j0, limit), -2.0)) - 1.0;
    j1 = std::ceil(std::fmax(std::fmin(j1, limit), -2.0)) + 2.0;
    *first = static_cast<int32_t>(std::fmax(j0, 0.0));
    *end = static_cast<int32_t>(std::fmin(j1, static_cast<double>(width)));
    if (*end < *first) *end = *first;
}

// The source offset a nearest sample at (x, y) reads in a w x h picture; -1 outside it.
inline int32_t nearestOffset(double x, double y, int32_t w, int32_t h) {
    x = snapToPixel(x);
    y = snapToPixel(y);
    if (!(x >= 0.0 && x <= w - 1 && y >= 0.0 && y <= h - 1)) return -1;
    return static_cast<int32_t>(y) * w + static_cast<int32_t>(x);
}

// A source picture sampled by nearest neighbour: pixel values through a map, blank outside.
struct NearestSource {
    const uint8_t* pixels;
    int32_t w, h;
    const uint8_t* map;

    // The output pixel for the exact position (x, y).
    uint8_t at(double x, double y) const {
        const int32_t offset = nearestOffset(x, y, w, h);
        return offset < 0 ? kBlank : map[pixels[offset]];
    }
};

// One row's columns first..end-1 of a nearest resample, whose exact source positions are
// colX[j] + rowX and colY[j] + rowY, without working each out in floating point: along a row
// the position moves by a fixed step, which is followed in fixed point with 40 fraction bits.
// What a position gives (a source pixel, or outside) changes only where it crosses n - 1e-6
// for a whole n (the snapping makes a position just below a whole number count as it) or
// passes the last column or row. The fixed-point position stays within 2e-9 of the exact one
// over 4096 columns, so wherever it lies farther than 1e-7 from those places it gives the same
// answer; the few that lie closer, and the last column and row, are worked out exactly. Gives
// false, doing nothing, where the steps or positions are too large for the fixed point.
constexpr int kFixedBits = 40;
constexpr int64_t kFixedOne = int64_t{1} << kFixedBits;
constexpr uint64_t kFixedGuard = 109951;   // 1e-7
constexpr double kFixedLimit = 2097152.0;  // 2^21, well inside 63 bits with 40 of fraction

inline int64_t toFixed(double v) { return std::llround(v * static_cast<double>(kFixedOne)); }

// Mapped: the pixel values go through the source's map; otherwise the map is the identity.
template <bool Mapped>
bool nearestRowFixed(const NearestSource& source, const double* colX, const double* colY,
                     double rowX, double rowY, double stepX, double stepY, int32_t first,
                     int32_t end, uint8_t* row) {
    if (end <= first) return true;
    const double x0 = colX[first] + rowX, x1 = colX[end - 1] + rowX;
    const double y0 = colY[first] + rowY, y1 = colY[end - 1] + rowY;
    for (double v : {x0, x1, y0, y1})
        if (!(std::fabs(v) < kFixedLimit)) return false;
    if (!(std::fabs(stepX) < 1024.0 && std::fabs(stepY) < 1024.0)) return false;
    // The position plus 1e-6: its whole part is the pixel, wherever it is not near a change.
    const int64_t lift = toFixed(kPixelSnap);
    int64_t tx = toFixed(x0) + lift, ty = toFixed(y0) + lift;
    const int64_t dx = toFixed(stepX), dy = toFixed(stepY);
    const int64_t w = source.w, h = source.h;
    const uint64_t band = static_cast<uint64_t>(kFixedOne) - 2 * kFixedGuard;
    for (int32_t j = first; j < end; ++j, tx += dx, ty += dy) {
        const int64_t px = tx >> kFixedBits, py = ty >> kFixedBits;
        const uint64_t fx = static_cast<uint64_t>(tx & (kFixedOne - 1));
        const uint64_t fy = static_cast<uint64_t>(ty & (kFixedOne - 1));
        if ((fx - kFixedGuard > band) | (fy - kFixedGuard > band) | (px == w - 1) | (py == h - 1)) {
            row[j] = source.at(colX[j] + rowX, colY[j] + rowY);
            continue;
        }
        const bool inside = (static_cast<uint64_t>(px) < static_cast<uint64_t>(w - 1)) &
                            (static_cast<uint64_t>(py) < static_cast<uint64_t>(h - 1));
        const uint8_t pixel = source.pixels[inside ? py * w + px : 0];
        const uint8_t value = Mapped ? source.map[pixel] : pixel;
        row[j] = inside ? value : kBlank;
    }
    return true;
}

// Nearest: the source pixel each output position truncates to, mapped through map; blank
// outside the source. Per row, only the columns whose position can fall inside the source are
// worked out, first as source offsets (-1 outside) in one pass of plain arithmetic, then
// looked up; the result is the same, bit for bit, as snapping and testing every position.
bool resampleNearest(const uint8_t* src, int32_t w, int32_t h, const uint8_t* map,
                     const TransformBox& box, const Matrix2& inv, LinePicture* out) {
    AxisProducts columns, rows;
    if (!columns.build(out->width, 1, box.minX, inv.m[0], inv.m[2])) return false;
    if (!rows.build(out->height, 1, box.minY, inv.m[1], inv.m[3])) return false;
    const NearestSource source{src, w, h, map};
    const bool identity = std::memcmp(map, tables().identity, sizeof tables().identity) == 0;
    const double maxX = w - 1, maxY = h - 1;
    // Column j's source position is columns[j] + the row's term; along a row it moves by m0
    // (x) and m2 (y) per column.
    const double stepX = inv.m[0], stepY = inv.m[2];
    const double* colX = columns.first;
    const double* colY = columns.second;
    for (int32_t r = 0; r < out->height; ++r) {
        uint8_t* row = out->pixels + static_cast<size_t>(r) * out->width;
        const double rowX = rows.first[r], rowY = rows.second[r];
        // Only the columns whose position can fall inside the source are worked out.
        int32_t fx, ex, fy, ey;
        columnsWithin(stepX, colX[0] + rowX, -1.0, maxX + 1.0, out->width, &fx, &ex);
        columnsWithin(stepY, colY[0] + rowY, -1.0, maxY + 1.0, out->width, &fy, &ey);
        const int32_t first = std::max(fx, fy);
        const int32_t end = std::max(first, std::min(ex, ey));
        std::memset(row, kBlank, static_cast<size_t>(first));
        std::memset(row + end, kBlank, static_cast<size_t>(out->width - end));
        const bool fixed = identity ? nearestRowFixed<false>(source, colX, colY, rowX, rowY, stepX,
                                                             stepY, first, end, row)
                                    : nearestRowFixed<true>(source, colX, colY, rowX, rowY, stepX,
                                                            stepY, first, end, row);
        if (fixed) continue;
        for (int32_t j = first; j < end; ++j) row[j] = source.at(colX[j] + rowX, colY[j] + rowY);
    }
    return true;
}

// Smoothed: each output pixel from kx x ky bilinear samples of the padded pictures. With two
// pictures (black lines first, blue second) the first one's pixel wins unless it is blank.
bool resampleSmoothed(const PaddedPicture* pictures, int count, const TransformBox& box,
                      const Matrix2& inv, LinePicture* out) {
    const int32_t w = pictures[0].width, h = pictures[0].height;
    const int32_t kx = w / out->width + 1;
    const int32_t ky = h / out->height + 1;
    AxisProducts columns, rows;
    if (!columns.build(static_cast<int64_t>(out->width) * kx, kx, box.minX, inv.m[0], inv.m[2]))
        return false;
    if (!rows.build(static_cast<int64_t>(out->height) * ky, ky, box.minY, inv.m[1], inv.m[3]))
        return false;

    if (kx == 1 && ky == 1) {
        for (int32_t r = 0; r < out->height; ++r) {
            uint8_t* row = out->pixels + static_cast<size_t>(r) * out->width;
            const double rowX = rows.first[r], rowY = rows.second[r];
            for (int32_t j = 0; j < out->width; ++j) {
                const double sx = columns.first[j] + rowX;
                const double sy = columns.second[j] + rowY;
                uint8_t v = pictures[0].sample(sx, sy);
                if (v == kBlank && count > 1) v = pictures[1].sample(sx, sy);
                row[j] = v;
            }
        }
        return true;
    }

    const int32_t blockSize = kx * ky;
    for (int32_t r = 0; r < out->height; ++r) {
        uint8_t* row = out->pixels + static_cast<size_t>(r) * out->width;
        for (int32_t j = 0; j < out->width; ++j) {
            uint8_t v = kBlank;
            for (int n = 0; n < count; ++n) {
                int sum = 0, votes = 0;
                for (int32_t rr = 0; rr < ky; ++rr) {
                    const int64_t sr = static_cast<int64_t>(r) * ky + rr;
                    const double rowX = rows.first[sr], rowY = rows.second[sr];
                    for (int32_t cc = 0; cc < kx; ++cc) {
                        const int64_t sc = static_cast<int64_t>(j) * kx + cc;
                        const uint8_t s =
                            pictures[n].sample(columns.first[sc] + rowX, columns.second[sc] + rowY);
                        sum += s & 0x3F;
                        votes += voteOf(s);
                    }
                }
                v = static_cast<uint8_t>(64 + sum / blockSize + (votes > 0 ? 64 : 0));
                if (v != kBlank) break;
            }
            row[j] = v;
        }
    }
    return true;
}

// The transform of src through two maps of pixel values: with blueMap null, the picture
// through lineMap; otherwise the black lines (through lineMap) over the blue (through blueMap).
bool resample(const uint8_t* src, int32_t w, int32_t h, const uint8_t* lineMap,
              const uint8_t* blueMap, const Matrix2& f, const Matrix2& inv, ResampleMode mode,
              LinePicture* out) {
    out->release();
    if (src == nullptr) return false;
    int32_t outW = 0, outH = 0;
    if (!transformedSize(w, h, f, &outW, &outH)) return false;
    // The source must fit the same budget, so that every buffer below stays small.
    if (w > kMaxTransformedSide || h > kMaxTransformedSide) return false;
    const TransformBox box = transformBox(w, h, f);
    LinePicture result;
    if (!result.allocate(outW, outH)) return false;

    bool done = false;
    if (mode == ResampleMode::Nearest) {
        if (blueMap == nullptr) {
            done = resampleNearest(src, w, h, lineMap, box, inv, &result);
        } else {
            // A nearest pixel is one source pixel: black over blue is the pixel itself when
            // either map keeps it.
            uint8_t merged[256];
            for (int p = 0; p < 256; ++p)
                merged[p] = lineMap[p] != kBlank ? lineMap[p] : blueMap[p];
            done = resampleNearest(src, w, h, merged, box, inv, &result);
        }
    } else {
        PaddedPicture pictures[2];
        const int count = blueMap == nullptr ? 1 : 2;
        done = pictures[0].build(src, w, h, lineMap) &&
               (count == 1 || pictures[1].build(src, w, h, blueMap)) &&
               resampleSmoothed(pictures, count, box, inv, &result);
    }
    if (!done) return false;
    *out = std::move(result);
    return true;
}

}  // namespace

// ---- geometry ----

TransformBox transformBox(int32_t w, int32_t h, const Matrix2& f) {
    const double dw = w, dh = h;
    const double x1 = dw * f.m[0], x2 = dh * f.m[1], x3 = dw * f.m[0] + dh * f.m[1];
    const double y1 = dw * f.m[2], y2 = dh * f.m[3], y3 = dw * f.m[2] + dh * f.m[3];
    TransformBox box{0.0, 0.0, 0.0, 0.0};
    for (double x : {x1, x2, x3}) {
        if (x < box.minX) box.minX = x;
        if (x > box.maxX) box.maxX = x;
    }
    for (double y : {y1, y2, y3}) {
        if (y < box.minY) box.minY = y;
        if (y > box.maxY) box.maxY = y;
    }
    return box;
}

bool transformedSize(int32_t w, int32_t h, const Matrix2& f, int32_t* outWidth,
                     int32_t* outHeight) {
    if (w < 1 || h < 1) return false;
    for (double v : f.m) {
        if (!std::isfinite(v)) return false;
    }
    const TransformBox box = transformBox(w, h, f);
    const double ow = box.maxX - box.minX + 1.0;
    const double oh = box.maxY - box.minY + 1.0;
    // trunc(v) <= kMaxTransformedSide exactly when v < kMaxTransformedSide + 1; NaN fails too.
    if (!(ow < kMaxTransformedSide + 1.0 && oh < kMaxTransformedSide + 1.0)) return false;
    *outWidth = static_cast<int32_t>(ow);
    *outHeight = static_cast<int32_t>(oh);
    return true;
}

void mapToTransformed(int32_t x, int32_t y, int32_t w, int32_t h, const Matrix2& f, int32_t* outX,
                      int32_t* outY) {
    const TransformBox box = transformBox(w, h, f);
    const double dx = x, dy = y;
    *outX = truncToInt(f.m[0] * dx + f.m[1] * dy) - truncToInt(box.minX);
    *outY = truncToInt(f.m[2] * dx + f.m[3] * dy) - truncToInt(box.minY);
}

void mapToSource(int32_t x, int32_t y, int32_t w, int32_t h, const Matrix2& f, const Matrix2& inv,
                 int32_t* outX, int32_t* outY) {
    const TransformBox box = transformBox(w, h, f);
    const double X = static_cast<double>(static_cast<int64_t>(x) + truncToInt(box.minX));
    const double Y = static_cast<double>(static_cast<int64_t>(y) + truncToInt(box.minY));
    *outX = truncToInt(inv.m[0] * X + inv.m[1] * Y);
    *outY = truncToInt(inv.m[2] * X + inv.m[3] * Y);
}

// ---- resampling ----

uint8_t sampleLineBilinear(const uint8_t* picture, int32_t w, int32_t h, double x, double y) {
    const double fl0 = std::floor(x), fl1 = std::floor(y);
    // Far outside (or not a number) no neighbour can be inside.
    if (!(fl0 >= -1.0 && fl0 < w && fl1 >= -1.0 && fl1 < h)) return kBlank;
    const int32_t i0 = static_cast<int32_t>(fl0), j0 = static_cast<int32_t>(fl1);
    const double fx = x - i0, fy = y - j0;
    const int32_t ni[4] = {i0, i0 + 1, i0, i0 + 1};
    const int32_t nj[4] = {j0, j0, j0 + 1, j0 + 1};
    const double weight[4] = {(1.0 - fx) * (1.0 - fy), fx * (1.0 - fy), (1.0 - fx) * fy, fx * fy};
    double darkness = 0.0;
    int votes = 0;
    for (int n = 0; n < 4; ++n) {
        if (ni[n] < 0 || ni[n] >= w || nj[n] < 0 || nj[n] >= h) continue;
        const uint8_t p = picture[static_cast<size_t>(nj[n]) * w + ni[n]];
        darkness += weight[n] * pixelDarkness(p);
        votes += voteOf(p);
    }
    return finishSample(darkness, votes);
}

bool rotateLinePicture(const uint8_t* picture, int32_t w, int32_t h, double angle,
                       LinePicture* out) {
    out->release();
    if (picture == nullptr || w < 1 || h < 1 || !std::isfinite(angle)) return false;
    const double c = std::cos(angle), s = std::sin(angle);
    const double dw = w, dh = h;
    const double xs[4] = {0.0, dw * c, -(dh * s), dw * c - dh * s};
    const double ys[4] = {0.0, dw * s, dh * c, dw * s + dh * c};
    TransformBox box{xs[0], xs[0], ys[0], ys[0]};
    for (int n = 1; n < 4; ++n) {
        if (xs[n] < box.minX) box.minX = xs[n];
        if (xs[n] > box.maxX) box.maxX = xs[n];
        if (ys[n] < box.minY) box.minY = ys[n];
        if (ys[n] > box.maxY) box.maxY = ys[n];
    }
    const double ow = box.maxX - box.minX + 1.0, oh = box.maxY - box.minY + 1.0;
    if (!(ow < kMaxTransformedSide + 1.0 && oh < kMaxTransformedSide + 1.0)) return false;
    LinePicture result;
    if (!result.allocate(static_cast<int32_t>(ow), static_cast<int32_t>(oh))) return false;
    // Output (X, Y) reads the source at (c X + s Y, c Y - s X): the inverse turn.
    if (!resampleNearest(picture, w, h, tables().identity, box, Matrix2{{c, s, -s, c}}, &result))
        return false;
    *out = std::move(result);
    return true;
}

bool transformLinePicture(const uint8_t* picture, int32_t w, int32_t h, const Matrix2& f,
                          const Matrix2& inv, ResampleMode mode, LinePicture* out) {
    return resample(picture, w, h, tables().identity, nullptr, f, inv, mode, out);
}

// ---- cutout frames ----

void applyColourStep(uint8_t* pixels, int64_t count, int32_t step) {
    for (int64_t k = 0; k < count; ++k) {
        const uint8_t p = pixels[k];
        switch (step) {
            case ColourStepBlueToBlack:
                if (isBlueClass(p)) pixels[k] = static_cast<uint8_t>(p - kClassStep);
                break;
            case ColourStepBlackToBlue:
                if (isBlackLine(p)) pixels[k] = static_cast<uint8_t>(p + kClassStep);
                break;
            case ColourStepBlueClear:
                if (isBlueClass(p)) pixels[k] = kBlank;
                break;
            default:
                break;
        }
    }
}

CutoutTransform currentCutoutTransform(TransformHistory& history, ResampleMode mode) {
    CutoutTransform t;
    t.forward = composedForwardMatrix(history);
    t.inverse = composedInverseMatrix(history);
    for (int p = 0; p < 256; ++p) t.colourMap[p] = static_cast<uint8_t>(p);
    for (int32_t step = firstColourStep(history); step != ColourStepNone;
         step = nextColourStep(history)) {
        applyColourStep(t.colourMap, 256, step);
    }
    t.mode = mode;
    return t;
}

CutoutFrameStatus transformCutoutPixels(const uint8_t* original, int32_t w, int32_t h,
                                        const CutoutTransform& t, LinePicture* out) {
    out->release();
    if (original == nullptr || w < 1 || h < 1) return CutoutFrameStatus::Failed;
    if (w < kMinTransformedSource || h < kMinTransformedSource) return CutoutFrameStatus::TooSmall;
    int32_t outW = 0, outH = 0;
    if (w > kMaxTransformedSide || h > kMaxTransformedSide ||
        !transformedSize(w, h, t.forward, &outW, &outH)) {
        return CutoutFrameStatus::TooLarge;
    }

    // Which line classes the recoloured picture holds.
    bool present[256] = {};
    const int64_t count = static_cast<int64_t>(w) * h;
    for (int64_t k = 0; k < count; ++k) present[original[k]] = true;
    bool black = false, blue = false;
    for (int p = 0; p < 256; ++p) {
        if (!present[p]) continue;
        black = black || isBlackLine(t.colourMap[p]);
        blue = blue || isBlueClass(t.colourMap[p]);
    }

    bool made;
    if (black && blue) {
        // Both kinds of lines: the blue picture keeps 0x7F..0xBF, the black one 0x40..0x7F,
        // everything else becomes blank in each; the two are transformed alike and merged,
        // black over blue, so a black line crossing a blue one stays whole.
        uint8_t blackMap[256], blueMap[256];
        for (int p = 0; p < 256; ++p) {
            const uint8_t v = t.colourMap[p];
            blackMap[p] = v >= 0x40 && v <= 0x7F ? v : kBlank;
            blueMap[p] = v >= 0x7F && v <= 0xBF ? v : kBlank;
        }
        made = resample(original, w, h, blackMap, blueMap, t.forward, t.inverse, t.mode, out);
    } else {
        made = resample(original, w, h, t.colourMap, nullptr, t.forward, t.inverse, t.mode, out);
    }
    return made ? CutoutFrameStatus::Made : CutoutFrameStatus::Failed;
}

CutoutFrameStatus regenerateCutoutFrame(FrameBuffer* const* originals, FrameBuffer** transformed,
                                        int32_t i, int32_t w, int32_t h, const CutoutTransform& t,
                                        int32_t* outWidth, int32_t* outHeight) {
    if (transformed[i] != nullptr) {
        transformed[i]->freeData();
        delete transformed[i];
        transformed[i] = nullptr;
    }
    const FrameBuffer* original = originals[i];
    if (original == nullptr || w < 1 || h < 1) return CutoutFrameStatus::Failed;
    if (w < kMinTransformedSource || h < kMinTransformedSource) return CutoutFrameStatus::TooSmall;
    if (w > kMaxTransformedSide || h > kMaxTransformedSide) return CutoutFrameStatus::TooLarge;

    LinePicture source;
    if (!source.allocate(w, h)) return CutoutFrameStatus::Failed;
    // Bytes the packed frame does not reach would otherwise be left uninitialised.
    fillBlank(source.pixels, w * h);
    original->decode(source.pixels, w * h);

    LinePicture result;
    const CutoutFrameStatus status = transformCutoutPixels(source.pixels, w, h, t, &result);
    if (status != CutoutFrameStatus::Made) return status;

    FrameBuffer* frame = new (std::nothrow) FrameBuffer;
    if (frame == nullptr) return CutoutFrameStatus::Failed;
    if (frame->encode(result.pixels, result.width * result.height) == 0) {
        delete frame;
        return CutoutFrameStatus::Failed;
    }
    transformed[i] = frame;
    *outWidth = result.width;
    *outHeight = result.height;
    return CutoutFrameStatus::Made;
}
