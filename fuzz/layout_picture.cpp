// Turns arbitrary bytes into the layout sheet the way Load Layout does: the picture buffer reads
// them as a picture file, and the picture is placed on the sheet and made layout ink through the
// export palette. The sheet holds only layout ink and blank; where the picture does not reach it
// is blank; the ink is a function of each pixel's largest channel that never makes a darker
// pixel lighter, white is blank, and the darkest point becomes the darkest ink when it is darker
// than the palette's darkest layout colour.
//
// The first byte chooses the way in: bit 0 clear, the rest is a picture file (bit 1 names it
// .tga for the probe); bit 0 set, the next four bytes give a width and a height of up to 2,048
// and the rest, repeated, the pixels, so that every placement is reached without a large file.
// Seeds: layout sheets exported by the program's own TGA and PNG writers, and pixel blocks.

#include "formats/layout_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/palettes.h"
#include "engine/pixel.h"
#include "storage/rgb_image.h"

namespace {

constexpr int64_t kMaxRawPixels = 1 << 20;

struct Span {
    int32_t sheetStart, pictureStart, count;
};

// Where a picture axis lands on a sheet axis: a shorter one in the middle, a longer one by its
// middle.
Span place(int32_t picture, int32_t sheet) {
    if (picture <= sheet) return {(sheet - picture) / 2, 0, picture};
    return {0, (picture - sheet) / 2, sheet};
}

// The harness's own loops over every pixel are left out of the coverage that guides the fuzzer:
// they would only slow each input down.
__attribute__((no_sanitize("coverage"))) void repeat(const uint8_t* bytes, size_t count,
                                                     std::vector<uint8_t>* out) {
    for (size_t i = 0; i < out->size(); ++i) (*out)[i] = bytes[i % count];
}

__attribute__((no_sanitize("coverage"))) void checkSheet(const uint8_t* sheet,
                                                         const uint8_t* pixels, int32_t width,
                                                         int32_t height,
                                                         const uint8_t* exportPalette) {
    const Span cols = place(width, kFrameWidth), rows = place(height, kFrameHeight);
    // The ink each largest channel became; 0 while no pixel had it.
    int inkOf[256] = {};
    int darkest = 255;
    for (int32_t y = 0; y < kFrameHeight; ++y) {
        for (int32_t x = 0; x < kFrameWidth; ++x) {
            const uint8_t p = sheet[static_cast<size_t>(y) * kFrameWidth + x];
            if (p != kBlankPixel && p < 0xC0) std::abort();
            const bool inside = x >= cols.sheetStart && x < cols.sheetStart + cols.count &&
                                y >= rows.sheetStart && y < rows.sheetStart + rows.count;
            int m = 255;
            if (inside) {
                const uint8_t* rgb =
                    pixels + (static_cast<size_t>(rows.pictureStart + y - rows.sheetStart) * width +
                              cols.pictureStart + x - cols.sheetStart) *
                                 3;
                m = std::max(rgb[0], std::max(rgb[1], rgb[2]));
            }
            const int ink = p == kBlankPixel ? 0xFF : p;
            if (inkOf[m] != 0 && inkOf[m] != ink) std::abort();
            inkOf[m] = ink;
            darkest = std::min(darkest, m);
        }
    }
    if (inkOf[255] != 0 && inkOf[255] != 0xFF) std::abort();
    int previous = 0;
    for (int m = 0; m < 256; ++m) {
        if (inkOf[m] == 0) continue;
        if (inkOf[m] < previous) std::abort();
        previous = inkOf[m];
    }
    const int u = std::max(exportPalette[3 * 0xC0],
                           std::max(exportPalette[3 * 0xC0 + 1], exportPalette[3 * 0xC0 + 2]));
    if (darkest < u && inkOf[darkest] != 0xC0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static DisplayPalettes palettes;
    static bool built = false;
    if (!built) {
        buildDisplayPalettes(palettes, kDefaultLayoutTint);
        built = true;
    }
    const uint8_t* exportPalette = palettes.exportPalette.bytes();

    RgbImage image;
    std::vector<uint8_t> raw;
    const uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    if ((data[0] & 1) == 0) {
        pixels = image.loadBytes(data + 1, size - 1, (data[0] & 2) ? "layout.tga" : "layout");
        if (pixels == nullptr) return 0;
        width = image.width();
        height = image.height();
    } else {
        if (size < 5) return 0;
        width = 1 + (data[1] | (data[2] << 8)) % 2048;
        height = 1 + (data[3] | (data[4] << 8)) % 2048;
        height = static_cast<int32_t>(std::min<int64_t>(height, kMaxRawPixels / width));
        raw.resize(static_cast<size_t>(width) * height * 3, 0xFF);
        if (size > 5) repeat(data + 5, size - 5, &raw);
        pixels = raw.data();
    }

    static std::vector<uint8_t> sheet(kFrameBytes);
    importLayoutPicture(pixels, width, height, exportPalette, sheet.data());
    checkSheet(sheet.data(), pixels, width, height, exportPalette);
    return 0;
}
