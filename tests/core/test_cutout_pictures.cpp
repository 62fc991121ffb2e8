// The held cutout's kept pictures: drawing by runs of ink against the plain per-pixel copy,
// and pictures made again exactly when what they come from changed.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/byte_io.h"
#include "engine/cutout_pictures.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"

namespace {

using Bytes = std::vector<uint8_t>;

LinePicture pictureOf(const Bytes& pixels, int w, int h) {
    LinePicture p;
    p.allocate(w, h);
    std::copy(pixels.begin(), pixels.end(), p.pixels);
    return p;
}

// Pictures of every width around the 16-byte blocks, sparse to solid, clipped anywhere: what a
// span picture lays over a destination is what copying each pixel but blank lays.
TEST(SpanPicture, DrawsWhatThePlainCopyDraws) {
    std::mt19937 random(3);
    for (int w : {1, 2, 15, 16, 17, 31, 33, 64, 100, 720}) {
        for (int density : {0, 30, 500, 970, 1000}) {  // ink per thousand pixels
            const int h = 1 + static_cast<int>(random() % 9);
            Bytes pixels(static_cast<size_t>(w) * h);
            for (uint8_t& p : pixels)
                p = static_cast<int>(random() % 1000) < density
                        ? static_cast<uint8_t>(0x40 + random() % 0xBF)
                        : kBlankPixel;
            SpanPicture spans;
            ASSERT_TRUE(spans.assign(pictureOf(pixels, w, h)));
            for (int trial = 0; trial < 8; ++trial) {
                const int left = static_cast<int>(random() % w),
                          top = static_cast<int>(random() % h);
                const int width = 1 + static_cast<int>(random() % (w - left));
                const int rows = 1 + static_cast<int>(random() % (h - top));
                const int pitch = width + 3;
                Bytes fast(static_cast<size_t>(pitch) * rows), plain;
                for (uint8_t& b : fast) b = static_cast<uint8_t>(random());
                plain = fast;
                spans.drawOver(left, top, width, rows, fast.data(), pitch);
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < width; ++c) {
                        const uint8_t v = pixels[static_cast<size_t>(top + r) * w + left + c];
                        if (v != kBlankPixel) plain[static_cast<size_t>(r) * pitch + c] = v;
                    }
                ASSERT_EQ(plain, fast) << w << " wide, density " << density << ", trial " << trial;
            }
        }
    }
}

TEST(FrameBufferSerial, ChangesWheneverThePackedBytesDo) {
    const Bytes pixels(64, 0x45);
    FrameBuffer a;
    const uint64_t empty = a.contentSerial();
    a.encode(pixels.data(), 64);
    const uint64_t first = a.contentSerial();
    EXPECT_NE(empty, first);
    a.encode(pixels.data(), 64);  // the same bytes again are still new bytes
    EXPECT_NE(first, a.contentSerial());
    const uint64_t second = a.contentSerial();
    a.decode(Bytes(64).data(), 64);
    EXPECT_EQ(second, a.contentSerial());
    FrameBuffer b(std::move(a));
    EXPECT_NE(second, b.contentSerial());
    EXPECT_NE(second, a.contentSerial());
    const uint64_t moved = b.contentSerial();
    b.freeData();
    EXPECT_NE(moved, b.contentSerial());
    const Bytes chunk = {'F', 'R', 'M', 'E', 3, 0, 0, 0, 0x00, 0x40, 0x41};
    MemoryReader in(chunk.data(), chunk.size());
    const uint64_t freed = b.contentSerial();
    ASSERT_TRUE(b.readChunk(&in));
    EXPECT_NE(freed, b.contentSerial());
}

class CutoutPicturesTest : public ::testing::Test {
protected:
    // A w x h frame whose pixel (x, y) is ink where (x + y + seed) % 5 == 0.
    void encodeFrame(FrameBuffer& frame, int w, int h, int seed) {
        Bytes pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] =
                    (x + y + seed) % 5 == 0 ? 0x48 : kBlankPixel;
        frame.encode(pixels.data(), w * h);
    }

    CutoutPictures pictures;
};

// The shown picture is decoded once for as long as its frame, packed bytes and size stay; the
// previews are made once for as long as the shown picture and their own amount stay.
TEST_F(CutoutPicturesTest, MadeAgainOnlyWhenTheirSourceChanged) {
    FrameBuffer frame, other;
    encodeFrame(frame, 30, 20, 0);
    encodeFrame(other, 30, 20, 1);
    const SpanPicture* shown = pictures.shown(&frame, 30, 20);
    ASSERT_NE(nullptr, shown);
    const uint64_t g = pictures.generation(shown);
    EXPECT_EQ(0x48, shown->picture().pixels[0]);
    EXPECT_EQ(g, pictures.generation(pictures.shown(&frame, 30, 20)));

    const struct {
        const char* name;
        const FrameBuffer* frame;
        int w, h;
        uint8_t first;  // pixel 0 of what is shown
    } changes[] = {
        {"another frame", &other, 30, 20, kBlankPixel},
        {"back to the first", &frame, 30, 20, 0x48},
        {"another size", &frame, 20, 30, 0x48},
    };
    uint64_t last = g;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const SpanPicture* p = pictures.shown(c.frame, c.w, c.h);
        ASSERT_NE(nullptr, p);
        EXPECT_NE(last, pictures.generation(p));
        EXPECT_EQ(c.first, p->picture().pixels[0]);
        last = pictures.generation(p);
    }
    // New packed bytes in the same buffer: decoded again.
    encodeFrame(frame, 20, 30, 1);
    const SpanPicture* recoded = pictures.shown(&frame, 20, 30);
    EXPECT_NE(last, pictures.generation(recoded));
    EXPECT_EQ(kBlankPixel, recoded->picture().pixels[0]);
    EXPECT_EQ(nullptr, pictures.shown(nullptr, 20, 30));
    EXPECT_EQ(nullptr, pictures.shown(&frame, 0, 30));

    ASSERT_NE(nullptr, pictures.shown(&frame, 20, 30));
    const SpanPicture* turned = pictures.turned(0.5);
    ASSERT_NE(nullptr, turned);
    const uint64_t t = pictures.generation(turned);
    EXPECT_EQ(t, pictures.generation(pictures.turned(0.5)));
    EXPECT_NE(t, pictures.generation(pictures.turned(0.6)));
    const uint64_t stretched = pictures.generation(pictures.stretched(40, 10));
    EXPECT_EQ(stretched, pictures.generation(pictures.stretched(40, 10)));
    EXPECT_EQ(nullptr, pictures.stretched(0, 10));
    const uint64_t sheared = pictures.generation(pictures.sheared(-4));
    EXPECT_EQ(sheared, pictures.generation(pictures.sheared(-4)));
    EXPECT_EQ(24, pictures.sheared(-4)->width());
    // The shown picture changed: the preview of the same amount is made from it again.
    encodeFrame(frame, 20, 30, 2);
    ASSERT_NE(nullptr, pictures.shown(&frame, 20, 30));
    EXPECT_NE(sheared, pictures.generation(pictures.sheared(-4)));

    pictures.clear();
    EXPECT_EQ(nullptr, pictures.sheared(-4));
    EXPECT_EQ(0u, pictures.generation(nullptr));
}

}  // namespace
