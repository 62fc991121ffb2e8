#pragma once
// What a picture file's header says about the memory its reading takes, read from the bytes
// before anything is decoded: the size of the picture and what the image library's decoder
// holds for each of its pixels.
//
// The library (ImageMagick, 16 bits a channel) keeps every pixel of the picture it decodes in
// 8 bytes, 10 where the picture has a colour map or a black channel; some decoders keep a
// whole picture of their own besides (interlaced PNG, progressive JPEG, BMP, WebP, TIFF); and
// the finished picture of the picture buffer takes 3 bytes a pixel, 4 while it may still carry
// alpha. A picture is read only when all of that, with the file's own bytes, fits the budget
// of the caller: so a small file that declares a huge picture is refused from its header at
// once, before the library spends time or memory on it.

#include <cstddef>
#include <cstdint>

#include "formats/picture_probe.h"

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    int64_t width = 0;
    int64_t height = 0;
    // Bytes held for each pixel while the picture is read: the library's pixels, the
    // decoder's own buffers and the finished picture.
    int bytesPerPixel = 0;
};

// Reads the header of a PNG, JPEG, GIF, BMP, WebP, TIFF, PSD or PNM file (the formats are
// told by their signatures, never by a name). False when the bytes are none of these, or the
// header does not state the picture's size where it should (a JPEG whose height comes later,
// a header cut short): the caller then asks the library for the size, with
// kUnknownPictureBytesPerPixel.
bool readPictureHeader(const uint8_t* data, size_t size, PictureHeader* out);

// Bytes a pixel of a format without a header of ours may take while it is read.
constexpr int kUnknownPictureBytesPerPixel = 22;

// The bytes reading a picture of width x height takes at bytesPerPixel, with the file's own
// bytes held meanwhile. Saturates instead of overflowing.
uint64_t pictureReadBytes(int64_t width, int64_t height, int bytesPerPixel, uint64_t fileBytes);
