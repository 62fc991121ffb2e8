// The two composites on plain buffers: slot order, blank pixels that never overwrite, the frame
// another layer shows beyond its end, and the fast laying loop against its plain twin.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "app/core/frame_buffer.h"
#include "app/core/light_tables.h"
#include "app/core/light_walk.h"
#include "app/core/pixel.h"

namespace {

using Sheet = std::vector<uint8_t>;

// Frames with one ink pixel each, packed the way the document keeps them.
struct Frames {
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    std::vector<FrameBuffer*> pointers;
    std::vector<int32_t> flags;

    void add(std::initializer_list<std::pair<int, uint8_t>> ink) {
        Sheet sheet(kFrameBytes, kBlankPixel);
        for (auto [at, value] : ink) sheet[at] = value;
        buffers.push_back(std::make_unique<FrameBuffer>());
        buffers.back()->encode(sheet.data(), kFrameBytes);
        pointers.push_back(buffers.back().get());
        flags.push_back(0);
    }
    LightWalkLayer layer() const {
        LightWalkLayer l;
        l.last = static_cast<int64_t>(pointers.size()) - 1;
        l.rangeEnd = l.last;
        l.cloneFlag = flags.data();
        return l;
    }
};

// Every slot's table recolours to a value of its own, so the composite shows which slot won.
struct SlotTables {
    LookupTable tables[kLightSlots];
    SlotTables() {
        for (int k = 0; k < kLightSlots; ++k) std::memset(tables[k], 0x40 + k, sizeof tables[k]);
    }
};

LightPreset slots(std::initializer_list<std::pair<int, int>> enabledOffsets) {
    LightPreset light{};
    for (auto [slot, offset] : enabledOffsets) {
        light.enabled[slot] = 1;
        light.frameOffset[slot] = offset;
    }
    return light;
}

constexpr int kA = 1000, kB = 200000, kC = kFrameBytes - 1;

TEST(LightComposite, LaterSlotWinsWhereThereIsInk) {
    Frames f;
    f.add({{kA, 0x50}});
    f.add({{kA, 0x50}, {kB, 0x60}});
    f.add({{kB, 0x70}, {kC, 0x90}});
    SlotTables t;
    Sheet composite(kFrameBytes, 0), scratch(kFrameBytes, 0);
    // Slots 2 and 5 both show frame 1; slot 1 shows frame 2 first.
    const LightPreset light = slots({{1, 2}, {2, 1}, {5, 1}});
    LightWalkOptions everyFrame;
    everyFrame.everyFrame = true;
    EXPECT_EQ(3, buildLightComposite(composite.data(), scratch.data(), f.layer(), f.pointers.data(), 0, light,
                                     everyFrame, t.tables));
    EXPECT_EQ(0x45, composite[kA]);
    EXPECT_EQ(0x45, composite[kB]);
    EXPECT_EQ(0x41, composite[kC]);  // frame 1 is blank there: slot 1's ink stays
    EXPECT_EQ(kBlankPixel, composite[kA + 1]);
    EXPECT_EQ(kBlankPixel, composite[0]);
}

TEST(LightComposite, DisabledAndEmptySlotsLayNothing) {
    Frames f;
    f.add({{kA, 0x50}});
    f.add({{kA, 0x50}});
    SlotTables t;
    Sheet composite(kFrameBytes, 0), scratch(kFrameBytes, 0);
    LightPreset light = slots({{0, -1}, {3, 1}});
    light.enabled[3] = 0;
    light.frameOffset[4] = 1;  // offset set, slot off
    EXPECT_EQ(0, buildLightComposite(composite.data(), scratch.data(), f.layer(), f.pointers.data(), 0, light,
                                     LightWalkOptions{}, t.tables));
    EXPECT_EQ(Sheet(kFrameBytes, kBlankPixel), composite);
}

TEST(LayerComposite, ShorterLayerShowsItsLastFrameOrRepeats) {
    Frames shortLayer;  // frames 0 and 1
    shortLayer.add({{kA, 0x50}});
    shortLayer.add({{kB, 0x60}});
    Frames longLayer;  // frames 0..4, ink only in frame 4
    for (int i = 0; i < 4; ++i) longLayer.add({});
    longLayer.add({{kC, 0x80}});
    LookupTable fade, red;
    buildFadeLut(fade, kLayerFade);
    buildRedFadeLut(red, kLayerFade);

    for (bool loops : {false, true}) {
        CompositeLayer layers[2];
        layers[0].drawing = shortLayer.pointers.data();
        layers[0].last = 1;
        layers[0].loops = loops;
        layers[0].table = fade;
        layers[1].drawing = longLayer.pointers.data();
        layers[1].last = 4;
        layers[1].table = red;
        Sheet composite(kFrameBytes, 0), scratch(kFrameBytes, 0);
        EXPECT_EQ(2, buildLayerComposite(composite.data(), scratch.data(), layers, 2, 4));
        // Frame 4: without loops the short layer stays on frame 1, with loops 4 mod 2 = 0.
        EXPECT_EQ(loops ? fade[0x50] : kBlankPixel, composite[kA]) << loops;
        EXPECT_EQ(loops ? kBlankPixel : fade[0x60], composite[kB]) << loops;
        EXPECT_EQ(red[0x80], composite[kC]);
    }
}

// The word-at-a-time loop against the plain one: lengths around its block size, the sheet's
// ends, sparse and dense ink, and ink that happens to be 0x7F's neighbours.
TEST(LayFadedFrame, MatchesReference) {
    std::mt19937 random(7);
    LookupTable table;
    for (int p = 0; p < 256; ++p) table[p] = static_cast<uint8_t>(p ^ 0x5A);
    const size_t lengths[] = {0, 1, 7, 8, 31, 32, 33, 63, 64, 65, 100, kFrameBytes};
    for (size_t n : lengths)
        for (int density : {0, 1, 20, 500, 1000}) {  // ink per thousand pixels
            Sheet frame(n + 3), fast(n + 3), slow(n + 3);
            for (size_t i = 0; i < frame.size(); ++i) {
                const bool ink = static_cast<int>(random() % 1000) < density;
                frame[i] = ink ? static_cast<uint8_t>(0x7E + random() % 3) : kBlankPixel;
                fast[i] = slow[i] = static_cast<uint8_t>(random());
            }
            // Start one byte in, so the blocks do not sit on word boundaries.
            layFadedFrame(fast.data() + 1, frame.data() + 1, table, n);
            layFadedFrameReference(slow.data() + 1, frame.data() + 1, table, n);
            ASSERT_EQ(slow, fast) << "length " << n << " density " << density;
        }
}

}  // namespace
