// Converts an interface picture (.raw) into a PNG in the picture's own colours, for looking at
// the generated art: picture_preview input.raw output.png [scale] [x y w h]
// Transparent indices 0 and 1 are shown as a grey checkerboard.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/targa_picture.h"

namespace {

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putBE32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putBE32(out, crc32(body.data(), body.size()));
}

// An RGB PNG with stored (uncompressed) deflate blocks: no compression library needed.
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgb, int width, int height) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + static_cast<long>(y) * width * 3,
                   rgb.begin() + static_cast<long>(y + 1) * width * 3);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size();) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    putBE32(z, (b << 16) | a);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putBE32(ihdr, static_cast<uint32_t>(width));
    putBE32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s input.raw output.png [scale] [x y w h]\n", argv[0]);
        return 2;
    }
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
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) file.insert(file.end(), buffer, buffer + n);
    std::fclose(in);
    std::vector<uint8_t> pixels(static_cast<size_t>(kInterfacePictureWidth) * kInterfacePictureHeight);
    uint8_t palette[768];
    if (!decodeInterfacePicture(file.data(), file.size(), pixels.data(), palette)) {
        std::fprintf(stderr, "%s: not a readable interface picture\n", argv[1]);
        return 1;
    }
    const int ow = rw * scale, oh = rh * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(ow) * oh * 3);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            const int px = rx + x / scale, py = ry + y / scale;
            const uint8_t index = (px < kInterfacePictureWidth && py < kInterfacePictureHeight)
                                      ? pixels[static_cast<size_t>(py) * kInterfacePictureWidth + px]
                                      : 0;
            uint8_t* out = &rgb[(static_cast<size_t>(y) * ow + x) * 3];
            if (index <= 1) {
                const uint8_t v = ((x / 4 + y / 4) & 1) ? 96 : 72;
                out[0] = out[1] = out[2] = v;
            } else {
                out[0] = palette[3 * index];
                out[1] = palette[3 * index + 1];
                out[2] = palette[3 * index + 2];
            }
        }
    const std::vector<uint8_t> png = encodePng(rgb, ow, oh);
    FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 1;
    std::fwrite(png.data(), 1, png.size(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
