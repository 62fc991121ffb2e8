// The run-length codec and FrameBuffer: exact packed bytes, agreement with the plain
// reference, round trips, and foreign streams that must stay inside their buffers.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/frame_buffer_codec.h"
#include "engine/pixel.h"
#include "tests/core/rle_reference.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes repeat(size_t count, uint8_t value) { return Bytes(count, value); }

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// 0, 1, 2, ... wrapping inside 0x00..0x7F: no two neighbours are equal.
Bytes distinct(size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i % 0x7F);
    return bytes;
}

Bytes packFast(const Bytes& src, PackPath path = PackPath::Best) {
    Bytes out(packScratchSize(src.size()), 0xEE);
    size_t size = packRunLength(src.data(), src.size(), out.data(), path);
    out.resize(size);
    return out;
}

// A sheet of line art: blank paper crossed by a few pencil lines whose edges shade off, so
// that it packs into long blank runs broken by short literals and short dark runs.
Bytes lineArtSheet(uint32_t seed, int lines) {
    std::mt19937 rng(seed);
    Bytes sheet(kFrameBytes, kBlankPixel);
    for (int l = 0; l < lines; ++l) {
        double x = rng() % kFrameWidth, y = rng() % kFrameHeight;
        double dx = (static_cast<int>(rng() % 200) - 100) / 100.0;
        double dy = (static_cast<int>(rng() % 200) - 100) / 100.0;
        uint8_t base = (rng() % 4 == 0) ? 0x80 : 0x40;
        for (int step = 0; step < 400; ++step) {
            int cx = static_cast<int>(x), cy = static_cast<int>(y);
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox) {
                    int px = cx + ox, py = cy + oy;
                    if (px < 0 || py < 0 || px >= kFrameWidth || py >= kFrameHeight) continue;
                    uint8_t ink =
                        static_cast<uint8_t>(base + (ox == 0 && oy == 0 ? 0 : 20 + rng() % 40));
                    uint8_t& pixel = sheet[static_cast<size_t>(py) * kFrameWidth + px];
                    if (pixel == kBlankPixel || pixelLightness(ink) < pixelLightness(pixel))
                        pixel = ink;
                }
            x += dx;
            y += dy;
            dx += (static_cast<int>(rng() % 21) - 10) / 100.0;
            dy += (static_cast<int>(rng() % 21) - 10) / 100.0;
        }
    }
    return sheet;
}

struct PackCase {
    const char* name;
    Bytes input;
    Bytes packed;
};

Bytes blankSheetPacked() {
    Bytes packed;
    for (int i = 0; i < 12; ++i) packed.insert(packed.end(), {0x7F, 0xF8, 0x7F});
    packed.insert(packed.end(), {0x54, 0x60, 0x7F});
    return packed;
}

TEST(RunLengthPack, GivesTheExactBytesOfTheFormat) {
    Bytes distinct124 = distinct(124);
    Bytes literal123Then1 = concat(
        {{0xFB}, Bytes(distinct124.begin(), distinct124.begin() + 123), {0x81, distinct124[123]}});
    const PackCase cases[] = {
        {"empty", {}, {}},
        {"blank sheet", repeat(kFrameBytes, 0x7F), blankSheetPacked()},
        {"blank thumbnail", repeat(kThumbBytes, 0x7F), {0x06, 0x54, 0x7F}},
        {"literal then run", {1, 2, 3, 3, 3}, {0x82, 1, 2, 0x00, 0x03, 3}},
        {"equal high bytes stay literal", {0x90, 0x90, 0x90}, {0x83, 0x90, 0x90, 0x90}},
        {"single byte", {0x05}, {0x81, 0x05}},
        {"last byte after a different one", {1, 2, 3}, {0x83, 1, 2, 3}},
        {"pair at the end is a run", {5, 7, 7}, {0x81, 5, 0x00, 0x02, 7}},
        {"high pair at the end is literal", {5, 0xA0, 0xA0}, {0x83, 5, 0xA0, 0xA0}},
        {"literal stops before a pair", {1, 2, 2, 9}, {0x81, 1, 0x00, 0x02, 2, 0x81, 9}},
        {"high pair inside a literal", {1, 0x80, 0x80, 2}, {0x84, 1, 0x80, 0x80, 2}},
        {"0x7F pair after a high byte", {0x80, 0x7F, 0x7F}, {0x81, 0x80, 0x00, 0x02, 0x7F}},
        {"run then a high byte", {0, 0, 0, 0x90}, {0x00, 0x03, 0, 0x81, 0x90}},
        {"124 distinct bytes", distinct124, literal123Then1},
        {"run of exactly 32760", repeat(32760, 0x22), {0x7F, 0xF8, 0x22}},
        {"run of 32760 + 1", repeat(32761, 0x22), {0x7F, 0xF8, 0x22, 0x81, 0x22}},
        {"run of 32760 + 2", repeat(32762, 0x22), {0x7F, 0xF8, 0x22, 0x00, 0x02, 0x22}},
        {"run of 32760 + 1 then other bytes",
         concat({repeat(32761, 0), {1, 2}}),
         {0x7F, 0xF8, 0, 0x83, 0, 1, 2}},
        {"run of 256", repeat(256, 0x00), {0x01, 0x00, 0x00}},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(packFast(c.input), c.packed);
        EXPECT_EQ(packFast(c.input, PackPath::Baseline), c.packed);
        EXPECT_EQ(rle_reference::pack(c.input), c.packed);
    }
}

// Inputs shaped around the scanner's eight-byte words and the run and literal limits.
std::vector<std::pair<std::string, Bytes>> generatedInputs() {
    std::vector<std::pair<std::string, Bytes>> inputs;
    std::mt19937 rng(2024);
    const size_t sizes[] = {1,     2,     3,     7,     8,     9,     10,    15,   16,
                            17,    122,   123,   124,   125,   246,   247,   1620, 32759,
                            32760, 32761, 32762, 65520, 65521, 65522, 100000};
    for (size_t n : sizes) {
        Bytes noise(n), fewValues(n), highRuns(n), blocks(n);
        for (size_t i = 0; i < n; ++i) {
            noise[i] = static_cast<uint8_t>(rng());
            fewValues[i] =
                static_cast<uint8_t>(0x7E + rng() % 4);  // 0x7E..0x81: pairs on both sides
        }
        // Stretches of one value whose lengths land on the limits, half of them 0x80 and up.
        for (size_t i = 0; i < n;) {
            const size_t lengths[] = {1, 2, 3, 8, 9, 122, 123, 124, 32759, 32760, 32761};
            size_t length = lengths[rng() % 11];
            uint8_t value = static_cast<uint8_t>(rng());
            for (size_t k = 0; k < length && i < n; ++k) highRuns[i++] = value;
        }
        for (size_t i = 0; i < n;) {
            size_t length = 1 + rng() % 12;
            uint8_t value = static_cast<uint8_t>(rng() % 3 == 0 ? 0x7F : rng());
            for (size_t k = 0; k < length && i < n; ++k) blocks[i++] = value;
        }
        std::string size = std::to_string(n);
        inputs.push_back({"noise " + size, noise});
        inputs.push_back({"few values " + size, fewValues});
        inputs.push_back({"limit runs " + size, highRuns});
        inputs.push_back({"short blocks " + size, blocks});
    }
    for (uint32_t seed = 1; seed <= 12; ++seed)
        inputs.push_back(
            {"line art " + std::to_string(seed), lineArtSheet(seed, static_cast<int>(seed * 4))});
    return inputs;
}

TEST(RunLengthPack, MatchesTheReferenceAndRoundTrips) {
    for (const auto& [name, input] : generatedInputs()) {
        SCOPED_TRACE(name);
        Bytes packed = packFast(input);
        ASSERT_EQ(packed, rle_reference::pack(input));
        ASSERT_EQ(packFast(input, PackPath::Baseline), packed);
        EXPECT_LE(packed.size(), packedBound(input.size()));

        EXPECT_EQ(runLengthExpansion(packed.data(), packed.size()), input.size());

        // Item by item, and in blocks with the extent known.
        for (size_t covered : {size_t{0}, input.size()}) {
            Bytes output(input.size() + 8, 0x5A);
            size_t written =
                unpackRunLength(packed.data(), packed.size(), output.data(), input.size(), covered);
            EXPECT_EQ(written, input.size());
            EXPECT_TRUE(std::equal(input.begin(), input.end(), output.begin()));
            EXPECT_EQ(output[input.size()], 0x5A);
        }
    }
}

TEST(RunLengthPack, ShortRunsCanGrowTheDataByTwoThirds) {
    // A single byte between runs of two: every three bytes cost five. More than n + n / 123,
    // still within the bound the encoder's scratch is sized by.
    Bytes input;
    for (int i = 0; i < 300; ++i) input.insert(input.end(), {0x10, 0x10, 0x90});
    Bytes packed = packFast(input);
    EXPECT_EQ(packed.size(), input.size() / 3 * 5);
    EXPECT_GT(packed.size(), input.size() + (input.size() + 122) / 123);
    EXPECT_LE(packed.size(), packedBound(input.size()));
}

struct UnpackCase {
    const char* name;
    Bytes packed;
    size_t capacity;
    Bytes expected;  // the destination afterwards; it starts as capacity bytes of 0xEE
};

TEST(RunLengthUnpack, ReadsForeignStreamsWithinBothEnds) {
    const uint8_t k = 0xEE;  // untouched destination byte
    const UnpackCase cases[] = {
        {"run of a high value", {0x00, 0x04, 0xC3}, 4, {0xC3, 0xC3, 0xC3, 0xC3}},
        {"run of length 0", {0x00, 0x00, 0x11, 0x81, 0x22}, 2, {0x22, k}},
        {"run of length 1", {0x00, 0x01, 0x11, 0x81, 0x22}, 3, {0x11, 0x22, k}},
        {"longest run 32767", {0x7F, 0xFF, 0x33}, 32768, concat({repeat(32767, 0x33), {k}})},
        {"literal of 0", {0x80, 0x81, 0x44}, 2, {0x44, k}},
        {"literal of 127", concat({{0xFF}, distinct(127)}), 128, concat({distinct(127), {k}})},
        {"literal of 124", concat({{0xFC}, distinct(124), {0x00, 0x02, 0x01}}), 127,
         concat({distinct(124), {0x01, 0x01, k}})},
        {"run missing its value", {0x81, 0x09, 0x00, 0x05}, 4, {0x09, k, k, k}},
        {"run missing its count", {0x81, 0x09, 0x00}, 4, {0x09, k, k, k}},
        {"literal cut short", {0x85, 1, 2, 3}, 6, {1, 2, 3, k, k, k}},
        {"run longer than the destination",
         {0x00, 0x0A, 0x55, 0x81, 0x66},
         4,
         {0x55, 0x55, 0x55, 0x55}},
        {"literal longer than the destination", {0x84, 1, 2, 3, 4}, 2, {1, 2}},
        {"items after the destination is full",
         {0x00, 0x02, 0x55, 0x00, 0x02, 0x66},
         2,
         {0x55, 0x55}},
        {"nothing to read", {}, 3, {k, k, k}},
        {"nowhere to write", {0x00, 0x02, 0x55}, 0, {}},
    };
    for (const UnpackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes reference(c.capacity + 16, k);
        rle_reference::unpack(c.packed, reference.data(), c.capacity);
        for (size_t covered : {size_t{0}, runLengthExpansion(c.packed.data(), c.packed.size())}) {
            // Guard bytes after the capacity catch any write past it.
            Bytes dst(c.capacity + 16, k);
            unpackRunLength(c.packed.data(), c.packed.size(), dst.data(), c.capacity, covered);
            EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), dst.begin()));
            EXPECT_EQ(Bytes(dst.begin() + c.capacity, dst.end()), Bytes(16, k));
            EXPECT_EQ(dst, reference);
        }
    }
}

TEST(RunLengthUnpack, AgreesWithTheReferenceOnRandomStreams) {
    // Arbitrary bytes are a valid-looking stream of every item kind, cut anywhere.
    // With the extent known, the block stores past each item must all be rewritten, and
    // none may land after a stream that ends before the destination does.
    std::mt19937 rng(77);
    for (int trial = 0; trial < 600; ++trial) {
        Bytes packed(rng() % 400);
        for (uint8_t& b : packed) b = static_cast<uint8_t>(rng());
        // Keep most run counts small so that runs end inside the destination.
        for (size_t i = 0; i < packed.size(); i += 1 + rng() % 5)
            if (packed[i] < 0x80) packed[i] = static_cast<uint8_t>(rng() % 2);
        // Half the streams end in a tail of empty items, so the bytes they stop short at lie
        // well before the end of the packed data.
        if (trial % 2 == 0) {
            for (int tail = 0; tail < 40; ++tail) {
                if (rng() % 2 == 0)
                    packed.push_back(0x80);
                else
                    packed.insert(packed.end(), {0x00, 0x00, static_cast<uint8_t>(rng())});
            }
        }
        size_t capacity = rng() % 3000;
        Bytes reference(capacity + 16, 0xEE);
        size_t referenceEnd = rle_reference::unpack(packed, reference.data(), capacity);
        // The extent is where unpacking into unbounded room would stop.
        const size_t expansion = runLengthExpansion(packed.data(), packed.size());
        if (referenceEnd < capacity) {
            ASSERT_EQ(expansion, referenceEnd) << "trial " << trial;
        } else {
            ASSERT_GE(expansion, capacity) << "trial " << trial;
        }
        for (size_t covered : {size_t{0}, expansion}) {
            Bytes fast(capacity + 16, 0xEE);
            size_t fastEnd =
                unpackRunLength(packed.data(), packed.size(), fast.data(), capacity, covered);
            ASSERT_EQ(fast, reference) << "trial " << trial << " covered " << covered;
            ASSERT_EQ(fastEnd, referenceEnd) << "trial " << trial;
        }
    }
}

// What laying a stream through a table must give, from the plain unpacker: the stream
// expanded into a picture of its own, then each expanded byte other than blank through the
// table; laid whole, blank (and everything past the stream's end) becomes blank.
Bytes layReference(const Bytes& packed, const Bytes& before, size_t capacity, const uint8_t* table,
                   LayMode mode) {
    Bytes expanded(capacity);
    const size_t end = rle_reference::unpack(packed, expanded.data(), capacity);
    Bytes after = before;
    for (size_t i = 0; i < capacity; ++i) {
        const bool ink = i < end && expanded[i] != kBlankPixel;
        if (ink)
            after[i] = table[expanded[i]];
        else if (mode == LayMode::Whole)
            after[i] = kBlankPixel;
    }
    return after;
}

// The laying reads the stream item by item, in blocks where both ends leave room; it must give
// what decoding and then laying gives, over and whole, for foreign streams cut anywhere and for
// line art, and write nothing past its destination.
TEST(RunLengthLay, AgreesWithDecodingThenLaying) {
    std::mt19937 rng(91);
    uint8_t table[256];
    for (int p = 0; p < 256; ++p) table[p] = static_cast<uint8_t>(p * 7 + 3);
    table[kBlankPixel] = 0xFF;  // as a red table has it: laid whole, blank must stay blank

    struct Stream {
        std::string name;
        Bytes packed;
        size_t capacity;
    };
    std::vector<Stream> streams;
    for (int trial = 0; trial < 400; ++trial) {
        // Arbitrary items with small counts, blank runs and literals with blank inside them.
        Bytes packed;
        const size_t items = rng() % 120;
        for (size_t i = 0; i < items; ++i) {
            const unsigned kind = rng() % 4;
            if (kind == 0) {
                packed.insert(packed.end(), {0x00, static_cast<uint8_t>(rng() % 40), kBlankPixel});
            } else if (kind == 1) {
                const uint8_t value = rng() % 3 == 0 ? static_cast<uint8_t>(rng())
                                                     : static_cast<uint8_t>(0x40 + rng() % 63);
                packed.insert(packed.end(), {static_cast<uint8_t>(rng() % 8 == 0),
                                             static_cast<uint8_t>(rng() % 24), value});
            } else {
                const size_t length = rng() % 6 == 0 ? rng() % 128 : rng() % 9;
                packed.push_back(static_cast<uint8_t>(0x80 + length));
                for (size_t k = 0; k < length; ++k)
                    packed.push_back(rng() % 5 == 0 ? kBlankPixel : static_cast<uint8_t>(rng()));
            }
        }
        if (trial % 3 == 0 && !packed.empty())
            packed.resize(rng() % packed.size());  // cut mid-item
        streams.push_back({"random " + std::to_string(trial), packed, rng() % 4000});
    }
    streams.push_back({"line art", packFast(lineArtSheet(3, 40)), kFrameBytes});
    streams.push_back(
        {"line art into less room", packFast(lineArtSheet(4, 40)), kFrameBytes / 3 + 5});
    streams.push_back({"blank sheet", packFast(Bytes(kFrameBytes, kBlankPixel)), kFrameBytes});
    streams.push_back({"longest run of ink", {0x7F, 0xFF, 0x41, 0x81, 0x42}, 40000});
    streams.push_back({"nothing to read", {}, 50});
    streams.push_back({"nowhere to write", {0x00, 0x20, 0x41}, 0});

    for (const Stream& stream : streams) {
        SCOPED_TRACE(stream.name);
        for (LayMode mode : {LayMode::Over, LayMode::Whole}) {
            Bytes before(stream.capacity + 16);
            for (uint8_t& b : before) b = static_cast<uint8_t>(rng());
            Bytes expected = layReference(stream.packed, before, stream.capacity, table, mode);
            Bytes laid = before;
            layRunLength(stream.packed.data(), stream.packed.size(), laid.data(), stream.capacity,
                         table, kBlankPixel, mode);
            ASSERT_EQ(expected, laid) << (mode == LayMode::Over ? "over" : "whole");
        }
    }
}

TEST(FrameBufferCodec, StartsEmptyAndDecodesToNothing) {
    FrameBuffer buffer;
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.rawSize, 0);
    EXPECT_EQ(buffer.packedSize, 0);

    Bytes sheet(16, 0x33);
    EXPECT_EQ(buffer.decode(sheet.data(), 16), 1);
    EXPECT_EQ(sheet, Bytes(16, 0x33));

    EXPECT_EQ(buffer.encode(sheet.data(), 0), 1);
    EXPECT_EQ(buffer.packedSize, 0);
    EXPECT_EQ(buffer.rawSize, 0);
    EXPECT_EQ(buffer.decode(sheet.data(), 16), 1);
    EXPECT_EQ(sheet, Bytes(16, 0x33));
}

TEST(FrameBufferCodec, EncodesToAnExactBlockAndRoundTripsFrames) {
    FrameBuffer buffer;
    Bytes sheet(kFrameBytes);
    // Every other frame is packed in a scratch buffer of the caller's, kept between frames.
    Bytes scratch(packScratchSize(kFrameBytes), 0xEE);
    for (uint32_t seed = 100; seed < 130; ++seed) {
        SCOPED_TRACE(seed);
        Bytes frame = lineArtSheet(seed, static_cast<int>(seed % 25));
        // Encoding again replaces the previous block; the leak checker sees a forgotten one.
        ASSERT_EQ(seed % 2 == 0 ? buffer.encode(frame.data(), kFrameBytes, scratch.data())
                                : buffer.encode(frame.data(), kFrameBytes),
                  1);
        EXPECT_EQ(buffer.rawSize, kFrameBytes);
        Bytes expected = rle_reference::pack(frame);
        ASSERT_EQ(static_cast<size_t>(buffer.packedSize), expected.size());
        EXPECT_EQ(0, std::memcmp(buffer.data, expected.data(), expected.size()));

        std::fill(sheet.begin(), sheet.end(), 0x01);
        EXPECT_EQ(buffer.decode(sheet.data(), kFrameBytes), 1);
        ASSERT_EQ(sheet, frame);
    }
    // Without a scratch there is nothing to pack in: the buffer is left empty.
    EXPECT_EQ(buffer.encode(sheet.data(), kFrameBytes, nullptr), 0);
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.packedSize, 0);
}

TEST(FrameBufferCodec, DecodeStopsAtTheCapacityItIsGiven) {
    // A frame decoded into a thumbnail-sized buffer must not run over it.
    Bytes frame = lineArtSheet(5, 10);
    FrameBuffer buffer;
    buffer.encode(frame.data(), kFrameBytes);
    Bytes small(kThumbBytes + 32, 0xEE);
    buffer.decode(small.data(), kThumbBytes);
    EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + kThumbBytes, small.begin()));
    EXPECT_EQ(Bytes(small.begin() + kThumbBytes, small.end()), Bytes(32, 0xEE));
}

TEST(FrameBufferCodec, AStreamShorterThanItsPictureLeavesTheRestAlone) {
    // A chunk from another writer whose items stop 60 bytes into a 200-byte cutout frame,
    // followed by empty literals.
    Bytes packed =
        concat({{0x00, 0x28, 0x41, 0x83, 0x90, 0x91, 0x92, 0x00, 0x11, 0x7F}, repeat(40, 0x80)});
    Bytes file = {'F', 'R', 'M', 'E', static_cast<uint8_t>(packed.size()), 0, 0, 0};
    file.insert(file.end(), packed.begin(), packed.end());
    MemoryReader in(file.data(), file.size());
    FrameBuffer buffer;
    ASSERT_TRUE(buffer.readChunk(&in));
    Bytes picture(200, 0x33);
    buffer.decode(picture.data(), 200);
    Bytes expected =
        concat({repeat(40, 0x41), {0x90, 0x91, 0x92}, repeat(17, 0x7F), repeat(140, 0x33)});
    EXPECT_EQ(picture, expected);

    // Packed bytes set by hand are decoded item by item while their extent is not known.
    Bytes shortStream = concat({{0x00, 0x05, 0x44}, repeat(40, 0x80)});
    FrameBuffer byHand;
    byHand.encode(repeat(100, 0x41).data(), 100);
    uint8_t* own = byHand.data;
    byHand.data = shortStream.data();
    byHand.packedSize = static_cast<int32_t>(shortStream.size());
    Bytes sheet(100, 0x33);
    byHand.decode(sheet.data(), 100);
    EXPECT_EQ(sheet, concat({repeat(5, 0x44), repeat(95, 0x33)}));
    byHand.data = own;
}

// A picture read from a file is unpacked item by item the first time, which measures how far
// it reaches, and in blocks up to there afterwards: every decode, into whatever room and in
// whatever order, gives what the plain unpacker gives and writes nothing past its room.
TEST(FrameBufferCodec, AReadPictureDecodesAlikeEveryTime) {
    std::mt19937 rng(91);
    struct Stream {
        Bytes packed;
        std::vector<size_t> capacities;  // one decode each, in order
    };
    std::vector<Stream> streams = {
        {packFast(lineArtSheet(3, 12)), {kThumbBytes, kFrameBytes, kFrameBytes, 1000}},
        {packFast(lineArtSheet(4, 30)), {kFrameBytes, kFrameBytes}},
        {packFast(repeat(kThumbBytes, kBlankPixel)), {kThumbBytes, kThumbBytes}},
    };
    // Foreign streams of every item kind that end early, late or inside an item.
    for (int trial = 0; trial < 200; ++trial) {
        Bytes packed(rng() % 400);
        for (uint8_t& b : packed) b = static_cast<uint8_t>(rng());
        for (size_t i = 0; i < packed.size(); i += 1 + rng() % 5)
            if (packed[i] < 0x80) packed[i] = static_cast<uint8_t>(rng() % 2);
        streams.push_back({packed, {rng() % 3000, rng() % 3000, rng() % 3000}});
    }
    for (size_t s = 0; s < streams.size(); ++s) {
        const Stream& stream = streams[s];
        Bytes file = {'F', 'R', 'M', 'E', 0, 0, 0, 0};
        storeU32LE(file.data() + 4, static_cast<uint32_t>(stream.packed.size()));
        file.insert(file.end(), stream.packed.begin(), stream.packed.end());
        MemoryReader in(file.data(), file.size());
        FrameBuffer buffer;
        ASSERT_TRUE(buffer.readChunk(&in)) << "stream " << s;
        for (size_t d = 0; d < stream.capacities.size(); ++d) {
            const size_t capacity = stream.capacities[d];
            Bytes reference(capacity + 16, 0xEE);
            rle_reference::unpack(stream.packed, reference.data(), capacity);
            Bytes sheet(capacity + 16, 0xEE);
            buffer.decode(sheet.data(), static_cast<int32_t>(capacity));
            ASSERT_EQ(sheet, reference) << "stream " << s << ", decode " << d;
        }
    }
}

TEST(FrameBufferCodec, FreeDataLeavesNoDanglingBlock) {
    Bytes frame(100, 0x40);
    FrameBuffer buffer;
    buffer.encode(frame.data(), 100);
    buffer.freeData();
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.packedSize, 0);
    EXPECT_EQ(buffer.rawSize, 100);
    buffer.freeData();  // a second release is harmless
    Bytes sheet(100, 0x11);
    buffer.decode(sheet.data(), 100);
    EXPECT_EQ(sheet, Bytes(100, 0x11));
}

TEST(FrameBufferCodec, MovingHandsOverTheBlock) {
    Bytes frame = distinct(50);
    FrameBuffer first;
    first.encode(frame.data(), 50);
    FrameBuffer second(std::move(first));
    EXPECT_EQ(first.data, nullptr);
    FrameBuffer third;
    third.encode(frame.data(), 10);
    third = std::move(second);
    Bytes sheet(50);
    third.decode(sheet.data(), 50);
    EXPECT_EQ(sheet, frame);
}

}  // namespace
