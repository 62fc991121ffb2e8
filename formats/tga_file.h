#pragma once
// The TGA files of the picture buffer: our reader of the common TGA types and our writer of
// run-length true-colour files with the extension area, scan-line table and footer. Pure code
// over byte buffers.

#include <cstddef>
#include <cstdint>
#include <vector>

// The file type of the 26-byte TGA 2.0 footer.
constexpr char kTargaSignature[] = "TRUEVISION-XFILE.";

struct TargaPicture {
    // Top-down rows of three bytes a pixel, as TGA stores them: blue, green, red.
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
};

// Reads a TGA file held in memory. Accepted: colour-mapped (1, 9) with 8-bit indices and a
// map of up to 256 entries of 15, 16, 24 or 32 bits; grey (3, 11) of 8 bits, or 16 with an
// alpha byte; true colour (2, 10) of 15, 16, 24 or 32 bits; the run-length types decoded across
// row ends as packets run. A picture with alpha (the descriptor gives it attribute bits, and the
// extension area, if any, does not say they are no alpha) is laid on white paper, unless its
// alpha is 0 everywhere, which is read as alpha its writer never set; otherwise alpha is dropped.
// Refused, with the reason: other types and depths, a non-zero colour map start or origin, a
// picture above maxPixels or with a side of 0, and data that ends before the picture is full. The
// size is checked against the data before the pixels are allocated.
bool decodeTarga(const uint8_t* data, size_t size, int64_t maxPixels, TargaPicture* out,
                 const char** reason);

// True when the data ends with the TGA 2.0 footer.
bool hasTargaFooter(const uint8_t* data, size_t size);

// Writes `pixels` (width x height pixels of three bytes, rows in buffer order, the first row
// being the picture's bottom row) as a run-length true-colour TGA file with origin at the bottom
// left. Each row is a sequence of run packets of 1 to 128 equal pixels that never cross a row
// end; the extension area, the scan-line table of each row's first packet and the footer follow.
// Empty when width or height is outside 1..65535.
std::vector<uint8_t> encodeTarga(const uint8_t* pixels, int32_t width, int32_t height);
