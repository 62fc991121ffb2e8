#pragma once
// The PNG files of the picture buffer: our writer of 8-bit RGB files, each row unfiltered and
// the rows deflated at zlib's fastest level. Exported frames are line art on one background
// colour, which deflate packs well without row filters; choosing filters row by row, as the
// image library's writer does, cost several times the compression. Pure code over byte
// buffers.

#include <cstdint>
#include <vector>

// Writes `pixels` (width x height pixels of three bytes: blue, green, red, the first row being
// the picture's bottom row, as the picture buffer holds them) as a PNG file: signature, IHDR
// (colour type 2, bit depth 8, no interlace), IDAT chunks of at most 64 KiB, IEND. Empty when
// width or height is below 1 or above 65535, or memory for the compressor cannot be had.
std::vector<uint8_t> encodePng(const uint8_t* pixels, int32_t width, int32_t height);
