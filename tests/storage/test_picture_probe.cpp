// The picture probe: content decides, a name ending in .tga only for content without a
// signature, and the writable extensions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/core/picture_probe.h"
#include "storage/core/tga_file.h"

namespace {

// Passes the string's own size, so zero bytes built into a case with an explicit length reach the
// probe.
PictureFormat probe(const std::string& bytes, const char* name) {
    return probePicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name);
}

// TGA content has no signature, so a name is consulted only for it: the name must end in .tga in
// any case, a .tga folder or a later extension does not count, and a real signature wins over a
// .tga name.
TEST(PictureProbe, ContentDecidesWhateverTheName) {
    const struct {
        std::string bytes;
        const char* name;
        PictureFormat expected;
    } cases[] = {
        {std::string("\x89PNG\r\n\x1a\n....", 12), "a.jpg", PictureFormat::Png},
        {std::string("\xFF\xD8\xFF\xE0", 4), "a.png", PictureFormat::Jpeg},
        {"GIF89a......", "a", PictureFormat::Gif},
        {std::string("BM") + std::string(40, '\0'), "a.bmp", PictureFormat::Bmp},
        {std::string("II*\0", 4), "a.tif", PictureFormat::Tiff},
        {std::string("MM\0*", 4), "a.tif", PictureFormat::Tiff},
        {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "a.webp", PictureFormat::WebP},
        {"P6\n2 2\n255\n", "a.ppm", PictureFormat::Pnm},
        {"8BPS\0\1", "a.psd", PictureFormat::Psd},
        // What no decoder may see, however it is named.
        {"<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>", "a.jpg", PictureFormat::Unknown},
        {"<?xml version=\"1.0\"?><image><read filename=\"/etc/passwd\"/></image>", "a.png", PictureFormat::Unknown},
        {"push graphic-context\nviewbox 0 0 1 1\n", "a.gif", PictureFormat::Unknown},
        {"", "a.png", PictureFormat::Unknown},
        // TGA has no signature: its name, or the footer, says so.
        {std::string(30, '\0'), "frame0001.TGA", PictureFormat::Targa},
        {std::string(30, '\0'), "frame0001.tga.png", PictureFormat::Unknown},
        {std::string(30, '\0'), "folder.tga\\picture", PictureFormat::Unknown},
        {std::string("\x89PNG\r\n\x1a\n....", 12), "a.tga", PictureFormat::Png},
    };
    // SCOPED_TRACE labels a failing case with its name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probe(c.bytes, c.name), c.expected);
    }
}

TEST(PictureProbe, TheTargaFooterMakesAnyNameTarga) {
    const uint8_t pixel[3] = {1, 2, 3};
    const std::vector<uint8_t> file = encodeTarga(pixel, 1, 1);
    EXPECT_EQ(probePicture(file.data(), file.size(), "picture.png"), PictureFormat::Targa);
}

// Judged by the name alone: the last extension must belong to the final path component and be one
// of the writable types; no extension, a bare dot or any other type gives Unknown, as
// "dir.png\\sketch" and "sketch." show.
TEST(PictureProbe, WritableExtensions) {
    const struct {
        const char* name;
        PictureFormat expected;
    } cases[] = {
        {"sketch.TGA", PictureFormat::Targa}, {"sketch.tga", PictureFormat::Targa},
        {"sketch.JPG", PictureFormat::Jpeg},  {"a.b.jpeg", PictureFormat::Jpeg},
        {"sketch.TIFF", PictureFormat::Tiff}, {"sketch.psd", PictureFormat::Psd},
        {"sketch.png", PictureFormat::Png},   {"sketch", PictureFormat::Unknown},
        {"sketch.", PictureFormat::Unknown},  {"sketch.print", PictureFormat::Unknown},
        {"sketch.show", PictureFormat::Unknown}, {"sketch.mpc", PictureFormat::Unknown},
        {"sketch.html", PictureFormat::Unknown}, {"dir.png\\sketch", PictureFormat::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatForExtension(c.name), c.expected);
    }
}

}  // namespace
