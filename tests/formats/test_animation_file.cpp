/*
 * Tests the animation file format end to end. Version-949 files are written from a test layer,
 * read back and written again byte for byte, with their clone flags and FRME chunks checked at
 * their offsets. Also covered: the preview's box rule, hand-built files of older versions and
 * other frame sizes, and files that are spoiled field by field, cut short or written to a sink
 * that runs out. Files are plain byte vectors: fieldAt and setField read and patch little-endian
 * words at the header offsets, and readWhole either fills a LoadedAnimation or leaves it empty
 * with a fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "animation_fixtures.h"

namespace {

// The 949 header is ten 4-byte words: magic at 0, length 4, version 8, rate 12, first 16, last 20,
// range start 24, range end 28, width 32, height 36; oldFile writes the last two only for 949.
constexpr size_t kHeader949 = 40;
// The preview follows the header directly, so the layout chunk's 8-byte head (tag, then payload
// size) starts at 40 + kPreviewBytes.
constexpr size_t kLayoutChunkAt = kHeader949 + kPreviewBytes;

// Reads the little-endian word at offset; operator[] does not check, so offset + 4 must lie within
// the file.
uint32_t fieldAt(const std::vector<uint8_t>& file, size_t offset) {
    return loadU32LE(&file[offset]);
}

// The offset just after the layout chunk of a 949 file: where the clone flags begin.
size_t flagsAt(const std::vector<uint8_t>& file) {
    // Skips the layout chunk's 8-byte head and its payload, whose size is the word 4 bytes into
    // the head; this holds only for a 949 header of kHeader949 bytes.
    return kLayoutChunkAt + 8 + fieldAt(file, kLayoutChunkAt + 4);
}

// A view of a loaded animation, as a layer that starts at its first frame.
struct LoadedLayer {
    // Slots are indexed by absolute frame number up to kAnimationMaxFrames, so slots below the
    // header's first frame stay null.
    std::vector<FrameBuffer*> drawings = std::vector<FrameBuffer*>(kAnimationMaxFrames, nullptr);
    std::vector<FrameBuffer*> thumbnails = std::vector<FrameBuffer*>(kAnimationMaxFrames, nullptr);
    // Every flag stays 0: loaded clones are separate copies, so the layer presents each frame as
    // an original and a rewrite stores every frame.
    std::vector<int32_t> flags = std::vector<int32_t>(kAnimationMaxFrames, 0);
    // Keeps the unpacked layout alive as long as this object, since view.layoutSheet points into
    // it.
    std::vector<uint8_t> layout;
    // Its pointers go into this object's vectors and into the LoadedAnimation's buffers, so both
    // must outlive any use of view; a copied LoadedLayer would still point at the source's
    // storage.
    AnimationLayerView view;

    // work is borrowed: view.workFrame keeps pointing at the caller's vector.
    LoadedLayer(const LoadedAnimation& a, const std::vector<uint8_t>& work) {
        for (uint32_t k = 0; k < a.drawings.size(); ++k) {
            // Loaded frame k is the header's frame first + k.
            drawings[a.header.first + k] = a.drawings[k].get();
            thumbnails[a.header.first + k] = a.thumbnails[k].get();
        }
        layout = unpacked(*a.layout, kFrameBytes);
        view.framesPerSecond = a.header.framesPerSecond;
        view.first = a.header.first;
        view.last = a.header.last;
        view.rangeStart = a.header.rangeStart;
        view.rangeEnd = a.header.rangeEnd;
        view.workFrame = work.data();
        view.layoutSheet = layout.data();
        view.cloneFlags = flags.data();
        view.drawings = drawings.data();
        view.thumbnails = thumbnails.data();
    }
};

// Frames 0 to 6 with a range of 2 to 5 and a rate that is not whole are written and then read with
// three slice values; each read must give the same header and pixels and, rewritten through
// LoadedLayer, the same bytes.
TEST(AnimationFile, SavedLoadedAndSavedAgainGivesTheSameBytes) {
    TestLayer layer(0, 6);
    layer.view.rangeStart = 2;
    layer.view.rangeEnd = 5;
    layer.view.framesPerSecond = 12.5f;
    const std::vector<uint8_t> file = writtenFile(layer.view);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(0, std::memcmp(file.data(), "LMVA", 4));
    EXPECT_EQ(file.size(), fieldAt(file, 4)) << "the length field is the file's length";
    EXPECT_EQ(949u, fieldAt(file, 8));

    // The slice value passed to readWhole must not change what is read or what a rewrite gives.
    for (uint32_t slice : {1u, 3u, 32u}) {
        LoadedAnimation loaded;
        ASSERT_EQ(AnimationFault::None, readWhole(file, &loaded, slice)) << "slice " << slice;
        EXPECT_EQ(12.5f, loaded.header.framesPerSecond);
        EXPECT_EQ(0u, loaded.header.first);
        EXPECT_EQ(6u, loaded.header.last);
        EXPECT_EQ(2u, loaded.header.rangeStart);
        EXPECT_EQ(5u, loaded.header.rangeEnd);
        EXPECT_EQ(layer.layout, unpacked(*loaded.layout, kFrameBytes));
        // Frames 0 to 6 inclusive make seven drawings.
        ASSERT_EQ(7u, loaded.drawings.size());
        for (uint32_t k = 0; k < 7; ++k) {
            EXPECT_EQ(markedSheet(static_cast<int>(k)), unpacked(*loaded.drawings[k], kFrameBytes))
                << k;
            EXPECT_EQ(thumbnailOf(markedSheet(static_cast<int>(k))),
                      unpacked(*loaded.thumbnails[k], kThumbBytes));
        }
        // Passing layer.work again gives the rewrite the same work frame the first write had.
        LoadedLayer again(loaded, layer.work);
        EXPECT_EQ(file, writtenFile(again.view)) << "slice " << slice;
    }
}

TEST(AnimationFile, ClonesAreStoredAsFlagsAndLoadAsCopiesOfTheirOwn) {
    // Frames 3..5 repeat frame 2.
    TestLayer layer(0, 5, {0, 0, 0, 1, 1, 1});
    const std::vector<uint8_t> file = writtenFile(layer.view);
    ASSERT_FALSE(file.empty());
    // Six flags of 4 bytes follow the layout chunk; a 1 marks a frame that repeats the last
    // original before it.
    const size_t flags = flagsAt(file);
    const int32_t expected[] = {0, 0, 0, 1, 1, 1};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(static_cast<uint32_t>(expected[k]), fieldAt(file, flags + 4 * k)) << k;
    // Drawing chunks for frames 0, 1 and 2 only, then their three thumbnails, then the end.
    size_t at = flags + 24;
    // Three originals give six FRME chunks, drawings first and then thumbnails in the same order.
    // Each size field equals the buffer's packed size, and stepping by 8 + size must land exactly
    // on the file's end.
    for (int chunk = 0; chunk < 6; ++chunk) {
        // Written as at + 8 < size + 1, the check keeps the 8-byte head inside the file before it
        // is read.
        ASSERT_LT(at + 8, file.size() + 1);
        EXPECT_EQ(0, std::memcmp(&file[at], "FRME", 4));
        const FrameBuffer* expectedChunk =
            chunk < 3 ? layer.drawings[chunk] : layer.thumbnails[chunk - 3];
        EXPECT_EQ(static_cast<uint32_t>(expectedChunk->packedSize), fieldAt(file, at + 4));
        at += 8 + fieldAt(file, at + 4);
    }
    EXPECT_EQ(file.size(), at);
    EXPECT_EQ(file.size(), fieldAt(file, 4));

    LoadedAnimation loaded;
    ASSERT_EQ(AnimationFault::None, readWhole(file, &loaded, 2));
    // Each clone gets frame 2's pixels in a buffer of its own, so drawing on one loaded frame
    // cannot change another.
    for (uint32_t k = 3; k < 6; ++k) {
        EXPECT_EQ(markedSheet(2), unpacked(*loaded.drawings[k], kFrameBytes)) << k;
        EXPECT_EQ(thumbnailOf(markedSheet(2)), unpacked(*loaded.thumbnails[k], kThumbBytes)) << k;
        EXPECT_NE(loaded.drawings[k - 1].get(), loaded.drawings[k].get()) << "a buffer of its own";
        EXPECT_NE(loaded.thumbnails[k - 1].get(), loaded.thumbnails[k].get());
    }
}

TEST(AnimationFile, TheFirstFrameIsAlwaysWrittenAsAnOriginal) {
    TestLayer layer(0, 2);
    layer.flags[0] = 1;  // a document that broke its own rule must still save readably
    const std::vector<uint8_t> file = writtenFile(layer.view);
    // The writer stores 0 for frame 0 whatever the layer's flag says; the reader, which refuses a
    // flag on frame 0, then accepts the file.
    EXPECT_EQ(0u, fieldAt(file, flagsAt(file)));
    LoadedAnimation loaded;
    EXPECT_EQ(AnimationFault::None, readWhole(file, &loaded));
}

TEST(AnimationFile, PreviewIsTheEightByEightBoxRule) {
    std::vector<uint8_t> sheet(kFrameBytes, kBlankPixel);
    // Block (0, 0): all black ink of lightness 0 -> 64 + 0. Block (1, 0): 33 blue pixels of
    // lightness 0 and 31 black ones -> blue wins. Block (2, 0): 32 blue, 32 black -> a tie
    // stays black. Blank everywhere else: 64 + 63 * 64 / 64 = 127.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // 0x40 and 0x80 carry the ink class in the top two bits (black and blue here) and
            // lightness 0 in the low six; columns 0..7, 8..15 and 16..23 of rows 0..7 feed preview
            // bytes 0, 1 and 2.
            sheet[y * kFrameWidth + x] = 0x40;
            // Pixels are counted in row order, so (y * 8 + x) < 33 makes 33 of the 64 blue.
            sheet[y * kFrameWidth + 8 + x] = (y * 8 + x) < 33 ? 0x80 : 0x40;
            sheet[y * kFrameWidth + 16 + x] = (y * 8 + x) < 32 ? 0x80 : 0x40;
        }
    std::vector<uint8_t> preview(kPreviewBytes);
    makeAnimationPreview(sheet.data(), preview.data());
    // A preview byte is 64 times the winning class plus the block's mean lightness: 64 + 0 for
    // all-black ink.
    EXPECT_EQ(64, preview[0]);
    EXPECT_EQ(128, preview[1]);
    EXPECT_EQ(64, preview[2]);
    EXPECT_EQ(127, preview[3]);
    EXPECT_EQ(127, preview[kPreviewBytes - 1]);
}

// ---- the older versions, from files built by hand ----

// A 768-wide sheet with marks in the columns the old width keeps and drops.
std::vector<uint8_t> wideSheet(int seed) {
    // Every seventh row, row 0 included, is marked at the edges of the kept band: wide columns 24
    // to 743 become sheet columns 0 to 719, and 23 and 744 are the first dropped on each side.
    std::vector<uint8_t> wide = markedSheet(seed, kLegacyFrameWidth);
    for (int y = 0; y < kFrameHeight; y += 7) {
        wide[y * kLegacyFrameWidth + 23] = 0x41;   // dropped
        wide[y * kLegacyFrameWidth + 24] = 0x42;   // column 0
        wide[y * kLegacyFrameWidth + 743] = 0x43;  // column 719
        wide[y * kLegacyFrameWidth + 744] = 0x44;  // dropped
    }
    return wide;
}

// The expected narrowing: 720 columns from 24 on in each row, with (768 - 720) / 2 = 24 dropped on
// each side.
std::vector<uint8_t> middleOf(const std::vector<uint8_t>& wide) {
    std::vector<uint8_t> sheet(kFrameBytes);
    for (int y = 0; y < kFrameHeight; ++y)
        std::memcpy(&sheet[y * kFrameWidth], &wide[y * kLegacyFrameWidth + 24], kFrameWidth);
    return sheet;
}

struct OldFile {
    int32_t version;
    std::vector<int32_t> flags;  // for 939 and 949
};

// Builds a file of the given version field by field, with the layout from seed 50 and frame k from
// seed k. Only 949 stores a frame size and sheets before 929 are 768 wide; flags exist from 939
// and thumbnails from 929, and a flagged clone gets neither a drawing chunk nor a thumbnail chunk.
std::vector<uint8_t> oldFile(int32_t version, uint32_t frames,
                             const std::vector<int32_t>& flags = {}) {
    FileBuilder b;
    b.tag("LMVA");
    // Four blanks fill the word where 949 keeps the file's length, and the tests below still
    // expect these files to read without a fault.
    b.tag("    ");
    b.i32(version);
    b.f32(25.0f);
    b.u32(0);
    b.u32(frames - 1);
    b.u32(0);
    b.u32(frames - 1);
    if (version == 949) {
        b.i32(kFrameWidth);
        b.i32(kFrameHeight);
    }
    // The preview's size depends on the version, so it comes from animationPreviewBytes rather
    // than kPreviewBytes.
    b.bytes(static_cast<size_t>(animationPreviewBytes(version)), 0x55);
    const bool wide = version < 929;
    b.chunk(wide ? wideSheet(50) : markedSheet(50));
    if (version >= 939)
        for (uint32_t k = 0; k < frames; ++k) b.i32(k < flags.size() ? flags[k] : 0);
    auto isOriginal = [&](uint32_t k) {
        return version < 939 || k >= flags.size() || flags[k] == 0;
    };
    for (uint32_t k = 0; k < frames; ++k)
        if (isOriginal(k))
            b.chunk(wide ? wideSheet(static_cast<int>(k)) : markedSheet(static_cast<int>(k)));
    if (version >= 929)
        for (uint32_t k = 0; k < frames; ++k)
            if (isOriginal(k))
                b.chunk(std::vector<uint8_t>(kThumbBytes, static_cast<uint8_t>(0x50 + k)));
    return b.done();
}

// Versions 909 and 919 store no thumbnails, so the reader must make them from the narrowed
// drawing.
TEST(AnimationFile, OldWideVersionsKeepTheMiddleColumnsAndMakeTheirThumbnails) {
    for (int32_t version : {909, 919}) {
        LoadedAnimation loaded;
        ASSERT_EQ(AnimationFault::None, readWhole(oldFile(version, 3), &loaded)) << version;
        EXPECT_EQ(25.0f, loaded.header.framesPerSecond);
        EXPECT_EQ(middleOf(wideSheet(50)), unpacked(*loaded.layout, kFrameBytes)) << version;
        for (uint32_t k = 0; k < 3; ++k) {
            const std::vector<uint8_t> sheet = middleOf(wideSheet(static_cast<int>(k)));
            EXPECT_EQ(sheet, unpacked(*loaded.drawings[k], kFrameBytes))
                << version << " frame " << k;
            EXPECT_EQ(thumbnailOf(sheet), unpacked(*loaded.thumbnails[k], kThumbBytes)) << version;
        }
        const std::vector<uint8_t> frame0 = unpacked(*loaded.drawings[0], kFrameBytes);
        // Row 0 is marked, so the first and last sheet columns show the marks from wide columns 24
        // and 743.
        EXPECT_EQ(0x42, frame0[0]);
        EXPECT_EQ(0x43, frame0[kFrameWidth - 1]);
    }
}

TEST(AnimationFile, VersionsFrom929KeepTheirStoredThumbnails) {
    for (int32_t version : {929, 939, 949}) {
        LoadedAnimation loaded;
        ASSERT_EQ(AnimationFault::None, readWhole(oldFile(version, 4), &loaded)) << version;
        EXPECT_EQ(markedSheet(50), unpacked(*loaded.layout, kFrameBytes));
        for (uint32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(markedSheet(static_cast<int>(k)), unpacked(*loaded.drawings[k], kFrameBytes))
                << version;
            EXPECT_EQ(std::vector<uint8_t>(kThumbBytes, static_cast<uint8_t>(0x50 + k)),
                      unpacked(*loaded.thumbnails[k], kThumbBytes))
                << version;
        }
    }
}

TEST(AnimationFile, A939FileWithClonesLoadsAsIndependentFrames) {
    // Flags 0, 1, 1, 0: frames 1 and 2 repeat frame 0; the file stores two frames.
    LoadedAnimation loaded;
    ASSERT_EQ(AnimationFault::None, readWhole(oldFile(939, 4, {0, 1, 1, 0}), &loaded));
    EXPECT_EQ(markedSheet(0), unpacked(*loaded.drawings[1], kFrameBytes));
    EXPECT_EQ(markedSheet(0), unpacked(*loaded.drawings[2], kFrameBytes));
    EXPECT_EQ(markedSheet(3), unpacked(*loaded.drawings[3], kFrameBytes))
        << "the second stored frame";
    // Clone frame 2 takes frame 0's stored thumbnail (0x50), and frame 3 keeps the one filled from
    // its own index (0x53).
    EXPECT_EQ(std::vector<uint8_t>(kThumbBytes, 0x50),
              unpacked(*loaded.thumbnails[2], kThumbBytes));
    EXPECT_EQ(std::vector<uint8_t>(kThumbBytes, 0x53),
              unpacked(*loaded.thumbnails[3], kThumbBytes));
}

// A version-949 file of w x h frames: frame k has a black line down column 2k + 10 and a blue
// line along row 2k + 10 (two pixels wide, so a halving keeps them), the layout a red line down
// the middle column pair; flags as given, thumbnails filled with 0x50 + k.
std::vector<uint8_t> sizedFile(int32_t w, int32_t h, const std::vector<int32_t>& flags) {
    // flags must not be empty, because frames - 1 is unsigned.
    const uint32_t frames = static_cast<uint32_t>(flags.size());
    auto frame = [w, h](int k) {
        std::vector<uint8_t> p(static_cast<size_t>(w) * h, kBlankPixel);
        for (int y = 0; y < h; ++y)
            p[static_cast<size_t>(y) * w + 2 * k + 10] =
                p[static_cast<size_t>(y) * w + 2 * k + 11] = 0x40;
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(2 * k + 10) * w + x] =
                p[static_cast<size_t>(2 * k + 11) * w + x] = 0x80;
        return p;
    };
    std::vector<uint8_t> layout(static_cast<size_t>(w) * h, kBlankPixel);
    // Layout red 0xC8 fills columns w / 2 and w / 2 + 1: 720 and 721 for w = 1440, and 320 and 321
    // for w = 640.
    for (int y = 0; y < h; ++y)
        layout[static_cast<size_t>(y) * w + w / 2] =
            layout[static_cast<size_t>(y) * w + w / 2 + 1] = 0xC8;
    FileBuilder b;
    b.tag("LMVA");
    b.u32(0);
    b.i32(949);
    b.f32(24.0f);
    b.u32(0);
    b.u32(frames - 1);
    b.u32(0);
    b.u32(frames - 1);
    b.i32(w);
    b.i32(h);
    // 0x7F fills the preview; the stored frame size does not change the preview's size, which
    // stays kPreviewBytes.
    b.bytes(kPreviewBytes, 0x7F);
    b.chunk(layout);
    for (int32_t f : flags) b.i32(f);
    for (uint32_t k = 0; k < frames; ++k)
        if (flags[k] == 0) b.chunk(frame(static_cast<int>(k)));
    for (uint32_t k = 0; k < frames; ++k)
        if (flags[k] == 0)
            b.chunk(std::vector<uint8_t>(kThumbBytes, static_cast<uint8_t>(0x50 + k)));
    return b.done();
}

// Placed sheets are always kFrameWidth wide, whatever the stored frame size was.
uint8_t pixelAt(const std::vector<uint8_t>& sheet, int x, int y) {
    return sheet[static_cast<size_t>(y) * kFrameWidth + x];
}

TEST(AnimationFile, OtherFrameSizesAreScaledKeepingTheirInkClasses) {
    // 1440 x 1152, frames 0, 1 (clone), 2: lines at source column and row 2k + 10 land at k + 5.
    const std::vector<uint8_t> file = sizedFile(1440, 1152, {0, 1, 0});
    // Both scaling modes must keep ink classes. A smoothed pixel may change its lightness, so the
    // checks look only at the top two bits.
    for (FrameFit fit : {FrameFit::ScaleSmoothed, FrameFit::ScaleNearest}) {
        LoadedAnimation loaded;
        ASSERT_EQ(AnimationFault::None, readWhole(file, &loaded, 1, fit)) << static_cast<int>(fit);
        ASSERT_EQ(3u, loaded.drawings.size());
        for (uint32_t k = 0; k < 3; ++k) {
            const int at = static_cast<int>(k == 1 ? 0 : k) + 5;  // the clone repeats frame 0
            const std::vector<uint8_t> sheet = unpacked(*loaded.drawings[k], kFrameBytes);
            // >> 6 keeps the ink class: 1 for black 0x40, 2 for blue 0x80, 3 for the layout's red
            // 0xC8.
            EXPECT_EQ(1, pixelAt(sheet, at, 300) >> 6) << "black line of frame " << k;
            EXPECT_EQ(2, pixelAt(sheet, 300, at) >> 6) << "blue line of frame " << k;
            EXPECT_EQ(kBlankPixel, pixelAt(sheet, 400, 300)) << "paper of frame " << k;
            // Scaling shows the whole picture still: the stored thumbnails are kept.
            const uint8_t stored = static_cast<uint8_t>(0x50 + (k == 1 ? 0 : k));
            EXPECT_EQ(std::vector<uint8_t>(kThumbBytes, stored),
                      unpacked(*loaded.thumbnails[k], kThumbBytes));
        }
        // The layout's line is red-layout class again, its neighbours blank.
        const std::vector<uint8_t> layout = unpacked(*loaded.layout, kFrameBytes);
        // Source columns 720 and 721 halve to 360; columns 356 and 365 lie a few columns off on
        // each side and must stay blank, so scaling spreads no ink that far.
        EXPECT_EQ(3, pixelAt(layout, 360, 100) >> 6) << static_cast<int>(fit);
        EXPECT_EQ(kBlankPixel, pixelAt(layout, 356, 100));
        EXPECT_EQ(kBlankPixel, pixelAt(layout, 365, 100));
    }
}

TEST(AnimationFile, OtherFrameSizesAreCroppedOrCentredWithThumbnailsMadeAgain) {
    // 640 x 480 frames sit at column 40, row 48; their thumbnails are made from the placed frame.
    LoadedAnimation loaded;
    // With no FrameFit given, 640 x 480 frames are placed unscaled at ((720 - 640) / 2, (576 -
    // 480) / 2) = (40, 48); flags 0, 0, 1, 0 make frame 2 a clone of frame 1.
    ASSERT_EQ(AnimationFault::None, readWhole(sizedFile(640, 480, {0, 0, 1, 0}), &loaded, 4));
    for (uint32_t k : {0u, 1u, 3u}) {
        const std::vector<uint8_t> sheet = unpacked(*loaded.drawings[k], kFrameBytes);
        const int line = 2 * static_cast<int>(k) + 10;
        // Column 40 + line and row 48 + 200 cross the black line inside the picture; columns 39
        // and 680 = 40 + 640 lie just outside it.
        EXPECT_EQ(0x40, pixelAt(sheet, 40 + line, 48 + 200)) << k;
        EXPECT_EQ(0x80, pixelAt(sheet, 40 + 200, 48 + line)) << k;
        EXPECT_EQ(kBlankPixel, pixelAt(sheet, 39, 48 + line)) << "left of the picture, frame " << k;
        EXPECT_EQ(kBlankPixel, pixelAt(sheet, 680, 48 + line))
            << "right of the picture, frame " << k;
        // These thumbnails are made from the placed sheet, not taken from the stored 0x50 + k
        // fill.
        EXPECT_EQ(thumbnailOf(sheet), unpacked(*loaded.thumbnails[k], kThumbBytes)) << k;
    }
    EXPECT_EQ(unpacked(*loaded.drawings[1], kFrameBytes),
              unpacked(*loaded.drawings[2], kFrameBytes));
    // The layout is placed the same way and keeps its red.
    const std::vector<uint8_t> layout = unpacked(*loaded.layout, kFrameBytes);
    // The layout's red at source column 320 lands at 360; row 20 lies above the picture's first
    // row, 48, so it is paper.
    EXPECT_EQ(0xC8, pixelAt(layout, 40 + 320, 100));
    EXPECT_EQ(kBlankPixel, pixelAt(layout, 40 + 320, 20));

    // 1440 x 1152 cropped keeps the middle: source column 360 + x at sheet column x.
    LoadedAnimation large;
    ASSERT_EQ(AnimationFault::None, readWhole(sizedFile(1440, 1152, {0}), &large));
    const std::vector<uint8_t> middle = unpacked(*large.layout, kFrameBytes);
    // Cropping keeps the centre: (1440 - 720) / 2 = 360 columns and (1152 - 576) / 2 = 288 rows
    // are dropped before it, so the red at 720 and 721 lands at 360 and 361 in rows 0 through 575.
    EXPECT_EQ(0xC8, pixelAt(middle, 720 - 360, 0));
    EXPECT_EQ(0xC8, pixelAt(middle, 721 - 360, 575));
}

TEST(AnimationFile, FramesPerTickFollowsShortFilesAndKeepsThePaceOfLongOnes) {
    EXPECT_EQ(30u, nextFramesPerTick(90, 32));
    EXPECT_EQ(30u, nextFramesPerTick(200, 30));
    EXPECT_EQ(1u, nextFramesPerTick(2, 30));
    EXPECT_EQ(33u, nextFramesPerTick(99, 5));
}

// ---- refusals ----

std::vector<uint8_t> goodFile() {
    // Four frames with frame 1 a clone, so three drawings and three thumbnails are stored; the
    // spoilers below patch this file at the header offsets.
    TestLayer layer(0, 3, {0, 1, 0, 0});
    return writtenFile(layer.view);
}

void setField(std::vector<uint8_t>& file, size_t offset, uint32_t value) {
    storeU32LE(&file[offset], value);
}

void setRate(std::vector<uint8_t>& file, float rate) {
    uint32_t bits;
    std::memcpy(&bits, &rate, sizeof bits);
    // The rate is stored as the float's raw bits in the word at offset 12.
    setField(file, 12, bits);
}

// The offset of the first frame chunk of goodFile().
size_t firstFrameChunk(const std::vector<uint8_t>& file) { return flagsAt(file) + 4 * 4; }

// One way to spoil goodFile(), with the fault readWhole must report for it.
struct Hostile {
    const char* name;
    AnimationFault fault;
    std::function<void(std::vector<uint8_t>&)> spoil;
};

// Each case spoils a fresh copy of goodFile(). Whatever the fault, the LoadedAnimation must keep
// no drawings and no layout, so a refusal never leaves partial frames.
TEST(AnimationFile, HostileFilesAreRefusedBeforeAnythingIsKept) {
    const std::vector<Hostile> cases = {
        {"magic", AnimationFault::Magic, [](auto& f) { f[3] = 'B'; }},
        {"version 950", AnimationFault::Version, [](auto& f) { setField(f, 8, 950); }},
        {"N = 0 (last wraps below first)", AnimationFault::FrameCount,
         [](auto& f) { setField(f, 20, 0xFFFFFFFFu); }},
        {"N = 10000", AnimationFault::FrameCount,
         [](auto& f) {
             // The range end moves with last so that the range stays valid and only the count of
             // 10000 frames is at fault.
             setField(f, 20, 9999);
             setField(f, 28, 9999);
         }},
        {"first above last", AnimationFault::FrameCount,
         [](auto& f) {
             setField(f, 16, 3);
             setField(f, 20, 2);
         }},
        {"range start below first", AnimationFault::Range, [](auto& f) { setField(f, 16, 1); }},
        {"range end past last", AnimationFault::Range, [](auto& f) { setField(f, 28, 4); }},
        {"range reversed", AnimationFault::Range,
         [](auto& f) {
             setField(f, 24, 3);
             setField(f, 28, 1);
         }},
        {"frame rate NaN", AnimationFault::FrameRate, [](auto& f) { setRate(f, std::nanf("")); }},
        {"frame rate infinite", AnimationFault::FrameRate,
         [](auto& f) { setRate(f, std::numeric_limits<float>::infinity()); }},
        {"2000 x 2000 frames", AnimationFault::FrameTooLarge,
         [](auto& f) {
             setField(f, 32, 2000);
             setField(f, 36, 2000);
         }},
        {"zero-sized frames", AnimationFault::FrameSize, [](auto& f) { setField(f, 32, 0); }},
        {"frames of height -5", AnimationFault::FrameSize,
         [](auto& f) { setField(f, 36, static_cast<uint32_t>(-5)); }},
        {"clone flag on frame 0", AnimationFault::CloneFlags,
         [](auto& f) { setField(f, flagsAt(f), 1); }},
        {"clone flag 2", AnimationFault::CloneFlags,
         [](auto& f) { setField(f, flagsAt(f) + 4, 2); }},
        {"clone flag -1", AnimationFault::CloneFlags,
         [](auto& f) { setField(f, flagsAt(f) + 4, 0xFFFFFFFFu); }},
        {"frame chunk size -1", AnimationFault::Chunk,
         [](auto& f) { setField(f, firstFrameChunk(f) + 4, 0xFFFFFFFFu); }},
        {"frame chunk size 0x7FFFFFFF", AnimationFault::Chunk,
         [](auto& f) { setField(f, firstFrameChunk(f) + 4, 0x7FFFFFFFu); }},
        {"frame chunk tag", AnimationFault::Chunk, [](auto& f) { f[firstFrameChunk(f)] = 'X'; }},
        {"layout chunk size 0x7FFFFFFF", AnimationFault::Chunk,
         [](auto& f) { setField(f, kLayoutChunkAt + 4, 0x7FFFFFFFu); }},
        {"more frames than the file holds", AnimationFault::Truncated,
         [](auto& f) {
             // 9000 frames pass the count check, but the file holds four, so reading runs out of
             // bytes.
             setField(f, 20, 9000);
             setField(f, 28, 9000);
         }},
    };
    for (const Hostile& c : cases) {
        std::vector<uint8_t> file = goodFile();
        c.spoil(file);
        LoadedAnimation loaded;
        EXPECT_EQ(c.fault, readWhole(file, &loaded)) << c.name;
        EXPECT_TRUE(loaded.drawings.empty()) << c.name;
        EXPECT_FALSE(loaded.layout) << c.name;
    }
}

TEST(AnimationFile, EveryTruncationIsRefused) {
    const std::vector<uint8_t> file = goodFile();
    // Cuts are made every 97 bytes from 0 and once just short of the whole file; each cut must
    // give a fault and keep no drawings.
    for (size_t cut = 0; cut < file.size(); cut += 97) {
        std::vector<uint8_t> shorter(file.begin(), file.begin() + static_cast<long>(cut));
        LoadedAnimation loaded;
        EXPECT_NE(AnimationFault::None, readWhole(shorter, &loaded)) << "cut at " << cut;
        EXPECT_TRUE(loaded.drawings.empty());
    }
    std::vector<uint8_t> lastByteMissing(file.begin(), file.end() - 1);
    LoadedAnimation loaded;
    EXPECT_NE(AnimationFault::None, readWhole(lastByteMissing, &loaded));
}

TEST(AnimationFile, HeaderOnlyReadsForTheProbe) {
    const std::vector<uint8_t> file = goodFile();
    MemoryReader in(file.data(), file.size());
    AnimationHeader header;
    // Only the header is read: the reader must stop at kHeader949, before the preview, and
    // frameCount is last - first + 1 = 4.
    ASSERT_EQ(AnimationFault::None, readAnimationHeader(in, &header));
    EXPECT_EQ(949, header.version);
    EXPECT_EQ(4u, header.frameCount());
    EXPECT_EQ(kHeader949, in.position());
}

TEST(AnimationFile, FrameRatesOutsidePlaybackAreClamped) {
    for (auto [stored, read] :
         {std::pair{0.0f, 1.0f}, {-5.0f, 1.0f}, {500.0f, 60.0f}, {7.5f, 7.5f}}) {
        std::vector<uint8_t> file = goodFile();
        setRate(file, stored);
        LoadedAnimation loaded;
        ASSERT_EQ(AnimationFault::None, readWhole(file, &loaded));
        EXPECT_EQ(read, loaded.header.framesPerSecond) << stored;
    }
}

TEST(AnimationFile, AWriteThatComesUpShortFails) {
    // A sink that takes only so many bytes, like a full disk.
    struct FullDisk : ByteWriter {
        size_t room;
        explicit FullDisk(size_t n) : room(n) {}
        size_t write(const void*, size_t size) override {
            // Accepts min(size, room) bytes and reports that count, so writeAnimation must check
            // what every write returns.
            size_t n = size < room ? size : room;
            room -= n;
            return n;
        }
    };
    TestLayer layer(0, 3);
    const size_t length = writtenFile(layer.view).size();
    // Room of 0, of 6 (inside the length word), of exactly the 40-byte header, of larger sizes and
    // of one byte short must each fail; room of exactly the file's length must succeed.
    for (size_t room : {size_t(0), size_t(6), size_t(40), size_t(7000), length / 2, length - 1}) {
        FullDisk disk(room);
        EXPECT_FALSE(writeAnimation(disk, layer.view)) << room;
    }
    FullDisk enough(length);
    EXPECT_TRUE(writeAnimation(enough, layer.view));
}

TEST(AnimationFile, ALayerWithoutBuffersIsNotWritten) {
    TestLayer layer(0, 3);
    // A null drawing between first and last makes the writer return false instead of writing.
    layer.drawings[2] = nullptr;
    MemoryWriter out;
    EXPECT_FALSE(writeAnimation(out, layer.view));
}

}  // namespace
