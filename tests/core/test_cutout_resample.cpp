// The cutout resamplers: the smoothed sample, output sizes, nearest and smoothed transforms
// against a plain reference, split and merged line classes, and the rebuilding of one cutout
// frame with its size rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "engine/cutout_history.h"
#include "engine/cutout_resample.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"

namespace {

using Picture = std::vector<uint8_t>;

// ---- the plain reference: the rules written out one position at a time ----

struct RefBox {
    // Bounds of the four transformed corners in the transformed picture's own coordinates; the
    // origin corner always maps to 0, so the box always contains 0.
    double minX, maxX, minY, maxY;
};

// Maps the corners (0, 0), (w, 0), (0, h) and (w, h) through the forward matrix. It uses w and h,
// not w - 1 and h - 1, so each output side is one longer than the mapped picture. Example: 4 x 4
// scaled by 2 has x from 0 to 8, and the output is 9 wide.
RefBox referenceBox(int w, int h, const Matrix2& f) {
    // Row-major entries: x' = a x + b y and y' = c x + d y.
    const double a = f.m[0], b = f.m[1], c = f.m[2], d = f.m[3];
    const double xs[4] = {0.0, w * a, h * b, w * a + h * b};
    const double ys[4] = {0.0, w * c, h * d, w * c + h * d};
    // Starts from the origin corner's image, which is always (0, 0).
    RefBox box{xs[0], xs[0], ys[0], ys[0]};
    for (int n = 1; n < 4; ++n) {
        box.minX = std::min(box.minX, xs[n]);
        box.maxX = std::max(box.maxX, xs[n]);
        box.minY = std::min(box.minY, ys[n]);
        box.maxY = std::max(box.maxY, ys[n]);
    }
    return box;
}

// The blue class runs from 0x80 to 0xBF, so 0xBF (blue white) counts as blue.
bool isBlue(uint8_t p) { return p >= 0x80 && p <= 0xBF; }

// Nearest positions within a millionth of a pixel of a whole number are that number.
double snapped(double v) { return std::fabs(v - std::round(v)) < 1e-6 ? std::round(v) : v; }

// The plain reference. It sizes the output from the corner box and maps every output position back
// through the inverse matrix. It then either takes the nearest source pixel or supersamples with
// sampleLineBilinear and averages each block.
Picture referenceTransform(const Picture& src, int w, int h, const Matrix2& f, const Matrix2& inv,
                           bool smooth, int* outW, int* outH) {
    const RefBox box = referenceBox(w, h, f);
    // Truncates extent + 1. Example: identity on a 10-wide picture gives 10 - 0 + 1 = 11, as in
    // the TransformedSize case "identity adds a pixel".
    const int ow = static_cast<int>(box.maxX - box.minX + 1);
    const int oh = static_cast<int>(box.maxY - box.minY + 1);
    *outW = ow;
    *outH = oh;
    Picture out(static_cast<size_t>(ow) * oh);
    // Nearest: one source lookup per output pixel and no averaging.
    if (!smooth) {
        for (int r = 0; r < oh; ++r) {
            for (int j = 0; j < ow; ++j) {
                // Output column 0 lies at the box's left edge, so the position is shifted by the
                // box minimum.
                const double X = j + box.minX, Y = r + box.minY;
                // Snapping lets a position such as 2.9999999 truncate to 3 instead of 2, so
                // rounding in the matrices does not move a pixel by one.
                const double sx = snapped(inv.m[0] * X + inv.m[1] * Y),
                             sy = snapped(inv.m[2] * X + inv.m[3] * Y);
                // Only positions inside [0, w - 1] x [0, h - 1] read the source; truncation is a
                // floor there because both are non-negative. Example: a horizontal mirror of 4 x 4
                // has box minX -4, so j = 0 gives sx = 4 > 3, which is blank.
                out[r * ow + j] = (0 <= sx && sx <= w - 1 && 0 <= sy && sy <= h - 1)
                                      ? src[static_cast<int>(sy) * w + static_cast<int>(sx)]
                                      : 0x7F;
            }
        }
        return out;
    }
    // Supersampling factor per axis: 1 unless the output is narrower than the source. Example:
    // shrink 0.13 on 120 wide gives ow = int(15.6 + 1) = 16 and kx = int(120 / 16 + 1) = int(8.5)
    // = 8. The identity on 10 wide gives 10 / 11 + 1, which truncates to 1.
    const int kx = static_cast<int>(static_cast<double>(w) / ow + 1);
    const int ky = static_cast<int>(static_cast<double>(h) / oh + 1);
    const int sw = ow * kx, sh = oh * ky;
    Picture super(static_cast<size_t>(sw) * sh);
    for (int r = 0; r < sh; ++r) {
        for (int c = 0; c < sw; ++c) {
            // Sub-samples step 1/kx and 1/ky from the box minimum, so each output pixel's block
            // starts at its own position.
            const double X = static_cast<double>(c) / kx + box.minX,
                         Y = static_cast<double>(r) / ky + box.minY;
            const double sx = inv.m[0] * X + inv.m[1] * Y, sy = inv.m[2] * X + inv.m[3] * Y;
            // Every sub-sample goes through the smoothed sample under test, so this reference
            // checks the grid and the block averaging rather than the sample itself.
            super[static_cast<size_t>(r) * sw + c] = sampleLineBilinear(src.data(), w, h, sx, sy);
        }
    }
    // With both factors 1 the sample grid is already the output.
    if (kx == 1 && ky == 1) return super;
    for (int r = 0; r < oh; ++r) {
        for (int j = 0; j < ow; ++j) {
            // A blank sub-sample adds to both votes and so decides nothing. Red and interface
            // pixels count only as black. A tie stays black.
            int sum = 0, blue = 0, black = 0;
            for (int y = r * ky; y < (r + 1) * ky; ++y) {
                for (int x = j * kx; x < (j + 1) * kx; ++x) {
                    const uint8_t p = super[static_cast<size_t>(y) * sw + x];
                    // Only the lightness in the low six bits is averaged; the class comes from the
                    // vote.
                    sum += p & 63;
                    if (isBlue(p) || p == 0x7F) ++blue;
                    if (!isBlue(p)) ++black;
                }
            }
            // Integer division truncates. Example: four sub-samples with lightness summing to 250
            // give 62, which is 0x7E if black wins or 0xBE if blue wins.
            out[r * ow + j] = static_cast<uint8_t>(64 + sum / (kx * ky) + (blue > black ? 64 : 0));
        }
    }
    return out;
}

// One cutout frame rebuilt as written: colour steps in order, then black and blue split,
// transformed apart and merged, black over blue, when both are present.
Picture referenceCutout(const Picture& original, int w, int h, const std::vector<int>& colourSteps,
                        const Matrix2& f, const Matrix2& inv, bool smooth, int* outW, int* outH) {
    // Colour steps apply in push order. Step 1 turns blue to black (0x85 to 0x45, 0xBF to 0x7F).
    // Step 2 turns black, but not blank 0x7F, to blue. Step 3 turns blue to blank.
    Picture a = original;
    for (int step : colourSteps) {
        for (uint8_t& p : a) {
            if (step == 1 && isBlue(p)) p -= 0x40;
            if (step == 2 && p >= 0x40 && p <= 0x7E) p += 0x40;
            if (step == 3 && isBlue(p)) p = 0x7F;
        }
    }
    // The split into layers happens only when both classes remain after the colour steps.
    // Otherwise one transform of the whole picture is enough.
    bool black = false, blue = false;
    for (uint8_t p : a) {
        black = black || (p >= 0x40 && p <= 0x7E);
        blue = blue || isBlue(p);
    }
    if (!(black && blue)) return referenceTransform(a, w, h, f, inv, smooth, outW, outH);
    // The blue layer keeps 0x7F to 0xBF. Values below 0x7F and from 0xC0 up become blank.
    for (uint8_t& p : a) {
        if (p < 0x7F || p >= 0xC0) p = 0x7F;
    }
    // The black layer keeps 0x40 to 0x7F. Pixels below 0x40 or from 0xC0 up fall out of both
    // layers, so they end blank in the merged result.
    Picture b = original;
    for (uint8_t& p : b) {
        if (p < 0x40 || p > 0x7F) p = 0x7F;
    }
    const Picture ta = referenceTransform(a, w, h, f, inv, smooth, outW, outH);
    Picture tb = referenceTransform(b, w, h, f, inv, smooth, outW, outH);
    // Black over blue: the blue layer shows only where the transformed black layer is blank.
    for (size_t k = 0; k < tb.size(); ++k) {
        if (tb[k] == 0x7F) tb[k] = ta[k];
    }
    return tb;
}

// ---- pictures and transforms ----

// Line art: strokes of black and blue pencil with shaded edges over blank paper, a few red and
// interface pixels, and whites of every class.
Picture lineArt(int w, int h, unsigned seed) {
    // Starts as blank paper (0x7F) everywhere.
    Picture p(static_cast<size_t>(w) * h, 0x7F);
    std::mt19937 rng(seed);
    // Writes outside the picture are dropped, so strokes may run off the edges.
    auto put = [&](int x, int y, uint8_t v) {
        if (x >= 0 && x < w && y >= 0 && y < h) p[static_cast<size_t>(y) * w + x] = v;
    };
    // One stroke per 400 pixels plus two. Example: 120 x 80 gives 26 strokes.
    const int strokes = 2 + (w * h) / 400;
    for (int s = 0; s < strokes; ++s) {
        // Core pixels are base + 0..19 and the right-hand edge is base + 30..62. Both stay inside
        // their class: 0x40 + 62 = 0x7E and 0x80 + 62 = 0xBE.
        const uint8_t base = rng() % 2 ? 0x40 : 0x80;
        double x = rng() % w, y = rng() % h;
        // Each step component is in [-1, 1] in hundredths, so strokes run at any slope, including
        // not moving at all.
        const double dx = (static_cast<int>(rng() % 201) - 100) / 100.0,
                     dy = (static_cast<int>(rng() % 201) - 100) / 100.0;
        // Length runs from 3 up to w + h + 2 steps.
        const int length = 3 + rng() % (w + h);
        for (int n = 0; n < length; ++n, x += dx, y += dy) {
            put(static_cast<int>(x), static_cast<int>(y), static_cast<uint8_t>(base + rng() % 20));
            put(static_cast<int>(x) + 1, static_cast<int>(y),
                static_cast<uint8_t>(base + 30 + rng() % 33));
        }
    }
    // Values outside the black and blue classes (0xC5, 0xFF, 0x20, 0x3F) and the lightest value of
    // each class (0x7E, 0xBF).
    const uint8_t extras[] = {0xC5, 0xFF, 0xBF, 0x20, 0x3F, 0x7E};
    // One extra per 200 pixels, and at least one even on a 1 x 1 picture.
    for (int n = 0; n < 1 + (w * h) / 200; ++n) put(rng() % w, rng() % h, extras[rng() % 6]);
    return p;
}

struct Transform {
    Matrix2 forward, inverse;
};

// The matrices the history composes from some pushes.
Transform composed(const std::function<void(TransformHistory&)>& pushes) {
    // A fresh history for each call, so the pushes of one table entry never add to another's.
    TransformHistory history;
    pushes(history);
    return Transform{composedForwardMatrix(history), composedInverseMatrix(history)};
}

// Thirty degrees in radians.
const double kThirtyDegrees = 30.0 * 3.14159265358979323846 / 180.0;

struct NamedTransform {
    const char* name;
    std::function<void(TransformHistory&)> pushes;
};

// Built once and shared by the tests. The lambdas capture nothing, so running them again is
// harmless.
const std::vector<NamedTransform>& transformTable() {
    static const std::vector<NamedTransform> table = {
        {"identity", [](TransformHistory&) {}},
        {"scale 2", [](TransformHistory& history) { pushScaleStep(history, 2.0, 2.0); }},
        {"scale 0.5", [](TransformHistory& history) { pushScaleStep(history, 0.5, 0.5); }},
        {"shrink 0.13 x 0.07",
         [](TransformHistory& history) { pushScaleStep(history, 0.13, 0.07); }},
        {"stretch 3 x 0.4", [](TransformHistory& history) { pushScaleStep(history, 3.0, 0.4); }},
        {"mirror horizontally",
         [](TransformHistory& history) { pushScaleStep(history, -1.0, 1.0); }},
        {"mirror vertically", [](TransformHistory& history) { pushScaleStep(history, 1.0, -1.0); }},
        {"rotate 30 degrees",
         [](TransformHistory& history) { pushRotationStep(history, kThirtyDegrees); }},
        {"rotate 3.14159265359",
         [](TransformHistory& history) { pushRotationStep(history, 3.14159265359); }},
        {"rotate a quarter",
         [](TransformHistory& history) { pushRotationStep(history, 1.570796326795); }},
        {"shear 0.7", [](TransformHistory& history) { pushShearStep(history, 0.7); }},
        {"shear -1.3", [](TransformHistory& history) { pushShearStep(history, -1.3); }},
        {"scale, rotate, shear",
         [](TransformHistory& history) {
             // The oldest step acts first on the original: scale, then rotation, then shear.
             pushScaleStep(history, 1.7, 0.6);
             pushRotationStep(history, 2.2);
             pushShearStep(history, 0.3);
         }},
    };
    return table;
}

// Reads the rows as width x height contiguous bytes.
Picture pixelsOf(const LinePicture& p) {
    return Picture(p.pixels, p.pixels + static_cast<size_t>(p.width) * p.height);
}

// One history per test. Looping tests reset it before each case.
class CutoutResampleTest : public ::testing::Test {
protected:
    TransformHistory history;
};

// ---- the smoothed sample ----

TEST(SampleLineBilinear, Cases) {
    struct Case {
        const char* name;
        Picture picture;  // 3 x 3
        double x, y;
        uint8_t expected;
    };
    // Blank paper, the value every neighbour has unless a case sets it.
    const uint8_t B = 0x7F;
    // Positions are in pixel units on the 3 x 3 picture. Whole numbers hit a pixel exactly, halves
    // lie midway between two pixels.
    const Case cases[] = {
        // An exact hit is one step darker: darkness 53 + 0.5 -> lightness 9.
        {"centre of 0x4A", {B, B, B, B, 0x4A, B, B, B, B}, 1.0, 1.0, 0x49},
        {"centre of 0x7E", {B, B, B, B, 0x7E, B, B, B, B}, 1.0, 1.0, 0x7D},
        {"centre of blank", {B, B, B, B, B, B, B, B, B}, 1.0, 1.0, 0x7F},
        // A neighbour of weight 0 adds no darkness but still votes.
        {"blank with a blue neighbour of weight 0", {B, B, B, B, B, 0x80, B, B, B}, 1.0, 1.0, 0xBF},
        {"blank with a black neighbour of weight 0",
         {B, B, B, B, B, 0x40, B, B, B},
         1.0,
         1.0,
         0x7F},
        {"blue white weighs nothing", {B, B, B, B, 0xBF, B, B, B, B}, 1.0, 1.0, 0xBF},
        // Half of 63 plus the half: darkness 32.
        {"between black and blank", {B, B, B, B, 0x40, B, B, B, B}, 1.5, 1.0, 0x5F},
        // One blue and one black vote: a tie stays black; darkness limited to 63.
        {"between blue and black", {B, B, B, B, 0x80, 0x40, B, B, B}, 1.5, 1.0, 0x40},
        // Darkness 63 x 0.9375 + 0.5 = 59.5625, lightness 3.
        {"two blue, one black", {B, B, B, B, 0x80, 0x40, B, 0x80, B}, 1.25, 1.25, 0x83},
        // Red and interface pixels vote black and give their darkness.
        {"centre of red", {B, B, B, B, 0xC5, B, B, B, B}, 1.0, 1.0, 0x44},
        // Outside the picture neighbours count for nothing: a quarter of 63, plus the half.
        {"corner outside", {0x40, B, B, B, B, B, B, B, B}, -0.5, -0.5, 0x6E},
        {"blue corner outside", {0x80, B, B, B, B, B, B, B, B}, -0.5, -0.5, 0xAE},
        {"far right", {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40}, 3.0, 1.0, 0x7F},
        {"far up", {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40}, 1.0, -1.5, 0x7F},
        {"last column edge",
         {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40},
         2.5,
         1.0,
         0x5F},
        {"huge position",
         {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40},
         1e300,
         -1e300,
         0x7F},
    };
    // Each case samples the same 3 x 3 layout at its own position. "far right" at x = 3.0 lies a
    // whole pixel past column 2, so all its neighbours are outside and it comes out blank. "last
    // column edge" at 2.5 still takes half of column 2 and gives 0x5F.
    for (const Case& c : cases) {
        EXPECT_EQ(sampleLineBilinear(c.picture.data(), 3, 3, c.x, c.y), c.expected) << c.name;
    }
}

// ---- sizes ----

TEST(TransformedSize, Cases) {
    // Output sides are the corner box extent plus one, truncated. Example: shear 0.5 on 10 x 20
    // has x corners 0, 10, 10 and 20, so it is 21 wide. The cases show 4096 x 2 accepted and 4097
    // x 2 refused. Full frame times 6, which would be 4321 x 3457, is refused, as are overflowing,
    // NaN and empty inputs.
    const struct {
        const char* name;
        int w, h;
        Matrix2 f;
        bool ok;
        int outW, outH;
    } cases[] = {
        {"identity adds a pixel", 10, 7, kIdentityMatrix, true, 11, 8},
        {"4 x 4 scaled by 2", 4, 4, {{2, 0, 0, 2}}, true, 9, 9},
        {"mirror", 4, 4, {{-1, 0, 0, 1}}, true, 5, 5},
        {"full frame at the scale drag's limit",
         720,
         576,
         {{1439.0 / 720, 0, 0, 1151.0 / 576}},
         true,
         1440,
         1152},
        {"shear", 10, 20, {{1, 0.5, 0, 1}}, true, 21, 21},
        {"one pixel", 1, 1, kIdentityMatrix, true, 2, 2},
        {"exactly the budget", 4095, 1, kIdentityMatrix, true, 4096, 2},
        {"a pixel over the budget", 4096, 1, kIdentityMatrix, false, 0, 0},
        {"full frame scaled by 6", 720, 576, {{6, 0, 0, 6}}, false, 0, 0},
        {"huge factor", 4, 4, {{1e300, 0, 0, 1e300}}, false, 0, 0},
        {"not a number", 4, 4, {{NAN, 0, 0, 1}}, false, 0, 0},
        {"empty width", 0, 4, kIdentityMatrix, false, 0, 0},
    };
    // Sizes are compared only when the call reports success; on failure the outputs are not
    // checked.
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(transformedSize(c.w, c.h, c.f, &w, &h), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(w, c.outW) << c.name;
            EXPECT_EQ(h, c.outH) << c.name;
        }
    }
}

// ---- fast against plain ----

TEST_F(CutoutResampleTest, TransformMatchesTheReference) {
    // 1 x 1 and 1 x 9 put every position on or next to the picture's edge.
    const struct { int w, h; } sizes[] = {{1, 1}, {1, 9}, {4, 4}, {37, 23}, {120, 80}};
    for (const auto& size : sizes) {
        // The seed depends on the size, so each size gets different but repeatable art.
        const Picture src = lineArt(size.w, size.h, 7u * size.w + size.h);
        for (const NamedTransform& nt : transformTable()) {
            const Transform t = composed(nt.pushes);
            for (bool smooth : {false, true}) {
                SCOPED_TRACE(::testing::Message() << size.w << " x " << size.h << ", " << nt.name
                                                  << (smooth ? ", smoothed" : ", nearest"));
                int rw = 0, rh = 0;
                // The reference also reports the size it expects, which is checked before the
                // pixels.
                const Picture expected =
                    referenceTransform(src, size.w, size.h, t.forward, t.inverse, smooth, &rw, &rh);
                LinePicture out;
                ASSERT_TRUE(transformLinePicture(
                    src.data(), size.w, size.h, t.forward, t.inverse,
                    smooth ? ResampleMode::Smoothed : ResampleMode::Nearest, &out));
                // Sizes are asserted first, so a size mismatch is not reported as one long pixel
                // difference.
                ASSERT_EQ(out.width, rw);
                ASSERT_EQ(out.height, rh);
                EXPECT_EQ(pixelsOf(out), expected);
            }
        }
    }
}

// Nearest resampling follows each row's position in fixed point and works out exactly only the
// positions near a pixel edge: long rows (where the fixed point drifts most), turns and scales
// that put many positions right on pixel edges, and the rotate preview, against the reference.
TEST_F(CutoutResampleTest, NearestOnLongRowsMatchesTheReference) {
    // Full-frame-wide rows so the fixed-point position runs for the longest stretch; 60 rows keep
    // the run short.
    const int w = kFrameWidth, h = 60;
    const Picture src = lineArt(w, h, 29);
    // Tiny and exact angles and whole or third scales put many inverse positions on or next to
    // whole numbers, where snapping decides the pixel.
    const std::vector<NamedTransform> transforms = {
        {"turn by 1e-7", [](TransformHistory& history) { pushRotationStep(history, 1e-7); }},
        {"turn by 45 degrees",
         [](TransformHistory& history) { pushRotationStep(history, 0.7853981633974483); }},
        {"turn by 123 degrees",
         [](TransformHistory& history) { pushRotationStep(history, 2.1467549799530254); }},
        {"quarter turn",
         [](TransformHistory& history) { pushRotationStep(history, 1.5707963267948966); }},
        {"scale 2", [](TransformHistory& history) { pushScaleStep(history, 2.0, 2.0); }},
        {"scale a third",
         [](TransformHistory& history) { pushScaleStep(history, 1.0 / 3.0, 1.0 / 3.0); }},
        {"largest width",
         [](TransformHistory& history) { pushScaleStep(history, 1439.0 / kFrameWidth, 1.0); }},
        {"shear 0.7", [](TransformHistory& history) { pushShearStep(history, 0.7); }},
    };
    for (const NamedTransform& nt : transforms) {
        SCOPED_TRACE(nt.name);
        const Transform t = composed(nt.pushes);
        int rw = 0, rh = 0;
        const Picture expected =
            referenceTransform(src, w, h, t.forward, t.inverse, false, &rw, &rh);
        LinePicture out;
        ASSERT_TRUE(transformLinePicture(src.data(), w, h, t.forward, t.inverse,
                                         ResampleMode::Nearest, &out));
        ASSERT_EQ(out.width, rw);
        ASSERT_EQ(out.height, rh);
        EXPECT_EQ(pixelsOf(out), expected);
    }
    // The preview is checked against matrices built straight from cos and sin of each angle, with
    // no history and so no angle folding.
    for (double angle : {1e-9, 0.3, 1.5707963267948966, 3.14159265359, 4.71238898038469, 5.9}) {
        SCOPED_TRACE(angle);
        const double c = std::cos(angle), s = std::sin(angle);
        int rw = 0, rh = 0;
        const Picture expected = referenceTransform(src, w, h, Matrix2{{c, -s, s, c}},
                                                    Matrix2{{c, s, -s, c}}, false, &rw, &rh);
        LinePicture preview;
        ASSERT_TRUE(rotateLinePicture(src.data(), w, h, angle, &preview));
        ASSERT_EQ(preview.width, rw);
        ASSERT_EQ(preview.height, rh);
        EXPECT_EQ(pixelsOf(preview), expected);
    }
}

TEST_F(CutoutResampleTest, CutoutPixelsMatchTheReference) {
    // Codes as in referenceCutout: 1 blue to black, 2 black to blue, 3 blue clear. Each of these
    // runs leaves at most one class, so the split path is reached only with no colour steps.
    const std::vector<std::vector<int>> colourRuns = {{}, {1}, {2}, {3}, {2, 1}, {3, 2}};
    const Picture src = lineArt(64, 48, 11);
    for (const NamedTransform& nt : transformTable()) {
        for (const std::vector<int>& colours : colourRuns) {
            for (bool smooth : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << nt.name << ", " << colours.size() << " colour steps"
                             << (smooth ? ", smoothed" : ", nearest"));
                // Cleared for each combination, so steps never pile up across cases.
                resetTransformHistory(history);
                // Colour steps in front of the matrix steps, so both kinds are in the history.
                for (int c : colours) {
                    if (c == 1) pushBlueToBlackStep(history);
                    if (c == 2) pushBlackToBlueStep(history);
                    if (c == 3) pushBlueClearStep(history);
                }
                nt.pushes(history);
                // The reference is fed the transform's own matrices. It thus checks the pixel path
                // and the colour handling, not the matrix composition.
                const CutoutTransform t = currentCutoutTransform(
                    history, smooth ? ResampleMode::Smoothed : ResampleMode::Nearest);
                int rw = 0, rh = 0;
                const Picture expected =
                    referenceCutout(src, 64, 48, colours, t.forward, t.inverse, smooth, &rw, &rh);
                LinePicture out;
                ASSERT_EQ(transformCutoutPixels(src.data(), 64, 48, t, &out),
                          CutoutFrameStatus::Made);
                ASSERT_EQ(out.width, rw);
                ASSERT_EQ(out.height, rh);
                EXPECT_EQ(pixelsOf(out), expected);
            }
        }
    }
}

// A full-frame cutout dragged to the largest scale gives 1440 x 1152, smoothed, as the reference.
TEST_F(CutoutResampleTest, FullFrameAtTheLargestScale) {
    const Picture src = lineArt(kFrameWidth, kFrameHeight, 3);
    // With the +1 rule, 1439/720 and 1151/576 give exactly 1440 x 1152, the sizes the
    // TransformedSize case accepts.
    pushScaleStep(history, 1439.0 / kFrameWidth, 1151.0 / kFrameHeight);
    const CutoutTransform t = currentCutoutTransform(history, ResampleMode::Smoothed);
    // Smoothing is asked for and asserted to stay on for this size.
    ASSERT_EQ(t.mode, ResampleMode::Smoothed);
    LinePicture out;
    ASSERT_EQ(transformCutoutPixels(src.data(), kFrameWidth, kFrameHeight, t, &out),
              CutoutFrameStatus::Made);
    EXPECT_EQ(out.width, 1440);
    EXPECT_EQ(out.height, 1152);
    int rw = 0, rh = 0;
    EXPECT_EQ(pixelsOf(out), referenceCutout(src, kFrameWidth, kFrameHeight, {}, t.forward,
                                             t.inverse, true, &rw, &rh));
}

// ---- geometry of particular transforms ----

TEST_F(CutoutResampleTest, HorizontalMirrorIsOneWiderAndMirrored) {
    // Sixteen distinct black values, 0x40 to 0x4F, so each output pixel shows which source pixel
    // it came from.
    Picture src(16);
    for (int k = 0; k < 16; ++k) src[k] = static_cast<uint8_t>(0x40 + k);
    pushScaleStep(history, -1.0, 1.0);
    LinePicture out;
    ASSERT_EQ(transformCutoutPixels(src.data(), 4, 4,
                                    currentCutoutTransform(history, ResampleMode::Nearest), &out),
              CutoutFrameStatus::Made);
    // The box runs from x = -4 to 0, so the output is 5 wide; the height is 4 + 1.
    ASSERT_EQ(out.width, 5);
    ASSERT_EQ(out.height, 5);
    for (int r = 0; r < 5; ++r) {
        for (int j = 0; j < 5; ++j) {
            // Output column j reads source column 4 - j, because X = j - 4 maps back to sx = 4 -
            // j. Column 0 (sx = 4) and row 4 are outside the source and blank.
            const uint8_t expected = (j >= 1 && r <= 3) ? src[r * 4 + (4 - j)] : 0x7F;
            EXPECT_EQ(out.pixels[r * 5 + j], expected) << j << ", " << r;
        }
    }
}

// Without smoothing, a half turn of a 10 x 10 picture: the output positions that fall outside
// the source (the first row and column here) are blank, the rest is the whole picture upside
// down, although sin(3.14159265359) is not 0.
TEST_F(CutoutResampleTest, HalfTurnWithoutSmoothing) {
    // Black and blue alternate, so both classes are present and the rebuild splits and merges the
    // layers.
    Picture src(100);
    for (int k = 0; k < 100; ++k)
        src[k] = static_cast<uint8_t>(k % 2 ? 0x40 + k % 60 : 0x80 + k % 60);
    // The angle lies between the mirror limits, so it is pushed unchanged. Its cosine is about -1
    // and its sine is tiny but not 0.
    pushRotationStep(history, 3.14159265359);
    LinePicture out;
    ASSERT_EQ(transformCutoutPixels(src.data(), 10, 10,
                                    currentCutoutTransform(history, ResampleMode::Nearest), &out),
              CutoutFrameStatus::Made);
    // x runs from about -10 to 0, and the same for y, so each side is 11.
    ASSERT_EQ(out.width, 11);
    ASSERT_EQ(out.height, 11);
    for (int r = 0; r < 11; ++r) {
        for (int j = 0; j < 11; ++j) {
            // Row 0 and column 0 map back outside the source; the rest reads (10 - j, 10 - r).
            // Example: r = 1, j = 1 reads source row 9, column 9.
            const uint8_t expected = (j >= 1 && r >= 1) ? src[(10 - r) * 10 + (10 - j)] : 0x7F;
            EXPECT_EQ(out.pixels[r * 11 + j], expected) << j << ", " << r;
        }
    }
}

// Four quarter turns compose to the identity up to rounding (about 1e-12), and the frame
// rebuilt from the original through them is the original again, with the blank extra row and
// column of every transform. The first two angles are those of a drag straight up and down.
TEST_F(CutoutResampleTest, FourQuarterTurnsGiveTheOriginalBack) {
    // Non-square, so each quarter turn swaps the sides.
    const int w = 7, h = 5;
    Picture src(w * h);
    // Black values 0x40 + k stay at or below 0x62 and blue values 0x80 + k at or below 0xA1. All
    // 35 values are distinct and none is blank.
    for (int k = 0; k < w * h; ++k) src[k] = static_cast<uint8_t>(k % 3 ? 0x40 + k : 0x80 + k);
    // Angles at or below the low limit, or at or above the high one, are pushed as a full turn
    // minus themselves. Which side of a limit each of these doubles falls on decides its direction
    // of turn.
    for (double angle :
         {1.570796326795, 4.7123889803850005, 1.5707963267948966, 3 * 1.5707963267948966}) {
        SCOPED_TRACE(angle);
        // Each angle starts from an empty history, so four pushes of the same angle make the whole
        // turn.
        resetTransformHistory(history);
        // Every quarter turn on the way keeps each pixel exactly once.
        Picture sorted = src;
        std::sort(sorted.begin(), sorted.end());
        // After one, two and three pushes, the non-blank output pixels are the source values
        // exactly once each. This holds because no source pixel is blank.
        for (int k = 1; k <= 3; ++k) {
            pushRotationStep(history, angle);
            LinePicture turned;
            ASSERT_EQ(transformCutoutPixels(src.data(), w, h,
                                            currentCutoutTransform(history, ResampleMode::Nearest),
                                            &turned),
                      CutoutFrameStatus::Made);
            Picture kept;
            for (uint8_t p : pixelsOf(turned)) {
                // Blank pixels are only the extra row and column and positions outside the source,
                // so dropping them leaves just the moved pixels.
                if (p != 0x7F) kept.push_back(p);
            }
            std::sort(kept.begin(), kept.end());
            EXPECT_EQ(kept, sorted) << k << " quarter turns";
        }
        // The fourth push completes the turn.
        pushRotationStep(history, angle);
        LinePicture out;
        ASSERT_EQ(
            transformCutoutPixels(src.data(), w, h,
                                  currentCutoutTransform(history, ResampleMode::Nearest), &out),
            CutoutFrameStatus::Made);
        // Back to the original's place, with the extra column at x = w and the extra row at y = h
        // blank.
        ASSERT_EQ(out.width, w + 1);
        ASSERT_EQ(out.height, h + 1);
        for (int r = 0; r <= h; ++r) {
            for (int j = 0; j <= w; ++j) {
                const uint8_t expected = (j < w && r < h) ? src[r * w + j] : 0x7F;
                EXPECT_EQ(out.pixels[r * (w + 1) + j], expected) << j << ", " << r;
            }
        }
    }
}

// A black line crossing a blue one, the crossing pixel black: scaled by 2 and smoothed, the
// black line stays whole and black; the blue line is broken around the crossing.
TEST_F(CutoutResampleTest, CrossingBlackAndBlueLines) {
    const int n = 20;
    Picture src(n * n, 0x7F);
    for (int k = 0; k < n; ++k) {
        // The blue column is written first, so the black row written next overwrites the crossing
        // pixel (10, 10).
        src[k * n + 10] = 0x80;  // blue column 10
        src[10 * n + k] = 0x40;  // black row 10, over the blue
    }
    // Scaling 20 wide by 2 gives 41 under the +1 rule, and the output is wider than the source, so
    // smoothing does no block averaging.
    pushScaleStep(history, 2.0, 2.0);
    LinePicture out;
    ASSERT_EQ(transformCutoutPixels(src.data(), n, n,
                                    currentCutoutTransform(history, ResampleMode::Smoothed), &out),
              CutoutFrameStatus::Made);
    ASSERT_EQ(out.width, 41);
    auto at = [&](int x, int y) { return out.pixels[y * out.width + x]; };
    // Output row 20 is source row 10, the black line, and it stays black along its whole length.
    for (int x = 0; x < 40; ++x) {
        EXPECT_GE(at(x, 20), 0x40) << x;
        EXPECT_LE(at(x, 20), 0x60) << x;
    }
    // Output column 20 is the blue line. Only rows 19 to 21 around the crossing show black; every
    // other row is blue at 0x80.
    for (int y = 0; y < 39; ++y) {
        if (y >= 19 && y <= 21) {
            EXPECT_LT(at(20, y), 0x7F) << y;  // black
        } else {
            EXPECT_EQ(at(20, y), 0x80) << y;  // unbroken blue
        }
    }
}

TEST_F(CutoutResampleTest, RotatePreviewIsTheNearestTransformOfItsAngle) {
    const Picture src = lineArt(31, 17, 5);
    // Includes 0, a negative angle and the exact mirror limit. The reference matrices come
    // straight from cos and sin.
    for (double angle : {0.0, 0.3, 1.570796326795, 2.0, 3.14159265359, 4.0, 5.5, -0.7}) {
        SCOPED_TRACE(angle);
        const double c = std::cos(angle), s = std::sin(angle);
        LinePicture preview, full;
        ASSERT_TRUE(rotateLinePicture(src.data(), 31, 17, angle, &preview));
        ASSERT_TRUE(transformLinePicture(src.data(), 31, 17, Matrix2{{c, -s, s, c}},
                                         Matrix2{{c, s, -s, c}}, ResampleMode::Nearest, &full));
        ASSERT_EQ(preview.width, full.width);
        ASSERT_EQ(preview.height, full.height);
        EXPECT_EQ(pixelsOf(preview), pixelsOf(full));
    }
    LinePicture none;
    // Angle 0 keeps the picture, one column wider under the +1 rule.
    EXPECT_TRUE(rotateLinePicture(src.data(), 31, 17, 0.0, &none));
    EXPECT_EQ(none.width, 32);
    EXPECT_EQ(none.pixels[0], src[0]);
}

// ---- points between the original and the transformed picture ----

TEST(CutoutPointMapping, Cases) {
    const struct {
        const char* name;
        Matrix2 f, inv;
        int x, y;    // in the 10 x 10 original
        int tx, ty;  // in the transformed picture
    } cases[] = {
        {"identity", kIdentityMatrix, kIdentityMatrix, 3, 4, 3, 4},
        {"scale 2", {{2, 0, 0, 2}}, {{0.5, 0, 0, 0.5}}, 5, 5, 10, 10},
        {"mirror horizontally", {{-1, 0, 0, 1}}, {{-1, 0, 0, 1}}, 3, 4, 7, 4},
        {"mirror vertically", {{1, 0, 0, -1}}, {{1, 0, 0, -1}}, 3, 4, 3, 6},
        {"shear left", {{1, -0.5, 0, 1}}, {{1, 0.5, 0, 1}}, 2, 6, 4, 6},
    };
    for (const auto& c : cases) {
        int tx = -1, ty = -1, sx = -1, sy = -1;
        // Maps a whole original pixel into the transformed picture, offset by the corner box.
        // Example: mirror horizontally of x = 3 gives -3, and with box minX -10 that is 7. Shear
        // left of (2, 6) gives 2 - 3 = -1, and with box minX -5 that is 4.
        mapToTransformed(c.x, c.y, 10, 10, c.f, &tx, &ty);
        EXPECT_EQ(tx, c.tx) << c.name;
        EXPECT_EQ(ty, c.ty) << c.name;
        // Mapping back through the inverse must land on the original pixel for every case.
        mapToSource(tx, ty, 10, 10, c.f, c.inv, &sx, &sy);
        EXPECT_EQ(sx, c.x) << c.name;
        EXPECT_EQ(sy, c.y) << c.name;
    }
}

// ---- colour steps ----

TEST_F(CutoutResampleTest, ColourStepsFoldIntoOneMap) {
    const struct {
        const char* name;
        std::function<void(TransformHistory&)> pushes;
        // The colour map entries for 0x45 (black), 0x85 (blue), 0x7F (blank), 0xBF (blue white)
        // and 0xC5 (red).
        uint8_t black, blue, blank, blueWhite, red;  // where 0x45, 0x85, 0x7F, 0xBF, 0xC5 go
    } cases[] = {
        {"none", [](TransformHistory&) {}, 0x45, 0x85, 0x7F, 0xBF, 0xC5},
        {"blue to black", [](TransformHistory& history) { pushBlueToBlackStep(history); }, 0x45,
         0x45, 0x7F, 0x7F, 0xC5},
        {"black to blue", [](TransformHistory& history) { pushBlackToBlueStep(history); }, 0x85,
         0x85, 0x7F, 0xBF, 0xC5},
        {"blue clear", [](TransformHistory& history) { pushBlueClearStep(history); }, 0x45, 0x7F,
         0x7F, 0x7F, 0xC5},
        {"black to blue, then blue to black",
         [](TransformHistory& history) {
             // Applied in push order: black becomes blue and then all blue becomes black, so blue
             // white ends blank.
             pushBlackToBlueStep(history);
             pushBlueToBlackStep(history);
         },
         0x45, 0x45, 0x7F, 0x7F, 0xC5},
        {"black to blue, then blue clear",
         [](TransformHistory& history) {
             // Black becomes blue and then all blue is cleared, so only red is left as it was.
             pushBlackToBlueStep(history);
             pushBlueClearStep(history);
         },
         0x7F, 0x7F, 0x7F, 0x7F, 0xC5},
        {"blue clear stepped back",
         [](TransformHistory& history) {
             pushBlueClearStep(history);
             // A colour step ahead of the current node takes no part, so the map is the identity
             // again.
             transformHistoryBack(history);
         },
         0x45, 0x85, 0x7F, 0xBF, 0xC5},
    };
    for (const auto& c : cases) {
        resetTransformHistory(history);
        c.pushes(history);
        const CutoutTransform t = currentCutoutTransform(history, ResampleMode::Smoothed);
        // The colour map is indexed by the original pixel byte. Red is unchanged in every case.
        EXPECT_EQ(t.colourMap[0x45], c.black) << c.name;
        EXPECT_EQ(t.colourMap[0x85], c.blue) << c.name;
        EXPECT_EQ(t.colourMap[0x7F], c.blank) << c.name;
        EXPECT_EQ(t.colourMap[0xBF], c.blueWhite) << c.name;
        EXPECT_EQ(t.colourMap[0xC5], c.red) << c.name;
    }
}

// ---- one cutout frame ----

TEST_F(CutoutResampleTest, FrameSizeRules) {
    pushScaleStep(history, 2.0, 2.0);
    // Doubling gives full frame 1441 x 1153; six times is too large.
    const CutoutTransform twice = currentCutoutTransform(history, ResampleMode::Smoothed);
    resetTransformHistory(history);
    pushScaleStep(history, 6.0, 6.0);
    const CutoutTransform sixTimes = currentCutoutTransform(history, ResampleMode::Smoothed);
    // These cases show 3 x 20, 20 x 3 and 1 x 1 too small while 4 x 4 is made. A zero width fails
    // rather than counting as too small.
    const struct {
        const char* name;
        int w, h;
        // Bound to the two locals above, which outlive the case array.
        const CutoutTransform& t;
        CutoutFrameStatus status;
        int outW, outH;
    } cases[] = {
        {"3 x 20", 3, 20, twice, CutoutFrameStatus::TooSmall, 0, 0},
        {"20 x 3", 20, 3, twice, CutoutFrameStatus::TooSmall, 0, 0},
        {"1 x 1", 1, 1, twice, CutoutFrameStatus::TooSmall, 0, 0},
        {"4 x 4", 4, 4, twice, CutoutFrameStatus::Made, 9, 9},
        {"full frame", kFrameWidth, kFrameHeight, twice, CutoutFrameStatus::Made, 1441, 1153},
        {"full frame six times over", kFrameWidth, kFrameHeight, sixTimes,
         CutoutFrameStatus::TooLarge, 0, 0},
        {"no width", 0, 8, twice, CutoutFrameStatus::Failed, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At least one pixel even for the zero-width case, so there are always bytes to encode;
        // every pixel is black 0x40.
        Picture src(static_cast<size_t>(std::max(c.w, 1)) * std::max(c.h, 1), 0x40);
        // On the heap because the rebuild replaces and releases the transformed slot's frame. The
        // test deletes what is left at the end.
        FrameBuffer* original = new FrameBuffer;
        original->encode(src.data(), static_cast<int32_t>(src.size()));
        // The slot holds a frame of an earlier transform, which is released in every case.
        FrameBuffer* stale = new FrameBuffer;
        stale->encode(src.data(), static_cast<int32_t>(src.size()));
        // Slot 1 is the one rebuilt; slot 0 stays null.
        FrameBuffer* originals[2] = {nullptr, original};
        FrameBuffer* transformed[2] = {nullptr, stale};
        // Sentinels: a size is written only when a frame is made.
        int w = -1, h = -1;
        EXPECT_EQ(regenerateCutoutFrame(originals, transformed, 1, c.w, c.h, c.t, &w, &h),
                  c.status);
        if (c.status == CutoutFrameStatus::Made) {
            ASSERT_NE(transformed[1], nullptr);
            EXPECT_EQ(w, c.outW);
            EXPECT_EQ(h, c.outH);
            // The packed result is decoded and compared with a direct transform of the same
            // pixels, so the encoding loses nothing.
            Picture decoded(static_cast<size_t>(w) * h, 0);
            transformed[1]->decode(decoded.data(), static_cast<int32_t>(decoded.size()));
            LinePicture direct;
            ASSERT_EQ(transformCutoutPixels(src.data(), c.w, c.h, c.t, &direct),
                      CutoutFrameStatus::Made);
            EXPECT_EQ(decoded, pixelsOf(direct));
        } else {
            // On every other status the slot is left empty and the stale frame is gone.
            EXPECT_EQ(transformed[1], nullptr);
            EXPECT_EQ(w, -1);
        }
        // Deletes the new frame, or does nothing when the slot is null.
        delete transformed[1];
        delete original;
    }
}

// A null original fails and leaves the transformed slot null.
TEST_F(CutoutResampleTest, MissingOriginalMakesNothing) {
    FrameBuffer* originals[1] = {nullptr};
    FrameBuffer* transformed[1] = {nullptr};
    int w = 0, h = 0;
    EXPECT_EQ(
        regenerateCutoutFrame(originals, transformed, 0, 10, 10,
                              currentCutoutTransform(history, ResampleMode::Smoothed), &w, &h),
        CutoutFrameStatus::Failed);
    EXPECT_EQ(transformed[0], nullptr);
}

}  // namespace
