// TGA reading and writing (see tga_file.h).

#include "formats/tga_file.h"

#include <algorithm>
#include <cstring>

#include "formats/white_paper.h"

namespace {

constexpr size_t kHeaderBytes = 18;
constexpr size_t kExtensionBytes = 495;
constexpr size_t kFooterBytes = 26;

// The image types a TGA header names: the plain ones, and each with run-length packets.
enum TargaImageType : int {
    TargaColourMapped = 1,
    TargaTrueColour = 2,
    TargaGrey = 3,
    TargaColourMappedRunLength = 9,
    TargaTrueColourRunLength = 10,
    TargaGreyRunLength = 11,
};

// Whether a colour map follows the header.
enum TargaMapType : int {
    TargaNoMap = 0,
    TargaHasMap = 1,
};

// The attributes types of the extension area that say the attribute bits hold no alpha: none,
// undefined data to ignore, or undefined data to keep.
constexpr int kTargaLastNoAlphaAttributes = 2;

// The image descriptor: the rows run top-down, and the low bits count the attribute bits.
constexpr int kTargaTopDown = 0x20;
constexpr int kTargaAttributeBits = 0x0F;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

// One stored pixel of `bytes` bytes into blue, green, red.
void expandTrueColour(const uint8_t* src, int bytes, uint8_t* dst) {
    if (bytes == 2) {
        const unsigned v = u16(src);
        dst[0] = static_cast<uint8_t>((v & 31) << 3);
        dst[1] = static_cast<uint8_t>(((v >> 5) & 31) << 3);
        dst[2] = static_cast<uint8_t>(((v >> 10) & 31) << 3);
    } else {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
    }
}

// The alpha of a stored pixel of `bytes` bytes that has any: the fourth byte of 32 bits, the top
// bit of 16.
uint8_t storedAlpha(const uint8_t* src, int bytes) {
    if (bytes == 4) return src[3];
    if (bytes == 2) return (u16(src) & 0x8000) != 0 ? 255 : 0;
    return 255;
}

// The attributes type of the TGA 2.0 extension area, -1 when the file has none.
int attributesType(const uint8_t* data, size_t size) {
    if (!hasTargaFooter(data, size)) return -1;
    const uint8_t* footer = data + size - kFooterBytes;
    const size_t extension =
        footer[0] | (footer[1] << 8) | (footer[2] << 16) | (static_cast<size_t>(footer[3]) << 24);
    if (extension < kHeaderBytes || extension > size - kFooterBytes ||
        size - kFooterBytes - extension < kExtensionBytes ||
        u16(data + extension) != kExtensionBytes) {
        return -1;
    }
    return data[extension + 494];
}

bool refuse(const char** reason, const char* text) {
    if (reason) *reason = text;
    return false;
}

}  // namespace

bool hasTargaFooter(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes + kFooterBytes) return false;
    return std::memcmp(data + size - 18, kTargaSignature, 18) == 0;
}

bool decodeTarga(const uint8_t* data, size_t size, int64_t maxPixels, TargaPicture* out,
                 const char** reason) {
    out->pixels.clear();
    out->width = out->height = 0;
    if (size < kHeaderBytes) return refuse(reason, "The TGA header is cut short.");
    const uint8_t* h = data;
    const int idLength = h[0];
    const int mapType = h[1];
    const int type = h[2];
    const int mapFirst = u16(h + 3);
    const int mapLength = u16(h + 5);
    const int mapEntryBits = h[7];
    const int width = u16(h + 12);
    const int height = u16(h + 14);
    const int depth = h[16];
    const bool topDown = (h[17] & kTargaTopDown) != 0;
    const int alphaBits = h[17] & kTargaAttributeBits;

    const bool mapped = type == TargaColourMapped || type == TargaColourMappedRunLength;
    const bool grey = type == TargaGrey || type == TargaGreyRunLength;
    const bool trueColour = type == TargaTrueColour || type == TargaTrueColourRunLength;
    const bool runLength = type == TargaColourMappedRunLength || type == TargaTrueColourRunLength ||
                           type == TargaGreyRunLength;
    if (!mapped && !grey && !trueColour) return refuse(reason, "This TGA type is not supported.");
    if (mapFirst != 0 || u16(h + 8) != 0 || u16(h + 10) != 0) {
        return refuse(reason, "TGA files with an offset colour map or origin are not supported.");
    }
    if (width == 0 || height == 0) return refuse(reason, "The TGA picture is empty.");
    if (static_cast<int64_t>(width) * height > maxPixels) {
        return refuse(reason, "The picture is too large.");
    }

    // Bytes a stored pixel takes, and how many of them the pixel keeps.
    int pixelBytes = 0;
    if (mapped) {
        if (depth != 8) return refuse(reason, "Only 8-bit colour indices are supported.");
        pixelBytes = 1;
    } else if (grey) {
        if (depth != 8 && depth != 16) return refuse(reason, "This grey depth is not supported.");
        pixelBytes = depth / 8;  // a second byte is alpha
    } else {
        if (depth != 15 && depth != 16 && depth != 24 && depth != 32) {
            return refuse(reason, "This TGA depth is not supported.");
        }
        pixelBytes = (depth + 7) / 8;
    }

    size_t at = kHeaderBytes + idLength;
    // The colour map: at most 256 entries, each in its stated size. Entries a file does not
    // give stay black; a grey file without a map, or a mapped one with an empty map, reads its
    // bytes as grey levels.
    uint8_t map[256 * 3];
    uint8_t mapAlpha[256];
    for (int i = 0; i < 256; ++i)
        map[3 * i] = map[3 * i + 1] = map[3 * i + 2] = static_cast<uint8_t>(i);
    std::memset(mapAlpha, 255, sizeof mapAlpha);
    // Whether the stored pixels, or the map entries they index, carry alpha at all.
    bool carriesAlpha = (trueColour && depth != 15 && depth != 24) || (grey && depth == 16);
    if (mapType != TargaNoMap && mapType != TargaHasMap)
        return refuse(reason, "This TGA colour map type is not supported.");
    if (mapType == TargaHasMap && mapLength > 0) {
        int entryBytes = 0;
        switch (mapEntryBits) {
            case 15:
            case 16:
                entryBytes = 2;
                break;
            case 24:
                entryBytes = 3;
                break;
            case 32:
                entryBytes = 4;
                break;
            default:
                return refuse(reason, "This TGA colour map entry size is not supported.");
        }
        if (mapLength > 256 && !trueColour) {
            return refuse(reason, "The TGA colour map has more entries than 8-bit indices reach.");
        }
        const size_t mapBytes = static_cast<size_t>(mapLength) * entryBytes;
        if (at > size || size - at < mapBytes)
            return refuse(reason, "The TGA colour map is cut short.");
        if (!trueColour) {
            std::memset(map, 0, sizeof map);
            for (int i = 0; i < mapLength; ++i) {
                expandTrueColour(data + at + i * entryBytes, entryBytes, map + 3 * i);
                mapAlpha[i] = storedAlpha(data + at + i * entryBytes, entryBytes);
            }
            carriesAlpha = carriesAlpha || mapEntryBits == 16 || mapEntryBits == 32;
        }
        // A true-colour file's map is not used: it is skipped.
        at += mapBytes;
    }
    if (at > size) return refuse(reason, "The TGA file is cut short.");

    const size_t count = static_cast<size_t>(width) * height;
    const size_t left = size - at;
    // The data must be able to fill the picture before anything is allocated: raw pixels
    // take their bytes each, a run packet its header and one pixel for at most 128 pixels.
    if (!runLength && left / pixelBytes < count)
        return refuse(reason, "The TGA pixels are cut short.");
    if (runLength && left / (1 + pixelBytes) < (count + 127) / 128) {
        return refuse(reason, "The TGA pixels are cut short.");
    }

    // Alpha counts when the descriptor gives the pixels attribute bits, and a TGA 2.0 extension
    // area, when there is one, does not say that they hold no alpha.
    const int attributes = attributesType(data, size);
    const bool useAlpha = carriesAlpha && alphaBits > 0 &&
                          (attributes < 0 || attributes > kTargaLastNoAlphaAttributes);
    std::vector<uint8_t> alpha(useAlpha ? count : 0);

    out->pixels.resize(count * 3);
    uint8_t* dst = out->pixels.data();
    const uint8_t* src = data + at;
    const uint8_t* end = data + size;
    // One stored pixel into blue, green, red and its alpha.
    auto decodePixel = [&](const uint8_t* p, uint8_t* d) -> uint8_t {
        if (mapped || grey) {
            const uint8_t* e = map + 3 * p[0];
            d[0] = e[0];
            d[1] = e[1];
            d[2] = e[2];
            return pixelBytes == 2 ? p[1] : mapAlpha[p[0]];
        }
        expandTrueColour(p, pixelBytes, d);
        return storedAlpha(p, pixelBytes);
    };
    auto keepAlpha = [&](size_t i, uint8_t a) {
        if (useAlpha) alpha[i] = a;
    };
    if (!runLength) {
        for (size_t i = 0; i < count; ++i, src += pixelBytes)
            keepAlpha(i, decodePixel(src, dst + 3 * i));
    } else {
        // Packets run on across row ends; one that runs past the picture's end is cut there.
        size_t done = 0;
        while (done < count) {
            if (src >= end) {
                out->pixels.clear();
                return refuse(reason, "The TGA run-length data ends before the picture is full.");
            }
            const unsigned header = *src++;
            size_t n = (header & 0x7F) + 1;
            if (n > count - done) n = count - done;
            if (header & 0x80) {
                if (static_cast<size_t>(end - src) < static_cast<size_t>(pixelBytes)) break;
                uint8_t value[3];
                const uint8_t a = decodePixel(src, value);
                src += pixelBytes;
                for (size_t i = 0; i < n; ++i, ++done) {
                    std::memcpy(dst + 3 * done, value, 3);
                    keepAlpha(done, a);
                }
            } else {
                const size_t stated = (header & 0x7F) + 1;
                if (static_cast<size_t>(end - src) / pixelBytes < stated) break;
                for (size_t i = 0; i < n; ++i, ++done)
                    keepAlpha(done, decodePixel(src + i * pixelBytes, dst + 3 * done));
                src += stated * pixelBytes;
            }
        }
        if (done < count) {
            out->pixels.clear();
            return refuse(reason, "The TGA run-length data ends before the picture is full.");
        }
    }
    // A picture that is transparent everywhere is taken for one whose writer left the alpha at
    // 0: it is shown opaque. Otherwise it is laid on white paper.
    if (useAlpha && std::any_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a != 0; })) {
        for (size_t i = 0; i < count; ++i) {
            uint8_t* d = dst + 3 * i;
            for (int c = 0; c < 3; ++c) d[c] = onWhitePaper(d[c], alpha[i]);
        }
    }
    // Bottom-left files store the bottom row first: turn them top-down.
    if (!topDown) {
        const size_t rowBytes = static_cast<size_t>(width) * 3;
        std::vector<uint8_t> row(rowBytes);
        for (int y = 0; y < height / 2; ++y) {
            uint8_t* a = dst + y * rowBytes;
            uint8_t* b = dst + (height - 1 - y) * rowBytes;
            std::memcpy(row.data(), a, rowBytes);
            std::memcpy(a, b, rowBytes);
            std::memcpy(b, row.data(), rowBytes);
        }
    }
    out->width = width;
    out->height = height;
    return true;
}

std::vector<uint8_t> encodeTarga(const uint8_t* pixels, int32_t width, int32_t height) {
    std::vector<uint8_t> out;
    if (width < 1 || width > 65535 || height < 1 || height > 65535 || !pixels) return out;
    // At most 4 bytes a pixel, for a row of pixels that all differ from their neighbours.
    out.reserve(kHeaderBytes + static_cast<size_t>(width) * height * 4 + kExtensionBytes +
                4 * static_cast<size_t>(height) + kFooterBytes);
    out.resize(kHeaderBytes, 0);
    out[2] = TargaTrueColourRunLength;
    put16(out, 12, static_cast<uint32_t>(width));
    put16(out, 14, static_cast<uint32_t>(height));
    out[16] = 24;
    out[17] = 0;
    std::vector<uint32_t> rowStarts(static_cast<size_t>(height));
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int32_t y = 0; y < height; ++y) {
        rowStarts[y] = static_cast<uint32_t>(out.size());
        const uint8_t* row = pixels + y * rowBytes;
        int32_t x = 0;
        while (x < width) {
            const uint8_t* p = row + 3 * x;
            int32_t run = 1;
            while (x + run < width && run < 128 && std::memcmp(p, row + 3 * (x + run), 3) == 0)
                ++run;
            out.push_back(static_cast<uint8_t>(0x80 + (run - 1)));
            out.insert(out.end(), p, p + 3);
            x += run;
        }
    }
    const size_t e = out.size();
    out.resize(e + kExtensionBytes + 4 * static_cast<size_t>(height) + kFooterBytes, 0);
    put16(out, e, 495);
    std::memcpy(&out[e + 452], "LMV Frame     ", 14);
    put16(out, e + 467, 16);
    out[e + 469] = '.';
    put16(out, e + 474, 17);
    put16(out, e + 476, 20);
    put32(out, e + 490, static_cast<uint32_t>(e + kExtensionBytes));
    for (int32_t y = 0; y < height; ++y) put32(out, e + kExtensionBytes + 4 * y, rowStarts[y]);
    const size_t f = e + kExtensionBytes + 4 * static_cast<size_t>(height);
    put32(out, f, static_cast<uint32_t>(e));
    std::memcpy(&out[f + 8], kTargaSignature, 18);
    return out;
}
