// The interface picture reader, the sprite drawing with its clipping, and the row blitters.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/blitters.h"
#include "platform/picture.h"
#include "platform/targa_picture.h"

namespace {

// The literal 800, 600 and 599 used below assume these are 800 by 600.
constexpr int W = kInterfacePictureWidth;
constexpr int H = kInterfacePictureHeight;

// Writes v as four little-endian bytes, starting at byte at.
void putU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A small, independent writer of the interface picture form: each row is given as its
// packets; the table and footer follow. Picture row y is file row 599 - y.
std::vector<uint8_t> makeFile(const std::vector<std::vector<uint8_t>>& rowsTopDown) {
    // 786 bytes are the 18-byte header followed by 256 three-byte colour map entries. Byte 2 is
    // the Targa image type, and 9 means run-length-encoded colour-mapped.
    std::vector<uint8_t> out(786, 0);
    out[2] = 9;
    // Entry i holds blue i, green i / 2 and red 255 - i. For entry 10 that is blue 10, green 5 and
    // red 245.
    for (int i = 0; i < 256; ++i) {  // blue, green, red
        out[18 + 3 * i] = static_cast<uint8_t>(i);
        out[18 + 3 * i + 1] = static_cast<uint8_t>(i / 2);
        out[18 + 3 * i + 2] = static_cast<uint8_t>(255 - i);
    }
    std::vector<uint32_t> offsets;
    // Rows are written bottom first, and offsets[fileRow] records where each row's packets start.
    for (int fileRow = 0; fileRow < H; ++fileRow) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        const auto& packets = rowsTopDown[H - 1 - fileRow];
        out.insert(out.end(), packets.begin(), packets.end());
    }
    // Four regions follow the pixel data: a zeroed 495-byte extension area, a 2400-byte table (600
    // offsets of 4 bytes), and a 26-byte footer.
    const size_t extension = out.size();
    out.resize(extension + 495 + 2400 + 26, 0);
    // Table entry i is the byte offset of file row i.
    for (int i = 0; i < H; ++i) putU32(out, extension + 495 + 4 * i, offsets[i]);
    // The footer's first field points back to the extension area.
    putU32(out, extension + 495 + 2400, static_cast<uint32_t>(extension));
    // Copies 18 bytes, which is 17 characters plus the terminating zero, into the last 18 bytes.
    std::memcpy(&out[out.size() - 18], "TRUEVISION-XFILE.", 18);
    return out;
}

// Row y: a run of 300 pixels of value y % 200 + 2, then 500 literal pixels x % 251.
std::vector<std::vector<uint8_t>> patternRows() {
    std::vector<std::vector<uint8_t>> rows(H);
    for (int y = 0; y < H; ++y) {
        auto& r = rows[y];
        // A header byte of 127 + n is 0x80 | (n - 1), a run of n copies of the next byte. 300
        // pixels take runs of 128, 128 and 44.
        for (int left = 300; left > 0; left -= 128) {
            const int n = left < 128 ? left : 128;
            r.push_back(static_cast<uint8_t>(127 + n));
            r.push_back(static_cast<uint8_t>(y % 200 + 2));
        }
        // A header byte of n - 1 below 0x80 means n literal bytes follow. 500 pixels take literal
        // packets of 128, 128, 128 and 116.
        for (int x = 300; x < 800;) {
            const int n = 800 - x < 128 ? 800 - x : 128;
            r.push_back(static_cast<uint8_t>(n - 1));
            for (int i = 0; i < n; ++i) r.push_back(static_cast<uint8_t>((x + i) % 251));
            x += n;
        }
    }
    return rows;
}

// Gives the pixel that patternRows writes, for checking the decoded result.
uint8_t expectedPixel(int x, int y) {
    return x < 300 ? static_cast<uint8_t>(y % 200 + 2) : static_cast<uint8_t>(x % 251);
}

// Columns 127/128 and 427/428 are packet boundaries, and 299/300 is where the run ends and the
// literals begin. Rows 0 and 599 come from the last and first rows of the file.
TEST(InterfacePictureReader, DecodesRowsBottomFirstAndSwapsTheColourMap) {
    const std::vector<uint8_t> file = makeFile(patternRows());
    Picture picture;
    ASSERT_EQ(picture.loadTargaFromMemory(file.data(), file.size()), 1);
    ASSERT_EQ(picture.width, W);
    ASSERT_EQ(picture.height, H);
    for (int y : {0, 1, 299, 598, 599})
        for (int x : {0, 127, 128, 299, 300, 427, 428, 799})
            EXPECT_EQ(picture.pixels[y * W + x], expectedPixel(x, y)) << x << "," << y;
    EXPECT_EQ(picture.palette[3 * 10 + 0], 245);  // red from the map's third byte
    EXPECT_EQ(picture.palette[3 * 10 + 1], 5);
    EXPECT_EQ(picture.palette[3 * 10 + 2], 10);
}

// What a row's packets leave short of the width is 0, whatever the buffer held before.
TEST(InterfacePictureReader, WhatShortRowsLeaveIsZero) {
    std::vector<std::vector<uint8_t>> rows = patternRows();
    // 0x83 is a run of 4, 0x80 a run of 1, and 0x02 three literal bytes.
    rows[0] = {0x83, 9};          // four pixels
    rows[599] = {0x80, 5};        // one pixel
    rows[300] = {0x02, 7, 8, 9};  // three literal pixels
    const std::vector<uint8_t> file = makeFile(rows);
    // The buffer is filled with 0xEE first, so any zero found must have been written by the
    // reader.
    std::vector<uint8_t> pixels(static_cast<size_t>(W) * H, 0xEE);
    uint8_t palette[256 * 3];
    ASSERT_TRUE(decodeInterfacePicture(file.data(), file.size(), pixels.data(), palette));
    // For each short row, the cases check the last pixel written, the first pixel after it, and
    // the row's last column. Two rows that were not changed are also checked.
    const struct {
        int x, y;
        uint8_t value;
    } kCases[] = {{3, 0, 9},
                  {4, 0, 0},
                  {799, 0, 0},
                  {0, 599, 5},
                  {1, 599, 0},
                  {799, 599, 0},
                  {2, 300, 9},
                  {3, 300, 0},
                  {0, 1, expectedPixel(0, 1)},
                  {799, 598, expectedPixel(799, 598)}};
    for (const auto& c : kCases)
        EXPECT_EQ(pixels[static_cast<size_t>(c.y) * W + c.x], c.value) << c.x << "," << c.y;
}

// The row buffer is 16 bytes longer than W and filled with 0xEE, so a write at index W or beyond
// shows up.
TEST(InterfacePictureReader, RowPacketsAtTheirLimits) {
    struct Case {
        const char* what;
        std::vector<uint8_t> packets;
        int expectedCount;
    };
    std::vector<uint8_t> literal128 = {0x7F};
    for (int i = 0; i < 128; ++i) literal128.push_back(static_cast<uint8_t>(i + 3));
    std::vector<uint8_t> overlong;
    // Eight runs of 128 make 1,024 pixels, and the count stops at 800.
    for (int i = 0; i < 8; ++i) overlong.insert(overlong.end(), {0xFF, 9});  // 1,024 pixels
    const Case cases[] = {
        {"0x80 repeats once", {0x80, 5}, 1},
        {"0xFF repeats 128 times", {0xFF, 5}, 128},
        {"0x7F copies 128 literal bytes", literal128, 128},
        {"a literal cut short copies what is there", {0x09, 1, 2, 3}, 3},
        {"a repeat header without its byte", {0x85}, 0},
        {"a row longer than 800 pixels stops at 800", overlong, 800},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> row(W + 16, 0xEE);
        const int count = decodeTargaRow(c.packets.data(), c.packets.size(), row.data(), W);
        EXPECT_EQ(count, c.expectedCount) << c.what;
        EXPECT_EQ(row[W], 0xEE) << c.what << ": wrote past the row";
    }
    // The literal bytes are i + 3, so pixel 0 is 3 and pixel 127 is 130.
    std::vector<uint8_t> row(W, 0);
    decodeTargaRow(literal128.data(), literal128.size(), row.data(), W);
    EXPECT_EQ(row[0], 3);
    EXPECT_EQ(row[127], 130);
}

TEST(InterfacePictureReader, RefusesBrokenScanLineTablesAndShortFiles) {
    const std::vector<uint8_t> good = makeFile(patternRows());
    // The table starts 2400 + 26 = 2426 bytes before the end of the file.
    const size_t table = good.size() - 2426;
    // Reads table entry i of file f as a little-endian 32-bit value.
    auto entry = [&](const std::vector<uint8_t>& f, int i) {
        return static_cast<uint32_t>(f[table + 4 * i]) | f[table + 4 * i + 1] << 8 |
               f[table + 4 * i + 2] << 16 | static_cast<uint32_t>(f[table + 4 * i + 3]) << 24;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<Case> cases;
    {
        // Swapping entries 10 and 11 makes the offsets fall.
        auto f = good;  // rows 10 and 11 swapped: the offsets fall
        const uint32_t a = entry(f, 10), b = entry(f, 11);
        putU32(f, table + 40, b);
        putU32(f, table + 44, a);
        cases.push_back({"falling offsets", f});
    }
    {
        // Entry 300 equal to entry 299 means the offsets are no longer strictly rising.
        auto f = good;
        putU32(f, table + 4 * 300, entry(f, 299));
        cases.push_back({"two rows at the same offset", f});
    }
    {
        auto f = good;
        putU32(f, table + 4 * 599, static_cast<uint32_t>(f.size() + 100));
        cases.push_back({"a row starting past the end of the file", f});
    }
    {
        auto f = good;
        // table + 2400 is the footer's first field. Here it is set to 10 bytes inside the table.
        putU32(f, table + 2400, static_cast<uint32_t>(table + 10));
        cases.push_back({"the last row running into the table", f});
    }
    {
        auto f = good;
        // Offset 100 falls inside the first 786 bytes, which hold the header and the colour map.
        putU32(f, table, 100);
        cases.push_back({"the first row inside the colour map", f});
    }
    // Dropping one byte removes the zero at the end of the footer signature.
    cases.push_back({"truncated by one byte", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back(
        {"only the header and colour map", std::vector<uint8_t>(good.begin(), good.begin() + 786)});
    cases.push_back({"empty", {}});
    // The unchanged file passes, so each refusal below comes from its own change.
    EXPECT_TRUE(interfacePictureIsWhole(good.data(), good.size()));
    for (const Case& c : cases) {
        Picture picture;
        EXPECT_EQ(picture.loadTargaFromMemory(c.file.data(), c.file.size()), 0) << c.what;
        EXPECT_FALSE(picture.loaded()) << c.what;
        // The check made at start for the pictures decoded later refuses the same files.
        EXPECT_FALSE(interfacePictureIsWhole(c.file.data(), c.file.size())) << c.what;
    }
}

// A small picture of known pixels, held by a Picture without a file.
struct SmallPicture {
    // Sets pixels, width and height directly, with every pixel set to value.
    Picture picture;
    SmallPicture(int w, int h, uint8_t value) {
        picture.pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(w) * h));
        std::memset(picture.pixels, value, static_cast<size_t>(w) * h);
        picture.width = w;
        picture.height = h;
    }
    void set(int x, int y, uint8_t v) { picture.pixels[y * picture.width + x] = v; }
};

// A screen-like target with a pitch wider than its width.
struct Target {
    // The pitch is w + 13, and 13 more bytes follow the last row. Any write past the width lands
    // in bytes that should still hold fill.
    std::vector<uint8_t> bytes;
    Surface surface;
    Target(int w, int h, uint8_t fill) : bytes(static_cast<size_t>(w + 13) * h + 13, fill) {
        surface.pixels = bytes.data();
        surface.pitch = w + 13;
        surface.width = w;
        surface.height = h;
    }
    uint8_t at(int x, int y) const { return bytes[y * surface.pitch + x]; }
};

// Column x of the source holds 10 + x. At position -10, target columns 0 to 5 show source columns
// 10 to 15, values 20 to 25, and column 6 keeps its fill.
TEST(PictureSprites, ClipAtTheLeftAndSkipPiecesOutsideTheTarget) {
    SmallPicture small(16, 16, 0);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) small.set(x, y, static_cast<uint8_t>(10 + x));
    Target target(800, 600, 3);

    small.picture.setPosition(-10, 0);
    EXPECT_EQ(small.picture.drawPartOn(target.surface, 0, 0, 16, 16), 1);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(target.at(x, 5), 20 + x);  // source columns 10..15
    EXPECT_EQ(target.at(6, 5), 3);

    Target untouched(800, 600, 3);
    // Placed fully right of the target or fully above it, the draw returns 1 and touches nothing.
    // A width of 0 or a height of -1 returns 0.
    small.picture.setPosition(800, 0);
    EXPECT_EQ(small.picture.drawPartOn(untouched.surface, 0, 0, 16, 16), 1);
    small.picture.setPosition(0, -16);
    EXPECT_EQ(small.picture.drawPartOn(untouched.surface, 0, 0, 16, 16), 1);
    small.picture.setPosition(0, 0);
    EXPECT_EQ(small.picture.drawPartOn(untouched.surface, 0, 0, 0, 16), 0);
    EXPECT_EQ(small.picture.drawPartOn(untouched.surface, 0, 0, 16, -1), 0);
    EXPECT_EQ(untouched.bytes, Target(800, 600, 3).bytes);

    // Right and bottom edges cut the piece, never the bytes beyond the rows.
    small.picture.setPosition(795, 597);
    small.picture.drawPartOn(target.surface, 0, 0, 16, 16);
    EXPECT_EQ(target.at(799, 599), 14);
    EXPECT_EQ(target.bytes[599 * target.surface.pitch + 800], 3);
}

// The source pixels are 0, 1, 5 and 70. drawPartOn skips both 0 and 1, while drawOn skips only 0.
TEST(PictureSprites, TransparencyOfEachDrawingOperation) {
    SmallPicture small(4, 1, 0);
    small.set(0, 0, 0);
    small.set(1, 0, 1);
    small.set(2, 0, 5);
    small.set(3, 0, 70);
    Target part(4, 1, 9), whole(4, 1, 9);
    small.picture.drawPartOn(part.surface, 0, 0, 4, 1);
    small.picture.drawOn(whole.surface);
    EXPECT_EQ(std::vector<uint8_t>(part.bytes.begin(), part.bytes.begin() + 4),
              (std::vector<uint8_t>{9, 9, 5, 70}));
    EXPECT_EQ(std::vector<uint8_t>(whole.bytes.begin(), whole.bytes.begin() + 4),
              (std::vector<uint8_t>{9, 1, 5, 70}));

    // Highlighting uses the source only as a mask: 27 over 64..95, 16 over anything else.
    Target lit(4, 1, 0);
    // Source pixels 0 and 1 leave their bytes at 70. Source 5 lies over 64 and gives 27, and
    // source 70 lies over 96 and gives 16.
    lit.bytes[0] = 70;
    lit.bytes[1] = 70;
    lit.bytes[2] = 64;
    lit.bytes[3] = 96;
    small.picture.drawPartHighlightedOn(lit.surface, 0, 0, 4, 1);
    EXPECT_EQ(std::vector<uint8_t>(lit.bytes.begin(), lit.bytes.begin() + 4),
              (std::vector<uint8_t>{70, 70, 27, 16}));
}

TEST(PictureSprites, APieceReachingPastThePictureDrawsOnlyWhatExists) {
    // The number field restores 12 rows from the bottom bar, whose last rows are the
    // picture's last: nothing below the picture may be read.
    SmallPicture small(32, 10, 7);
    Target target(64, 64, 3);
    small.picture.setPosition(0, 0);
    // The piece asks for rows 4 to 15 of a picture 10 rows high. Only rows 4 to 9 exist, so target
    // rows 0 to 5 become 7 and row 6 keeps 3.
    EXPECT_EQ(small.picture.drawPartOn(target.surface, 0, 4, 32, 12), 1);
    EXPECT_EQ(target.at(0, 5), 7);
    EXPECT_EQ(target.at(0, 6), 3);
}

TEST(PictureSprites, BlitWithinCopiesInsideThePictureAndClips) {
    SmallPicture small(8, 4, 2);
    small.set(0, 0, 9);
    small.set(1, 0, 1);  // transparent in the copy
    small.set(0, 1, 8);
    // A 4 by 4 piece copied to (6, 2) in an 8 by 4 picture is clipped to 2 by 2. (6, 2) gets 9 and
    // (6, 3) gets 8, while (7, 2) keeps 2 because source value 1 is skipped.
    small.picture.setPosition(6, 2);
    EXPECT_EQ(small.picture.blitWithin(0, 0, 4, 4), 1);
    EXPECT_EQ(small.picture.pixels[2 * 8 + 6], 9);
    EXPECT_EQ(small.picture.pixels[2 * 8 + 7], 2);
    EXPECT_EQ(small.picture.pixels[3 * 8 + 6], 8);

    // A Picture with no pixels returns 0.
    Picture empty;
    EXPECT_EQ(empty.blitWithin(0, 0, 4, 4), 0);
}

TEST(RowBlitters, EachOperationOverRowsWithSkips) {
    // 2 rows of 3 bytes; the source has 1 byte between rows, the destination 2.
    const uint8_t source[] = {1, 0x7F, 3, 99, 0x7F, 5, 6};
    auto fresh = [] { return std::vector<uint8_t>{10, 11, 12, 77, 77, 13, 14, 15}; };
    // The blend table maps old * 256 + ink to old ^ ink, so each result shows which two bytes were
    // combined.
    std::vector<uint8_t> table(65536);
    for (int old = 0; old < 256; ++old)
        for (int ink = 0; ink < 256; ++ink)
            table[old * 256 + ink] = static_cast<uint8_t>(old ^ ink);
    std::vector<uint8_t> remap(256);
    for (int i = 0; i < 256; ++i) remap[i] = static_cast<uint8_t>(255 - i);

    auto d = fresh();
    // blitSkipBlank leaves the destination byte wherever the source is 0x7F.
    blitSkipBlank(source, d.data(), 2, 3, 1, 2);
    EXPECT_EQ(d, (std::vector<uint8_t>{1, 11, 3, 77, 77, 13, 5, 6}));
    d = fresh();
    blitCopy(source, d.data(), 2, 3, 1, 2);
    EXPECT_EQ(d, (std::vector<uint8_t>{1, 0x7F, 3, 77, 77, 0x7F, 5, 6}));
    auto loop = fresh();
    blitCopyLoop(source, loop.data(), 2, 3, 1, 2);
    EXPECT_EQ(loop, d);
    d = fresh();
    // Blending also combines the 0x7F bytes, for example 11 ^ 0x7F.
    blitBlend(source, d.data(), 2, 3, 1, 2, table.data());
    EXPECT_EQ(d,
              (std::vector<uint8_t>{10 ^ 1, 11 ^ 0x7F, 12 ^ 3, 77, 77, 13 ^ 0x7F, 14 ^ 5, 15 ^ 6}));
    d = fresh();
    // Remapping gives 255 - value for every byte, blanks included: 0x7F becomes 128, and 6 becomes
    // 249.
    blitRemap(source, d.data(), 2, 3, 1, 2, remap.data());
    EXPECT_EQ(d, (std::vector<uint8_t>{254, 128, 252, 77, 77, 128, 250, 249}));

    // A source of nothing but blanks leaves the destination as it was.
    const std::vector<uint8_t> blanks(8, 0x7F);
    d = fresh();
    blitSkipBlank(blanks.data(), d.data(), 2, 3, 1, 2);
    EXPECT_EQ(d, fresh());
}

}  // namespace
