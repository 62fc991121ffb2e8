// The picture names and signatures of our own: the icon signature that the image library does
// not look for, and the writable extensions. What a file's bytes are is the image library's
// call (tests/pictures).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/picture_probe.h"

namespace {

TEST(PictureProbe, IconSignature) {
    // An icon directory of one 16-byte entry, then the picture's bytes.
    std::string icon("\0\0\1\0\1\0", 6);
    icon += std::string(16, '\x10') + "....";
    std::string cursor = icon;
    cursor[2] = 2;
    std::string twoPictures = icon;
    twoPictures[4] = 2;
    const struct {
        const char* name;
        std::string bytes;
        bool expected;
    } cases[] = {
        {"icon", icon, true},
        {"cursor", cursor, true},
        {"no pictures", std::string("\0\0\1\0\0\0", 6) + std::string(16, '\x10'), false},
        {"a directory longer than the file", twoPictures, false},
        {"type 3", std::string("\0\0\3\0\1\0", 6) + std::string(16, '\x10'), false},
        {"a true-colour TGA head", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0", 18),
         false},
        {"cut short", icon.substr(0, 5), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            hasIconSignature(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
            c.expected);
    }
}

TEST(PictureProbe, WritableExtensions) {
    const struct {
        const char* name;
        PictureFormat expected;
    } cases[] = {
        {"sketch.TGA", PictureFormat::Targa},    {"sketch.tga", PictureFormat::Targa},
        {"sketch.JPG", PictureFormat::Jpeg},     {"a.b.jpeg", PictureFormat::Jpeg},
        {"sketch.TIFF", PictureFormat::Tiff},    {"sketch.psd", PictureFormat::Psd},
        {"sketch.png", PictureFormat::Png},      {"sketch", PictureFormat::Unknown},
        {"sketch.", PictureFormat::Unknown},     {"sketch.print", PictureFormat::Unknown},
        {"sketch.show", PictureFormat::Unknown}, {"sketch.mpc", PictureFormat::Unknown},
        {"sketch.html", PictureFormat::Unknown}, {"dir.png\\sketch", PictureFormat::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatForExtension(c.name), c.expected);
    }
}

// The name Save Layout writes a typed name under: a picture type's extension typed picks that
// type, any other name gets the type of the list.
TEST(PictureProbe, ALayoutIsWrittenAsTheTypeOfItsNameElseAsTheListsType) {
    const struct {
        const char* typed;
        const char* type;
        const char* written;  // null: no name
    } cases[] = {
        {"sk", "TGA", "sk.TGA"},
        {"sk.png", "TGA", "sk.png"},
        {"sk.jpg", "TGA", "sk.jpg"},
        {"SK.JPEG", "TGA", "SK.JPEG"},
        {"sk.tga", "JPG", "sk.tga"},
        {"sk", "JPG", "sk.JPG"},
        {"sk.TGA", "TGA", "sk.TGA"},
        {"notes.txt", "TGA", "notes.txt.TGA"},
        {"sk.pcx", "JPG", "sk.pcx.JPG"},
        {"sk.", "TGA", "sk..TGA"},
        {"", "TGA", nullptr},
        {"sk", "", nullptr},
    };
    for (const auto& c : cases) {
        char written[32] = "untouched";
        const bool made = pictureFileName(written, sizeof written, c.typed, c.type);
        if (c.written == nullptr) {
            EXPECT_FALSE(made) << c.typed;
            EXPECT_STREQ("untouched", written);
        } else {
            EXPECT_TRUE(made) << c.typed;
            EXPECT_STREQ(c.written, written);
        }
    }
    char tiny[6];
    EXPECT_FALSE(pictureFileName(tiny, sizeof tiny, "sketch", "TGA")) << "too long for the room";
}

}  // namespace
