#pragma once
// Resampling of cutout line pictures through the transform history's matrices, and the
// rebuilding of one transformed cutout frame from its original.
//
// A line picture is w x h pixels of the pixel model, row by row. Lines keep their ink class:
// lightness is interpolated, but each output pixel takes one class by a vote of its source
// pixels, and a picture with both black and blue lines is transformed as two pictures merged
// again, black over blue.
//
// Pixel (i, j) is centred on the real position (i, j). The bounding box of a w x h picture under
// a matrix F = [a, b; c, d] is the smallest box holding the images of the corners (0, 0),
// (w, 0), (0, h) and (w, h); a transformed picture is trunc(maxX - minX + 1) x
// trunc(maxY - minY + 1) pixels, so even the identity adds a pixel each way.

#include <cstdint>

#include "engine/cutout_history.h"

struct FrameBuffer;

// A transformed picture may be at most this many pixels each way; a larger one is not made.
// Repeated enlargements compose without limit, and this keeps one frame within 16 MB.
constexpr int32_t kMaxTransformedSide = 4096;
// A cutout frame narrower or lower than this gets no transformed frame; the original is shown,
// stamped and saved in its place.
constexpr int32_t kMinTransformedSource = 4;

// A picture that owns its pixels (width x height bytes), released with it. Move-only.
struct LinePicture {
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    LinePicture() = default;
    ~LinePicture();
    LinePicture(const LinePicture&) = delete;
    LinePicture& operator=(const LinePicture&) = delete;
    LinePicture(LinePicture&& other) noexcept;
    LinePicture& operator=(LinePicture&& other) noexcept;

    // Replaces the pixels with an uninitialised w x h block; false (and empty) when out of memory.
    bool allocate(int32_t w, int32_t h);
    void release();
};

struct TransformBox {
    double minX, maxX, minY, maxY;
};

// The bounding box of a w x h picture under f.
TransformBox transformBox(int32_t w, int32_t h, const Matrix2& f);

// The size of a w x h picture transformed by f. False when w or h is below 1 or either side of
// the result is not finite or exceeds kMaxTransformedSide.
bool transformedSize(int32_t w, int32_t h, const Matrix2& f, int32_t* outWidth, int32_t* outHeight);

// One smoothed pixel at the real position (x, y): the darkness of the four neighbours weighted
// bilinearly (plus a half when there is any, so an exact hit on a pixel comes out one step
// darker), limited to 0..63, in the blue class when the neighbours' blue votes outnumber the
// black ones. A blue pixel votes blue, blank (0x7F) both ways, any other pixel black; a
// neighbour outside the picture adds nothing and does not vote.
uint8_t sampleLineBilinear(const uint8_t* picture, int32_t w, int32_t h, double x, double y);

// A point of the original w x h picture to the transformed picture under f:
// (trunc(a x + b y) - trunc(minX), trunc(c x + d y) - trunc(minY)).
void mapToTransformed(int32_t x, int32_t y, int32_t w, int32_t h, const Matrix2& f, int32_t* outX,
                      int32_t* outY);
// A point of the transformed picture back to the original, through the inverse inv of f.
void mapToSource(int32_t x, int32_t y, int32_t w, int32_t h, const Matrix2& f, const Matrix2& inv,
                 int32_t* outX, int32_t* outY);

// The rotate preview: a nearest-neighbour turn by angle (radians; in screen terms, with y
// pointing down, a positive angle turns clockwise) into out. False, with out empty, when the
// size is over budget or memory runs out.
bool rotateLinePicture(const uint8_t* picture, int32_t w, int32_t h, double angle,
                       LinePicture* out);

enum class ResampleMode {
    // Each output pixel takes the source pixel its position truncates to; a position within a
    // millionth of a pixel of a whole number counts as that number, so that rounding in the
    // matrices cannot push grid-aligned positions across a pixel edge.
    Nearest,
    Smoothed,  // bilinear samples with class votes, supersampled where the picture shrinks
};

// The picture transformed by f (inv its inverse) into out. A shrink in Smoothed mode averages
// kx x ky samples per output pixel, kx = trunc(w / out width + 1) (likewise ky). False, with
// out empty, when the size is over budget or memory runs out.
bool transformLinePicture(const uint8_t* picture, int32_t w, int32_t h, const Matrix2& f,
                          const Matrix2& inv, ResampleMode mode, LinePicture* out);

// What rebuilding a cutout frame takes from the history, read once for all the frames of a
// regeneration: the composed matrices, the colour steps in order (folded into one map of pixel
// values), and the smoothing switch.
struct CutoutTransform {
    Matrix2 forward;
    Matrix2 inverse;
    uint8_t colourMap[256];
    ResampleMode mode;
};

// From the history's root up to its current step, resampled as `mode` says (the smoothing
// switch). Walking the colour steps moves the history's colour cursor.
CutoutTransform currentCutoutTransform(TransformHistory& history, ResampleMode mode);

// The map of one colour step: 1 blue to black (0x80..0xBF lose 0x40), 2 black to blue
// (0x40..0x7E gain 0x40), 3 blue clear (0x80..0xBF become 0x7F); other codes change nothing.
void applyColourStep(uint8_t* pixels, int64_t count, int32_t step);

enum class CutoutFrameStatus {
    Made,      // the transformed frame was made
    TooSmall,  // the original is narrower or lower than kMinTransformedSource
    TooLarge,  // the transformed frame would exceed kMaxTransformedSide
    Failed,    // no original, a size below 1, or no memory
};

// Rebuilds a transformed picture from an original w x h picture: the colour steps, then the
// resampling, split into black and blue lines and merged (black over blue) when both are there.
CutoutFrameStatus transformCutoutPixels(const uint8_t* original, int32_t w, int32_t h,
                                        const CutoutTransform& t, LinePicture* out);

// One step of a regeneration: transformed[i] is released and set to null, then, from
// originals[i] (w x h, packed), made again as a new FrameBuffer of the transformed picture,
// whose size goes to outWidth, outHeight. Nothing more is made unless the result is Made, so a
// frame that cannot be transformed has a null slot and its original stands in for it.
CutoutFrameStatus regenerateCutoutFrame(FrameBuffer* const* originals, FrameBuffer** transformed,
                                        int32_t i, int32_t w, int32_t h, const CutoutTransform& t,
                                        int32_t* outWidth, int32_t* outHeight);
