#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "fake_folders.h"
#include "formats/animation_file.h"
#include "formats/entry_probes.h"
#include "formats/entry_text.h"

namespace {

using Bytes = std::vector<uint8_t>;

void putU32(Bytes* b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putFloat(Bytes* b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(b, v);
}

// An animation file's header and preview as the format lays them out; the frames that would
// follow are left out, since the probe never reads them.
Bytes animationFile(int32_t version, float fps, int32_t first, int32_t last, int32_t width = 720,
                    int32_t height = 576, const Bytes* preview = nullptr) {
    Bytes b = {'L', 'M', 'V', 'A', ' ', ' ', ' ', ' '};
    putU32(&b, static_cast<uint32_t>(version));
    putFloat(&b, fps);
    putU32(&b, static_cast<uint32_t>(first));
    putU32(&b, static_cast<uint32_t>(last));
    putU32(&b, 0);
    putU32(&b, static_cast<uint32_t>(last));
    if (version == 949) {
        putU32(&b, static_cast<uint32_t>(width));
        putU32(&b, static_cast<uint32_t>(height));
    }
    if (preview != nullptr) {
        b.insert(b.end(), preview->begin(), preview->end());
    } else if (version == 919) {
        b.insert(b.end(), 7500, 0x7F);
    } else if (version == 929 || version == 939 || version == 949) {
        b.insert(b.end(), 6480, 0x7F);
    }
    b.insert(b.end(), {'F', 'R', 'M', 'E'});  // where the layout chunk would begin
    return b;
}

// Files in memory, counting how often they are opened.
class MemoryFiles final : public ProbeFiles {
public:
    std::map<std::string, Bytes> files;
    int opens = 0;

    std::unique_ptr<ByteReader> open(const char* path) override {
        ++opens;
        auto it = files.find(path);
        if (it == files.end()) return nullptr;
        return std::unique_ptr<ByteReader>(new Reader(it->second));
    }

private:
    class Reader final : public ByteReader {
    public:
        explicit Reader(Bytes data) : data_(std::move(data)), in_(data_.data(), data_.size()) {}
        size_t read(void* dst, size_t size) override { return in_.read(dst, size); }
        uint64_t remaining() const override { return in_.remaining(); }

    private:
        Bytes data_;
        MemoryReader in_;
    };
};

RequesterEntry probed(const char* name, const Bytes& bytes, bool* result) {
    MemoryFiles files;
    files.files["f"] = bytes;
    RequesterEntry e;
    std::strcpy(e.name, name);
    *result = probeAnimationFile(e, "f", files);
    return e;
}

TEST(AnimationProbe, ReadsTheHeaderOfEveryVersion) {
    struct Case {
        int32_t version;
        bool preview;
    };
    for (Case c : {Case{909, false}, Case{919, true}, Case{929, true}, Case{939, true},
                   Case{949, true}, Case{950, false}, Case{0, false}}) {
        bool result;
        RequesterEntry e =
            probed("walk.LMV", animationFile(c.version, 12.5f, 0, 249, 360, 288), &result);
        EXPECT_EQ(c.preview, result) << c.version;
        EXPECT_EQ(c.preview, e.preview != nullptr) << c.version;
        // Every version shows its frame count, rate and size; 909 and the versions the loader
        // does not read have no preview, and loading them is the loader's matter.
        EXPECT_EQ(250, e.frames) << c.version;
        EXPECT_TRUE(e.isTall()) << c.version << ": the frame count makes the row tall";
        EXPECT_FLOAT_EQ(12.5f, e.fps);
        EXPECT_EQ(c.version == 949 ? 360 : 720, e.width) << c.version;
        EXPECT_EQ(c.version == 949 ? 288 : 576, e.height) << c.version;
    }
}

TEST(AnimationProbe, RefusesOtherNamesAndMagic) {
    bool result;
    RequesterEntry e = probed("walk.lmx", animationFile(949, 25, 0, 9), &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(0, e.frames);
    Bytes wrong = animationFile(949, 25, 0, 9);
    wrong[3] = 'C';
    e = probed("walk.lmv", wrong, &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(0, e.frames);
    MemoryFiles none;
    RequesterEntry missing;
    std::strcpy(missing.name, "gone.LMV");
    EXPECT_FALSE(probeAnimationFile(missing, "nowhere", none));
}

TEST(AnimationProbe, ShortHeadersAndCountsBelowOneAreNoAnimation) {
    // Every cut inside the header: no animation at all.
    const Bytes full = animationFile(949, 25, 0, 9);
    for (size_t cut = 0; cut < 40; ++cut) {
        bool result;
        RequesterEntry e = probed("a.lmv", Bytes(full.begin(), full.begin() + cut), &result);
        EXPECT_FALSE(result) << cut;
        EXPECT_EQ(0, e.frames) << cut;
    }
    // A cut inside the preview: the row shows the animation without a preview.
    for (size_t cut : {40ul, 41ul, 40ul + 6479}) {
        bool result;
        RequesterEntry e = probed("a.lmv", Bytes(full.begin(), full.begin() + cut), &result);
        EXPECT_FALSE(result) << cut;
        EXPECT_EQ(10, e.frames) << cut;
        EXPECT_EQ(nullptr, e.preview) << cut;
    }
    // Frame counts below 1, or beyond what 32 bits hold, in the file's signed arithmetic.
    const int32_t counts[][2] = {{5, 4}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {-1, -3}};
    for (const auto& c : counts) {
        bool result;
        RequesterEntry e = probed("a.lmv", animationFile(949, 25, c[0], c[1]), &result);
        EXPECT_FALSE(result) << c[0] << ".." << c[1];
        EXPECT_EQ(0, e.frames) << c[0] << ".." << c[1];
        EXPECT_EQ(nullptr, e.preview);
    }
}

// Files the loader refuses are listed as animations all the same, with the frame count their
// header gives (a preview too, when their version has one). The rate and the frame size show what
// Load will do with them, by the loader's own rules: the duration at the rate the animation will
// play at, the size it will be fitted from, or, where Load refuses the file for one of them, that
// cause, which Load then names.
TEST(AnimationProbe, TheListingShowsWhatLoadWillDo) {
    struct Case {
        const char* what;
        Bytes file;
        int32_t frames;
        const char* duration;
        const char* size;
        bool preview;
        AnimationFault load;
    };
    const float inf = std::numeric_limits<float>::infinity();
    Bytes outside = animationFile(949, 25, 0, 9);
    outside[28] = 10;  // range end past the last frame
    const Case cases[] = {
        {"a file Load takes", animationFile(949, 25, 0, 9), 10, "        ( 0.40s)", "(720 x 576)",
         true, AnimationFault::None},
        {"a version the loader does not read", animationFile(959, 25, 0, 49), 50,
         "        ( 2.00s)", "(720 x 576)", false, AnimationFault::Version},
        {"10,000 frames", animationFile(949, 25, 0, 9999), 10000, "   ( 6m 40.00s)", "(720 x 576)",
         true, AnimationFault::FrameCount},
        {"slots past 9998", animationFile(949, 1, 1, 9999), 9999, "(2h 46m 39.00s)", "(720 x 576)",
         true, AnimationFault::FrameCount},
        {"a range outside the frames", outside, 10, "        ( 0.40s)", "(720 x 576)", true,
         AnimationFault::Range},
        {"a rate that is not a number", animationFile(949, std::nanf(""), 0, 9), 10,
         "(bad frame rate)", "(720 x 576)", true, AnimationFault::FrameRate},
        {"an infinite rate", animationFile(949, inf, 0, 9), 10, "(bad frame rate)", "(720 x 576)",
         true, AnimationFault::FrameRate},
        {"a rate of minus infinity", animationFile(949, -inf, 0, 9), 10, "(bad frame rate)",
         "(720 x 576)", true, AnimationFault::FrameRate},
        {"a rate beyond playback's, brought to 60", animationFile(949, 1000, 0, 9), 10,
         "        ( 0.16s)", "(720 x 576)", true, AnimationFault::None},
        {"a rate of 0, brought to 1", animationFile(949, 0, 0, 9), 10, "        (10.00s)",
         "(720 x 576)", true, AnimationFault::None},
        {"no width", animationFile(949, 25, 0, 9, 0, 576), 10, "        ( 0.40s)",
         "(bad frame size)", true, AnimationFault::FrameSize},
        {"no height", animationFile(949, 25, 0, 9, 720, 0), 10, "        ( 0.40s)",
         "(bad frame size)", true, AnimationFault::FrameSize},
        {"a negative height", animationFile(949, 25, 0, 9, 720, -5), 10, "        ( 0.40s)",
         "(bad frame size)", true, AnimationFault::FrameSize},
        {"the largest size the resamplers take", animationFile(949, 25, 0, 9, 1920, 1000), 10,
         "        ( 0.40s)", "(1920 x 1000)", true, AnimationFault::None},
        {"a size no reader resamples", animationFile(949, 25, 0, 9, 1921, 1000), 10,
         "        ( 0.40s)", "(too large)", true, AnimationFault::FrameTooLarge},
        {"a size whose product overflows", animationFile(949, 25, 0, 9, 65536, 65536), 10,
         "        ( 0.40s)", "(too large)", true, AnimationFault::FrameTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool result;
        const RequesterEntry e = probed("a.lmv", c.file, &result);
        EXPECT_EQ(c.preview, result);
        EXPECT_EQ(c.preview, e.preview != nullptr);
        EXPECT_EQ(c.frames, e.frames);
        EXPECT_TRUE(e.isTall());
        char text[kEntryTextSize];
        formatDuration(text, sizeof text, e.frames, e.fps);
        EXPECT_STREQ(c.duration, text);
        formatFrameSize(text, sizeof text, e.width, e.height);
        EXPECT_STREQ(c.size, text);
        // What Load says of the same header.
        MemoryReader in(c.file.data(), c.file.size());
        AnimationHeader header;
        const AnimationFault fault = readAnimationHeader(in, &header);
        EXPECT_EQ(c.load, fault) << describeAnimationFault(fault);
    }
    EXPECT_STREQ("bad frame size", describeAnimationFault(AnimationFault::FrameSize));
    EXPECT_STREQ("bad frame rate", describeAnimationFault(AnimationFault::FrameRate));
}

TEST(AnimationProbe, ReducesThePreviewTwoByTwo) {
    // A 90 x 72 picture whose pixel (x, y) has lightness (x + y) % 63, in blue pencil in the
    // left half and black pencil in the right (never blank, which would count for blue).
    Bytes picture(6480);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 90; ++x)
            picture[y * 90 + x] = static_cast<uint8_t>((x < 45 ? 0x80 : 0x40) | ((x + y) % 63));
    bool result;
    RequesterEntry e = probed("a.lmv", animationFile(939, 25, 0, 0, 0, 0, &picture), &result);
    ASSERT_TRUE(result);
    for (int r = 0; r < 36; ++r) {
        for (int c = 0; c < 45; ++c) {
            const int sum = (2 * c + 2 * r) % 63 + (2 * c + 1 + 2 * r) % 63 +
                            (2 * c + 2 * r + 1) % 63 + (2 * c + 2 * r + 2) % 63;
            const int expected = 64 + sum / 4 + (2 * c + 1 < 45 ? 64 : 0);
            ASSERT_EQ(expected, e.preview[r * 45 + c]) << c << "," << r;
        }
    }

    // Version 919: the 90 x 72 window at column 5 of row 1 of the 100 x 75 picture.
    Bytes old(7500, 0x40);
    for (int r = 0; r < 72; ++r)
        for (int c = 0; c < 90; ++c)
            old[105 + 100 * r + c] = static_cast<uint8_t>(0x40 | ((c / 2 + r / 2) % 64));
    e = probed("a.lmv", animationFile(919, 25, 0, 0, 0, 0, &old), &result);
    ASSERT_TRUE(result);
    for (int r = 0; r < 36; ++r)
        for (int c = 0; c < 45; ++c)
            ASSERT_EQ(64 + (c + r) % 64, e.preview[r * 45 + c]) << c << "," << r;
}

TEST(AnimationProbe, PreviewBoxRule) {
    struct Case {
        uint8_t p[4];
        uint8_t expected;
    };
    const Case cases[] = {
        {{0x80, 0x84, 0x88, 0x8C}, 128 + 6},   // four blue: blue, the mean lightness
        {{0x80, 0x80, 0x7F, 0x7F}, 128 + 31},  // two blue, two blank: blue
        {{0x80, 0x80, 0x40, 0x40}, 64},        // two blue, two black: a tie is black
        {{0x7F, 0x7F, 0x7F, 0x7F}, 127},       // blank stays blank
        {{0xC0, 0xFF, 0x00, 0x3F}, 64 + 31},   // red and interface pixels count as other
        {{0xBF, 0xBF, 0xBF, 0x40}, 128 + 47},
    };
    for (const Case& c : cases) {
        const uint8_t box[4] = {c.p[0], c.p[1], c.p[2], c.p[3]};
        EXPECT_EQ(c.expected, previewBoxPixel(box, 2)) << int(c.p[0]) << " " << int(c.p[2]);
    }
}

// The whole preview, reduced four boxes at a time, against the box rule written out plainly,
// on pictures of every kind of pixel mix and on the wider rows of version 919.
TEST(AnimationProbe, TheWholePreviewFollowsTheBoxRuleEverywhere) {
    auto boxRule = [](const uint8_t* box, int stride) {
        const uint8_t p[4] = {box[0], box[1], box[stride], box[stride + 1]};
        int sum = 0, blue = 0, other = 0;
        for (uint8_t v : p) {
            sum += (v & 63) + 64;
            const bool bluePencil = v >= 0x80 && v <= 0xBF;
            if (bluePencil || v == 0x7F) ++blue;
            if (!bluePencil) ++other;
        }
        return (sum >> 2) + (blue > other ? 64 : 0);
    };
    std::mt19937 random(5);
    // Any byte; mostly blank paper; blue, blank and black only.
    auto anyByte = [&] { return static_cast<uint8_t>(random()); };
    auto paper = [&] { return random() % 5 == 0 ? static_cast<uint8_t>(random()) : uint8_t{0x7F}; };
    auto pencils = [&] {
        static const uint8_t kinds[] = {0x80, 0xBF, 0x7F, 0x40, 0xC3};
        return static_cast<uint8_t>(kinds[random() % 5] | (random() % 2));
    };
    for (int round = 0; round < 300; ++round) {
        const int stride = round % 2 == 0 ? 90 : 100;
        std::vector<uint8_t> picture(static_cast<size_t>(stride) * 75);
        for (uint8_t& p : picture)
            p = round % 3 == 0 ? anyByte() : round % 3 == 1 ? paper() : pencils();
        uint8_t preview[kEntryPreviewBytes];
        reducePreview(picture.data(), stride, preview);
        for (int r = 0; r < 36; ++r)
            for (int c = 0; c < 45; ++c)
                ASSERT_EQ(boxRule(picture.data() + 2 * r * stride + 2 * c, stride),
                          preview[r * 45 + c])
                    << "round " << round << " box " << c << "," << r;
    }
}

TEST(KindProbes, ByExtensionAndMagic) {
    MemoryFiles files;
    files.files["lmvc"] = {'L', 'M', 'V', 'C', 0};
    files.files["lmcu"] = {'L', 'M', 'C', 'U'};
    files.files["short"] = {'L', 'M', 'C'};
    files.files["lower"] = {'l', 'm', 'c', 'u'};
    struct Case {
        const char* name;
        const char* file;
        bool cutout, config;
    };
    const Case cases[] = {
        {"CLIP.cut", "lmvc", true, false},   {"clip.CUT", "lmcu", true, false},
        {"clip.cut", "short", false, false}, {"clip.cut", "lower", false, false},
        {"clip.cutx", "lmcu", false, false}, {"a.CFG", "lmvc", false, true},
        {"a.cfg", "lmcu", false, false},     {"cfg", "lmvc", false, false},
        {"a.cut", "missing", false, false},
    };
    for (const Case& c : cases) {
        RequesterEntry e;
        std::strcpy(e.name, c.name);
        EXPECT_EQ(c.cutout, probeCutoutFile(e, c.file, files)) << c.name << " " << c.file;
        EXPECT_EQ(c.cutout ? EntryCutout : EntryPlain, e.kind);
        RequesterEntry f;
        std::strcpy(f.name, c.name);
        EXPECT_EQ(c.config, probeConfigFile(f, c.file, files)) << c.name << " " << c.file;
        EXPECT_EQ(c.config ? EntryConfig : EntryPlain, f.kind);
    }

    struct NameCase {
        const char* name;
        bool picture, sound;
    };
    // Every picture the layout loader reads is a picture, whatever the case of its extension.
    const NameCase names[] = {
        {"a.jpeg", true, false},    {"a.JPG", true, false},      {"layout.tga", true, false},
        {"scan.png", true, false},  {"loop.GIF", true, false},   {"paint.bmp", true, false},
        {"page.tiff", true, false}, {"layers.psd", true, false}, {"web.webp", true, false},
        {"old.pcx", true, false},   {"jpeg", false, false},      {"png", false, false},
        {"a.jpeg.x", false, false}, {"notes.txt", false, false}, {"take.WAV", false, true},
        {"wav", false, false}};
    for (const NameCase& c : names) {
        RequesterEntry e;
        std::strcpy(e.name, c.name);
        EXPECT_EQ(c.picture, probePictureFile(e)) << c.name;
        EXPECT_EQ(c.picture ? EntryPicture : EntryPlain, e.kind);
        RequesterEntry s;
        std::strcpy(s.name, c.name);
        EXPECT_EQ(c.sound, probeSoundFile(s)) << c.name;
        EXPECT_EQ(c.sound ? EntrySound : EntryPlain, s.kind);
    }
}

TEST(KindProbes, EachPurposeRunsItsProbeAndOpensOnlyItsFiles) {
    FakeFolders disk;
    disk.addPath("c:\\x\\CLIP.cut");
    disk.addPath("c:\\x\\walk.LMV");
    disk.addPath("c:\\x\\a.jpeg");
    disk.addPath("c:\\x\\notes.txt");
    MemoryFiles files;
    files.files["C:\\x\\CLIP.cut"] = {'L', 'M', 'V', 'C'};
    files.files["C:\\x\\walk.LMV"] = animationFile(949, 25, 0, 24);
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\x"));
    EntryNode* x = tree.selectedDirectory;
    auto kindOf = [&](const char* name) {
        const RequesterEntry& e = tree.findChild(x, name)->entry;
        return e.frames > 0 ? 100 : e.kind;
    };
    struct Case {
        int32_t purpose;
        int clip, walk, jpeg, opens;
    };
    const Case cases[] = {
        {CmdLoad, 0, 100, 0, 1},     {CmdSaveAs, 0, 100, 0, 1},   {CmdLoadCutout, 2, 0, 0, 1},
        {CmdSaveCutout, 2, 0, 0, 1}, {CmdLoadLayout, 0, 0, 4, 0}, {CmdSaveLayout, 0, 0, 4, 0},
        {CmdLoadConfig, 0, 0, 0, 0}, {CmdLoadSound, 0, 0, 0, 0},  {CmdSetProject, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        files.opens = 0;
        PurposeProber prober(c.purpose, files);
        tree.layoutRows(prober);
        EXPECT_EQ(c.clip, kindOf("CLIP.cut")) << c.purpose;
        EXPECT_EQ(c.walk, kindOf("walk.LMV")) << c.purpose;
        EXPECT_EQ(c.jpeg, kindOf("a.jpeg")) << c.purpose;
        EXPECT_EQ(c.opens, files.opens) << c.purpose;
        EXPECT_EQ(c.purpose == CmdLoad || c.purpose == CmdSaveAs,
                  tree.findChild(x, "walk.LMV")->entry.preview != nullptr)
            << "a preview lasts only until the next layout";
    }
    EXPECT_FALSE(purposeShowsFiles(CmdSetProject));
    EXPECT_FALSE(purposeShowsFiles(CmdNewProject));
    EXPECT_TRUE(purposeShowsFiles(CmdLoad));
}

}  // namespace
