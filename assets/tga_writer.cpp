/*
 * Builds the bytes of a colour-mapped, run-length TGA from a fixed 800 x 600 canvas, and stores
 * finished buffers in files. encodeInterfacePicture writes the header and palette, then encodes
 * each row through encodeTargaRow while noting where that row starts. After the rows it appends an
 * extension area, the table of those row offsets, and a footer pointing back at the extension. The
 * small helpers append or patch little-endian integers.
 */
#include "assets/tga_writer.h"

#include <cstdio>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr size_t kExtensionSize = 495;

// Low byte first; the casts drop any bits above 16.
void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

// Patches bytes already present, so `out` must reach at least at + 4.
void setU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void encodeTargaRow(const uint8_t* row, int width, std::vector<uint8_t>& out) {
    int i = 0;
    while (i < width) {
        int run = 1;
        while (i + run < width && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 2) {
            // The repeat header is the high bit plus run - 1, so a run of 5 gives 132.
            out.push_back(static_cast<uint8_t>(127 + run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // Literal bytes up to the next pair of equal bytes.
        int count = 1;
        // The literal stops before a pair of equal bytes so that pair can open a repeat packet: A
        // B C C becomes the literal A B, then a repeat of two Cs.
        while (i + count < width && count < 128 &&
               !(i + count + 1 < width && row[i + count] == row[i + count + 1])) {
            ++count;
        }
        // The literal header holds count - 1, from 0 to 127.
        out.push_back(static_cast<uint8_t>(count - 1));
        out.insert(out.end(), row + i, row + i + count);
        i += count;
    }
}

std::vector<uint8_t> encodeInterfacePicture(const Canvas& canvas, const uint8_t* palette) {
    std::vector<uint8_t> out;
    out.reserve(200000);
    // Header: no ID, colour map of 256 24-bit entries, colour-mapped run-length image, 800 x
    // 600 at 8 bits, origin at the bottom left.
    out.push_back(0);
    out.push_back(1);
    out.push_back(9);
    putU16(out, 0);
    putU16(out, 256);
    out.push_back(24);
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, kWidth);
    putU16(out, kHeight);
    out.push_back(8);
    out.push_back(0);
    for (int i = 0; i < 256; ++i) {
        // Colour map entries are stored blue, green, red.
        out.push_back(palette[3 * i + 2]);
        out.push_back(palette[3 * i + 1]);
        out.push_back(palette[3 * i + 0]);
    }

    std::vector<uint32_t> rowOffsets;
    for (int fileRow = 0; fileRow < kHeight; ++fileRow) {
        rowOffsets.push_back(static_cast<uint32_t>(out.size()));
        // File row 0 is the canvas's bottom row, to match the bottom-left origin. rowOffsets[k] is
        // where file row k starts.
        encodeTargaRow(canvas.data() + static_cast<size_t>(kHeight - 1 - fileRow) * kWidth, kWidth,
                       out);
    }

    // Extension area: its size, the scan-line table's offset, everything else empty.
    const size_t extension = out.size();
    // The area is zero-filled. Its first two bytes give its size, and offset 490 gets the table's
    // position, which is the end of the area.
    out.resize(extension + kExtensionSize, 0);
    out[extension] = static_cast<uint8_t>(kExtensionSize & 0xFF);
    out[extension + 1] = static_cast<uint8_t>(kExtensionSize >> 8);
    const size_t table = out.size();
    setU32(out, extension + 490, static_cast<uint32_t>(table));
    for (uint32_t offset : rowOffsets) putU32(out, offset);

    // The footer holds the extension's offset, a zero developer directory offset and the
    // signature.
    putU32(out, static_cast<uint32_t>(extension));
    putU32(out, 0);
    const char signature[] = "TRUEVISION-XFILE.";
    out.insert(out.end(), signature, signature + sizeof signature);  // with its NUL
    return out;
}

bool writeFileBytes(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write; either failure returns false.
    return std::fclose(file) == 0 && written;
}
