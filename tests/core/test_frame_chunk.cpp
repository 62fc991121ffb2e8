// The "FRME" chunk: its exact bytes, chunks in a row, and every way a file can be wrong.

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a chunk as the 4-byte tag, a 4-byte little-endian size at offset 4, then the packed
// bytes. The size is passed in apart from the packed bytes, so tests can give a size that is
// negative or larger than what follows. For example, chunkBytes({0x06, 0x54, 0x7F}, 3) gives 11
// bytes.
Bytes chunkBytes(const Bytes& packed, int32_t size) {
    Bytes file = {'F', 'R', 'M', 'E', 0, 0, 0, 0};
    // A negative size goes through the unsigned cast as two's complement, so -3 is stored as FD FF
    // FF FF.
    storeU32LE(file.data() + 4, static_cast<uint32_t>(size));
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

// A reader over memory that can claim more bytes than it holds, and counts what it is asked.
class ProbeReader final : public ByteReader {
public:
    // bytes_ is declared before inner_, so it is filled first and inner_ reads from its storage;
    // reordering those fields would point inner_ at an empty vector.
    explicit ProbeReader(Bytes bytes, uint64_t extraClaimed = 0)
        : bytes_(std::move(bytes)), inner_(bytes_.data(), bytes_.size()), extra_(extraClaimed) {}
    size_t read(void* dst, size_t size) override {
        // Keeps the largest single request, so a test can see whether a read as large as the
        // declared size was ever tried.
        largestRead = size > largestRead ? size : largestRead;
        return inner_.read(dst, size);
    }
    // Reports extra_ more bytes than exist, so a check against remaining() passes while read()
    // still runs out.
    uint64_t remaining() const override { return inner_.remaining() + extra_; }
    size_t largestRead = 0;

private:
    Bytes bytes_;
    MemoryReader inner_;
    uint64_t extra_;
};

// A writer that takes only the first `limit` bytes, as a full disk would.
class LimitedWriter final : public ByteWriter {
public:
    explicit LimitedWriter(size_t limit) : limit_(limit) {}
    size_t write(const void*, size_t size) override {
        // Takes the smaller of the request and the room left. written_ never passes limit_, so the
        // subtraction cannot wrap. With limit 5, a write of 8 takes 5 and the next write takes 0.
        size_t taken = size < limit_ - written_ ? size : limit_ - written_;
        written_ += taken;
        return taken;
    }

private:
    size_t limit_;
    size_t written_ = 0;
};

// A buffer holding a known thumbnail, to check that failed reads leave it alone.
struct HeldThumbnail {
    Bytes picture = Bytes(kThumbBytes, kBlankPixel);
    FrameBuffer buffer;
    Bytes packedBefore;

    HeldThumbnail() {
        // Puts one 0x40 pixel in each row, at column i, so the held thumbnail is not all blank.
        for (int i = 0; i < kThumbHeight; ++i)
            picture[static_cast<size_t>(i) * (kThumbWidth + 1)] = 0x40;
        buffer.encode(picture.data(), kThumbBytes);
        // Snapshots the packed bytes, so a later read that rewrites the buffer is compared against
        // a copy and not against itself.
        packedBefore.assign(buffer.data, buffer.data + buffer.packedSize);
    }
    void expectUnchanged() const {
        EXPECT_EQ(buffer.rawSize, kThumbBytes);
        // The sizes are asserted first, so the byte comparison never builds a range from a changed
        // length.
        ASSERT_EQ(static_cast<size_t>(buffer.packedSize), packedBefore.size());
        EXPECT_EQ(Bytes(buffer.data, buffer.data + buffer.packedSize), packedBefore);
    }
};

TEST(FrameChunk, WritesTagLittleEndianSizeAndPackedBytes) {
    Bytes thumb(kThumbBytes, kBlankPixel);
    FrameBuffer buffer;
    buffer.encode(thumb.data(), kThumbBytes);
    MemoryWriter out;
    ASSERT_TRUE(buffer.writeChunk(&out));
    // Three packed bytes give the size field 03 00 00 00.
    EXPECT_EQ(out.bytes(), (Bytes{'F', 'R', 'M', 'E', 3, 0, 0, 0, 0x06, 0x54, 0x7F}));

    // The size field is little-endian over all four bytes.
    Bytes big(300000);
    // The i * 7 % 251 pattern keeps the packed form above 0xFFFF bytes, so the third byte of the
    // size field is nonzero and gets checked.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 % 251);
    buffer.encode(big.data(), static_cast<int32_t>(big.size()));
    MemoryWriter bigOut;
    ASSERT_TRUE(buffer.writeChunk(&bigOut));
    EXPECT_EQ(loadU32LE(bigOut.bytes().data() + 4), static_cast<uint32_t>(buffer.packedSize));
    EXPECT_GT(buffer.packedSize, 0xFFFF);
    EXPECT_EQ(bigOut.bytes().size(), 8u + buffer.packedSize);
}

TEST(FrameChunk, ChunksInARowReadBackToTheSamePicturesAndBytes) {
    Bytes frame(kFrameBytes, kBlankPixel);
    // Puts 5000 marks at every 80th byte plus 3, cycling through 0x40 to 0x7F; the last index is
    // 399923.
    for (int i = 0; i < 5000; ++i)
        frame[static_cast<size_t>(i) * 80 + 3] = static_cast<uint8_t>(0x40 + i % 64);
    Bytes thumb(kThumbBytes, 0xBF);
    thumb[7] = 0x81;

    FrameBuffer frameOut, thumbOut, emptyOut;
    frameOut.encode(frame.data(), kFrameBytes);
    thumbOut.encode(thumb.data(), kThumbBytes);
    MemoryWriter file;
    ASSERT_TRUE(frameOut.writeChunk(&file));
    ASSERT_TRUE(thumbOut.writeChunk(&file));
    // An empty buffer still writes a chunk; reading it back gives packedSize 0 and null data.
    ASSERT_TRUE(emptyOut.writeChunk(&file));

    MemoryReader in(file.bytes().data(), file.bytes().size());
    FrameBuffer frameIn, thumbIn, emptyIn;
    ASSERT_TRUE(frameIn.readChunk(&in));
    ASSERT_TRUE(thumbIn.readChunk(&in));
    ASSERT_TRUE(emptyIn.readChunk(&in));
    // The three reads use up the file exactly, so each read stops at the end of its own chunk.
    EXPECT_EQ(in.remaining(), 0u);

    // A read sets the raw size of a full sheet whatever the chunk holds.
    EXPECT_EQ(thumbIn.rawSize, kFrameBytes);
    EXPECT_EQ(emptyIn.packedSize, 0);
    EXPECT_EQ(emptyIn.data, nullptr);

    Bytes frameBack(kFrameBytes), thumbBack(kThumbBytes);
    frameIn.decode(frameBack.data(), kFrameBytes);
    thumbIn.decode(thumbBack.data(), kThumbBytes);
    EXPECT_EQ(frameBack, frame);
    EXPECT_EQ(thumbBack, thumb);

    MemoryWriter again;
    frameIn.writeChunk(&again);
    thumbIn.writeChunk(&again);
    emptyIn.writeChunk(&again);
    // Writing out what was read must give back the original file byte for byte.
    EXPECT_EQ(again.bytes(), file.bytes());
}

TEST(FrameChunk, ABadFileGivesFalseAndChangesNothing) {
    const Bytes packed = {0x06, 0x54, 0x7F};
    const Bytes good = chunkBytes(packed, 3);
    std::vector<std::pair<const char*, Bytes>> files;
    for (int i = 0; i < 4; ++i) {
        Bytes badTag = good;
        // XOR with 0x20 flips the ASCII case of one tag letter.
        badTag[static_cast<size_t>(i)] ^= 0x20;  // "fRME", "FrME", ...
        files.push_back({"tag differs", badTag});
    }
    // Lengths 0 through 7 cut the file inside the 8-byte header.
    for (size_t length = 0; length < 8; ++length)
        files.push_back(
            {"ends in the tag or the size", Bytes(good.begin(), good.begin() + length)});
    files.push_back({"ends in the packed bytes", Bytes(good.begin(), good.end() - 1)});
    files.push_back({"negative size", chunkBytes(packed, -3)});
    files.push_back({"size past the end of the file", chunkBytes(packed, 4)});
    // 0x7FFFFFFF is the largest positive int32, far past the three bytes present.
    files.push_back({"huge size", chunkBytes(packed, 0x7FFFFFFF)});

    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        // A fresh thumbnail for each case, so a change made by one failed read cannot carry into
        // the next.
        HeldThumbnail held;
        MemoryReader in(file.data(), file.size());
        EXPECT_FALSE(held.buffer.readChunk(&in));
        held.expectUnchanged();
    }

    HeldThumbnail held;
    EXPECT_FALSE(held.buffer.readChunk(nullptr));
    held.expectUnchanged();
}

TEST(FrameChunk, ASizeLargerThanTheFileIsRefusedBeforeReadingIt) {
    HeldThumbnail held;
    // The chunk declares 2^30 bytes but holds 3. With no extra claimed, remaining() tells the
    // truth, so the size can be refused before any read.
    ProbeReader in(chunkBytes({1, 2, 3}, 1 << 30));
    EXPECT_FALSE(held.buffer.readChunk(&in));
    EXPECT_LE(in.largestRead, 4u);  // tag and size only: nothing sized by the file was read
    held.expectUnchanged();
}

TEST(FrameChunk, AReaderThatComesUpShortChangesNothing) {
    // The reader claims the bytes are there but delivers fewer, as a failing disk would.
    HeldThumbnail held;
    // The chunk declares 10 bytes but holds 3, while remaining() claims 103. A size check passes,
    // and then the read delivers only 3.
    ProbeReader in(chunkBytes({1, 2, 3}, 10), 100);
    EXPECT_FALSE(held.buffer.readChunk(&in));
    held.expectUnchanged();
}

TEST(FrameChunk, AShortWriteOrNoFileGivesFalse) {
    Bytes thumb(kThumbBytes, kBlankPixel);
    thumb[100] = 0x40;
    FrameBuffer buffer;
    buffer.encode(thumb.data(), kThumbBytes);
    // The whole chunk is the 8 header bytes plus the packed bytes.
    size_t whole = 8 + static_cast<size_t>(buffer.packedSize);
    // Each limit below the whole chunk leaves at least one byte unwritten, so each one must fail.
    for (size_t limit = 0; limit < whole; ++limit) {
        LimitedWriter out(limit);
        EXPECT_FALSE(buffer.writeChunk(&out)) << "limit " << limit;
    }
    LimitedWriter enough(whole);
    EXPECT_TRUE(buffer.writeChunk(&enough));
    EXPECT_FALSE(buffer.writeChunk(nullptr));
}

TEST(ByteIo, ReadsAndWritesLittleEndianFields) {
    MemoryWriter out;
    ASSERT_TRUE(writeU16LE(out, 0xBEEF));
    ASSERT_TRUE(writeU32LE(out, 0x12345678u));
    ASSERT_TRUE(writeI32LE(out, -2));
    // 0xBEEF is stored low byte first as EF BE. -2 in two's complement is FFFFFFFE, stored as FE
    // FF FF FF.
    EXPECT_EQ(out.bytes(), (Bytes{0xEF, 0xBE, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF}));

    MemoryReader in(out.bytes().data(), out.bytes().size());
    uint16_t a = 0;
    uint32_t b = 0;
    int32_t c = 0;
    ASSERT_TRUE(readU16LE(in, &a));
    ASSERT_TRUE(readU32LE(in, &b));
    ASSERT_TRUE(readI32LE(in, &c));
    EXPECT_EQ(a, 0xBEEF);
    EXPECT_EQ(b, 0x12345678u);
    EXPECT_EQ(c, -2);

    // A short read fails and leaves the value alone.
    MemoryReader shortIn(out.bytes().data(), 3);
    // Only 3 bytes are there for a 4-byte read.
    uint32_t untouched = 7;
    EXPECT_FALSE(readU32LE(shortIn, &untouched));
    EXPECT_EQ(untouched, 7u);
}

}  // namespace
