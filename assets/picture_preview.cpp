// Converts an interface picture (.raw) into a PNG in the picture's own colours, for looking at
// the generated art: picture_preview input.raw output.png [scale] [x y w h]
// Transparent indices 0 and 1 are shown as a grey checkerboard.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "assets/png_writer.h"
#include "platform/targa_picture.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s input.raw output.png [scale] [x y w h]\n", argv[0]);
        return 2;
    }
    // The scale and region come from atoi; a region is used only when all four of x y w h are
    // given, otherwise the whole picture is converted.
    const int scale = argc > 3 ? std::atoi(argv[3]) : 1;
    int rx = 0, ry = 0, rw = kInterfacePictureWidth, rh = kInterfacePictureHeight;
    if (argc > 7) {
        rx = std::atoi(argv[4]);
        ry = std::atoi(argv[5]);
        rw = std::atoi(argv[6]);
        rh = std::atoi(argv[7]);
    }
    FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) return 1;
    std::vector<uint8_t> file;
    // The whole file is read in 64 KiB chunks before decoding.
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        file.insert(file.end(), buffer, buffer + n);
    std::fclose(in);
    std::vector<uint8_t> pixels(static_cast<size_t>(kInterfacePictureWidth) *
                                kInterfacePictureHeight);
    // 256 red, green, blue triples, indexed as 3 * index below.
    uint8_t palette[768];
    if (!decodeInterfacePicture(file.data(), file.size(), pixels.data(), palette)) {
        std::fprintf(stderr, "%s: not a readable interface picture\n", argv[1]);
        return 1;
    }
    const int ow = rw * scale, oh = rh * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(ow) * oh * 3);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Integer division repeats each source pixel scale times, e.g. with scale 3 output
            // columns 0..2 all read column rx.
            const int px = rx + x / scale, py = ry + y / scale;
            // Points past the picture's right or bottom edge read as index 0 and so show as
            // checkerboard.
            const uint8_t index =
                (px < kInterfacePictureWidth && py < kInterfacePictureHeight)
                    ? pixels[static_cast<size_t>(py) * kInterfacePictureWidth + px]
                    : 0;
            uint8_t* out = &rgb[(static_cast<size_t>(y) * ow + x) * 3];
            if (index <= 1) {
                // Squares of 4 x 4 output pixels alternate between 96 and 72 grey.
                const uint8_t v = ((x / 4 + y / 4) & 1) ? 96 : 72;
                out[0] = out[1] = out[2] = v;
            } else {
                out[0] = palette[3 * index];
                out[1] = palette[3 * index + 1];
                out[2] = palette[3 * index + 2];
            }
        }
    return writePng(argv[2], rgb.data(), ow, oh) ? 0 : 1;
}
