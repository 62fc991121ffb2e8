/*
 * Tests the cutout file writer and reader for round trips, older file forms, and refusal of
 * damaged or cut files. TestCutout builds frames, each with its own pattern of marks, and a view
 * over them. written turns a view into bytes. readWhole drives CutoutReader through begin, then
 * one-frame steps, until it is Done or reports a fault. The tests patch header fields at fixed
 * byte offsets of a written three-frame file, build older forms byte by byte, or cut the file
 * short. Each then checks the CutoutFault and that no frames come back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "animation_fixtures.h"
#include "formats/cutout_file.h"

namespace {

// A cutout of frames of w x h, each with marks of its own.
struct TestCutout {
    // owned holds the packed frames and frames holds raw pointers to them. view.frames points at
    // frames' storage, so the view is usable only while this object lives unchanged.
    std::vector<std::unique_ptr<FrameBuffer>> owned;
    std::vector<const FrameBuffer*> frames;
    std::vector<std::vector<uint8_t>> pictures;
    CutoutView view;

    TestCutout(uint32_t count, uint32_t w, uint32_t h) {
        for (uint32_t k = 0; k < count; ++k) {
            std::vector<uint8_t> p(static_cast<size_t>(w) * h, kBlankPixel);
            // The stride grows with k, so each frame differs. Frame 0 marks bytes 0, 7, 14 with
            // 0x80, 0x87, 0x8E. Frame 1 marks 0, 8, 16 with 0x81, 0x89, 0x91.
            for (uint32_t i = 0; i < p.size(); i += 7 + k)
                p[i] = static_cast<uint8_t>(0x80 + (i + k) % 64);
            pictures.push_back(p);
            owned.push_back(packed(p));
            frames.push_back(owned.back().get());
        }
        view.frameCount = count;
        view.handleX = 60;
        view.handleY = -4;
        view.width = w;
        view.height = h;
        view.flipMode = 2;
        view.frames = frames.data();
    }
};

std::vector<uint8_t> written(const CutoutView& view) {
    MemoryWriter out;
    // An empty vector means writeCutout refused the view, so tests check for emptiness before
    // reading.
    if (!writeCutout(out, view)) return {};
    return out.bytes();
}

CutoutFault readWhole(const std::vector<uint8_t>& file, LoadedCutout* loaded) {
    MemoryReader in(file.data(), file.size());
    CutoutReader reader;
    CutoutFault fault = reader.begin(in);
    if (fault != CutoutFault::None) return fault;
    // Allows at most frameCount + 1 single-frame steps, e.g. 4 for three frames. A reader that has
    // not reported Done by then is reported as Truncated rather than looping on.
    for (uint32_t steps = 0; steps <= reader.header().frameCount; ++steps) {
        CutoutReader::Status status = reader.step(1);
        if (status == CutoutReader::Status::Failed) return reader.fault();
        if (status == CutoutReader::Status::Done) {
            *loaded = reader.take();
            return CutoutFault::None;
        }
    }
    return CutoutFault::Truncated;
}

TEST(CutoutFile, ThreeFramesOf120By80RoundTrip) {
    TestCutout cutout(3, 120, 80);
    const std::vector<uint8_t> file = written(cutout.view);
    ASSERT_FALSE(file.empty());
    // The file is 36 header bytes, then an 8-byte prefix and the packed data for each frame. The
    // size at offset 4 counts the whole file.
    uint64_t expected = 36;
    for (const auto& f : cutout.owned) expected += 8 + static_cast<uint64_t>(f->packedSize);
    EXPECT_EQ(expected, file.size());
    EXPECT_EQ(expected, loadU32LE(&file[4]));
    EXPECT_EQ(0, std::memcmp(file.data(), "LMCU", 4));
    // Offset 8 holds the version, which is 2 for files this writer makes.
    EXPECT_EQ(2u, loadU32LE(&file[8]));

    LoadedCutout loaded;
    ASSERT_EQ(CutoutFault::None, readWhole(file, &loaded));
    EXPECT_EQ(3u, loaded.header.frameCount);
    EXPECT_EQ(120u, loaded.header.width);
    EXPECT_EQ(80u, loaded.header.height);
    EXPECT_EQ(60, loaded.header.handleX);
    EXPECT_EQ(-4, loaded.header.handleY);
    EXPECT_TRUE(loaded.header.hasFlipMode);
    EXPECT_EQ(2, loaded.header.flipMode);
    ASSERT_EQ(3u, loaded.frames.size());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(cutout.pictures[k], unpacked(*loaded.frames[k], 120 * 80)) << k;

    std::vector<const FrameBuffer*> again;
    for (const auto& f : loaded.frames) again.push_back(f.get());
    CutoutView view = cutout.view;
    view.frames = again.data();
    // Writing the loaded frames again must give the same bytes, so the reader keeps each packed
    // frame exactly as stored.
    EXPECT_EQ(file, written(view)) << "read and written again: the same bytes";
}

// The older forms, built by hand: "LMVC" without version or flip mode, "LMCU" version 1
// without flip mode.
std::vector<uint8_t> olderCutout(const char* magic, bool versionField, const TestCutout& cutout) {
    FileBuilder b;
    b.tag(magic);
    b.tag("    ");
    // The LMVC form has no version field, so its frame count directly follows the four-byte "    "
    // slot.
    if (versionField) b.i32(1);
    b.u32(cutout.view.frameCount);
    // Handles 7 and 9 differ from TestCutout's 60 and -4, which shows the loaded values come from
    // these bytes.
    b.i32(7);
    b.i32(9);
    b.u32(cutout.view.width);
    b.u32(cutout.view.height);
    for (const auto& p : cutout.pictures) b.chunk(p);
    return b.done();
}

TEST(CutoutFile, OlderFormsLoadWithoutAFlipMode) {
    TestCutout cutout(2, 30, 20);
    for (bool versionField : {false, true}) {
        LoadedCutout loaded;
        ASSERT_EQ(
            CutoutFault::None,
            readWhole(olderCutout(versionField ? "LMCU" : "LMVC", versionField, cutout), &loaded));
        EXPECT_FALSE(loaded.header.hasFlipMode);
        EXPECT_EQ(1, loaded.header.version);
        EXPECT_EQ(7, loaded.header.handleX);
        EXPECT_EQ(9, loaded.header.handleY);
        ASSERT_EQ(2u, loaded.frames.size());
        EXPECT_EQ(cutout.pictures[1], unpacked(*loaded.frames[1], 30 * 20));
    }
}

struct Hostile {
    const char* name;
    CutoutFault fault;
    std::function<void(std::vector<uint8_t>&)> spoil;
};

void setField(std::vector<uint8_t>& f, size_t offset, uint32_t v) { storeU32LE(&f[offset], v); }

TEST(CutoutFile, HostileFilesAreRefused) {
    // Offsets in the written three-frame file are 12 count, 16 and 20 handles, 24 width, 28
    // height, 32 flip mode, and 40 inside the first frame's prefix. A count of 9000 passes the
    // count check but the file holds only three frames, so it fails as Truncated, while 10000
    // fails as Count.
    const std::vector<Hostile> cases = {
        {"animation magic", CutoutFault::Magic, [](auto& f) { std::memcpy(f.data(), "LMVA", 4); }},
        {"count 0", CutoutFault::Count, [](auto& f) { setField(f, 12, 0); }},
        {"count 10000", CutoutFault::Count, [](auto& f) { setField(f, 12, 10000); }},
        {"count 810,373,973", CutoutFault::Count, [](auto& f) { setField(f, 12, 810373973u); }},
        {"count beyond the file", CutoutFault::Truncated, [](auto& f) { setField(f, 12, 9000); }},
        {"width 0", CutoutFault::Size, [](auto& f) { setField(f, 24, 0); }},
        {"height 0", CutoutFault::Size, [](auto& f) { setField(f, 28, 0); }},
        {"width 721", CutoutFault::Size, [](auto& f) { setField(f, 24, 721); }},
        {"height 0xFFFFFFFF", CutoutFault::Size, [](auto& f) { setField(f, 28, 0xFFFFFFFFu); }},
        {"handle far away", CutoutFault::Handle, [](auto& f) { setField(f, 16, 0x7FFFFFFFu); }},
        {"handle far before", CutoutFault::Handle, [](auto& f) { setField(f, 20, 0x80000000u); }},
        {"flip mode 4", CutoutFault::FlipMode, [](auto& f) { setField(f, 32, 4); }},
        {"flip mode -1", CutoutFault::FlipMode, [](auto& f) { setField(f, 32, 0xFFFFFFFFu); }},
        {"chunk size -1", CutoutFault::Chunk, [](auto& f) { setField(f, 40, 0xFFFFFFFFu); }},
        {"chunk size 0x7FFFFFFF", CutoutFault::Chunk,
         [](auto& f) { setField(f, 40, 0x7FFFFFFFu); }},
    };
    TestCutout cutout(3, 120, 80);
    for (const Hostile& c : cases) {
        // Each case spoils a fresh copy, so exactly one field is wrong at a time.
        std::vector<uint8_t> file = written(cutout.view);
        c.spoil(file);
        LoadedCutout loaded;
        EXPECT_EQ(c.fault, readWhole(file, &loaded)) << c.name;
        EXPECT_TRUE(loaded.frames.empty()) << c.name;
    }
}

TEST(CutoutFile, EveryTruncationIsRefused) {
    TestCutout cutout(3, 120, 80);
    const std::vector<uint8_t> file = written(cutout.view);
    // Cuts at 0, 97, 194 and so on land in the header and inside each frame without trying every
    // byte.
    for (size_t cut = 0; cut < file.size(); cut += 97) {
        std::vector<uint8_t> shorter(file.begin(), file.begin() + static_cast<long>(cut));
        LoadedCutout loaded;
        EXPECT_NE(CutoutFault::None, readWhole(shorter, &loaded)) << "cut at " << cut;
        EXPECT_TRUE(loaded.frames.empty());
    }
}

TEST(CutoutFile, NoCutoutIsNotWritten) {
    TestCutout cutout(1, 10, 10);
    // With zero frames, writeCutout must fail before writing any byte, so no partial header
    // remains.
    cutout.view.frameCount = 0;
    MemoryWriter out;
    EXPECT_FALSE(writeCutout(out, cutout.view));
    EXPECT_TRUE(out.bytes().empty());
}

}  // namespace
