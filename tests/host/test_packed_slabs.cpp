// Frames read into the slabs of a load: each keeps its own bytes, and the pages that no frame
// uses any more go back to the system, up to the little a slab keeps before it does.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"
#include "platform/host/packed_slabs.h"

namespace {

// A file of `count` "FRME" chunks of `size` bytes each, chunk k filled with the byte k.
std::vector<uint8_t> chunks(int count, int32_t size) {
    MemoryWriter out;
    for (int k = 0; k < count; ++k) {
        writeBytes(out, kFrameChunkTag, sizeof kFrameChunkTag);
        writeI32LE(out, size);
        std::vector<uint8_t> bytes(static_cast<size_t>(size), static_cast<uint8_t>(k));
        writeBytes(out, bytes.data(), bytes.size());
    }
    return out.bytes();
}

std::vector<std::unique_ptr<FrameBuffer>> readAll(const std::vector<uint8_t>& file, int count,
                                                  PackedBytesStore* store) {
    MemoryReader in(file.data(), file.size());
    std::vector<std::unique_ptr<FrameBuffer>> frames;
    for (int k = 0; k < count; ++k) {
        frames.emplace_back(new FrameBuffer());
        EXPECT_TRUE(frames.back()->readChunk(&in, store)) << k;
    }
    return frames;
}

bool holds(const FrameBuffer& frame, uint8_t value, int32_t size) {
    if (frame.packedSize != size || frame.data == nullptr) return false;
    for (int32_t i = 0; i < size; ++i)
        if (frame.data[i] != value) return false;
    return true;
}

constexpr int32_t kChunkBytes = 21600;  // a frame of line art
constexpr int kFrames = 1200;           // more than three slabs

TEST(PackedSlabs, FramesKeepTheirOwnBytesAndHandBackTheirPages) {
    const size_t before = host::packedSlabBytesResident();
    const std::vector<uint8_t> file = chunks(kFrames, kChunkBytes);
    std::vector<std::unique_ptr<FrameBuffer>> frames;
    {
        host::PackedSlabs slabs;
        frames = readAll(file, kFrames, &slabs);
    }  // the store goes; the frames keep their slabs
    for (int k = 0; k < kFrames; ++k) ASSERT_TRUE(holds(*frames[k], uint8_t(k), kChunkBytes)) << k;
    const size_t loaded = host::packedSlabBytesResident() - before;
    EXPECT_GE(loaded, size_t(kFrames) * kChunkBytes);
    EXPECT_LE(loaded, size_t(kFrames) * kChunkBytes * 21 / 20) << "within 5% of the frames";

    // Every other frame cleared, a few replaced: the others keep their bytes, and what the
    // slabs still hold follows the frames left, give or take what a slab keeps.
    const std::vector<uint8_t> blank(kFrameBytes, kBlankPixel);
    for (int k = 0; k < kFrames; k += 2) frames[k]->freeData();
    for (int k = 1; k < 60; k += 2) ASSERT_EQ(1, frames[k]->encode(blank.data(), kFrameBytes));
    for (int k = 61; k < kFrames; k += 2)
        ASSERT_TRUE(holds(*frames[k], uint8_t(k), kChunkBytes)) << k;
    const size_t slabCount = (size_t(kFrames) * kChunkBytes) / host::PackedSlabs::kSlabBytes + 1;
    EXPECT_LE(host::packedSlabBytesResident() - before,
              loaded / 2 + slabCount * host::PackedSlabs::kSlabBytes * 3 / 16 + 4096 * kFrames / 2);

    // The last frames gone, nothing is held.
    frames.clear();
    EXPECT_EQ(before, host::packedSlabBytesResident());
}

// A file that shrinks while it is read: it promises more bytes than it gives.
class ShrinkingReader final : public ByteReader {
public:
    explicit ShrinkingReader(const std::vector<uint8_t>& bytes) : in_(bytes.data(), bytes.size()) {}
    size_t read(void* dst, size_t size) override { return in_.read(dst, size); }
    uint64_t remaining() const override { return in_.remaining() + 100; }

private:
    MemoryReader in_;
};

TEST(PackedSlabs, AShortReadHandsItsRoomBackAndChangesNothing) {
    const size_t before = host::packedSlabBytesResident();
    std::vector<uint8_t> file = chunks(2, 5000);
    file.resize(file.size() - 10);  // the second chunk's bytes come up short
    {
        host::PackedSlabs slabs;
        ShrinkingReader in(file);
        FrameBuffer first, second;
        ASSERT_TRUE(first.readChunk(&in, &slabs));
        ASSERT_EQ(1, second.encode(std::vector<uint8_t>(100, 7).data(), 100));
        const uint8_t* kept = second.data;
        const int32_t keptSize = second.packedSize;
        EXPECT_FALSE(second.readChunk(&in, &slabs));
        EXPECT_EQ(kept, second.data);
        EXPECT_EQ(keptSize, second.packedSize);
        EXPECT_TRUE(holds(first, 0, 5000));
    }
    EXPECT_EQ(before, host::packedSlabBytesResident());
}

TEST(PackedSlabs, APictureLargerThanASlabGetsOneOfItsOwn) {
    const size_t before = host::packedSlabBytesResident();
    const int32_t size = static_cast<int32_t>(host::PackedSlabs::kSlabBytes + 1000);
    const std::vector<uint8_t> file = chunks(2, size);
    {
        host::PackedSlabs slabs;
        std::vector<std::unique_ptr<FrameBuffer>> frames = readAll(file, 2, &slabs);
        EXPECT_TRUE(holds(*frames[0], 0, size));
        EXPECT_TRUE(holds(*frames[1], 1, size));
        // Moved, a frame takes its bytes along; the one left is empty.
        FrameBuffer moved(std::move(*frames[1]));
        EXPECT_TRUE(holds(moved, 1, size));
        EXPECT_EQ(nullptr, frames[1]->data);
    }
    EXPECT_EQ(before, host::packedSlabBytesResident());
}

}  // namespace
