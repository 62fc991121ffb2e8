// The picture buffer against real tools: TGA files written by Pillow and ImageMagick's convert
// read to the same pixels as their PNG twins, our TGA and PNG files read back by both, pictures
// written by extension, and hostile files refused cleanly.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/paths.h"
#include "storage/rgb_image.h"
#include "tests/common/thread_count.h"

namespace {

const char* const kPython = "/usr/bin/python3";

// The Debian name of ImageMagick 6's convert, else the one on the path.
std::string convertProgram() {
    return std::system("command -v convert-im6.q16 >/dev/null 2>&1") == 0 ? "convert-im6.q16"
                                                                          : "convert";
}

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class PictureFiles : public testing::Test {
protected:
    void SetUp() override {
        host::initDrives();
        char pattern[] = "/tmp/lmv_pictures_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    RgbImage image_;
    std::string native(const std::string& name) const { return dir_ + "/" + name; }
    // The program's form of a path in the folder: Z: is the root of the file system.
    std::string program(const std::string& name) const { return "Z:" + native(name); }

    // Loads through the program's path and copies the pixels, as red, green, blue.
    std::vector<uint8_t> loadRgb(const std::string& nativePath, int* w, int* h) {
        const uint8_t* p = image_.load(("Z:" + nativePath).c_str());
        EXPECT_NE(p, nullptr) << nativePath << ": " << image_.failureReason();
        if (!p) return {};
        *w = image_.width();
        *h = image_.height();
        std::vector<uint8_t> pixels(p, p + size_t(*w) * *h * 3);
        // TGA files come back blue, green, red as stored.
        const std::string ext = nativePath.substr(nativePath.size() - 4);
        if (ext == ".tga") {
            for (size_t i = 0; i < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
        }
        return pixels;
    }

    std::string dir_;
};

TEST_F(PictureFiles, TargaFilesOfPillowAndConvertReadLikeTheirPngTwins) {
    run(std::string(kPython) + " " LMV_SOURCE_DIR "/tests/pictures/make_twins.py '" + dir_ + "' " +
        convertProgram());
    std::ifstream list(native("twins.txt"));
    std::string tga, png;
    int pairs = 0;
    while (list >> tga >> png) {
        SCOPED_TRACE(tga);
        int tw = 0, th = 0, pw = 0, ph = 0;
        const std::vector<uint8_t> fromTga = loadRgb(tga, &tw, &th);
        const std::vector<uint8_t> fromPng = loadRgb(png, &pw, &ph);
        EXPECT_EQ(tw, pw);
        EXPECT_EQ(th, ph);
        EXPECT_TRUE(fromTga == fromPng);
        ++pairs;
    }
    EXPECT_GT(pairs, 0) << "no twins were made";
}

// A picture of runs and single pixels, as save takes it (bottom row first, blue, green, red),
// and the same picture top-down in red, green, blue.
struct TestPicture {
    int w, h;
    std::vector<uint8_t> bgrBottomUp, rgbTopDown;
};

TestPicture testPicture(int w, int h) {
    TestPicture t{w, h, std::vector<uint8_t>(size_t(w) * h * 3),
                  std::vector<uint8_t>(size_t(w) * h * 3)};
    std::mt19937 random(7);
    uint8_t c[3] = {};
    for (int i = 0; i < w * h; ++i) {
        if (random() % 4 == 0)
            for (uint8_t& v : c) v = static_cast<uint8_t>(random());
        const int y = i / w, x = i % w;
        uint8_t* rgb = &t.rgbTopDown[size_t(i) * 3];
        uint8_t* bgr = &t.bgrBottomUp[(size_t(h - 1 - y) * w + x) * 3];
        rgb[0] = bgr[2] = c[0];
        rgb[1] = bgr[1] = c[1];
        rgb[2] = bgr[0] = c[2];
    }
    return t;
}

// Our own TGA and PNG files read back to the very pixels in convert, Pillow and our own reading:
// small pictures, and one large enough that its PNG takes several IDAT chunks.
TEST_F(PictureFiles, OurTargaAndPngFilesReadBackEverywhere) {
    const struct {
        const char* name;
        int w, h;
    } cases[] = {
        {"ours.tga", 301, 17}, {"ours.png", 301, 17}, {"one.png", 1, 1}, {"noise.png", 720, 576}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestPicture t = testPicture(c.w, c.h);
        const std::vector<uint8_t> before = t.bgrBottomUp;
        ASSERT_EQ(image_.save(program(c.name).c_str(), t.bgrBottomUp.data(), t.w, t.h), 1)
            << image_.failureReason();
        EXPECT_EQ(t.bgrBottomUp, before) << "save changed the caller's buffer";
        const std::string fromConvert =
            run(convertProgram() + " '" + native(c.name) + "' -auto-orient -depth 8 rgb:-");
        EXPECT_TRUE(std::vector<uint8_t>(fromConvert.begin(), fromConvert.end()) == t.rgbTopDown);
        const std::string fromPillow =
            run(std::string(kPython) +
                " -c \"import sys; from PIL import Image; "
                "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGB').tobytes())\" '" +
                native(c.name) + "'");
        EXPECT_TRUE(std::vector<uint8_t>(fromPillow.begin(), fromPillow.end()) == t.rgbTopDown);
        int w = 0, h = 0;
        EXPECT_TRUE(loadRgb(native(c.name), &w, &h) == t.rgbTopDown);
    }
    // The PNG's header as written: 8-bit RGB, no interlace; the large one in several IDATs.
    const std::string info =
        run(convertProgram() + " '" + native("noise.png") +
            "' -format '%m %wx%h %[png:IHDR.color-type-orig] %[png:IHDR.bit-depth-orig] "
            "%[png:IHDR.interlace_method]' info:");
    EXPECT_EQ(info, "PNG 720x576 2 8 0 (Not interlaced)");
    const std::vector<uint8_t> noise = fileBytes(native("noise.png"));
    int idats = 0;
    for (size_t i = 8; i + 8 <= noise.size();) {
        const size_t length = (size_t(noise[i]) << 24) | (size_t(noise[i + 1]) << 16) |
                              (size_t(noise[i + 2]) << 8) | noise[i + 3];
        idats += std::memcmp(&noise[i + 4], "IDAT", 4) == 0;
        i += 12 + length;
    }
    EXPECT_GT(idats, 1);
}

TEST_F(PictureFiles, OtherExtensionsAreWrittenThroughTheImageLibrary) {
    const TestPicture t = testPicture(40, 30);
    const struct {
        const char* name;
        const char* identified;  // convert's name of the format written
        const char* compression;
    } cases[] = {
        {"a.JPG", "JPEG", nullptr}, {"a.bmp", "BMP", nullptr}, {"a.TIFF", "TIFF", "RLE"},
        {"a.tif", "TIFF", "RLE"},   {"a.psd", "PSD", "RLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(image_.save(program(c.name).c_str(), t.bgrBottomUp.data(), t.w, t.h), 1)
            << image_.failureReason();
        const std::string format =
            run(convertProgram() + " '" + native(c.name) + "[0]' -format '%m %C' info:");
        std::istringstream words(format);
        std::string m, compression;
        words >> m >> compression;
        EXPECT_EQ(m, c.identified);
        if (c.compression) {
            EXPECT_EQ(compression, c.compression);
        }
        if (std::strcmp(c.identified, "JPEG") != 0) {
            // Lossless formats read back to the very pixels, top row first.
            int w = 0, h = 0;
            EXPECT_TRUE(loadRgb(native(c.name), &w, &h) == t.rgbTopDown);
        }
    }
}

TEST_F(PictureFiles, SavesThatCannotBeDoneGiveZeroAndWriteNothing) {
    const TestPicture t = testPicture(4, 4);
    EXPECT_EQ(image_.save(program("nodot").c_str(), t.bgrBottomUp.data(), 4, 4), 0);
    EXPECT_EQ(image_.save(program("a.png").c_str(), nullptr, 4, 4), 0);
    EXPECT_EQ(image_.save(program("a.png").c_str(), t.bgrBottomUp.data(), 0, 4), 0);
    // Extensions that would make the library print, open a window or write files of its own.
    for (const char* name : {"a.print", "a.show", "a.html", "a.mpc", "a.msl", "a.svg"}) {
        EXPECT_EQ(image_.save(program(name).c_str(), t.bgrBottomUp.data(), 4, 4), 0) << name;
    }
    EXPECT_EQ(image_.save(program("missing/a.tga").c_str(), t.bgrBottomUp.data(), 4, 4), 0);
    EXPECT_EQ(image_.save(program("missing/a.png").c_str(), t.bgrBottomUp.data(), 4, 4), 0);
    EXPECT_STRNE(image_.failureReason(), "");
    EXPECT_EQ(run("ls -A '" + dir_ + "'"), "");
}

// Pictures that common programs write, each under a name that says nothing of its format: the
// bytes decide. Each reads to the pixels that convert reads from it.
TEST_F(PictureFiles, RasterFormatsReadByContentWhateverTheName) {
    const std::string convert = convertProgram();
    // 7 x 5: white paper, black and coloured marks.
    const std::string source = native("source.png");
    run(convert +
        " -size 7x5 xc:white -fill black -draw 'point 1,1' -draw 'line 3,0 3,4' -fill '#2050A0' "
        "-draw 'point 5,3' -fill '#C03010' -draw 'point 6,0' -type TrueColor '" +
        source + "'");
    const struct {
        const char* made;  // the file convert writes, by its extension
        const char* options;
        int tolerance;  // for formats that store colours inexactly
    } cases[] = {
        {"a.pcx", "", 0}, {"a.ico", "", 0},
        {"a.sgi", "", 0}, {"a.jp2", "-quality 100", 0},
        {"a.exr", "", 1}, {"a.dds", "-define dds:compression=none", 0},
        {"a.tga", "", 0}, {"a.png", "", 0},
        {"a.bmp", "", 0}, {"a.gif", "", 0},
        {"a.xpm", "", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        run(convert + " '" + source + "' " + c.options + " '" + native(c.made) + "'");
        // What convert makes of its own file, upright (it reads its own TGA rows in file order,
        // noting their origin) and laid on white.
        const std::string fromConvert =
            run(convert + " '" + native(c.made) +
                "[0]' -auto-orient -background white -alpha remove -alpha off -depth 8 rgb:-");
        ASSERT_EQ(fromConvert.size(), 7u * 5 * 3);
        const std::string nameless = "picture" + std::to_string(n++);
        ASSERT_EQ(std::rename(native(c.made).c_str(), native(nameless).c_str()), 0);
        const uint8_t* p = image_.load(program(nameless).c_str());
        ASSERT_NE(p, nullptr) << image_.failureReason();
        ASSERT_EQ(image_.width(), 7);
        ASSERT_EQ(image_.height(), 5);
        // TGA comes back blue, green, red as stored.
        const bool targa = std::strcmp(c.made, "a.tga") == 0;
        for (size_t i = 0; i < fromConvert.size(); ++i) {
            const size_t at = targa ? i - i % 3 + (2 - i % 3) : i;
            EXPECT_NEAR(p[at], static_cast<uint8_t>(fromConvert[i]), c.tolerance) << "byte " << i;
        }
    }
}

// Line art as drawing programs save it: black lines on a transparent background, whose
// transparent pixels may hold any colour. On paper they are white; half-covered pixels are grey.
TEST_F(PictureFiles, TransparencyIsLaidOnWhitePaper) {
    run(std::string(kPython) +
        " -c \"import sys; from PIL import Image\n"
        "im = Image.new('RGBA', (4, 2), (0, 0, 0, 0))\n"
        "im.putpixel((1, 0), (0, 0, 0, 255)); im.putpixel((2, 0), (0, 0, 0, 128))\n"
        "im.putpixel((3, 1), (200, 0, 0, 255))\n"
        "im.save(sys.argv[1]); im.save(sys.argv[2]); im.convert('LA').save(sys.argv[3])\" '" +
        native("lines.png") + "' '" + native("lines.tga") + "' '" + native("grey.png") + "'");
    const struct {
        const char* name;
        std::vector<uint8_t> expected;  // red, green, blue, top row first
    } cases[] = {
        {"lines.png", {255, 255, 255, 0,   0,   0,   127, 127, 127, 255, 255, 255,
                       255, 255, 255, 255, 255, 255, 255, 255, 255, 200, 0,   0}},
        {"lines.tga", {255, 255, 255, 0,   0,   0,   127, 127, 127, 255, 255, 255,
                       255, 255, 255, 255, 255, 255, 255, 255, 255, 200, 0,   0}},
        {"grey.png", {255, 255, 255, 0,   0,   0,   127, 127, 127, 255, 255, 255,
                      255, 255, 255, 255, 255, 255, 255, 255, 255, 60,  60,  60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        EXPECT_EQ(loadRgb(native(c.name), &w, &h), c.expected);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 2);
    }
}

TEST_F(PictureFiles, ReadingAndWritingBigPicturesLeavesNoThreadBehind) {
    // Big enough for the image library to share its work out, were it let.
    const int w = 2400, h = 1800;
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    for (size_t i = 0; i < bgr.size(); ++i) bgr[i] = static_cast<uint8_t>(i * 7 / 5);
    for (const char* name : {"big.jpg", "big.png", "big.tiff"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(image_.save(program(name).c_str(), bgr.data(), w, h), 1)
            << image_.failureReason();
        int readW = 0, readH = 0;
        EXPECT_EQ(loadRgb(native(name), &readW, &readH).size(), bgr.size());
        EXPECT_EQ(threadCount(), 1) << "the test's own thread alone";
    }
}

TEST_F(PictureFiles, OnlyTheFirstPictureOfAFileIsRead) {
    run(convertProgram() + " -size 3x2 xc:red xc:blue '" + native("two.gif") + "'");
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = loadRgb(native("two.gif"), &w, &h);
    ASSERT_EQ(pixels.size(), 18u);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
}

TEST_F(PictureFiles, HostilePicturesAreRefusedCleanly) {
    const std::string convert = convertProgram();
    // A TGA header of 65535 x 65535 true colour and nothing after it.
    writeBytes(native("huge.tga"),
               {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 24, 0});
    // 300 colour map entries for 8-bit indices.
    std::vector<uint8_t> map300 = {0, 1, 1, 0, 0, 0x2C, 0x01, 24, 0, 0, 0, 0, 2, 0, 2, 0, 8, 0};
    map300.resize(18 + 900 + 4, 3);
    writeBytes(native("map300.tga"), map300);
    // Run-length packets that run past the end of the file.
    writeBytes(native("rle.tga"),
               {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 8, 0, 24, 0, 0x7F, 1, 2, 3});
    // Cut JPEG and PNG files.
    run(convert + " -size 64x64 gradient:red-blue '" + native("whole.jpg") + "'");
    run(convert + " -size 64x64 gradient:red-blue '" + native("whole.png") + "'");
    std::vector<uint8_t> jpg = fileBytes(native("whole.jpg")), png = fileBytes(native("whole.png"));
    jpg.resize(jpg.size() / 3);
    png.resize(png.size() / 2);
    writeBytes(native("cut.jpg"), jpg);
    writeBytes(native("cut.png"), png);
    // Scripts the library would run by their content, named as pictures.
    const std::string svg =
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
        "height=\"8\"><image href=\"text:/etc/passwd\" width=\"8\" height=\"8\"/></svg>";
    writeBytes(native("svg.jpg"), std::vector<uint8_t>(svg.begin(), svg.end()));
    const std::string msl = "<?xml version=\"1.0\"?><image><read filename=\"" +
                            native("whole.png") + "\"/><write filename=\"" + native("written.png") +
                            "\"/></image>";
    writeBytes(native("msl.jpg"), std::vector<uint8_t>(msl.begin(), msl.end()));
    // Other content that is drawn, run or typeset rather than decoded, named as pictures.
    const struct {
        const char* name;
        std::string text;
    } notPictures[] = {
        {"mvg.png",
         "push graphic-context\nviewbox 0 0 8 8\nimage over 0,0 8,8 'text:/etc/passwd'\npop "
         "graphic-context\n"},
        {"ps.png",
         "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 8 8\nnewpath 0 0 moveto 8 8 lineto stroke showpage\n"},
        {"pdf.png",
         "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n"},
        {"pixels.png",
         "# ImageMagick pixel enumeration: 1,1,255,srgb\n0,0: (255,0,0)  #FF0000  red\n"},
        {"text.png", "a note, not a picture\n"},
    };
    for (const auto& c : notPictures)
        writeBytes(native(c.name), std::vector<uint8_t>(c.text.begin(), c.text.end()));
    // A PNG with a side far above our cap, refused from its header.
    run(std::string(kPython) +
        " -c \"import sys; from PIL import Image; Image.new('L', (20000, 1), "
        "255).save(sys.argv[1])\" '" +
        native("wide.png") + "'");

    for (const char* name :
         {"huge.tga", "map300.tga", "rle.tga", "cut.jpg", "cut.png", "svg.jpg", "msl.jpg",
          "mvg.png", "ps.png", "pdf.png", "pixels.png", "text.png", "wide.png", "absent.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(image_.load(program(name).c_str()), nullptr);
        EXPECT_EQ(image_.pixels(), nullptr);
        EXPECT_EQ(image_.width(), 0);
        EXPECT_STRNE(image_.failureReason(), "");
    }
    EXPECT_NE(run("ls '" + dir_ + "'").find("whole.png"), std::string::npos);
    EXPECT_EQ(run("ls '" + dir_ + "'").find("written.png"), std::string::npos)
        << "the MSL script ran";
    // The whole files read.
    EXPECT_NE(image_.load(program("whole.jpg").c_str()), nullptr);
    EXPECT_EQ(image_.width(), 64);
}

// A picture whose file ends before the picture does says so, rather than loading what the
// decoder filled the rest with (a JPEG cut short decodes to a whole sheet, grey past the cut,
// with a warning only); a picture whose decoder only warns about something else loads whole.
TEST_F(PictureFiles, PicturesCutShortSaySo) {
    const std::string convert = convertProgram();
    run(convert + " -size 720x576 plasma:fractal -quality 90 '" + native("plain.jpg") + "'");
    run(convert + " -size 720x576 plasma:fractal -quality 90 -interlace JPEG '" +
        native("progressive.jpg") + "'");
    const std::vector<uint8_t> plain = fileBytes(native("plain.jpg"));
    const std::vector<uint8_t> progressive = fileBytes(native("progressive.jpg"));
    ASSERT_GT(plain.size(), 20000u);
    ASSERT_GT(progressive.size(), 20000u);
    writeBytes(native("cut.jpg"), std::vector<uint8_t>(plain.begin(), plain.begin() + 5000));
    writeBytes(native("cut_progressive.jpg"),
               std::vector<uint8_t>(progressive.begin(), progressive.begin() + 20000));
    for (const char* name : {"cut.jpg", "cut_progressive.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(image_.load(program(name).c_str()), nullptr);
        EXPECT_STREQ(image_.failureReason(), "The picture is cut short.");
    }
    // Three stray bytes before the second segment: the decoder warns and reads the rest.
    std::vector<uint8_t> stray = plain;
    const size_t second = 4 + ((size_t{stray[4]} << 8) | stray[5]);
    stray.insert(stray.begin() + static_cast<std::ptrdiff_t>(second), {0, 0, 0});
    writeBytes(native("stray.jpg"), stray);
    int w = 0, h = 0;
    const std::vector<uint8_t> strayPixels = loadRgb(native("stray.jpg"), &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 576);
    EXPECT_EQ(strayPixels, loadRgb(native("plain.jpg"), &w, &h));
}

// Pictures that cannot be read within the memory budget are refused at once, from their header
// or their file's size, as too large: small files that declare many pixels, whatever the
// system's image-library policy would say of them, and formats without a header of ours once the
// library has read their size. Pictures within the budget still load.
TEST_F(PictureFiles, PicturesBeyondTheMemoryBudgetAreRefusedAsTooLarge) {
    const auto make = [&](const char* name, int w, int h, const char* headerOnly) {
        run(std::string(kPython) + " " LMV_SOURCE_DIR "/tests/pictures/make_large_pictures.py '" +
            dir_ + "' " + name + " " + std::to_string(w) + " " + std::to_string(h) + " " +
            headerOnly);
    };
    make("flat8000.png", 8000, 8000, "");
    make("declared100000.png", 100000, 100000, "header-only");
    make("declared20000.png", 20000, 20000, "header-only");
    make("declared16384x4096.png", 16384, 4096, "header-only");
    make("declared30000.jpg", 30000, 30000, "");
    make("flat8000.tga", 8000, 8000, "");
    run(convertProgram() + " -size 4000x3000 xc:white '" + native("white.pcx") + "'");
    // A file larger than the budget, whatever it holds (sparse: it takes no room on the disk).
    std::ofstream(native("huge.png")) << "\x89PNG\r\n\x1a\n";
    std::filesystem::resize_file(native("huge.png"), kPictureReadBudget + 1);
    EXPECT_LT(fileBytes(native("flat8000.png")).size(), 250000u) << "a file small enough to mail";

    for (const char* name :
         {"flat8000.png", "declared100000.png", "declared20000.png", "declared16384x4096.png",
          "declared30000.jpg", "flat8000.tga", "white.pcx", "huge.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(image_.load(program(name).c_str()), nullptr);
        EXPECT_STREQ(image_.failureReason(), "The picture is too large.");
        EXPECT_EQ(image_.pixels(), nullptr);
    }

    make("flat4000.png", 4000, 3000, "");
    const uint8_t* p = image_.load(program("flat4000.png").c_str());
    ASSERT_NE(p, nullptr) << image_.failureReason();
    EXPECT_EQ(image_.width(), 4000);
    EXPECT_EQ(p[3 * (4000 * 3000 - 1)], 0x80);
    // A side within our own limits that a system's policy may refuse: loaded, or refused as too
    // large, never as a file that cannot be read.
    make("wide16001.png", 16001, 10, "");
    if (!image_.load(program("wide16001.png").c_str())) {
        EXPECT_STREQ(image_.failureReason(), "The picture is too large.");
    }
}

}  // namespace
