// Our TGA writer, byte for byte, and our reader over small files built here: every accepted
// type and depth, both origins, packets across row ends, and the files it must refuse.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/tga_file.h"

namespace {

// The reader's cap counts pixels (see the last test); 64 Mi pixels is far above any picture built
// here.
constexpr int64_t kCap = 64LL * 1024 * 1024;

// TGA fields are little-endian. The top byte is cast first so that a value of 128 or more is not
// shifted into an int's sign bit.
uint32_t u32(const std::vector<uint8_t>& v, size_t at) {
    return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (static_cast<uint32_t>(v[at + 3]) << 24);
}
uint16_t u16(const std::vector<uint8_t>& v, size_t at) {
    return static_cast<uint16_t>(v[at] | (v[at + 1] << 8));
}

// A TGA header and body built field by field.
struct TgaBuilder {
    // The defaults give a valid uncompressed true-colour file: type 2, 24 bits, 1 x 1, descriptor
    // 0 (bottom-left origin, no attribute bits).
    uint8_t idLength = 0, mapType = 0, type = 2, mapBits = 0, depth = 24, descriptor = 0;
    uint16_t mapFirst = 0, mapLength = 0, x = 0, y = 0, width = 1, height = 1;
    std::vector<uint8_t> body;

    // The 18-byte header in TGA field order, each 16-bit field low byte first. The body (ID,
    // colour map, pixels) follows verbatim.
    std::vector<uint8_t> build() const {
        std::vector<uint8_t> f = {idLength,
                                  mapType,
                                  type,
                                  uint8_t(mapFirst),
                                  uint8_t(mapFirst >> 8),
                                  uint8_t(mapLength),
                                  uint8_t(mapLength >> 8),
                                  mapBits,
                                  uint8_t(x),
                                  uint8_t(x >> 8),
                                  uint8_t(y),
                                  uint8_t(y >> 8),
                                  uint8_t(width),
                                  uint8_t(width >> 8),
                                  uint8_t(height),
                                  uint8_t(height >> 8),
                                  depth,
                                  descriptor};
        f.insert(f.end(), body.begin(), body.end());
        return f;
    }
};

// Decodes under kCap, expects success and the given sides, and streams the reason on failure. It
// returns the pixels even then, so the callers' comparisons fail instead of crashing.
std::vector<uint8_t> decodeOk(const std::vector<uint8_t>& file, int w, int h) {
    TargaPicture picture;
    const char* reason = nullptr;
    EXPECT_TRUE(decodeTarga(file.data(), file.size(), kCap, &picture, &reason))
        << (reason ? reason : "");
    EXPECT_EQ(picture.width, w);
    EXPECT_EQ(picture.height, h);
    return picture.pixels;
}

// The encoder's packets of one row, as (header, pixel) pairs.
std::vector<uint8_t> rowPackets(const std::vector<uint8_t>& file, size_t bytes) {
    // The first row's packets start right after the 18-byte header; the caller says how many bytes
    // they take.
    return std::vector<uint8_t>(file.begin() + 18, file.begin() + 18 + bytes);
}

// 300 equal pixels become runs of 128, 128 and 44. A header is 0x80 | (count - 1), so 0xFF is 128
// and 0xAB is 44.
TEST(TargaWriter, RunsOfEqualPixelsSplitAt128) {
    std::vector<uint8_t> row(300 * 3);
    for (size_t i = 0; i < row.size(); i += 3) {
        row[i] = 1;
        row[i + 1] = 2;
        row[i + 2] = 3;
    }
    const std::vector<uint8_t> file = encodeTarga(row.data(), 300, 1);
    EXPECT_EQ(rowPackets(file, 12),
              (std::vector<uint8_t>{0xFF, 1, 2, 3, 0xFF, 1, 2, 3, 0xAB, 1, 2, 3}));
}

// No two neighbours match, so each pixel goes out as a run packet of one (0x80) rather than in a
// raw packet.
TEST(TargaWriter, AlternatingPixelsGetOnePacketEach) {
    const std::vector<uint8_t> row = {0, 0, 0, 9, 9, 9, 0, 0, 0};
    const std::vector<uint8_t> file = encodeTarga(row.data(), 3, 1);
    EXPECT_EQ(rowPackets(file, 12),
              (std::vector<uint8_t>{0x80, 0, 0, 0, 0x80, 9, 9, 9, 0x80, 0, 0, 0}));
}

// Four equal pixels still give one run of two (0x81) per row.
TEST(TargaWriter, RunsNeverCrossARowEnd) {
    const std::vector<uint8_t> rows(2 * 2 * 3, 5);  // two rows of two equal pixels
    const std::vector<uint8_t> file = encodeTarga(rows.data(), 2, 2);
    EXPECT_EQ(rowPackets(file, 8), (std::vector<uint8_t>{0x81, 5, 5, 5, 0x81, 5, 5, 5}));
}

// 720 x 576 puts 0x02D0 and 0x0240 in the header's width and height. Alternating the first row
// forces its 720 one-pixel packets. Each all-white row packs as 128 x 5 + 80, six packets of 4
// bytes.
TEST(TargaWriter, FullSheetHasHeaderExtensionTableAndFooterInPlace) {
    const int w = 720, h = 576;
    std::vector<uint8_t> sheet(size_t(w) * h * 3, 0xFF);
    for (int x = 0; x < w; x += 2) sheet[3 * x] = 0;  // the first row alternates
    const std::vector<uint8_t> file = encodeTarga(sheet.data(), w, h);
    const std::vector<uint8_t> header = {0, 0, 10, 0,    0,    0,    0,    0,  0,
                                         0, 0, 0,  0xD0, 0x02, 0x40, 0x02, 24, 0};
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 18), header);
    // Row 0: 720 one-pixel packets; rows 1..575: 128 x 5 + 80, six packets of 4 bytes.
    const size_t e = 18 + 720 * 4 + 575 * 6 * 4;
    // After the pixel data come the 495-byte extension area, a 4-byte offset for each of the 576
    // rows, and the 26-byte footer.
    ASSERT_EQ(file.size(), e + 495 + 4 * 576 + 26);
    // The extension area opens with its own size.
    EXPECT_EQ(u16(file, e), 495);
    for (size_t i = e + 2; i < e + 452; ++i) ASSERT_EQ(file[i], 0) << i;
    EXPECT_EQ(std::string(file.begin() + e + 452, file.begin() + e + 466), "LMV Frame     ");
    EXPECT_EQ(file[e + 466], 0);
    EXPECT_EQ(u16(file, e + 467), 16);
    EXPECT_EQ(file[e + 469], '.');
    EXPECT_EQ(u32(file, e + 470), 0u);
    EXPECT_EQ(u16(file, e + 474), 17);
    EXPECT_EQ(u16(file, e + 476), 20);
    EXPECT_EQ(u32(file, e + 478), 0u);
    EXPECT_EQ(u32(file, e + 482), 0u);
    EXPECT_EQ(u32(file, e + 486), 0u);
    // The scan-line table offset points just past the extension area.
    EXPECT_EQ(u32(file, e + 490), e + 495);
    EXPECT_EQ(file[e + 494], 0);
    // Row offsets: row 0 starts at 18, row 1 after row 0's 720 four-byte packets, and row 575
    // after 574 further rows of 24 bytes each.
    EXPECT_EQ(u32(file, e + 495), 18u);
    EXPECT_EQ(u32(file, e + 495 + 4), 18u + 720 * 4);
    EXPECT_EQ(u32(file, e + 495 + 4 * 575), 18u + 720 * 4 + 574 * 24);
    const size_t f = e + 495 + 4 * 576;
    // The footer holds the extension offset, a zero developer-area offset and the 18-byte
    // signature, nul included.
    EXPECT_EQ(u32(file, f), e);
    EXPECT_EQ(u32(file, f + 4), 0u);
    EXPECT_EQ(std::memcmp(&file[f + 8], "TRUEVISION-XFILE.\0", 18), 0);
    EXPECT_TRUE(hasTargaFooter(file.data(), file.size()));
}

// A zero side, a side of 65536 and null pixels each give an empty file.
TEST(TargaWriter, RefusesSidesOutsideTheFormat) {
    const uint8_t pixel[3] = {};
    EXPECT_TRUE(encodeTarga(pixel, 0, 1).empty());
    EXPECT_TRUE(encodeTarga(pixel, 1, 65536).empty());
    EXPECT_TRUE(encodeTarga(nullptr, 1, 1).empty());
}

// The encoder takes rows bottom-up and the decoder returns them top-down, so decoded row y is
// input row 2 - y, each 7 x 3 = 21 bytes.
TEST(TargaRoundTrip, OurFileReadsBackTopDownAsWritten) {
    // Bottom-up buffer: the first row written is the picture's bottom row.
    std::vector<uint8_t> rows(7 * 3 * 3);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i * 37 / 5);
    const std::vector<uint8_t> file = encodeTarga(rows.data(), 7, 3);
    const std::vector<uint8_t> pixels = decodeOk(file, 7, 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(0, std::memcmp(&pixels[y * 21], &rows[(2 - y) * 21], 21)) << "row " << y;
    }
}

// A 2 x 2 picture in each type and depth; top-left rows are read in file order, bottom-left
// rows reversed. The expected pixels are blue, green, red, top row first.
struct TypeCase {
    const char* name;
    TgaBuilder file;
    // The pixels the decoder should return: three bytes each, top row first.
    std::vector<uint8_t> expected;
};

std::vector<TypeCase> typeCases() {
    // A grey byte comes back in all three channels.
    const std::vector<uint8_t> grey = {10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40};
    std::vector<TypeCase> cases;
    TgaBuilder t;
    t.width = t.height = 2;

    TgaBuilder raw24 = t;
    // 0x20 sets the top-left origin, so the body's order is the output's order.
    raw24.descriptor = 0x20;
    raw24.body = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    cases.push_back({"24-bit top-left", raw24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});

    TgaBuilder bottom = raw24;
    // With a bottom-left origin the body's second row comes out first.
    bottom.descriptor = 0;
    cases.push_back({"24-bit bottom-left", bottom, {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}});

    TgaBuilder raw32 = raw24;
    raw32.depth = 32;
    raw32.body = {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99};
    // The descriptor has no attribute bits, so the fourth byte 99 is dropped.
    cases.push_back({"32-bit without attribute bits: the fourth byte is no alpha",
                     raw32,
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});

    // With 8 attribute bits the fourth byte is alpha: the picture is laid on white paper.
    TgaBuilder alpha32 = raw32;
    // 0x28 is top-left plus 8 attribute bits. Each pixel's result matches (c*a + 255*(255-a))/255:
    // alpha 0 gives white, 255 keeps the colour, and black at 128 gives 127.
    alpha32.descriptor = 0x28;
    alpha32.body = {0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 128, 200, 100, 50, 255};
    cases.push_back(
        {"32-bit with alpha", alpha32, {255, 255, 255, 0, 0, 0, 127, 127, 127, 200, 100, 50}});
    TgaBuilder unsetAlpha = alpha32;
    // With alpha 0 on every pixel, the colours are kept rather than all turned white.
    unsetAlpha.body = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
    cases.push_back({"32-bit with alpha 0 everywhere: alpha never set",
                     unsetAlpha,
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    TgaBuilder rleAlpha = alpha32;
    rleAlpha.type = 10;
    // Run 0x82 gives three pixels of alpha 0, which turn white. Raw packet 0x00 gives one opaque
    // pixel.
    rleAlpha.body = {0x82, 9, 9, 9, 0, 0x00, 1, 2, 3, 255};
    cases.push_back({"run-length with alpha",
                     rleAlpha,
                     {255, 255, 255, 255, 255, 255, 255, 255, 255, 1, 2, 3}});

    TgaBuilder raw16 = raw24;
    raw16.depth = 16;
    // 0x7FFF white, 0x001F blue, 0x03E0 green, 0xFC00 red with the top bit set (ignored).
    raw16.body = {0xFF, 0x7F, 0x1F, 0x00, 0xE0, 0x03, 0x00, 0xFC};
    // Each 5-bit channel scales as 31 << 3 = 248, blue in the low bits. In 0xFC00 only the 0x7C00
    // red bits count.
    cases.push_back({"16-bit", raw16, {248, 248, 248, 248, 0, 0, 0, 248, 0, 0, 0, 248}});
    TgaBuilder alpha16 = raw16;
    alpha16.descriptor = 0x21;  // one attribute bit: the top bit, 1 opaque
    // With one attribute bit, the three pixels whose top bit is 0 come out white; only the last
    // keeps its red.
    cases.push_back({"16-bit with an alpha bit",
                     alpha16,
                     {255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 248}});
    TgaBuilder raw15 = raw16;
    raw15.depth = 15;
    // 15 bits decode exactly as 16.
    cases.push_back({"15-bit", raw15, {248, 248, 248, 248, 0, 0, 0, 248, 0, 0, 0, 248}});

    TgaBuilder greyRaw = raw24;
    greyRaw.type = 3;
    greyRaw.depth = 8;
    greyRaw.body = {10, 20, 30, 40};
    cases.push_back({"grey without a map", greyRaw, grey});

    TgaBuilder greyAlpha = greyRaw;
    greyAlpha.depth = 16;
    // 16-bit grey with a second byte: without attribute bits that byte is ignored.
    greyAlpha.body = {10, 255, 20, 0, 30, 128, 40, 1};
    cases.push_back({"grey with a second byte but no attribute bits", greyAlpha, grey});
    TgaBuilder greyAlpha8 = greyAlpha;
    greyAlpha8.descriptor = 0x28;
    cases.push_back(
        {"grey with alpha", greyAlpha8, {10, 10, 10, 255, 255, 255, 142, 142, 142, 254, 254, 254}});

    TgaBuilder mapped = raw24;
    mapped.type = 1;
    mapped.depth = 8;
    mapped.mapType = 1;
    mapped.mapLength = 3;
    mapped.mapBits = 24;
    // Type 1 with 8-bit indices into three 24-bit entries, after a 2-byte ID that is skipped.
    // Indices 2, 1, 0, 2 pick (7,8,9), (4,5,6), (1,2,3), (7,8,9).
    mapped.idLength = 2;
    mapped.body = {'i', 'd', 1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 1, 0, 2};
    cases.push_back({"colour-mapped with an ID", mapped, {7, 8, 9, 4, 5, 6, 1, 2, 3, 7, 8, 9}});

    TgaBuilder mapped32 = mapped;
    // The fourth byte of each 32-bit entry is dropped when there are no attribute bits.
    mapped32.mapBits = 32;
    mapped32.idLength = 0;
    mapped32.body = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 2, 1, 0, 2};
    cases.push_back(
        {"colour map of 32-bit entries", mapped32, {7, 8, 9, 4, 5, 6, 1, 2, 3, 7, 8, 9}});

    TgaBuilder mappedAlpha = mapped32;
    // With 8 attribute bits an entry's fourth byte is alpha: entry 1 has alpha 0 and comes out
    // white.
    mappedAlpha.descriptor = 0x28;
    mappedAlpha.body = {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 255, 2, 1, 0, 2};
    cases.push_back(
        {"colour map with alpha", mappedAlpha, {7, 8, 9, 255, 255, 255, 1, 2, 3, 7, 8, 9}});

    TgaBuilder rle24 = raw24;
    rle24.type = 10;
    // A run of 3 that crosses the first row end, then one raw pixel.
    rle24.body = {0x82, 1, 2, 3, 0x00, 4, 5, 6};
    cases.push_back({"run-length across a row end", rle24, {1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6}});

    TgaBuilder rleRaw = rle24;
    // Header 0x03 is a raw packet of four pixels.
    rleRaw.body = {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    cases.push_back(
        {"one raw packet for the whole picture", rleRaw, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});

    TgaBuilder rleGrey = greyRaw;
    rleGrey.type = 11;
    // A raw packet of two greys, 10 and 20, then a run of two 30s.
    rleGrey.body = {0x01, 10, 20, 0x81, 30};
    cases.push_back({"run-length grey", rleGrey, {10, 10, 10, 20, 20, 20, 30, 30, 30, 30, 30, 30}});

    TgaBuilder rleMapped = mapped;
    rleMapped.type = 9;
    // 0x83 repeats index 1 four times, giving (4,5,6) throughout.
    rleMapped.body = {'i', 'd', 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x83, 1};
    cases.push_back({"run-length colour-mapped", rleMapped, {4, 5, 6, 4, 5, 6, 4, 5, 6, 4, 5, 6}});

    TgaBuilder longRun = rle24;
    longRun.body = {0xFF, 1, 2, 3};  // 128 pixels for a picture of 4: cut at its end
    cases.push_back(
        {"a run past the picture's end is cut", longRun, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}});

    TgaBuilder trueWithMap = raw24;
    trueWithMap.mapType = 1;
    trueWithMap.mapLength = 2;
    trueWithMap.mapBits = 24;
    // Type 2 with a map present: the 2 x 3 map bytes are skipped before the pixels.
    trueWithMap.body = {50, 50, 50, 60, 60, 60, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    cases.push_back(
        {"true colour with a map skips it", trueWithMap, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    return cases;
}

TEST(TargaReader, ReadsEveryAcceptedTypeAndOrigin) {
    for (const TypeCase& c : typeCases()) {
        SCOPED_TRACE(c.name);
        // Every type case is a 2 x 2 picture.
        EXPECT_EQ(decodeOk(c.file.build(), 2, 2), c.expected);
    }
}

// The attributes-type byte at offset 494 of the extension area decides: only 3 makes the attribute
// bits alpha.
TEST(TargaReader, TheExtensionAreaSaysWhetherAttributeBitsAreAlpha) {
    TgaBuilder b;
    b.width = 2;
    b.depth = 32;
    b.descriptor = 0x28;
    // The first pixel has alpha 0 and the second 255, so only under type 3 does the first turn
    // white.
    b.body = {10, 20, 30, 0, 40, 50, 60, 255};
    // Attributes type 0 (no alpha), 1 and 2 (not to be used) keep the colours; 3 is alpha.
    for (const uint8_t attributes : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(attributes));
        std::vector<uint8_t> file = b.build();
        const size_t extension = file.size();
        // A 495-byte extension area, zero except its size and the attributes type.
        file.resize(extension + 495);
        file[extension] = 495 & 0xFF;
        file[extension + 1] = 495 >> 8;
        file[extension + 494] = attributes;
        // The footer's first four bytes are the extension offset, which fits in 16 bits here; the
        // developer-area offset is zero.
        const uint8_t footer[8] = {uint8_t(extension), uint8_t(extension >> 8), 0, 0, 0, 0, 0, 0};
        file.insert(file.end(), footer, footer + 8);
        file.insert(file.end(), kTargaSignature, kTargaSignature + 18);
        const std::vector<uint8_t> expected = attributes == 3
                                                  ? std::vector<uint8_t>{255, 255, 255, 40, 50, 60}
                                                  : std::vector<uint8_t>{10, 20, 30, 40, 50, 60};
        EXPECT_EQ(decodeOk(file, 2, 1), expected);
    }
}

struct RefusedCase {
    const char* name;
    std::vector<uint8_t> file;
};

std::vector<RefusedCase> refusedCases() {
    TgaBuilder t;
    t.width = t.height = 2;
    // A valid 2 x 2 raw 24-bit file; each case below changes one field or the body.
    t.body = std::vector<uint8_t>(12, 7);
    std::vector<RefusedCase> cases;
    // Copies the base, applies one change and keeps the built bytes under the case's name.
    auto with = [&](const char* name, auto change) {
        TgaBuilder b = t;
        change(b);
        cases.push_back({name, b.build()});
    };
    with("type 0 (no picture)", [](TgaBuilder& b) { b.type = 0; });
    with("type 32", [](TgaBuilder& b) { b.type = 32; });
    with("8-bit true colour", [](TgaBuilder& b) { b.depth = 8; });
    with("16-bit colour indices", [](TgaBuilder& b) {
        b.type = 1;
        b.depth = 16;
    });
    // A map starting at any index but 0 is refused, as are nonzero x and y origins.
    with("a colour map that starts at 1", [](TgaBuilder& b) { b.mapFirst = 1; });
    with("an x origin", [](TgaBuilder& b) { b.x = 5; });
    with("a y origin", [](TgaBuilder& b) { b.y = 5; });
    with("no width", [](TgaBuilder& b) { b.width = 0; });
    // 65535 squared pixels is over four thousand million, far past kCap, with only 12 bytes of
    // data.
    with("65535 x 65535 in 12 bytes", [](TgaBuilder& b) { b.width = b.height = 65535; });
    with("65535 x 65535 run-length", [](TgaBuilder& b) {
        b.width = b.height = 65535;
        b.type = 10;
    });
    // 8-bit indices reach at most 256 entries; 900 map bytes plus 4 indices make the data itself
    // complete.
    with("300 map entries for 8-bit indices", [](TgaBuilder& b) {
        b.type = 1;
        b.depth = 8;
        b.mapType = 1;
        b.mapLength = 300;
        b.mapBits = 24;
        b.body.assign(900 + 4, 1);
    });
    with("a colour map of 12-bit entries", [](TgaBuilder& b) {
        b.type = 1;
        b.depth = 8;
        b.mapType = 1;
        b.mapLength = 2;
        // 12-bit map entries are not among the accepted entry sizes.
        b.mapBits = 12;
        b.body.assign(10, 0);
    });
    with("a colour map cut short", [](TgaBuilder& b) {
        b.type = 1;
        b.depth = 8;
        b.mapType = 1;
        b.mapLength = 200;
        b.mapBits = 24;
        // 200 entries need 600 map bytes; 30 are present.
        b.body.assign(30, 0);
    });
    // 11 of the 12 pixel bytes.
    with("raw pixels cut short", [](TgaBuilder& b) { b.body.resize(11); });
    // An ID of 200 bytes against a 12-byte body.
    with("an ID field past the end", [](TgaBuilder& b) { b.idLength = 200; });
    with("run-length packets past the end", [](TgaBuilder& b) {
        b.type = 10;
        // The second packet is raw, six pixels, with two bytes left.
        b.body = {0x81, 1, 2, 3, 0x05, 1, 2};
    });
    with("run-length data that stops early", [](TgaBuilder& b) {
        b.type = 10;
        // The packets cover 2 + 1 = 3 of the 4 pixels before the data ends.
        b.body = {0x81, 1, 2, 3, 0x80, 1, 2, 3};
    });
    with("a run header with no pixel", [](TgaBuilder& b) {
        b.type = 10;
        b.body = {0x83};
    });
    // 17 bytes, one short of a header.
    cases.push_back({"a header cut short", std::vector<uint8_t>(17, 0)});
    return cases;
}

// Each refusal gives a non-empty reason and leaves the picture's pixels empty.
TEST(TargaReader, RefusesWhatItCannotReadWithAReason) {
    for (const RefusedCase& c : refusedCases()) {
        SCOPED_TRACE(c.name);
        TargaPicture picture;
        const char* reason = nullptr;
        EXPECT_FALSE(decodeTarga(c.file.data(), c.file.size(), kCap, &picture, &reason));
        ASSERT_NE(reason, nullptr);
        EXPECT_GT(std::strlen(reason), 0u);
        EXPECT_TRUE(picture.pixels.empty());
    }
}

// 10 x 10 is 100 pixels in 300 bytes. Cap 99 refuses it and 100 accepts, so the cap counts pixels.
TEST(TargaReader, RefusesAPictureAboveTheCallersCap) {
    TgaBuilder b;
    b.width = b.height = 10;
    b.body.assign(300, 0);
    const std::vector<uint8_t> file = b.build();
    TargaPicture picture;
    const char* reason = nullptr;
    EXPECT_FALSE(decodeTarga(file.data(), file.size(), 99, &picture, &reason));
    EXPECT_TRUE(decodeTarga(file.data(), file.size(), 100, &picture, &reason));
}

}  // namespace
