// The two composites on plain buffers: slot order, blank pixels that never overwrite, the frame
// another layer shows beyond its end; the composites laid from the packed runs and from the
// cached ink blocks against their twins that decode each frame whole, and the fast laying loops
// against their plain twins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/frame_buffer.h"
#include "engine/ink_blocks.h"
#include "engine/light_tables.h"
#include "engine/light_walk.h"
#include "engine/pixel.h"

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
    Sheet composite(kFrameBytes, 0);
    // Slots 2 and 5 both show frame 1; slot 1 shows frame 2 first.
    const LightPreset light = slots({{1, 2}, {2, 1}, {5, 1}});
    LightWalkOptions everyFrame;
    everyFrame.everyFrame = true;
    EXPECT_EQ(3, buildLightComposite(composite.data(), f.layer(), f.pointers.data(), 0, light,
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
    Sheet composite(kFrameBytes, 0);
    LightPreset light = slots({{0, -1}, {3, 1}});
    light.enabled[3] = 0;
    light.frameOffset[4] = 1;  // offset set, slot off
    EXPECT_EQ(0, buildLightComposite(composite.data(), f.layer(), f.pointers.data(), 0, light,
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
        Sheet composite(kFrameBytes, 0);
        EXPECT_EQ(2, buildLayerComposite(composite.data(), layers, 2, 4));
        // Frame 4: without loops the short layer stays on frame 1, with loops 4 mod 2 = 0.
        EXPECT_EQ(loops ? fade[0x50] : kBlankPixel, composite[kA]) << loops;
        EXPECT_EQ(loops ? kBlankPixel : fade[0x60], composite[kB]) << loops;
        EXPECT_EQ(red[0x80], composite[kC]);
    }
}

// A frame of pencil strokes: short dark runs and literals between long blank runs, some
// blank inside the literals, blue now and then.
Sheet strokes(std::mt19937& random, int lines) {
    Sheet sheet(kFrameBytes, kBlankPixel);
    for (int l = 0; l < lines; ++l) {
        int x = static_cast<int>(random() % kFrameWidth),
            y = static_cast<int>(random() % kFrameHeight);
        const uint8_t base = random() % 4 == 0 ? 0x80 : 0x40;
        for (int step = 0; step < 300; ++step) {
            for (int w = 0; w < 4; ++w) {
                const int px = x + w;
                if (px >= kFrameWidth || y < 0 || y >= kFrameHeight) continue;
                sheet[static_cast<size_t>(y) * kFrameWidth + px] =
                    w == 3 && random() % 3 == 0 ? kBlankPixel
                                                : static_cast<uint8_t>(base + random() % 12);
            }
            x = std::max(0, std::min(kFrameWidth - 1, x + static_cast<int>(random() % 3) - 1));
            ++y;
        }
    }
    return sheet;
}

// Frames packed as the document keeps them, and streams from elsewhere: one that ends early,
// one that runs past the sheet, one cut inside an item, and a buffer that was never filled.
struct MixedFrames {
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    std::vector<Sheet> foreign;
    std::vector<FrameBuffer*> pointers;
    std::vector<int32_t> flags;

    explicit MixedFrames(uint32_t seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < 12; ++i) {
            const Sheet sheet =
                i == 5 ? Sheet(kFrameBytes, kBlankPixel) : strokes(random, 5 + i * 6);
            add()->encode(sheet.data(), kFrameBytes);
        }
        // Ink for the first 1000 pixels, then the stream stops.
        setForeign(add(), {0x03, 0xE8, 0x45});
        // A blank sheet and then more ink than the sheet holds.
        Sheet longer = {0x7F, 0xF8, 0x7F, 0x7F, 0xF8, 0x7F, 0x7F, 0xF8, 0x7F, 0x7F, 0xF8,
                        0x7F, 0x7F, 0xF8, 0x7F, 0x7F, 0xF8, 0x7F, 0x7F, 0xF8, 0x7F, 0x7F,
                        0xF8, 0x7F, 0x7F, 0xF8, 0x7F, 0x7F, 0xF8, 0x7F, 0x7F, 0xF8, 0x7F,
                        0x7F, 0xF8, 0x7F, 0x54, 0x50, 0x7F, 0x10, 0x00, 0x48};
        setForeign(add(), longer);
        // A literal cut short by the end of the stream.
        setForeign(add(), {0x00, 0x40, 0x7F, 0x90, 0x41, 0x7F, 0x42});
        add();  // never filled
    }

    FrameBuffer* add() {
        buffers.push_back(std::make_unique<FrameBuffer>());
        pointers.push_back(buffers.back().get());
        flags.push_back(0);
        return buffers.back().get();
    }

    // Packed bytes set by hand, as a reader that trusts its file might leave them.
    void setForeign(FrameBuffer* buffer, Sheet packed) {
        foreign.push_back(std::move(packed));
        buffer->data = foreign.back().data();
        buffer->packedSize = static_cast<int32_t>(foreign.back().size());
    }

    ~MixedFrames() {
        for (auto& buffer : buffers) {
            bool byHand = false;
            for (const Sheet& packed : foreign) byHand |= buffer->data == packed.data();
            if (byHand) buffer->data = nullptr;
        }
    }

    int64_t last() const { return static_cast<int64_t>(pointers.size()) - 1; }
};

// Both composites laid from the packed runs against their twins that decode every frame whole,
// over a table of slot and layer settings; the composite starts with stale bytes each time.
TEST(CompositeFromPackedRuns, MatchesDecodingEachFrameWhole) {
    MixedFrames f(5);
    LightTables tables;
    buildLightTables(tables, kFactoryLightSettings, {0.4f, 0.1f, 0.9f, 0.4f, 1.0f, 0.0f});

    struct LightCase {
        const char* name;
        int64_t current;
        LightPreset light;
    };
    LightPreset all{};
    for (int k = 0; k < kLightSlots; ++k) {
        all.enabled[k] = 1;
        all.frameOffset[k] = k < 4 ? k - 4 : k - 3;
    }
    LightPreset ends = all;  // the streams from elsewhere and the empty buffer
    for (int k = 0; k < kLightSlots; ++k) ends.frameOffset[k] = k - 3;
    const LightCase lightCases[] = {
        {"factory slots in the middle", 6, kFactoryLightSettings},
        {"factory slots at the start", 0, kFactoryLightSettings},
        {"every slot", 5, all},
        {"every slot over the foreign streams", 13, ends},
        {"the same frame twice", 3, slots({{0, 1}, {7, 1}, {2, -2}})},
        {"no slot", 4, LightPreset{}},
    };
    std::mt19937 random(11);
    LightWalkLayer layer;
    layer.last = layer.rangeEnd = f.last();
    layer.cloneFlag = f.flags.data();
    LightWalkOptions everyFrame;
    everyFrame.everyFrame = true;
    for (const LightCase& c : lightCases) {
        SCOPED_TRACE(c.name);
        Sheet fast(kFrameBytes), slow(kFrameBytes), scratch(kFrameBytes);
        for (size_t i = 0; i < kFrameBytes; ++i)
            fast[i] = slow[i] = scratch[i] = static_cast<uint8_t>(random());
        for (const LookupTable* family : {tables.lightLut, tables.lightLutInverse}) {
            const int laid = buildLightComposite(fast.data(), layer, f.pointers.data(), c.current,
                                                 c.light, everyFrame, family);
            EXPECT_EQ(laid, buildLightCompositeReference(slow.data(), scratch.data(), layer,
                                                         f.pointers.data(), c.current, c.light,
                                                         everyFrame, family));
            ASSERT_EQ(slow, fast);
        }
    }

    struct LayerCase {
        const char* name;
        int64_t current;
        std::vector<int> shown;  // frames of f as the layers' last frames, -1 for an empty layer
        bool red;
    };
    const LayerCase layerCases[] = {
        {"five layers", 4, {11, 10, 9, 8, 7}, false},
        {"red layers over the foreign streams", 15, {15, 14, 13, 12, 3}, true},
        {"an empty layer first", 2, {-1, 6}, false},
        {"no layer", 2, {}, false},
    };
    for (const LayerCase& c : layerCases) {
        SCOPED_TRACE(c.name);
        CompositeLayer layers[kLayerCount];
        int count = 0;
        for (int last : c.shown) {
            CompositeLayer& l = layers[count];
            l.drawing = f.pointers.data();
            l.first = last < 0 ? 1 : 0;
            l.last = last < 0 ? 0 : last;
            l.table = c.red ? tables.layerLutRed[count] : tables.layerLut[count];
            ++count;
        }
        Sheet fast(kFrameBytes), slow(kFrameBytes), scratch(kFrameBytes);
        for (size_t i = 0; i < kFrameBytes; ++i)
            fast[i] = slow[i] = scratch[i] = static_cast<uint8_t>(random());
        EXPECT_EQ(
            buildLayerCompositeReference(slow.data(), scratch.data(), layers, count, c.current),
            buildLayerComposite(fast.data(), layers, count, c.current));
        ASSERT_EQ(slow, fast);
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

// Frames whose runs sit on and around the 32-byte blocks: a sheet of one ink run, ink and blank
// in turn, ink only at the sheet's first and last pixels, and runs of every width from 1 to 40
// starting at every offset of a block, each followed by a literal.
void addBlockEdgeFrames(MixedFrames& f) {
    f.add()->encode(Sheet(kFrameBytes, 0x45).data(), kFrameBytes);
    Sheet alternate(kFrameBytes, kBlankPixel);
    for (size_t i = 0; i < kFrameBytes; i += 2) alternate[i] = static_cast<uint8_t>(0x40 + i % 128);
    f.add()->encode(alternate.data(), kFrameBytes);
    Sheet ends(kFrameBytes, kBlankPixel);
    ends.front() = 0x40;
    ends.back() = 0xBE;
    f.add()->encode(ends.data(), kFrameBytes);
    Sheet widths(kFrameBytes, kBlankPixel);
    size_t at = 0;
    for (size_t width = 1; width <= 40; ++width)
        for (size_t offset = 0; offset < kInkBlockBytes; ++offset) {
            at = (at / kInkBlockBytes + 3) * kInkBlockBytes + offset;
            std::fill_n(widths.begin() + static_cast<std::ptrdiff_t>(at), width,
                        static_cast<uint8_t>(0x40 + width));
            widths[at + width] = 0x81;
            widths[at + width + 1] = 0x92;
        }
    f.add()->encode(widths.data(), kFrameBytes);
}

// The light composite laid from cached ink blocks against the twin that decodes every frame
// whole, and against the composite laid from the packed runs: every slot count from none to
// eight, fades from none to white, tables of the pixel model's shape and one of no shape, over
// the mixed frames and the block-edge frames. One cache serves every case, so frames are laid
// both as they are read and from blocks read for an earlier case.
TEST(CompositeFromInkBlocks, MatchesDecodingEachFrameWhole) {
    MixedFrames f(9);
    addBlockEdgeFrames(f);
    LightPreset fades = kFactoryLightSettings;
    const float slotFades[kLightSlots] = {0.0f, 0.1f, 0.4f, 0.5f, 0.7f, 0.9f, 0.95f, 1.0f};
    for (int k = 0; k < kLightSlots; ++k) {
        fades.fade[k] = slotFades[k];
        fades.inverseFade[k] = slotFades[kLightSlots - 1 - k];
    }
    LightTables tables;
    buildLightTables(tables, fades, {0.4f, 0.1f, 0.9f, 0.4f, 1.0f, 0.0f});
    LookupTable shapeless[kLightSlots];  // no split into class and lightness
    std::mt19937 random(23);
    for (auto& table : shapeless)
        for (int p = 0; p < 256; ++p) table[p] = static_cast<uint8_t>(random());
    ASSERT_FALSE(LayTable(shapeless[0]).split);
    ASSERT_TRUE(LayTable(tables.lightLut[4]).split);
    ASSERT_TRUE(LayTable(tables.layerLutRed[2]).split);

    LightWalkLayer layer;
    layer.last = layer.rangeEnd = static_cast<int64_t>(f.pointers.size()) - 1;
    layer.cloneFlag = f.flags.data();
    LightWalkOptions everyFrame;
    everyFrame.everyFrame = true;
    everyFrame.wrapAnimation = true;
    InkBlockCache cache;
    const int64_t currents[] = {0, 7, 13, 17};
    for (int slotCount = 0; slotCount <= kLightSlots; ++slotCount)
        for (int64_t current : currents)
            for (const LookupTable* family :
                 {static_cast<const LookupTable*>(tables.lightLut),
                  static_cast<const LookupTable*>(tables.lightLutInverse),
                  static_cast<const LookupTable*>(shapeless)}) {
                SCOPED_TRACE(testing::Message() << slotCount << " slots at frame " << current);
                LightPreset light{};
                for (int k = 0; k < slotCount; ++k) {
                    light.enabled[k] = 1;
                    light.frameOffset[k] =
                        (k % 2 == 0 ? 1 : -1) * (1 + k / 2) * (1 + slotCount % 3);
                }
                Sheet cached(kFrameBytes), packed(kFrameBytes), slow(kFrameBytes),
                    scratch(kFrameBytes);
                for (size_t i = 0; i < kFrameBytes; i += 97)
                    cached[i] = packed[i] = slow[i] = scratch[i] = 0x11;
                const int laid = buildLightCompositeReference(slow.data(), scratch.data(), layer,
                                                              f.pointers.data(), current, light,
                                                              everyFrame, family);
                EXPECT_EQ(laid, buildLightComposite(cached.data(), layer, f.pointers.data(),
                                                    current, light, everyFrame, family, &cache));
                EXPECT_EQ(laid, buildLightComposite(packed.data(), layer, f.pointers.data(),
                                                    current, light, everyFrame, family));
                ASSERT_EQ(slow, cached);
                ASSERT_EQ(slow, packed);
            }

    // The layer composite the same way, each layer with its own table, red or not.
    for (int count = 0; count <= 5; ++count) {
        SCOPED_TRACE(testing::Message() << count << " layers");
        CompositeLayer layers[5];
        for (int n = 0; n < count; ++n) {
            layers[n].drawing = f.pointers.data() + 3 * n;
            layers[n].last = static_cast<int64_t>(f.pointers.size()) - 1 - 3 * n;
            layers[n].loops = n % 2 == 1;
            layers[n].table = n % 2 == 0 ? tables.layerLutRed[n] : tables.layerLut[n];
        }
        Sheet cached(kFrameBytes, 0x22), slow(kFrameBytes, 0x22), scratch(kFrameBytes);
        EXPECT_EQ(buildLayerCompositeReference(slow.data(), scratch.data(), layers, count, 11),
                  buildLayerComposite(cached.data(), layers, count, 11, &cache));
        ASSERT_EQ(slow, cached);
    }
}

// The 32-pixel lookups (AVX-512 and AVX2, where the machine has them) against the
// byte-by-byte one, every light and layer table over every frame of the mix.
TEST(CompositeFromInkBlocks, WideLookupMatchesPortable) {
    MixedFrames f(3);
    addBlockEdgeFrames(f);
    LightPreset fades = kFactoryLightSettings;
    LightTables tables;
    buildLightTables(tables, fades, {0.4f, 0.1f, 0.9f, 0.4f, 1.0f, 0.0f});
    std::vector<const uint8_t*> all;
    for (int k = 0; k < kLightSlots; ++k)
        all.insert(all.end(), {tables.lightLut[k], tables.lightLutInverse[k]});
    for (int n = 0; n < kLayerCount; ++n)
        all.insert(all.end(), {tables.layerLut[n], tables.layerLutRed[n]});
    InkBlocks blocks;
    for (size_t i = 0; i < f.pointers.size(); ++i) {
        const FrameBuffer& frame = *f.pointers[i];
        ASSERT_TRUE(blocks.readPacked(
            frame.data, frame.data != nullptr ? static_cast<size_t>(frame.packedSize) : 0));
        for (size_t t = 0; t < all.size(); ++t) {
            const LayTable table(all[t]);
            ASSERT_TRUE(table.split) << t;
            Sheet portable(kFrameBytes, 0x33);
            layInkBlocks(portable.data(), blocks, table, LayPath::Portable);
            for (LayPath path : {LayPath::Best, LayPath::Avx2}) {
                Sheet wide(kFrameBytes, 0x33);
                layInkBlocks(wide.data(), blocks, table, path);
                ASSERT_EQ(portable, wide)
                    << "frame " << i << " table " << t << " path " << static_cast<int>(path);
            }
        }
    }
}

// A frame drawn over (encoded anew into the same buffer) is read again; a frame shown again is
// laid from the blocks it left.
TEST(CompositeFromInkBlocks, RereadsAFrameThatChanged) {
    Frames f;
    f.add({{kA, 0x50}});
    f.add({{kB, 0x60}});
    SlotTables t;
    const LightPreset light = slots({{0, 1}});
    LightWalkOptions everyFrame;
    everyFrame.everyFrame = true;
    InkBlockCache cache;
    Sheet composite(kFrameBytes);
    buildLightComposite(composite.data(), f.layer(), f.pointers.data(), 0, light, everyFrame,
                        t.tables, &cache);
    buildLightComposite(composite.data(), f.layer(), f.pointers.data(), 0, light, everyFrame,
                        t.tables, &cache);
    EXPECT_EQ(1u, cache.reads());
    EXPECT_EQ(0x40, composite[kB]);

    Sheet redrawn(kFrameBytes, kBlankPixel);
    redrawn[kC] = 0x61;
    f.pointers[1]->encode(redrawn.data(), kFrameBytes);
    buildLightComposite(composite.data(), f.layer(), f.pointers.data(), 0, light, everyFrame,
                        t.tables, &cache);
    EXPECT_EQ(2u, cache.reads());
    EXPECT_EQ(kBlankPixel, composite[kB]);
    EXPECT_EQ(0x40, composite[kC]);
}

}  // namespace

namespace {

// The sheet a block set stands for: blank, with each block's bytes in its place.
Sheet sheetOfBlocks(const InkBlocks& blocks) {
    Sheet sheet(kFrameBytes, kBlankPixel);
    for (size_t i = 0; i < blocks.count(); ++i)
        std::memcpy(sheet.data() + static_cast<size_t>(blocks.index[i]) * kInkBlockBytes,
                    blocks.pixels.data() + i * kInkBlockBytes, kInkBlockBytes);
    return sheet;
}

// Both readers against the frame decoded whole, over the mixed and block-edge frames and over
// streams of random bytes (any bytes are a stream: long runs past the sheet's end, literals of
// blank, items cut off by the stream's end), read one after another so that each read starts
// where a denser or sparser frame was read before. The wide reader holds only blocks with ink,
// in rising order.
TEST(InkBlocks, BothReadersHoldTheFrame) {
    MixedFrames f(17);
    addBlockEdgeFrames(f);
    std::mt19937 random(29);
    for (size_t length : {1, 2, 159, 160, 161, 700, 5000, 40000}) {
        Sheet packed(length);
        // Mostly short items, as a drawing packs, with the odd long run.
        for (uint8_t& byte : packed)
            byte = static_cast<uint8_t>(random() % 7 == 0 ? random() : 0x80 + random() % 40);
        f.setForeign(f.add(), packed);
    }
    InkBlocks wide, portable;
    for (size_t i = 0; i < f.pointers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        const FrameBuffer& frame = *f.pointers[i];
        const size_t size = frame.data != nullptr ? static_cast<size_t>(frame.packedSize) : 0;
        Sheet decoded(kFrameBytes, kBlankPixel);
        frame.decode(decoded.data(), kFrameBytes);
        ASSERT_TRUE(wide.readPacked(frame.data, size, ReadPath::Best));
        ASSERT_TRUE(portable.readPacked(frame.data, size, ReadPath::Portable));
        ASSERT_EQ(decoded, sheetOfBlocks(wide));
        ASSERT_EQ(decoded, sheetOfBlocks(portable));
        for (size_t b = 0; b < wide.count(); ++b) {
            const uint8_t* block = wide.pixels.data() + b * kInkBlockBytes;
            ASSERT_TRUE(std::any_of(block, block + kInkBlockBytes, [](uint8_t p) {
                return p != kBlankPixel;
            })) << b;
            if (b > 0) {
                ASSERT_LT(wide.index[b - 1], wide.index[b]);
            }
        }
    }
}

// A cache of a few frames, and the composite it lays beside the one decoded whole.
struct CachedScene {
    MixedFrames f{31};
    LightWalkLayer layer;
    SlotTables t;
    LightPreset light = slots({{0, -2}, {1, -1}, {2, 1}, {3, 2}});
    LightWalkOptions everyFrame;
    InkBlockCache cache;

    CachedScene() {
        layer.last = layer.rangeEnd = 11;  // the frames the document would pack
        layer.cloneFlag = f.flags.data();
        everyFrame.everyFrame = true;
    }
    // Builds at current with the cache and checks it against the twin that decodes.
    void build(int64_t current) {
        Sheet cached(kFrameBytes, 0x11), slow(kFrameBytes, 0x11), scratch(kFrameBytes);
        buildLightComposite(cached.data(), layer, f.pointers.data(), current, light, everyFrame,
                            t.tables, &cache);
        buildLightCompositeReference(slow.data(), scratch.data(), layer, f.pointers.data(), current,
                                     light, everyFrame, t.tables);
        ASSERT_EQ(slow, cached) << "at frame " << current;
    }
};

// Every way a shown frame's drawing changes reads it again, and the composite shows the
// change: drawn on (encoded anew in its buffer), emptied, a clone made a drawing of its own
// (the frame's entry now another buffer), a buffer deleted and another made in its place.
TEST(InkBlockCache, EveryChangeOfAShownFrameIsReadAgain) {
    std::mt19937 random(37);
    const Sheet other = strokes(random, 20);
    struct Change {
        const char* name;
        void (*apply)(CachedScene&, const Sheet&);
    };
    const Change changes[] = {
        {"drawn on",
         [](CachedScene& s, const Sheet& sheet) {
             s.f.pointers[4]->encode(sheet.data(), kFrameBytes);
         }},
        {"emptied", [](CachedScene& s, const Sheet&) { s.f.pointers[4]->freeData(); }},
        {"clone made a drawing",
         [](CachedScene& s, const Sheet& sheet) {
             // Frame 4 showed frame 3's buffer as a clone; it gets its own.
             s.f.pointers[4] = s.f.pointers[3];
             s.build(5);
             s.f.pointers[4] = s.f.add();
             s.f.pointers[4]->encode(sheet.data(), kFrameBytes);
         }},
        {"buffer replaced",
         [](CachedScene& s, const Sheet& sheet) {
             s.f.buffers[4] = std::make_unique<FrameBuffer>();
             s.f.pointers[4] = s.f.buffers[4].get();
             s.f.pointers[4]->encode(sheet.data(), kFrameBytes);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        CachedScene s;
        s.build(5);
        s.build(6);
        const uint64_t before = s.cache.reads();
        change.apply(s, other);
        s.build(5);
        EXPECT_GT(s.cache.reads(), before);
    }
}

// Stepping back and forth and jumping between frames seen lately read nothing again; frames
// inked all over are held within the memory bound, the newest always.
TEST(InkBlockCache, RecentFramesAreHeldWithinTheBound) {
    CachedScene s;
    for (int64_t current : {2, 3, 4, 5, 6, 7, 8, 9}) s.build(current);
    const uint64_t read = s.cache.reads();
    for (int64_t current : {8, 7, 6, 5, 4, 3, 9, 2, 6, 3}) s.build(current);
    EXPECT_EQ(read, s.cache.reads());

    InkBlockCache cache;
    std::vector<FrameBuffer> dense(InkBlockCache::kEntries + 8);
    for (size_t i = 0; i < dense.size(); ++i) {
        dense[i].encode(Sheet(kFrameBytes, static_cast<uint8_t>(i % 0x7F)).data(), kFrameBytes);
        const InkBlocks* blocks = cache.blocksOf(dense[i]);
        ASSERT_NE(nullptr, blocks);
        EXPECT_EQ(kInkBlocksPerFrame, blocks->count());
        EXPECT_LE(cache.storageBytes(), InkBlockCache::kBudgetBytes) << i;
    }
}

// Reading ahead holds every frame the composite of that frame lays: built there next, it reads
// nothing and shows what the plain way shows. Frames held already and frames outside the layer
// read nothing.
TEST(InkBlockCache, ReadingAheadLeavesTheNextCompositeNothingToRead) {
    CachedScene s;
    s.build(4);
    for (int64_t current = 5; current <= 8; ++current) {
        // Slots -2, -1, 1 and 2 show 2, 3, 5 and 6 from frame 4: the first step on brings 4
        // and 7 into view, each later one only the frame two ahead.
        EXPECT_EQ(current == 5 ? 2 : 1,
                  readLightCompositeAhead(s.layer, s.f.pointers.data(), current, s.light,
                                          s.everyFrame, s.cache))
            << current;
        const uint64_t read = s.cache.reads();
        s.build(current);
        EXPECT_EQ(read, s.cache.reads()) << current;
    }
    EXPECT_EQ(0, readLightCompositeAhead(s.layer, s.f.pointers.data(), 8, s.light, s.everyFrame,
                                         s.cache));
    EXPECT_EQ(0, readLightCompositeAhead(s.layer, s.f.pointers.data(), 12, s.light, s.everyFrame,
                                         s.cache));
    EXPECT_EQ(0, readLightCompositeAhead(s.layer, s.f.pointers.data(), -1, s.light, s.everyFrame,
                                         s.cache));

    CompositeLayer layers[3];
    for (int n = 0; n < 3; ++n) {
        layers[n].drawing = s.f.pointers.data() + 3 * n;
        layers[n].last = 5;
        layers[n].table = s.t.tables[n];
    }
    InkBlockCache cache;
    EXPECT_EQ(3, readLayerCompositeAhead(layers, 3, 2, cache));
    EXPECT_EQ(0, readLayerCompositeAhead(layers, 3, -1, cache));
    Sheet cached(kFrameBytes, 0x22), slow(kFrameBytes, 0x22), scratch(kFrameBytes);
    EXPECT_EQ(3, buildLayerComposite(cached.data(), layers, 3, 2, &cache));
    EXPECT_EQ(3u, cache.reads());
    buildLayerCompositeReference(slow.data(), scratch.data(), layers, 3, 2);
    EXPECT_EQ(slow, cached);
}

}  // namespace
