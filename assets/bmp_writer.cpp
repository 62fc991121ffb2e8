/*
 * Encodes a top-down RGB buffer into an in-memory 24-bit uncompressed BMP file: a 54-byte header,
 * then the pixel rows in BGR order, each padded to four bytes.
 */
#include "assets/bmp_writer.h"

#include <cstddef>

namespace {

// Appends the low `bytes` bytes of v, least significant first, as BMP fields are little-endian.
void put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> encodeBmp24(const std::vector<uint8_t>& rgb, int width, int height) {
    // Row length rounded up to a multiple of four: width 5 gives 15, then 18 & ~3 = 16.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put(out, 54 + imageSize, 4);
    put(out, 0, 4);
    put(out, 54, 4);
    put(out, 40, 4);  // BITMAPINFOHEADER
    put(out, static_cast<uint32_t>(width), 4);
    put(out, static_cast<uint32_t>(height), 4);
    put(out, 1, 2);
    put(out, 24, 2);
    put(out, 0, 4);  // BI_RGB
    put(out, imageSize, 4);
    put(out, 2835, 4);
    put(out, 2835, 4);
    put(out, 0, 4);
    put(out, 0, 4);
    // A positive height means bottom-up rows, so the last input row is written first.
    for (int y = height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        while (out.size() - start < stride) out.push_back(0);
    }
    return out;
}
