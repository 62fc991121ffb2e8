// Picture sizes and reading costs from file headers (see picture_header.h).

#include "formats/picture_header.h"

#include <cstring>

namespace {

// What the library keeps a pixel in: four 16-bit channels, and a 16-bit index beside them for
// a picture with a colour map or a black channel.
constexpr int kLibraryPixel = 8;
constexpr int kLibraryIndexedPixel = 10;
// The finished picture: red, green and blue, and alpha until it is laid on paper.
constexpr int kFinishedPixel = 3;
constexpr int kFinishedAlphaPixel = 4;

uint32_t loadU32BE(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
uint16_t loadU16BE(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint16_t loadU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t loadU32LE(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool startsWith(const uint8_t* data, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(data, magic, length) == 0;
}

bool found(PictureHeader* out, PictureFormat format, int64_t width, int64_t height,
           int bytesPerPixel) {
    out->format = format;
    out->width = width;
    out->height = height;
    out->bytesPerPixel = bytesPerPixel;
    return true;
}

// The colour types a PNG's IHDR names.
enum PngColourType : int {
    PngGrey = 0,
    PngTrueColour = 2,
    PngIndexed = 3,
    PngGreyAlpha = 4,
    PngTrueColourAlpha = 6,
};

// PNG: IHDR comes first. An interlaced picture is decoded whole by the PNG library before the
// image library takes it, twice its stored bytes (measured). Alpha may come from the colour
// type or from a tRNS chunk before the pixel data.
bool readPng(const uint8_t* data, size_t size, PictureHeader* out) {
    if (size < 33 || std::memcmp(data + 12, "IHDR", 4) != 0 || loadU32BE(data + 8) < 13)
        return false;
    const int64_t width = loadU32BE(data + 16), height = loadU32BE(data + 20);
    const int depth = data[24], colourType = data[25];
    const bool interlaced = data[28] != 0;
    int channels = 0;
    switch (colourType) {
        case PngGrey:
        case PngIndexed:
            channels = 1;
            break;
        case PngTrueColour:
            channels = 3;
            break;
        case PngGreyAlpha:
            channels = 2;
            break;
        case PngTrueColourAlpha:
            channels = 4;
            break;
        default:
            return false;
    }
    bool alpha = colourType == PngGreyAlpha || colourType == PngTrueColourAlpha;
    for (size_t at = 33; !alpha && size - at >= 8;) {
        const uint32_t length = loadU32BE(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) break;
        alpha = std::memcmp(data + at + 4, "tRNS", 4) == 0;
        if (length > size - at - 8 || size - at - 8 - length < 4) break;
        at += 12 + static_cast<size_t>(length);
    }
    const int sampleBytes = depth == 16 ? 2 : 1;
    return found(out, PictureFormat::Png, width, height,
                 (colourType == PngIndexed ? kLibraryIndexedPixel : kLibraryPixel) +
                     (interlaced ? 2 * channels * sampleBytes : 0) +
                     (alpha ? kFinishedAlphaPixel : kFinishedPixel));
}

bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: the markers up to the first start of frame. A progressive picture keeps its 16-bit
// coefficients until the last scan: two bytes for each sample of each component, smaller
// components by their sampling factors.
bool readJpeg(const uint8_t* data, size_t size, PictureHeader* out) {
    size_t at = 2;
    while (at < size) {
        if (data[at] != 0xFF) return false;
        while (at < size && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) return false;
        const uint8_t marker = data[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return false;  // no frame before the data
        if (size - at < 2) return false;
        const size_t length = loadU16BE(data + at);
        if (length < 2 || length > size - at) return false;
        if (isStartOfFrame(marker)) {
            if (length < 8) return false;
            const uint8_t* f = data + at + 2;
            const int64_t height = loadU16BE(f + 1), width = loadU16BE(f + 3);
            const int components = f[5];
            // A height of 0 is given later, by a DNL marker after the first scan.
            if (height == 0 || components < 1 || length < 8 + 3 * static_cast<size_t>(components))
                return false;
            int maxH = 1, maxV = 1;
            for (int c = 0; c < components; ++c) {
                const int h = f[7 + 3 * c] >> 4, v = f[7 + 3 * c] & 15;
                if (h > maxH) maxH = h;
                if (v > maxV) maxV = v;
            }
            int coefficientBytes = 0;
            const bool progressive =
                marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            if (progressive) {
                // Rounded up to whole bytes a pixel, at least 2 for each full-size component.
                int sixteenths = 0;
                for (int c = 0; c < components; ++c) {
                    const int h = f[7 + 3 * c] >> 4, v = f[7 + 3 * c] & 15;
                    sixteenths += 2 * 16 * (h < 1 ? 1 : h) * (v < 1 ? 1 : v) / (maxH * maxV);
                }
                coefficientBytes = (sixteenths + 15) / 16;
            }
            return found(out, PictureFormat::Jpeg, width, height,
                         (components == 4 ? kLibraryIndexedPixel : kLibraryPixel) +
                             coefficientBytes + kFinishedPixel);
        }
        at += length;
    }
    return false;
}

// GIF: the first picture's own size, from its image descriptor after the colour table and any
// extension blocks; pictures with a colour map, and maybe a transparent colour.
bool readGif(const uint8_t* data, size_t size, PictureHeader* out) {
    if (size < 13) return false;
    size_t at = 13;
    if (data[10] & 0x80) at += 3u * (2u << (data[10] & 7));
    while (at < size) {
        const uint8_t block = data[at++];
        if (block == 0x2C) {
            if (size - at < 8) return false;
            return found(out, PictureFormat::Gif, loadU16LE(data + at + 4),
                         loadU16LE(data + at + 6), kLibraryIndexedPixel + kFinishedAlphaPixel);
        }
        if (block != 0x21 || at >= size) return false;
        ++at;  // the extension's label, then its sub-blocks up to an empty one
        while (at < size && data[at] != 0) at += 1 + static_cast<size_t>(data[at]);
        ++at;
    }
    return false;
}

// BMP: the library's BMP decoder reads all the stored rows before it converts them.
bool readBmp(const uint8_t* data, size_t size, PictureHeader* out) {
    if (size < 26) return false;
    const uint32_t infoSize = loadU32LE(data + 14);
    int64_t width = 0, height = 0;
    int bits = 0;
    if (infoSize == 12) {
        width = loadU16LE(data + 18);
        height = loadU16LE(data + 20);
        bits = loadU16LE(data + 24);
    } else {
        if (infoSize < 16 || size < 30) return false;
        width = static_cast<int32_t>(loadU32LE(data + 18));
        height = static_cast<int32_t>(loadU32LE(data + 22));
        bits = loadU16LE(data + 28);
        if (height < 0) height = -height;  // stored top-down
    }
    if (bits < 1 || bits > 32) return false;
    return found(out, PictureFormat::Bmp, width, height,
                 (bits <= 8 ? kLibraryIndexedPixel : kLibraryPixel) + (bits + 7) / 8 +
                     (bits >= 16 ? kFinishedAlphaPixel : kFinishedPixel));
}

// WebP: the WebP library decodes into a picture of its own, 4 bytes a pixel.
bool readWebP(const uint8_t* data, size_t size, PictureHeader* out) {
    if (size < 30 || std::memcmp(data + 8, "WEBP", 4) != 0) return false;
    int64_t width = 0, height = 0;
    const uint8_t* c = data + 20;
    if (std::memcmp(data + 12, "VP8 ", 4) == 0) {
        if (c[3] != 0x9D || c[4] != 0x01 || c[5] != 0x2A) return false;
        width = loadU16LE(c + 6) & 0x3FFF;
        height = loadU16LE(c + 8) & 0x3FFF;
    } else if (std::memcmp(data + 12, "VP8L", 4) == 0) {
        if (c[0] != 0x2F) return false;
        const uint32_t bits = loadU32LE(c + 1);
        width = (bits & 0x3FFF) + 1;
        height = ((bits >> 14) & 0x3FFF) + 1;
    } else if (std::memcmp(data + 12, "VP8X", 4) == 0) {
        width = (c[4] | (c[5] << 8) | (c[6] << 16)) + 1;
        height = (c[7] | (c[8] << 8) | (c[9] << 16)) + 1;
    } else {
        return false;
    }
    return found(out, PictureFormat::WebP, width, height, kLibraryPixel + 4 + kFinishedAlphaPixel);
}

// TIFF: the first directory's ImageWidth and ImageLength. Some pictures are read through a
// whole picture of 4 bytes a pixel; colour maps and CMYK are common.
bool readTiff(const uint8_t* data, size_t size, PictureHeader* out) {
    if (size < 8) return false;
    const bool little = data[0] == 'I';
    auto u16 = [&](size_t at) { return little ? loadU16LE(data + at) : loadU16BE(data + at); };
    auto u32 = [&](size_t at) { return little ? loadU32LE(data + at) : loadU32BE(data + at); };
    const size_t directory = u32(4);
    if (directory > size || size - directory < 2) return false;
    const size_t entries = u16(directory);
    int64_t width = 0, height = 0;
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = directory + 2 + 12 * i;
        if (at > size || size - at < 12) return false;
        const int tag = u16(at), type = u16(at + 2);
        if (tag != 256 && tag != 257) continue;
        const int64_t value = type == 3 ? u16(at + 8) : type == 4 ? u32(at + 8) : -1;
        if (value < 0) return false;
        (tag == 256 ? width : height) = value;
    }
    if (width == 0 || height == 0) return false;
    return found(out, PictureFormat::Tiff, width, height,
                 kLibraryIndexedPixel + 4 + kFinishedAlphaPixel);
}

// PSD and PSB: the size of the document. Its layers may each take a picture of their own; the
// library's own limits stop what goes beyond the estimate.
bool readPsd(const uint8_t* data, size_t size, PictureHeader* out) {
    if (size < 26) return false;
    const int version = loadU16BE(data + 4);
    if (version != 1 && version != 2) return false;
    return found(out, PictureFormat::Psd, loadU32BE(data + 18), loadU32BE(data + 14),
                 kUnknownPictureBytesPerPixel);
}

// PNM (P1 to P6): the width and height in text after the magic, with comments between.
bool readPnm(const uint8_t* data, size_t size, PictureHeader* out) {
    size_t at = 2;
    int64_t values[2] = {0, 0};
    for (int64_t& value : values) {
        for (;;) {
            while (at < size && (data[at] == ' ' || (data[at] >= '\t' && data[at] <= '\r'))) ++at;
            if (at < size && data[at] == '#') {
                while (at < size && data[at] != '\n' && data[at] != '\r') ++at;
                continue;
            }
            break;
        }
        if (at >= size || data[at] < '0' || data[at] > '9') return false;
        for (; at < size && data[at] >= '0' && data[at] <= '9'; ++at) {
            value = value * 10 + (data[at] - '0');
            if (value > 0xFFFFFFFFLL) return false;
        }
    }
    return found(out, PictureFormat::Pnm, values[0], values[1],
                 kLibraryIndexedPixel + kFinishedPixel);
}

}  // namespace

bool readPictureHeader(const uint8_t* data, size_t size, PictureHeader* out) {
    *out = PictureHeader{};
    if (data == nullptr) return false;
    if (startsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return readPng(data, size, out);
    if (startsWith(data, size, "\xFF\xD8\xFF", 3)) return readJpeg(data, size, out);
    if (startsWith(data, size, "GIF87a", 6) || startsWith(data, size, "GIF89a", 6))
        return readGif(data, size, out);
    if (startsWith(data, size, "BM", 2)) return readBmp(data, size, out);
    if (startsWith(data, size, "RIFF", 4)) return readWebP(data, size, out);
    if (startsWith(data, size, "II*\0", 4) || startsWith(data, size, "MM\0*", 4))
        return readTiff(data, size, out);
    if (startsWith(data, size, "8BPS", 4)) return readPsd(data, size, out);
    if (size >= 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6')
        return readPnm(data, size, out);
    return false;
}

uint64_t pictureReadBytes(int64_t width, int64_t height, int bytesPerPixel, uint64_t fileBytes) {
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0) return fileBytes;
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    const uint64_t most = UINT64_MAX - fileBytes;
    if (pixels > most / static_cast<uint64_t>(bytesPerPixel)) return UINT64_MAX;
    return fileBytes + pixels * static_cast<uint64_t>(bytesPerPixel);
}
