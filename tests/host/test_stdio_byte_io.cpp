// Frame chunks written to and read back from a real stdio file, with the stream's size taken
// from the file itself; and the reader that takes a file in large blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"
#include "platform/host/stdio_byte_io.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(StdioByteIo, CarriesFrameChunksThroughAFile) {
    Bytes frame(kFrameBytes, kBlankPixel);
    frame[12345] = 0x55;
    FrameBuffer out;
    out.encode(frame.data(), kFrameBytes);

    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StdioWriter writer(file);
    ASSERT_TRUE(out.writeChunk(&writer));
    // A second chunk that claims 1000 packed bytes and holds two.
    Bytes lying = {'F', 'R', 'M', 'E', 0, 0, 0, 0, 0x81, 0x40};
    storeU32LE(lying.data() + 4, 1000);
    ASSERT_EQ(writer.write(lying.data(), lying.size()), lying.size());
    std::rewind(file);

    StdioReader reader(file);
    EXPECT_EQ(reader.remaining(), 8u + out.packedSize + lying.size());
    FrameBuffer in;
    ASSERT_TRUE(in.readChunk(&reader));
    Bytes back(kFrameBytes);
    in.decode(back.data(), kFrameBytes);
    EXPECT_EQ(back, frame);
    EXPECT_FALSE(in.readChunk(&reader));
    EXPECT_EQ(in.packedSize, out.packedSize);
    std::fclose(file);
}

// The block reader hands out the file's bytes in order, from where the stream stood, whatever
// the block size and however the reads fall across the blocks: small reads from a block, reads
// larger than a block straight to their place, the end of the file as a short read.
TEST(StdioByteIo, TheBlockReaderHandsOutTheFileInOrder) {
    Bytes content(5000);
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 7 + i / 256);
    const size_t kStart = 100;  // where the stream stands when the reader takes it
    const size_t reads[] = {3, 0, 10, 64, 1, 900, 2000, 65, 1500, 400};
    for (const size_t blockBytes :
         {size_t{1}, size_t{7}, size_t{64}, size_t{4096}, size_t{1} << 20}) {
        SCOPED_TRACE(blockBytes);
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), file), content.size());
        ASSERT_EQ(std::fseek(file, static_cast<long>(kStart), SEEK_SET), 0);
        BlockFileReader reader(file, blockBytes);
        size_t at = kStart;
        EXPECT_EQ(reader.remaining(), content.size() - at);
        for (const size_t size : reads) {
            Bytes got(size + 1, 0xEE);
            const size_t expected = std::min(size, content.size() - at);
            ASSERT_EQ(reader.read(got.data(), size), expected) << "at " << at;
            EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<long>(expected),
                                   content.begin() + static_cast<long>(at)))
                << "at " << at;
            EXPECT_EQ(got[expected], 0xEE) << "nothing past what was read";
            at += expected;
            EXPECT_EQ(reader.remaining(), content.size() - at);
        }
        EXPECT_EQ(at, content.size()) << "the reads reach the end";
        std::fclose(file);
    }
}

// Frame chunks through the block reader, the last one claiming more than the file holds.
TEST(StdioByteIo, TheBlockReaderCarriesFrameChunks) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StdioWriter writer(file);
    std::vector<Bytes> frames;
    for (int k = 0; k < 5; ++k) {
        Bytes frame(kFrameBytes, kBlankPixel);
        for (int i = k; i < kFrameBytes; i += 997 + k) frame[static_cast<size_t>(i)] = 0x41 + k;
        FrameBuffer out;
        out.encode(frame.data(), kFrameBytes);
        ASSERT_TRUE(out.writeChunk(&writer));
        frames.push_back(frame);
    }
    Bytes lying = {'F', 'R', 'M', 'E', 0, 0, 0, 0, 0x81, 0x40};
    storeU32LE(lying.data() + 4, 1000);
    ASSERT_EQ(writer.write(lying.data(), lying.size()), lying.size());
    std::rewind(file);

    BlockFileReader reader(file, 4096);
    for (const Bytes& frame : frames) {
        FrameBuffer in;
        ASSERT_TRUE(in.readChunk(&reader));
        Bytes back(kFrameBytes);
        in.decode(back.data(), kFrameBytes);
        EXPECT_EQ(back, frame);
    }
    FrameBuffer in;
    EXPECT_FALSE(in.readChunk(&reader));
    EXPECT_EQ(reader.remaining(), 2u) << "the claimed bytes are not there";
    std::fclose(file);
}

}  // namespace
