// Frame chunks written to and read back from a real stdio file, with the stream's size taken
// from the file itself.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/core/byte_io.h"
#include "app/core/frame_buffer.h"
#include "app/core/pixel.h"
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

}  // namespace
