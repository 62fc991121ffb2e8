/*
 * Turns a frame's packed stream into blocks of kInkBlockBytes sheet bytes and lays them onto a
 * whole composite frame through a 256-entry pixel lookup. Only blocks that an ink run or literal
 * bytes reach are kept, each with its block number. readPacked fills an InkBlocks through
 * BlockWriter. layInkBlocks then uses either a 32-pixel AVX2 path or a per-byte loop, and both
 * leave the composite as it is under blank pixels. InkBlockCache keeps a fixed set of decoded
 * frames and reads a frame again only when its object, serial or packed block changed.
 */
#include "app/core/ink_blocks.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/core/frame_buffer.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Only x86-64 builds with GCC or Clang get the AVX2 path; elsewhere layInkBlocks always takes the
// portable loop.
#define LMV_LAY_AVX2 1
#include <immintrin.h>
#endif

namespace {

// Appends blocks while a packed stream is read: items come in sheet order, so a block is
// either the last one appended or a new one after it.
class BlockWriter {
public:
    // Writes straight into arrays that readPacked sized beforehand and never grows them, so the
    // caller must already have room for every block a frame can touch.
    explicit BlockWriter(InkBlocks& blocks)
        : index_(blocks.index.data()), pixels_(blocks.pixels.data()) {}

    // Bytes at..at + n - 1 of the sheet set to value (fill) or copied from bytes.
    void put(size_t at, size_t n, const uint8_t* bytes, uint8_t value) {
        // An item may cross block boundaries: with at = kInkBlockBytes - 2 and n = 5, two bytes go
        // to the end of one block and three to the start of the next.
        while (n > 0) {
            const size_t block = at / kInkBlockBytes;
            const size_t offset = at % kInkBlockBytes;
            const size_t part = std::min(n, kInkBlockBytes - offset);
            // Fetching the target is what appends a block, so the first byte written into a block
            // creates it.
            uint8_t* target = blockPixels(block) + offset;
            // Most items are a few pixels: plain loops, no calls.
            if (bytes != nullptr) {
                for (size_t i = 0; i < part; ++i) target[i] = bytes[i];
                bytes += part;
            } else {
                for (size_t i = 0; i < part; ++i) target[i] = value;
            }
            at += part;
            n -= part;
        }
    }

    size_t count() const { return count_; }

private:
    uint8_t* blockPixels(size_t block) {
        // A block is new unless it is the last one appended. Positions only grow, so an earlier
        // block is never met again: comparing with the last entry keeps each block number once and
        // the index ascending.
        if (count_ == 0 || index_[count_ - 1] != block) {
            index_[count_] = static_cast<uint32_t>(block);
            // A new block starts all blank, so bytes that no item writes are skipped when laid.
            std::memset(pixels_ + count_ * kInkBlockBytes, kBlankPixel, kInkBlockBytes);  // a fixed size: inlined
            ++count_;
        }
        return pixels_ + (count_ - 1) * kInkBlockBytes;
    }

    uint32_t* index_;
    uint8_t* pixels_;
    size_t count_ = 0;
};

// Works for any table. Block i lands at composite + block number * kInkBlockBytes, so composite
// must hold the whole frame; blank bytes are skipped and the others become table[byte].
void layPortable(uint8_t* composite, const InkBlocks& blocks, const uint8_t* table) {
    const size_t count = blocks.count();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* source = blocks.pixels.data() + i * kInkBlockBytes;
        uint8_t* target = composite + static_cast<size_t>(blocks.index[i]) * kInkBlockBytes;
        for (size_t j = 0; j < kInkBlockBytes; ++j)
            if (source[j] != kBlankPixel) target[j] = table[source[j]];
    }
}

#if defined(LMV_LAY_AVX2)
bool machineHasAvx2() {
    // The CPU is asked on the first call only; later calls read the stored answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// shuffle_epi8 looks up only within each 128-bit half, so the 16 entries are copied into both
// halves.
__attribute__((target("avx2"))) __m256i broadcast16(const uint8_t* bytes) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// 32 pixels at a time: the lightness part looked up in four 16-entry quarters chosen by
// lightness bits 4 and 5, the class part in one, and the two added. blendv reads only each
// byte's top bit, so shifting a byte's bit 4 or 5 up there chooses the quarter (the 16-bit
// shifts carry nothing into a byte's top bit from its neighbour, as lightness has six bits).
__attribute__((target("avx2"))) void layAvx2(uint8_t* composite, const InkBlocks& blocks, const LayTable& table) {
    // The quarters serve lightness 0..15, 16..31, 32..47 and 48..63. A shuffle uses only each
    // index byte's low four bits, and l's top bit is clear, so no lane is zeroed.
    const __m256i light0 = broadcast16(table.byLightness);
    const __m256i light1 = broadcast16(table.byLightness + 16);
    const __m256i light2 = broadcast16(table.byLightness + 32);
    const __m256i light3 = broadcast16(table.byLightness + 48);
    const __m256i byClass = broadcast16(table.byClass);
    const __m256i lightnessBits = _mm256_set1_epi8(0x3F);
    const __m256i classBits = _mm256_set1_epi8(0x03);
    const __m256i blank = _mm256_set1_epi8(static_cast<char>(kBlankPixel));
    const size_t count = blocks.count();
    const uint8_t* source = blocks.pixels.data();
    const uint32_t* index = blocks.index.data();
    for (size_t i = 0; i < count; ++i, source += kInkBlockBytes) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
        const __m256i l = _mm256_and_si256(x, lightnessBits);
        const __m256i bit4 = _mm256_slli_epi16(l, 3);
        const __m256i bit5 = _mm256_slli_epi16(l, 2);
        const __m256i low = _mm256_blendv_epi8(_mm256_shuffle_epi8(light0, l), _mm256_shuffle_epi8(light1, l), bit4);
        const __m256i high = _mm256_blendv_epi8(_mm256_shuffle_epi8(light2, l), _mm256_shuffle_epi8(light3, l), bit4);
        // The shift brings each byte's top two bits down, and the mask drops bits carried in from
        // the neighbouring byte. For pixel 0x95, lightness 21 picks light1[5], which is
        // byLightness[21], and class 2 adds byClass[2]; the sum is lookup[0x95] when the table
        // splits.
        const __m256i cls = _mm256_and_si256(_mm256_srli_epi16(x, 6), classBits);
        const __m256i looked =
            _mm256_add_epi8(_mm256_blendv_epi8(low, high, bit5), _mm256_shuffle_epi8(byClass, cls));
        __m256i* target = reinterpret_cast<__m256i*>(composite + static_cast<size_t>(index[i]) * kInkBlockBytes);
        // Where the source is blank, the composite's own bytes are stored back, as the portable
        // path's skip leaves them.
        const __m256i keep = _mm256_cmpeq_epi8(x, blank);
        _mm256_storeu_si256(target, _mm256_blendv_epi8(looked, _mm256_loadu_si256(target), keep));
    }
}
#endif

}  // namespace

bool InkBlocks::readPacked(const uint8_t* packed, size_t packedSize) {
    // Zeroed first, so a failed allocation leaves no blocks of an earlier frame. Any stream,
    // whether short or cut off, returns true; reading stops at the first incomplete item or at the
    // frame's end.
    blockCount_ = 0;
    // Room for every block of a frame, taken once: a frame read later reuses it.
    try {
        if (index.size() < kInkBlocksPerFrame) index.resize(kInkBlocksPerFrame);
        if (pixels.size() < kFrameBytes) pixels.resize(kFrameBytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    BlockWriter writer(*this);
    // A null pointer reads as an empty stream: true, with no blocks.
    if (packed == nullptr) packedSize = 0;
    const uint8_t* in = packed;
    const uint8_t* const inEnd = packed + packedSize;
    size_t written = 0;
    while (in < inEnd && written < kFrameBytes) {
        const unsigned c = *in++;
        const size_t room = kFrameBytes - written;
        if (c < 0x80) {
            // A run whose two further bytes are missing ends reading.
            if (inEnd - in < 2) break;
            // Bytes 01 02 05 give 258 copies of 5. A run reaching past the frame is cut to the
            // room left.
            size_t length = (static_cast<size_t>(c) << 8) | in[0];
            const uint8_t value = in[1];
            in += 2;
            if (length > room) length = room;
            // Blank runs only move the position and make no block, so paper costs nothing.
            if (value != kBlankPixel) writer.put(written, length, nullptr, value);
            written += length;
        } else {
            // Literal bytes are copied even when blank, so every block they touch exists. A
            // literal cut by the stream's end or the frame's end is copied in part, and reading
            // stops.
            const size_t length = c - 0x80;
            const size_t count = std::min({length, static_cast<size_t>(inEnd - in), room});
            writer.put(written, count, in, 0);
            in += count;
            written += count;
            if (count < length) break;
        }
    }
    // Stored also when reading stopped early, so a cut-off stream keeps what it did give.
    blockCount_ = writer.count();
    return true;
}

// byLightness is the table's class-0 row; byClass[c] is how far class c's first entry lies above
// entry 0, modulo 256. split holds only when every entry is their sum: lookup[p] = 2 * (p & 63) +
// 10 * (p >> 6) gives byLightness[l] = 2l and byClass[c] = 10c, so split is true.
LayTable::LayTable(const uint8_t* lookup) : table(lookup) {
    for (int l = 0; l < 64; ++l) byLightness[l] = lookup[l];
    for (int c = 0; c < 4; ++c) byClass[c] = static_cast<uint8_t>(lookup[c * 64] - lookup[0]);
    split = true;
    for (int p = 0; p < 256 && split; ++p)
        split = lookup[p] == static_cast<uint8_t>(byClass[p >> 6] + byLightness[p & 63]);
}

void layInkBlocks(uint8_t* composite, const InkBlocks& blocks, const LayTable& table, bool portable) {
#if defined(LMV_LAY_AVX2)
    // AVX2 needs a split table; portable forces the per-byte loop. The two give the same composite
    // for a split table.
    if (!portable && table.split && machineHasAvx2()) {
        layAvx2(composite, blocks, table);
        return;
    }
#else
    (void)portable;
#endif
    layPortable(composite, blocks, table.table);
}

const InkBlocks* InkBlockCache::blocksOf(const FrameBuffer& frame) {
    // Each call stamps a higher count on the entry it uses; lastUse 0 marks an entry that holds
    // nothing.
    ++uses_;
    // A buffer with no packed bytes is keyed as null and 0 whatever its pointer holds, so every
    // empty buffer of the same object and serial matches.
    const uint8_t* data = frame.packedSize > 0 ? frame.data : nullptr;
    const int32_t packedSize = data != nullptr ? frame.packedSize : 0;
    Entry* oldest = &entries_[0];
    for (Entry& entry : entries_) {
        // A hit needs the same object, content serial, block pointer and packed size, so
        // re-encoding or changed content misses even at the same address.
        if (entry.lastUse != 0 && entry.frame == &frame && entry.serial == frame.contentSerial() &&
            entry.data == data && entry.packedSize == packedSize) {
            entry.lastUse = uses_;
            return &entry.blocks;
        }
        // The smallest stamp is replaced, so an empty entry (0) is taken before any that holds
        // blocks.
        if (entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    oldest->frame = &frame;
    oldest->serial = frame.contentSerial();
    oldest->data = data;
    oldest->packedSize = packedSize;
    oldest->lastUse = uses_;
    // Counts misses, that is how often a stream is decoded.
    ++reads_;
    // On failure the entry is marked empty, so a later call reads the frame again instead of
    // finding a stale hit.
    if (!oldest->blocks.readPacked(data, static_cast<size_t>(packedSize))) {
        oldest->lastUse = 0;  // holds nothing
        return nullptr;
    }
    return &oldest->blocks;
}
