#pragma once
// Pictures of other sizes made into 720 x 576 sheets: an animation file may hold frames of any
// size, and every sheet of the program is 720 x 576. Three ways: cropping or centring (each axis
// by itself: a larger picture keeps its middle, a smaller one sits in the middle of a blank
// sheet), or scaling, nearest neighbour or smoothed. Smoothed scaling keeps lines in their ink
// class: the lightness is interpolated and the class voted, so black and blue lines stay black
// and blue (a red layout comes out black; the loader gives it its red back).

#include <cstdint>

struct FrameBuffer;

// The largest source a resample takes, in pixels (1600 x 1200, for example).
constexpr int64_t kResampleMaxSourcePixels = 1920000;

enum class FrameFit : int32_t {
    CropOrCentre = 0,
    ScaleSmoothed = 1,
    ScaleNearest = 2,
};

// Whether a w x h picture can be made into a sheet: both sides at least 1 and at most
// kResampleMaxSourcePixels pixels in all.
bool isResampleSize(int64_t w, int64_t h);

// One destination pixel from the source (w x h) at the real position (x, y): nearest neighbour,
// the pixel (trunc(x), trunc(y)); smoothed, the class-voting bilinear sample at (x - 0.5,
// y - 0.5), so that source pixel k covers k .. k + 1.
uint8_t sampleInk(const uint8_t* source, int32_t w, int32_t h, double x, double y, bool smoothed);

// Destination pixel (j, i) := sampleInk at (j * (w / dw), i * (h / dh)). Nothing when a size is
// below 1 or a pointer is null.
void resampleFrame(const uint8_t* source, int32_t w, int32_t h, uint8_t* destination, int32_t dw,
                   int32_t dh, bool smoothed);

// Fits the source into the 720 x 576 sheet without scaling: the sheet is blanked, a wider
// source gives its columns from (w - 720) / 2 on, a narrower one sits at column (720 - w) / 2;
// the rows likewise with 576.
void cropOrCentre(const uint8_t* source, int32_t w, int32_t h, uint8_t* sheet);

// A frame packed at its file size (w x h) made into a packed 720 x 576 sheet in place: decoded
// into scratch (at least w x h bytes), fitted into sheet (414,720 bytes), packed again. False,
// with the frame unchanged, when the size cannot be resampled or memory runs out.
bool fitFrameToSheet(FrameBuffer& frame, int32_t w, int32_t h, FrameFit fit, uint8_t* scratch,
                     uint8_t* sheet);
