// Our PNG writer's limits; what it writes is read back by real tools in the picture tests.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formats/png_file.h"

namespace {

// Each side must lie in 1..65535 for a file to come back; an empty vector is how the encoder
// refuses.
TEST(PngFile, SidesOutsideTheFormatsRangeGiveNoFile) {
    // 65536 three-byte pixels, enough for every case here, 65536 x 1 included.
    const std::vector<uint8_t> pixels(3 * 65536, 0x40);
    const struct {
        int32_t w, h;
        bool written;
    } cases[] = {{1, 1, true},   {65535, 1, true},  {0, 1, false},    {1, 0, false},
                 {-1, 1, false}, {65536, 1, false}, {1, 65536, false}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> file = encodePng(pixels.data(), c.w, c.h);
        EXPECT_EQ(c.written, !file.empty()) << c.w << " x " << c.h;
        if (c.written) {
            // The 8 signature bytes, a 25-byte IHDR chunk (length, type, 13 data bytes, CRC) and a
            // 12-byte empty IEND chunk.
            ASSERT_GE(file.size(), 8u + 25 + 12);
            EXPECT_EQ(0, std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8));
            EXPECT_EQ(0, std::memcmp(file.data() + file.size() - 8, "IEND\xae\x42\x60\x82", 8));
        }
    }
    // A null pixel pointer also gives no file.
    EXPECT_TRUE(encodePng(nullptr, 1, 1).empty());
}

}  // namespace
