// Picture sizes read from file headers before anything is decoded, and what reading them takes:
// every format of ours from the few bytes its header needs, and headers that do not say.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formats/picture_header.h"

namespace {

using namespace std::string_literals;

// Four bytes, high byte first; le16 gives the low byte first, and le32 gives the low half's two
// bytes, then the high half's.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string le16(uint32_t v) { return {char(v), char(v >> 8)}; }
std::string le32(uint32_t v) { return le16(v) + le16(v >> 16); }

// A PNG signature, IHDR (the CRC is not looked at) and the chunks given.
std::string png(uint32_t w, uint32_t h, int colourType, int interlace = 0,
                const std::string& chunks = "") {
    // IHDR's length is 13: width 4, height 4, bit depth 8, colour type, two zero bytes for
    // compression and filter, then interlace; png(5, 6, 2) is thus 8 + 4 + 4 + 13 + 4 = 33 bytes
    // before any chunks.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + "\x08" +
           char(colourType) + std::string(2, '\0') + char(interlace) + "CRC!" + chunks;
}
std::string pngChunk(const char* type, const std::string& data) {
    return be32(static_cast<uint32_t>(data.size())) + type + data + "CRC!";
}

// A JPEG: SOI, an APP0 segment, then a start of frame of the given marker and components,
// each "id, sampling, table" as three bytes.
std::string jpeg(uint8_t marker, uint16_t w, uint16_t h, const std::string& components) {
    // Precision 8, then height and width with the high byte first, then the component count; with
    // a three-component table this is 1 + 4 + 1 + 9 = 15 bytes.
    const std::string frame = std::string("\x08", 1) + char(h >> 8) + char(h) + char(w >> 8) +
                              char(w) + char(components.size() / 3) + components;
    // The length counts its own two bytes but not the marker: 17 for that frame, so the whole JPEG
    // is 10 + 2 + 2 + 15 = 29 bytes, and a cut at 20 ends just after the component count.
    const uint16_t length = static_cast<uint16_t>(frame.size() + 2);
    return std::string("\xFF\xD8\xFF\xE0\x00\x06JFIF", 10) + "\xFF" + char(marker) +
           char(length >> 8) + char(length) + frame;
}
const std::string kYcc444("\x01\x11\x00\x02\x11\x00\x03\x11\x00", 9);
// Only the first component's sampling byte differs; under the JPEG standard 0x22 is 2 × 2 against
// 0x11 for the others, which is 4:2:0, while 0x11 everywhere is 4:4:4.
const std::string kYcc420("\x01\x22\x00\x02\x11\x00\x03\x11\x00", 9);
const std::string kCmyk("\x01\x11\x00\x02\x11\x00\x03\x11\x00\x04\x11\x00", 12);

TEST(PictureHeader, SizesAndReadingCostsOfEveryFormat) {
    // Flags 0x81 set the global table bit with size field 1, so there are 2^(1+1) = 4 colours of 3
    // bytes (the 12 zeros); the image descriptor after the extension gives 320 × 200, which is
    // expected in place of the screen's 640 × 480.
    const std::string gifGlobalTable = std::string("GIF89a") + le16(640) + le16(480) + "\x81\0\0"s +
                                       std::string(12, '\0') +        // 4 colours
                                       "\x21\xF9\x04\x01\0\0\0\0"s +  // transparency
                                       "\x2C"s + le16(0) + le16(0) + le16(320) + le16(200) + "\0"s;
    // The 14-byte file header comes first, then a 40-byte info header; height -700 marks a
    // top-down picture and is read as 700.
    const std::string bmpInfo = std::string("BM") + std::string(12, '\0') + le32(40) + le32(1000) +
                                le32(static_cast<uint32_t>(-700)) + le16(1) + le16(1);
    const std::string webpLossy = std::string("RIFF") + le32(100) + "WEBPVP8 " + le32(80) +
                                  "\x10\x02\x00\x9D\x01\x2A"s + le16(1920) + le16(1080) + "..";
    // After the 0x2F signature come 14 bits of width minus one, then 14 bits of height minus one:
    // 99 and 49 give 100 × 50.
    const std::string webpLossless = std::string("RIFF") + le32(100) + "WEBPVP8L" + le32(80) +
                                     "\x2F" + le32((99u) | (49u << 14)) + std::string(5, '.');
    // Past 4 bytes of flags, the canvas width and height minus one take 24 bits each,
    // little-endian: 0x3F and 0xFFF give 64 × 4096.
    const std::string webpExtended = std::string("RIFF") + le32(100) + "WEBPVP8X" + le32(10) +
                                     std::string(4, '\0') + "\x3F\x00\x00"s + "\xFF\x0F\x00"s;
    // An IFD at offset 8 with two entries: tag 256 (width) as a SHORT of 3000 and tag 257 (height)
    // as a LONG of 2000.
    const std::string tiffLittle = std::string("II*\0", 4) + le32(8) + le16(2) + le16(256) +
                                   le16(3) + le32(1) + le32(3000) + le16(257) + le16(4) + le32(1) +
                                   le32(2000);
    // In big-endian order the SHORT 0x0BB8 = 3000 sits in the first two bytes of its value field;
    // a height of 70000 needs the LONG.
    const std::string tiffBig = std::string("MM\0*", 4) + be32(8) + "\0\2"s + "\x01\x00\0\3"s +
                                be32(1) + "\x0B\xB8\0\0"s + "\x01\x01\0\4"s + be32(1) + be32(70000);
    // Height 1200 comes before width 1600, so the expected size swaps them.
    const std::string psd = std::string("8BPS\0\1", 6) + std::string(6, '\0') + "\0\3"s +
                            be32(1200) + be32(1600) + "\0\x08\0\3"s;
    const struct {
        const char* what;
        std::string bytes;
        PictureFormat format;
        int64_t width, height;
        int bytesPerPixel;
    } cases[] = {
        // The library's 8 bytes, the finished 3; a colour map adds the library's index, alpha
        // the finished picture's fourth byte; an interlaced picture is held whole besides.
        {"PNG, RGB", png(8000, 8000, 2), PictureFormat::Png, 8000, 8000, 11},
        {"PNG, RGBA", png(5, 6, 6), PictureFormat::Png, 5, 6, 12},
        {"PNG, palette", png(100000, 100000, 3), PictureFormat::Png, 100000, 100000, 13},
        {"PNG, RGB with a transparent colour", png(5, 6, 2, 0, pngChunk("tRNS", "\0\0\0\0\0\0"s)),
         PictureFormat::Png, 5, 6, 12},
        {"PNG, tRNS after the pixels",
         png(5, 6, 2, 0, pngChunk("IDAT", "x") + pngChunk("tRNS", "")), PictureFormat::Png, 5, 6,
         11},
        {"PNG, interlaced RGB", png(5, 6, 2, 1), PictureFormat::Png, 5, 6, 17},
        {"JPEG, baseline", jpeg(0xC0, 30000, 30000, kYcc444), PictureFormat::Jpeg, 30000, 30000,
         11},
        {"JPEG, progressive 4:4:4", jpeg(0xC2, 4000, 3000, kYcc444), PictureFormat::Jpeg, 4000,
         3000, 17},
        {"JPEG, progressive 4:2:0", jpeg(0xC2, 4000, 3000, kYcc420), PictureFormat::Jpeg, 4000,
         3000, 14},
        {"JPEG, CMYK", jpeg(0xC1, 10, 20, kCmyk), PictureFormat::Jpeg, 10, 20, 13},
        {"GIF, the first picture's own size", gifGlobalTable, PictureFormat::Gif, 320, 200, 14},
        {"BMP, 1-bit, top-down", bmpInfo, PictureFormat::Bmp, 1000, 700, 14},
        {"WebP, lossy", webpLossy, PictureFormat::WebP, 1920, 1080, 16},
        {"WebP, lossless", webpLossless, PictureFormat::WebP, 100, 50, 16},
        {"WebP, extended", webpExtended, PictureFormat::WebP, 64, 4096, 16},
        {"TIFF, little-endian", tiffLittle, PictureFormat::Tiff, 3000, 2000, 18},
        {"TIFF, big-endian", tiffBig, PictureFormat::Tiff, 3000, 70000, 18},
        {"PSD", psd, PictureFormat::Psd, 1600, 1200, kUnknownPictureBytesPerPixel},
        {"PNM with a comment", "P6\n# made by hand\n 640\t480\n255\n", PictureFormat::Pnm, 640, 480,
         13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureHeader header;
        // ASSERT ends the whole test at the first header that is not read, since the field checks
        // after it would be meaningless.
        ASSERT_TRUE(readPictureHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                      c.bytes.size(), &header));
        EXPECT_EQ(c.format, header.format);
        EXPECT_EQ(c.width, header.width);
        EXPECT_EQ(c.height, header.height);
        EXPECT_EQ(c.bytesPerPixel, header.bytesPerPixel);
    }
}

// A header that does not give the size, or bytes of no format of ours: the library is asked.
TEST(PictureHeader, HeadersThatDoNotSayAreLeftToTheLibrary) {
    // Its first 25 bytes, taken below, end right after the bit depth: 8 + 4 + 4 + 4 + 4 + 1.
    const std::string whole = png(10, 10, 2);
    // Height 0 leaves the height to a DNL segment after the first scan.
    const std::string jpegDnl = jpeg(0xC0, 640, 0, kYcc444);
    const std::string jpegScanFirst = std::string("\xFF\xD8\xFF\xDA\x00\x02", 6);
    // No global table (flags 0), then the trailer 0x3B straight after the screen descriptor, with
    // no image descriptor.
    const std::string gifNoPicture = std::string("GIF87a") + le16(1) + le16(1) + "\0\0\0\x3B"s;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a PNG cut inside IHDR", whole.substr(0, 25)},
        {"a PNG of colour type 5", png(10, 10, 5)},
        {"a JPEG whose height comes after the first scan", jpegDnl},
        {"a JPEG whose scan comes before any frame", jpegScanFirst},
        {"a JPEG cut inside its frame", jpeg(0xC0, 640, 480, kYcc444).substr(0, 20)},
        {"a GIF without a picture", gifNoPicture},
        {"a GIF cut inside its colour table", std::string("GIF89a") + le16(1) + le16(1) + "\x87"},
        {"a RIFF file that is no WebP",
         std::string("RIFF") + le32(30) + "AVI LIST" + std::string(20, '\0')},
        {"a TIFF whose directory lies past the end", std::string("II*\0", 4) + le32(4000)},
        {"PNM text that is no number", "P5 wide tall 255"},
        {"TGA (no signature)", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0", 18)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureHeader header;
        EXPECT_FALSE(readPictureHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                       c.bytes.size(), &header));
    }
}

TEST(PictureHeader, ReadingCostCountsTheFileAndSaturates) {
    // The pixels take 8000 × 8000 × 11 = 704,000,000 bytes, plus 195,000 for the file.
    EXPECT_EQ(195000u + 8000ull * 8000 * 11, pictureReadBytes(8000, 8000, 11, 195000));
    // 0xFFFFFFFF squared is about 1.84 × 10^19, just under 2^64; multiplied by 22 it overflows, so
    // the result is held at UINT64_MAX.
    EXPECT_EQ(UINT64_MAX, pictureReadBytes(0xFFFFFFFFLL, 0xFFFFFFFFLL, 22, 100));
    // Zero width gives no pixel bytes, which leaves the file's 100.
    EXPECT_EQ(100u, pictureReadBytes(0, 480, 11, 100));
}

}  // namespace
