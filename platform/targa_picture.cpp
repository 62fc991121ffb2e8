#include "platform/targa_picture.h"

#include <cstring>

namespace {

uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int decodeTargaRow(const uint8_t* data, size_t size, uint8_t* row, int width) {
    size_t in = 0;
    int out = 0;
    while (in < size && out < width) {
        const uint8_t header = data[in++];
        if (header >= 128) {
            if (in >= size) break;  // a repeat packet cut off before its byte
            const uint8_t value = data[in++];
            int count = header - 127;
            if (count > width - out) count = width - out;
            std::memset(row + out, value, static_cast<size_t>(count));
            out += count;
        } else {
            size_t count = static_cast<size_t>(header) + 1;
            if (count > size - in) count = size - in;
            if (count > static_cast<size_t>(width - out)) count = static_cast<size_t>(width - out);
            std::memcpy(row + out, data + in, count);
            in += static_cast<size_t>(header) + 1;  // skip the whole packet even when cut
            out += static_cast<int>(count);
        }
    }
    return out;
}

namespace {

// Reads the scan-line table into offsets (kInterfacePictureHeight + 1 entries). Entry i starts
// file row i; the footer's extension-area offset, right after the table, ends the last row.
// They must rise strictly and stay before the table.
bool readScanTable(const uint8_t* data, size_t size, uint32_t* offsets) {
    if (data == nullptr || size < kTargaImageOffset + kTargaTailSize) return false;
    const size_t tableStart = size - kTargaTailSize;
    for (int i = 0; i <= kInterfacePictureHeight; ++i) {
        offsets[i] = readU32(data + tableStart + 4 * static_cast<size_t>(i));
    }
    if (offsets[0] < kTargaImageOffset) return false;
    for (int i = 0; i < kInterfacePictureHeight; ++i) {
        if (offsets[i + 1] <= offsets[i]) return false;
    }
    return offsets[kInterfacePictureHeight] <= tableStart;
}

}  // namespace

bool interfacePictureIsWhole(const uint8_t* data, size_t size) {
    uint32_t offsets[kInterfacePictureHeight + 1];
    return readScanTable(data, size, offsets);
}

bool decodeInterfacePicture(const uint8_t* data, size_t size, uint8_t* pixels, uint8_t* palette) {
    if (data == nullptr || pixels == nullptr || palette == nullptr) return false;
    uint32_t offsets[kInterfacePictureHeight + 1];
    if (!readScanTable(data, size, offsets)) return false;

    for (int i = 0; i < 256; ++i) {
        const uint8_t* entry = data + kTargaHeaderSize + 3 * static_cast<size_t>(i);
        palette[3 * i + 0] = entry[2];
        palette[3 * i + 1] = entry[1];
        palette[3 * i + 2] = entry[0];
    }

    for (int i = 0; i < kInterfacePictureHeight; ++i) {
        // File row 0 is the bottom row of the picture. What a short row leaves is 0; only that
        // is cleared, so that each pixel is written once (this runs for every picture at start).
        uint8_t* row =
            pixels + static_cast<size_t>(kInterfacePictureHeight - 1 - i) * kInterfacePictureWidth;
        const int filled = decodeTargaRow(data + offsets[i], offsets[i + 1] - offsets[i], row,
                                          kInterfacePictureWidth);
        std::memset(row + filled, 0, static_cast<size_t>(kInterfacePictureWidth - filled));
    }
    return true;
}
