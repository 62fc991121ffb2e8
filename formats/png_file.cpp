#include "formats/png_file.h"

#include <zlib.h>

#include <cstddef>
#include <cstring>

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkData = 65536;  // the most an IDAT chunk here holds

void putBig32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
    putBig32(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    putBig32(out, static_cast<uint32_t>(crc));
}

// Deflate's output buffer, given out as IDAT chunks whenever it is full and at the end.
struct IdatWriter {
    std::vector<uint8_t>& out;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kChunkData);

    // Runs deflate over the input it was given until it wants more (or, finishing, ends);
    // false on a compressor error.
    bool drain(z_stream& z, int flush) {
        for (;;) {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            const int status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) return false;
            const size_t produced = buffer.size() - z.avail_out;
            if (produced > 0) putChunk(out, "IDAT", buffer.data(), produced);
            if (flush == Z_FINISH ? status == Z_STREAM_END : z.avail_out != 0) return true;
        }
    }
};

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* pixels, int32_t width, int32_t height) {
    std::vector<uint8_t> out;
    if (pixels == nullptr || width < 1 || height < 1 || width > 65535 || height > 65535) return out;
    const size_t rowBytes = static_cast<size_t>(width) * 3;

    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits a sample
    header[9] = 2;  // RGB
    putChunk(out, "IHDR", header, sizeof header);

    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK) return {};
    // Ended however this function is left, a failed allocation of the output included.
    struct Ender {
        z_stream& z;
        ~Ender() { deflateEnd(&z); }
    } ender{z};
    // Each row: the filter byte (0, none), then the pixels turned to red, green, blue.
    std::vector<uint8_t> row(1 + rowBytes);
    row[0] = 0;
    IdatWriter idat{out};
    bool ok = true;
    for (int32_t y = 0; y < height && ok; ++y) {
        const uint8_t* from = pixels + static_cast<size_t>(height - 1 - y) * rowBytes;
        uint8_t* to = row.data() + 1;
        for (size_t i = 0; i < rowBytes; i += 3) {
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        ok = idat.drain(z, Z_NO_FLUSH);
    }
    if (ok) ok = idat.drain(z, Z_FINISH);
    if (!ok) return {};
    putChunk(out, "IEND", nullptr, 0);
    return out;
}
