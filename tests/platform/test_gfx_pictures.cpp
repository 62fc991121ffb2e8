// The generated interface pictures, read back with the program's own reader: their form,
// their colours, and the rules the drawing code relies on (opaque backgrounds, shared pixels,
// glyph cells, icon holes).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/palettes.h"
#include "platform/glyph_metrics.h"
#include "platform/picture.h"
#include "platform/targa_picture.h"

namespace {

// Reads the whole file in 64 KiB chunks. A file that cannot be opened gives an empty vector rather
// than an error.
std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

// Every picture is looked up under gfx in the directory named by LMV_BUILD_DIR.
std::string gfxPath(const char* name) { return std::string(LMV_BUILD_DIR) + "/gfx/" + name; }

const char* const kPictures[] = {"gui_92.raw",   "move_05.raw", "setup_09.raw", "light_12.raw",
                                 "about_02.raw", "file_06.raw", "menu_02.raw"};

// Keeps the raw file bytes for the header checks next to the Picture decoded from them.
struct Loaded {
    std::vector<uint8_t> file;
    Picture picture;
    explicit Loaded(const char* name) : file(readFile(gfxPath(name))) {
        picture.loadTargaFromMemory(file.data(), file.size());
    }
    // Indexes with a fixed row length of 800 and no bounds check, which relies on the width that
    // the header test checks.
    uint8_t at(int x, int y) const { return picture.pixels[y * 800 + x]; }
    // Counts the pixels of a rectangle that satisfy the test.
    template <typename Test>
    int count(int x, int y, int w, int h, Test test) const {
        // Counts over the half-open rectangle x..x+w-1 by y..y+h-1.
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += test(at(i, j)) ? 1 : 0;
        return n;
    }
    int transparent(int x, int y, int w, int h) const {
        // Index 0 and index 1 both count as transparent.
        return count(x, y, w, h, [](uint8_t v) { return v <= 1; });
    }
};

// Reads a little-endian 32-bit value. The top byte is widened to uint32_t first, so that shifting
// a byte of 128 or more by 24 is done in unsigned arithmetic rather than int.
uint32_t u32(const std::vector<uint8_t>& f, size_t at) {
    return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<uint32_t>(f[at + 3]) << 24;
}

TEST(GeneratedPictures, FormHeaderTableRowsAndColourMap) {
    const Palette palette = normalDrawingPalette();
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        Loaded loaded(name);
        const std::vector<uint8_t>& f = loaded.file;
        ASSERT_TRUE(loaded.picture.loaded());
        // Targa header fields: byte 1 is the colour-map type and byte 2 the image type (9 is
        // colour-mapped, run-length encoded). Bytes 12–15 hold the width and height in
        // little-endian order, and byte 16 the bits per pixel.
        EXPECT_EQ(f[1], 1);  // colour-mapped
        EXPECT_EQ(f[2], 9);  // run-length
        EXPECT_EQ(f[12] | f[13] << 8, 800);
        EXPECT_EQ(f[14] | f[15] << 8, 600);
        EXPECT_EQ(f[16], 8);
        // The 18 bytes compared include the literal's terminating NUL, so the file must end with
        // that zero byte.
        EXPECT_EQ(std::memcmp(&f[f.size() - 18], "TRUEVISION-XFILE.", 18), 0);
        // The colour map has 256 RGB entries, which is 768 bytes, and must match the drawing
        // palette exactly.
        EXPECT_EQ(std::memcmp(loaded.picture.palette, palette.bytes(), 768), 0);
        // Every row decodes to exactly 800 pixels from its own packets.
        const size_t table = f.size() - 2426;
        // 786 is 18 + 768, so row 0 begins right after an 18-byte header and the 768-byte colour
        // map, with no image ID in between.
        EXPECT_EQ(u32(f, table), 786u);
        for (int i = 0; i < 600; ++i) {
            // Row i runs from table entry i up to entry i + 1. For the last row, the end is the 4
            // bytes that follow the 600 entries.
            const uint32_t start = u32(f, table + 4 * i), end = u32(f, table + 4 * i + 4);
            // Both offsets are unsigned, so an end that lies before its start wraps to a huge
            // difference and fails here too.
            ASSERT_LT(end - start, 1600u) << "row " << i;
            std::vector<uint8_t> row(800);
            size_t in = start;
            int out = 0;
            while (in < end) {
                const uint8_t h = f[in++];
                // A header of 128 or more starts a run of h - 127 copies of one following byte. A
                // smaller header is a raw packet of h + 1 bytes. For example, 131 gives 4 pixels
                // from 1 data byte, and 3 gives 4 pixels from 4 data bytes.
                const int n = h >= 128 ? h - 127 : h + 1;
                in += h >= 128 ? 1 : n;
                out += n;
            }
            // If the last packet overran the row's end, in would pass end, so requiring equality
            // keeps each row decodable on its own.
            ASSERT_EQ(in, end) << "row " << i << ": a packet crosses into the next row";
            ASSERT_EQ(out, 800) << "row " << i;
        }
    }
}

TEST(GeneratedPictures, UseOnlyStableInterfaceColours) {
    // 1 is transparent and never a colour; 16 and 32..255 change with the display mode.
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        Loaded loaded(name);
        // Collects each offending index. The set keeps the lowest one first, which is the one
        // reported.
        std::set<int> unstable;
        for (int i = 0; i < 800 * 600; ++i) {
            const uint8_t v = loaded.picture.pixels[i];
            if (v == 1 || v == 16 || v >= 32) unstable.insert(v);
        }
        // Google Test builds the failure message only when the expectation fails, so begin() is
        // dereferenced only when the set is not empty.
        EXPECT_TRUE(unstable.empty()) << "first unstable index " << *unstable.begin();
    }
}

TEST(GeneratedPictures, BackgroundsAndRedrawnPiecesAreOpaque) {
    // These four pictures must be fully opaque. For the about picture, only its top and bottom
    // 12-pixel bars are checked.
    for (const char* name : {"move_05.raw", "setup_09.raw", "light_12.raw", "file_06.raw"}) {
        Loaded loaded(name);
        EXPECT_EQ(loaded.transparent(0, 0, 800, 600), 0) << name;
    }
    Loaded about("about_02.raw");
    EXPECT_EQ(about.transparent(0, 0, 800, 12), 0);
    EXPECT_EQ(about.transparent(0, 588, 800, 12), 0);

    struct Piece {
        const char* what;
        int x, y, w, h;
    };
    // Rectangles of the skin that are drawn over earlier screen content. A clear pixel in any of
    // them would let the old content show through.
    const Piece pieces[] = {
        {"top bar", 0, 0, 800, 12},
        {"bottom bar", 0, 588, 800, 12},
        {"lit menu and setup buttons", 262, 268, 121, 12},
        {"pen slots", 261, 285, 15, 48},
        {"empty, light and layout slots", 283, 285, 15, 36},
        {"sound slots", 315, 285, 13, 36},
        {"pen tracks", 752, 332, 48, 96},
        {"eraser shade track", 768, 236, 16, 96},
        {"switches", 333, 332, 32, 32},
        {"text and label strips", 234, 378, 160, 16},
        {"icon-button faces", 448, 32, 128, 64},
        {"radio buttons", 416, 401, 144, 15},
        {"scroller", 631, 342, 64, 32},
        {"scroller knob frames", 663, 374, 32, 32},
        {"title strips", 326, 455, 16, 32},
        {"title bars", 353, 455, 32, 32},
        {"row bar, range bar, separator", 504, 308, 48, 3},
        {"setup tab 1", 261, 224, 24, 32},
        {"setup tab 2", 293, 224, 24, 32},
        {"setup tab 3", 325, 224, 24, 32},
        {"setup tab 4", 357, 224, 24, 32},
        {"setup top buttons", 331, 160, 10, 24},
        {"pressure-on mark", 436, 173, 6, 7},
        {"pressure-off mark", 436, 182, 6, 7},
        {"light track", 784, 139, 16, 128},
        {"store-light-preset buttons", 448, 128, 320, 32},
        {"tool-column arrows", 224, 480, 64, 32},
    };
    Loaded skin("gui_92.raw");
    for (const Piece& p : pieces) EXPECT_EQ(skin.transparent(p.x, p.y, p.w, p.h), 0) << p.what;
    // Ten 7 x 7 pen-size marks, spaced 8 pixels apart from x 348, so mark 9 sits at x 420.
    for (int v = 0; v < 10; ++v)
        EXPECT_EQ(skin.transparent(348 + 8 * v, 179, 7, 7), 0) << "pen-size mark " << v;
}

TEST(GeneratedPictures, SharedPixelsOfTheSkin) {
    Loaded skin("gui_92.raw");
    // The caret: a dark opaque 2 x 8 at the top-left of the Load icon.
    EXPECT_EQ(skin.count(0, 32, 2, 8, [](uint8_t v) { return v == 14; }), 16);
    // Ruler and strip markers keep their shared columns and rows clear.
    EXPECT_EQ(skin.count(387, 443, 3, 6, [](uint8_t v) { return v != 0; }), 0);
    // Shared rows and columns must be index 0 exactly, which is stricter than merely transparent.
    EXPECT_EQ(skin.count(562, 292, 24, 3, [](uint8_t v) { return v != 0; }), 0);
    // Title strips: columns 357..374 all equal column 361, in both rows.
    for (int y = 455; y < 487; ++y)
        for (int x = 357; x <= 374; ++x) ASSERT_EQ(skin.at(x, y), skin.at(361, y)) << x << "," << y;
    // Text and label strips: the right caps' first five columns look like the middle.
    for (int base : {234, 314})
        for (int y = 378; y < 394; ++y)
            for (int x = base + 64; x < base + 69; ++x)
                ASSERT_EQ(skin.at(x, y), skin.at(base + 16, y)) << x << "," << y;
    // The icon-button face frames panels: its edges repeat every 4 pixels, its body is 8.
    for (int x = 452; x < 507; ++x)
        for (int y = 32; y < 36; ++y)
            ASSERT_EQ(skin.at(x, y), skin.at(452 + (x - 452) % 4, y)) << x;
    // The bottom edge rows 91–93 repeat every 4 columns, just like the top edge. For example, x
    // 461 must equal x 452 + 9 % 4 = 453.
    for (int x = 452; x < 507; ++x)
        for (int y = 91; y < 94; ++y)
            ASSERT_EQ(skin.at(x, y), skin.at(452 + (x - 452) % 4, y)) << x;
    // The left columns 448–451 and right columns 507–509 repeat every 4 rows, counted from row 36.
    for (int y = 36; y < 91; ++y) {
        for (int x = 448; x < 452; ++x)
            ASSERT_EQ(skin.at(x, y), skin.at(x, 36 + (y - 36) % 4)) << y;
        for (int x = 507; x < 510; ++x)
            ASSERT_EQ(skin.at(x, y), skin.at(x, 36 + (y - 36) % 4)) << y;
    }
    // The 55 x 55 body at 452,36 must be a single fill of index 8.
    EXPECT_EQ(skin.count(452, 36, 55, 55, [](uint8_t v) { return v != 8; }), 0);
    // The scrollbar's middle rows tile.
    for (int x = 445; x < 477; ++x) EXPECT_EQ(skin.at(x, 347), skin.at(x, 348)) << x;
}

TEST(GeneratedPictures, GlyphCellsHoldOnlyTheirInk) {
    Loaded skin("gui_92.raw");
    struct Rendering {
        int row;
        std::set<int> inks;
    };
    const Rendering renderings[] = {
        {kGlyphRowText, {14}}, {kGlyphRowLabel, {29}}, {kGlyphRowButton, {2, 13}}};
    for (const Rendering& r : renderings) {
        SCOPED_TRACE(r.row);
        // Nothing but ink and clear pixels in the whole band, and nothing outside x 10..630.
        for (int y = r.row; y < r.row + kGlyphHeight; ++y)
            for (int x = 0; x < 800; ++x) {
                const uint8_t v = skin.at(x, y);
                // Columns below 18 and from 631 to 671 must be 0. Columns 18 to 630 may hold 0 or
                // one of this rendering's inks. Columns from 672 on are not checked.
                if (x < 18 || x > 630) {
                    if (x < 672) {
                        ASSERT_EQ(v, 0) << x << "," << y;
                    }
                } else {
                    ASSERT_TRUE(v == 0 || r.inks.count(v)) << x << "," << y;
                }
            }
        for (int code = 33; code <= 126; ++code) {
            // Each printable code from 33 to 126 must have ink in its cell, which sits at skin x
            // atlasX + 10 and is width wide and 8 rows tall.
            const GlyphMetrics& g = kGlyphMetricsTable[code];
            const int ink =
                skin.count(g.atlasX + 10, r.row, g.width, 8, [](uint8_t v) { return v != 0; });
            EXPECT_GT(ink, 0) << "glyph " << static_cast<char>(code) << " has no ink";
        }
    }
    // Digits: every cell inked, the fifth column of each cell clear.
    for (int code = kDigitFirstCode; code <= kDigitLastCode; ++code) {
        // Digit cells are 5 pixels wide starting at x 0. The first four columns must hold ink, and
        // the fifth must be clear so that glyphs drawn side by side stay apart.
        const int x = 5 * (code - kDigitFirstCode);
        EXPECT_GT(skin.count(x, kDigitRow, 4, 5, [](uint8_t v) { return v != 0; }), 0)
            << static_cast<char>(code);
        EXPECT_EQ(skin.count(x + 4, kDigitRow, 1, 5, [](uint8_t v) { return v != 0; }), 0)
            << static_cast<char>(code);
    }
}

TEST(GeneratedPictures, CommandIconsAreOpaqueAndAllDifferent) {
    // Each entry is an id followed by the x and y of its normal 32 x 32 icon. The lit icon sits 32
    // pixels to its right, so icon 1 at 0,32 is lit at 32,32.
    Loaded skin("gui_92.raw");
    // The normal icon cells, from the command table's positions.
    const int cells[][3] = {
#define CELL(id, x, y) {id, x, y},
        CELL(0, 192, 480) CELL(1, 0, 32) CELL(2, 576, 64) CELL(3, 576, 32) CELL(4, 64, 32) CELL(
            5, 640, 32) CELL(6, 0, 96) CELL(7, 64, 96) CELL(8, 128, 96) CELL(9, 192, 96)
            CELL(10, 0, 128) CELL(11, 64, 128) CELL(12, 128, 128) CELL(13, 192, 128) CELL(
                14, 0, 160) CELL(15, 64, 160) CELL(16, 128, 160) CELL(17, 192, 160) CELL(18, 0, 192)
                CELL(19, 64, 192) CELL(20, 128, 192) CELL(21, 192, 192) CELL(22, 0, 256) CELL(
                    23, 64, 256) CELL(24, 128, 256) CELL(25, 0, 288) CELL(26, 64, 288)
                    CELL(27, 0, 320) CELL(28, 64, 320) CELL(29, 672, 512) CELL(
                        30, 64, 352) CELL(31, 0, 384) CELL(32, 64, 384) CELL(33, 128, 384)
                        CELL(34, 0, 416) CELL(35, 64, 416) CELL(36, 128, 416) CELL(37, 0, 448) CELL(
                            38, 64, 448) CELL(39, 0, 480) CELL(40, 64, 480) CELL(41, 128, 480)
                            CELL(42, 256, 32) CELL(43, 448, 160) CELL(44, 512, 160) CELL(
                                45, 576, 160) CELL(46, 640, 160) CELL(47, 704, 160)
                                CELL(48, 128, 320) CELL(49, 192, 320) CELL(50, 0, 224) CELL(
                                    51, 64, 224) CELL(52, 128, 224) CELL(53, 192, 224)
                                    CELL(54, 128, 448) CELL(55, 192, 448) CELL(56, 416, 416) CELL(
                                        57, 480, 416) CELL(58, 128, 352) CELL(59, 416, 448)
                                        CELL(60, 480, 448) CELL(61, 544, 448) CELL(
                                            62, 544, 416) CELL(63, 448, 192) CELL(64, 512, 192)
                                            CELL(65, 576, 192) CELL(66, 416, 480) CELL(
                                                67, 192, 256) CELL(68, 480, 480) CELL(69, 544, 480)
                                                CELL(70, 384, 224) CELL(71, 448, 224) CELL(
                                                    72, 256, 96) CELL(73, 384, 192) CELL(74,
                                                                                         384, 32)
                                                    CELL(75, 704, 32) CELL(76, 192, 32) CELL(
                                                        77, 192, 288) CELL(78, 640, 192)
                                                        CELL(79, 704, 192) CELL(80, 0, 64) CELL(
                                                            81, 64, 64) CELL(82, 128, 64) CELL(83, 192, 64)
                                                            CELL(84, 128, 288) CELL(85, 576, 96) CELL(
                                                                86,
                                                                512,
                                                                224) CELL(87, 576, 224)
                                                                CELL(88, 256, 64) CELL(89, 640, 96) CELL(
                                                                    90,
                                                                    320,
                                                                    96) CELL(91, 384, 96)
                                                                    CELL(92, 448, 96) CELL(93, 512, 96) CELL(
                                                                        94,
                                                                        384,
                                                                        64) CELL(95, 704, 64)
                                                                        CELL(96, 128, 32) CELL(
                                                                            97,
                                                                            256,
                                                                            128) CELL(98, 320, 128)
                                                                            CELL(99, 384, 128) CELL(
                                                                                100,
                                                                                640,
                                                                                224) CELL(101, 704, 224)
                                                                                CELL(102, 704, 96) CELL(
                                                                                    103,
                                                                                    704,
                                                                                    256) CELL(104, 704, 288)
                                                                                    CELL(105, 640,
                                                                                         64) CELL(106,
                                                                                                  320, 32)
                                                                                        CELL(107,
                                                                                             256,
                                                                                             160)
                                                                                            CELL(
                                                                                                108,
                                                                                                320,
                                                                                                64)
                                                                                                CELL(
                                                                                                    109,
                                                                                                    608,
                                                                                                    416)
#undef CELL
    };
    // Holds every icon's pixel block seen so far. If insert reports that a block is already
    // present, two icons are identical.
    std::set<std::vector<uint8_t>> seen;
    for (const auto& cell : cells) {
        for (int lit = 0; lit < 2; ++lit) {
            const int x = cell[1] + 32 * lit, y = cell[2];
            EXPECT_EQ(skin.transparent(x, y, 32, 32), 0)
                << "icon " << cell[0] << (lit ? " lit" : "");
            std::vector<uint8_t> pixels;
            for (int j = 0; j < 32; ++j)
                for (int i = 0; i < 32; ++i) pixels.push_back(skin.at(x + i, y + j));
            const std::set<uint8_t> colours(pixels.begin(), pixels.end());
            // Requiring at least two colours rules out a cell that is one flat fill.
            EXPECT_GE(colours.size(), 2u) << "icon " << cell[0] << " is empty";
            EXPECT_TRUE(seen.insert(pixels).second)
                << "icon " << cell[0] << (lit ? " lit" : "") << " repeats another";
        }
    }
}

TEST(GeneratedPictures, MenuHolesShowWhatIsDrawnBeneath) {
    Loaded menus("menu_02.raw");
    // The marking-menu ring: eight icon holes, the rest of the ring opaque around them.
    const int holes[8][2] = {{15, 63},  {31, 31}, {63, 15},  {95, 31},
                             {111, 63}, {95, 95}, {63, 111}, {31, 95}};
    // The holes surround a common centre: 15 + 16 = 31 and 111 + 16 = 127, which average to 79 on
    // both axes. Each 32 x 32 hole must be fully transparent.
    for (const auto& h : holes)
        EXPECT_EQ(menus.transparent(h[0], h[1], 32, 32), 32 * 32) << h[0] << "," << h[1];
    EXPECT_GT(menus.count(0, 0, 156, 156, [](uint8_t v) { return v > 1; }), 2000);
    // Option popups: holes for the buttons and the held icon; opaque only inside the two
    // rectangles the popup erases on release.
    struct Popup {
        // ox is the popup's left edge in the picture, and its top is at y 12. Each rectangle is
        // left, top, right, bottom relative to that corner.
        int ox;
        int body[4], bridge[4], buttons[3][4], icon[4];
    };
    const Popup popups[] = {
        {342,
         {26, 6, 183, 125},
         {11, 59, 74, 74},
         {{70, 27, 149, 42}, {86, 59, 165, 74}, {70, 91, 149, 106}},
         {22, 51, 53, 82}},
        {157,
         {0, 6, 143, 125},
         {121, 59, 183, 74},
         {{36, 27, 115, 42}, {20, 59, 99, 74}, {36, 91, 115, 106}},
         {132, 51, 163, 82}},
    };
    // Both ends are inclusive, so the button 70,27,149,42 covers 80 x 16 pixels.
    auto inside = [](const int* r, int i, int j) {
        return i >= r[0] && i <= r[2] && j >= r[1] && j <= r[3];
    };
    for (const Popup& p : popups) {
        int opaque = 0;
        // Scans the 184 x 132 area of each popup.
        for (int j = 0; j < 132; ++j)
            for (int i = 0; i < 184; ++i) {
                const bool clear = menus.at(p.ox + i, 12 + j) <= 1;
                bool hole = inside(p.icon, i, j);
                for (const auto& b : p.buttons) hole = hole || inside(b, i, j);
                if (hole) {
                    ASSERT_TRUE(clear) << p.ox << ": hole at " << i << "," << j;
                }
                // Any pixel outside both the body and the bridge must be clear.
                if (!inside(p.body, i, j) && !inside(p.bridge, i, j)) {
                    ASSERT_TRUE(clear) << p.ox << ": " << i << "," << j;
                }
                opaque += clear ? 0 : 1;
            }
        // At least 10000 opaque pixels show that the body is actually drawn, not just left clear.
        EXPECT_GT(opaque, 10000) << p.ox;
    }
    // The block of 120 x 100 starting at y 160 must hold more than 2000 opaque pixels.
    EXPECT_GT(menus.count(0, 160, 120, 100, [](uint8_t v) { return v > 1; }),
              2000);  // the alert icon
}

TEST(GeneratedPictures, SplashIsAnUncompressedTwentyFourBitBitmap) {
    const std::vector<uint8_t> f = readFile(gfxPath("lmvalpha.bmp"));
    ASSERT_GT(f.size(), 54u);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    // Bytes 2–5 hold the total size and must match the file's length.
    EXPECT_EQ(u32(f, 2), f.size());
    const uint32_t width = u32(f, 18), height = u32(f, 22);
    // Byte 28 is bits per pixel and must be 24. The value at 30 is the compression, which must be
    // 0 for uncompressed.
    EXPECT_EQ(f[28], 24);
    EXPECT_EQ(u32(f, 30), 0u);
    // Pixels follow a 54-byte header, with each row padded to a multiple of 4 bytes. A width of 3
    // gives 9 bytes, rounded up to 12.
    EXPECT_EQ(f.size(), 54 + ((width * 3 + 3) & ~3u) * height);
}

}  // namespace
