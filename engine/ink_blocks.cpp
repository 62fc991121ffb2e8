#include "engine/ink_blocks.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/frame_buffer.h"
#include "engine/run_length_item.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LMV_LAY_AVX2 1
#include <immintrin.h>
#endif

namespace {

// Appends blocks while a packed stream is read. Items come in sheet order, so an item starts
// in the last block appended or in a new one after it, and the blocks it reaches are appended
// next to one another: its bytes land in one stretch of the block storage.
//
// Bytes are stored in whole 16- and 32-byte pieces, so most items cost one or two stores and no
// loop over their pixels. A piece may reach past the item's end; what it leaves there is
// overwritten by the next item, which stores from where this one ended (a blank run stores
// blank up to the end of its block), or by the blank that a block gets when it is appended.
// The storage has kInkStorageSlack bytes past the last block for the pieces that reach beyond.
class BlockWriter {
public:
    explicit BlockWriter(InkBlocks& blocks)
        : index_(blocks.index.data()), pixels_(blocks.pixels.data()) {}

    // A blank run from at: the rest of the last block, if at lies in it, is made blank.
    void blank(size_t at) {
        if (at / kInkBlockBytes == last_) std::memset(storage(at), kBlankPixel, kInkBlockBytes);
    }

    // n bytes of value from at.
    void fill(size_t at, size_t n, uint8_t value) {
        uint8_t* target = reach(at, n);
        for (size_t i = 0; i < n; i += kInkBlockBytes)
            std::memset(target + i, value, kInkBlockBytes);
    }

    // n bytes copied from bytes to at; readable says how many bytes may be read at bytes.
    void copy(size_t at, size_t n, const uint8_t* bytes, size_t readable) {
        uint8_t* target = reach(at, n);
        if (readable >= n + 16) {
            for (size_t i = 0; i < n; i += 16) std::memcpy(target + i, bytes + i, 16);
        } else {
            std::memcpy(target, bytes, n);
        }
    }

    size_t count() const { return count_; }

private:
    static constexpr size_t kNoBlock = ~size_t{0};

    uint8_t* storage(size_t at) {
        return pixels_ + (count_ - 1) * kInkBlockBytes + at % kInkBlockBytes;
    }

    // Appends the blocks that bytes at..at + n - 1 reach beyond the last one; returns where at
    // is stored.
    uint8_t* reach(size_t at, size_t n) {
        const size_t startBlock = at / kInkBlockBytes;
        const size_t end = (at + n - 1) / kInkBlockBytes;
        const size_t before = count_;
        const bool inLast = startBlock == last_;
        for (size_t block = inLast ? startBlock + 1 : startBlock; block <= end; ++block) {
            index_[count_] = static_cast<uint32_t>(block);
            std::memset(pixels_ + count_ * kInkBlockBytes, kBlankPixel, kInkBlockBytes);
            ++count_;
        }
        last_ = end;
        // An entry's storage was last written frames ago and has left the caches: ask for the
        // lines the next blocks go to before the stores reach them.
        __builtin_prefetch(pixels_ + (count_ + 8) * kInkBlockBytes, 1);
        return pixels_ + (inLast ? before - 1 : before) * kInkBlockBytes + at % kInkBlockBytes;
    }

    uint32_t* index_;
    uint8_t* pixels_;
    size_t count_ = 0;
    size_t last_ = kNoBlock;  // the block of the last ink, the last appended
};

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
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) __m256i broadcast16(const uint8_t* bytes) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// 32 pixels at a time: the lightness part looked up in four 16-entry quarters chosen by
// lightness bits 4 and 5, the class part in one, and the two added. blendv reads only each
// byte's top bit, so shifting a byte's bit 4 or 5 up there chooses the quarter (the 16-bit
// shifts carry nothing into a byte's top bit from its neighbour, as lightness has six bits).
__attribute__((target("avx2"))) void layAvx2(uint8_t* composite, const InkBlocks& blocks,
                                             const LayTable& table) {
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
        const __m256i low = _mm256_blendv_epi8(_mm256_shuffle_epi8(light0, l),
                                               _mm256_shuffle_epi8(light1, l), bit4);
        const __m256i high = _mm256_blendv_epi8(_mm256_shuffle_epi8(light2, l),
                                                _mm256_shuffle_epi8(light3, l), bit4);
        const __m256i cls = _mm256_and_si256(_mm256_srli_epi16(x, 6), classBits);
        const __m256i looked =
            _mm256_add_epi8(_mm256_blendv_epi8(low, high, bit5), _mm256_shuffle_epi8(byClass, cls));
        __m256i* target =
            reinterpret_cast<__m256i*>(composite + static_cast<size_t>(index[i]) * kInkBlockBytes);
        const __m256i keep = _mm256_cmpeq_epi8(x, blank);
        _mm256_storeu_si256(target, _mm256_blendv_epi8(looked, _mm256_loadu_si256(target), keep));
    }
}

bool machineHasBytePermutes() {
    static const bool has =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    return has;
}

// The same with AVX-512's byte permute, which looks up all 64 lightness entries at once, and a
// blend by a mask register.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi"))) void layPermute(
    uint8_t* composite, const InkBlocks& blocks, const LayTable& table) {
    const __m256i lightLow =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table.byLightness));
    const __m256i lightHigh =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table.byLightness + 32));
    const __m256i byClass = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.byClass)));
    const __m256i lightnessBits = _mm256_set1_epi8(0x3F);
    const __m256i classBits = _mm256_set1_epi8(0x03);
    const __m256i blank = _mm256_set1_epi8(static_cast<char>(kBlankPixel));
    const size_t count = blocks.count();
    const uint8_t* source = blocks.pixels.data();
    const uint32_t* index = blocks.index.data();
    for (size_t i = 0; i < count; ++i, source += kInkBlockBytes) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
        const __m256i l = _mm256_and_si256(x, lightnessBits);
        const __m256i cls = _mm256_and_si256(_mm256_srli_epi16(x, 6), classBits);
        const __m256i looked = _mm256_add_epi8(_mm256_permutex2var_epi8(lightLow, l, lightHigh),
                                               _mm256_shuffle_epi8(byClass, cls));
        __m256i* target =
            reinterpret_cast<__m256i*>(composite + static_cast<size_t>(index[i]) * kInkBlockBytes);
        const __mmask32 ink = _mm256_cmpneq_epi8_mask(x, blank);
        _mm256_storeu_si256(target,
                            _mm256_mask_blend_epi8(ink, _mm256_loadu_si256(target), looked));
    }
}
#endif

}  // namespace

bool InkBlocks::makeRoom(size_t blocks) {
    // Reserved first, so the storage is the room asked for, not twice it (the cache counts it).
    try {
        if (index.size() < blocks) {
            index.reserve(blocks);
            index.resize(blocks);
        }
        if (pixels.size() < blocks * kInkBlockBytes + kInkStorageSlack) {
            pixels.reserve(blocks * kInkBlockBytes + kInkStorageSlack);
            pixels.resize(blocks * kInkBlockBytes + kInkStorageSlack);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void InkBlocks::release() {
    std::vector<uint32_t>().swap(index);
    std::vector<uint8_t>().swap(pixels);
    blockCount_ = 0;
}

bool InkBlocks::readPacked(const uint8_t* packed, size_t packedSize, ReadPath path) {
    blockCount_ = 0;
    if (packed == nullptr) packedSize = 0;
#if defined(LMV_LAY_AVX2)
    if (path == ReadPath::Best && machineHasAvx2()) return readWide(packed, packedSize);
#else
    (void)path;
#endif
    return readPortable(packed, packedSize);
}

bool InkBlocks::readPortable(const uint8_t* packed, size_t packedSize) {
    // Room for every block of a frame: how many hold ink is known only at the end.
    if (!makeRoom(kInkBlocksPerFrame)) return false;
    BlockWriter writer(*this);
    const uint8_t* in = packed;
    const uint8_t* const inEnd = packed + packedSize;
    size_t written = 0;
    for (RunLengthItem item;
         written < kFrameBytes && itemWithin(in, inEnd, kFrameBytes - written, item);
         in = item.next()) {
        if (item.length == 0) continue;
        if (!item.run)
            writer.copy(written, item.length, item.bytes, static_cast<size_t>(inEnd - item.bytes));
        else if (item.value == kBlankPixel)
            writer.blank(written);
        else
            writer.fill(written, item.length, item.value);
        written += item.length;
    }
    // What the last item's pieces left past its end.
    writer.blank(written);
    blockCount_ = writer.count();
    return true;
}

#if defined(LMV_LAY_AVX2)
namespace {

// The sheet the wide reader expands a frame into, one per thread, blank between reads, and a
// mark for each of its blocks that an item with ink reached (none between reads). 414,720 +
// 13,000 bytes, taken by the first read.
struct ReadingSheet {
    // Past the sheet's end: an item's 32-byte store from its last byte.
    static constexpr size_t kSlack = 64;
    std::vector<uint8_t> sheet = std::vector<uint8_t>(kFrameBytes + kSlack, kBlankPixel);
    std::vector<uint8_t> marks = std::vector<uint8_t>(kInkBlocksPerFrame + 32, 0);
};

ReadingSheet* readingSheet() {
    static thread_local std::unique_ptr<ReadingSheet> sheet;
    if (!sheet) {
        try {
            sheet = std::make_unique<ReadingSheet>();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return sheet.get();
}

// The mark that blank runs set, cleared after each read.
constexpr size_t kSpareMark = kInkBlocksPerFrame + 8;

inline void markBlocks(uint8_t* marks, size_t from, size_t length) {
    for (size_t b = from / kInkBlockBytes; b <= (from + length - 1) / kInkBlockBytes; ++b)
        marks[b] = 1;
}

// Expands the stream into the blank sheet and marks the blocks that ink items reach. Every item
// stores 32 bytes from where it starts whatever its kind (a literal its bytes and what follows
// them in the stream, a run its value, blank too), so there is no branch on the kind of item;
// what an item stores past its end lies within the next item's 32 bytes, and is overwritten
// there. Items longer than 32 bytes with ink (a few in a frame) are finished by a loop; a blank
// run leaves the bytes past its first 32 as they are, blank. Items near the end of the stream
// or of the sheet are expanded exactly, one by one.
__attribute__((target("avx2"))) void expandIntoSheet(const uint8_t* packed, size_t packedSize,
                                                     uint8_t* sheet, uint8_t* marks) {
    const uint8_t* p = packed;
    const uint8_t* const end = packed + packedSize;
    size_t w = 0;
    // The longest item reads 1 + 127 bytes, stored in 32-byte pieces: 160 bytes from its start
    // are readable.
    if (packedSize >= 160) {
        const uint8_t* const fastEnd = end - 160;
        const __m256i blankBytes = _mm256_set1_epi8(static_cast<char>(kBlankPixel));
        while (p <= fastEnd) {
            const RunLengthItem item = itemAt(p);
            const size_t length = item.length;
            // A branch on the kind of item: where the guess is right the next item's place is
            // known before this one's bytes arrive.
            if (!item.run) {
                if (w + length > kFrameBytes) break;
                _mm256_storeu_si256(
                    reinterpret_cast<__m256i*>(sheet + w),
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(item.bytes)));
                marks[w / kInkBlockBytes] = 1;
                marks[(w + length - (length != 0)) / kInkBlockBytes] = 1;
                if (length > kInkBlockBytes) {
                    for (size_t i = kInkBlockBytes; i < length; i += kInkBlockBytes)
                        _mm256_storeu_si256(
                            reinterpret_cast<__m256i*>(sheet + w + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(item.bytes + i)));
                    markBlocks(marks, w, length);
                }
                w += length;
                p = item.next();
            } else {
                if (w + length > kFrameBytes) break;
                const uint8_t value = item.value;
                if (value == kBlankPixel) {
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sheet + w), blankBytes);
                } else {
                    const __m256i run = _mm256_set1_epi8(static_cast<char>(value));
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sheet + w), run);
                    marks[w / kInkBlockBytes] = 1;
                    marks[(w + length - (length != 0)) / kInkBlockBytes] = 1;
                    if (length > kInkBlockBytes) {
                        for (size_t i = kInkBlockBytes; i < length; i += kInkBlockBytes)
                            _mm256_storeu_si256(reinterpret_cast<__m256i*>(sheet + w + i), run);
                        markBlocks(marks, w, length);
                    }
                }
                w += length;
                p = item.next();
            }
        }
    }
    // What the last item stored past its end.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sheet + w),
                        _mm256_set1_epi8(static_cast<char>(kBlankPixel)));
    // The rest exactly, with the codec's cut-off rules.
    for (RunLengthItem item; w < kFrameBytes && itemWithin(p, end, kFrameBytes - w, item);
         p = item.next()) {
        if (item.length == 0) continue;
        if (!item.run) {
            std::memcpy(sheet + w, item.bytes, item.length);
            markBlocks(marks, w, item.length);
        } else if (item.value != kBlankPixel) {
            std::memset(sheet + w, item.value, item.length);
            markBlocks(marks, w, item.length);
        }
        w += item.length;
    }
}

}  // namespace

// Expands the frame into the reading sheet, then copies out the marked blocks that hold ink,
// making each blank again and clearing its mark, so the sheet is blank for the next read.
__attribute__((target("avx2"))) bool InkBlocks::readWide(const uint8_t* packed, size_t packedSize) {
    ReadingSheet* reading = readingSheet();
    if (reading == nullptr) return readPortable(packed, packedSize);
    uint8_t* const sheet = reading->sheet.data();
    uint8_t* const marks = reading->marks.data();
    expandIntoSheet(packed, packedSize, sheet, marks);
    marks[kSpareMark] = 0;
    std::memset(sheet + kFrameBytes, kBlankPixel, ReadingSheet::kSlack);

    const __m256i zero = _mm256_setzero_si256();
    size_t marked = 0;
    for (size_t i = 0; i < kInkBlocksPerFrame; i += 32) {
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(marks + i));
        marked += static_cast<size_t>(__builtin_popcount(
            ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, zero)))));
    }
    if (!makeRoom(marked)) {
        // Leave the sheet blank and unmarked for the next read.
        std::memset(sheet, kBlankPixel, kFrameBytes);
        std::memset(marks, 0, kInkBlocksPerFrame + 32);
        return false;
    }
    const __m256i blank = _mm256_set1_epi8(static_cast<char>(kBlankPixel));
    uint32_t* const index = this->index.data();
    uint8_t* const out = pixels.data();
    size_t count = 0;
    // The marks past the last block stay clear: no item reaches there.
    for (size_t i = 0; i < kInkBlocksPerFrame; i += 32) {
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(marks + i));
        uint32_t set = ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, zero)));
        if (set == 0) continue;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(marks + i), zero);
        while (set != 0) {
            const size_t block = i + static_cast<size_t>(__builtin_ctz(set));
            set &= set - 1;
            if (block >= kInkBlocksPerFrame) break;
            __m256i* at = reinterpret_cast<__m256i*>(sheet + block * kInkBlockBytes);
            const __m256i x = _mm256_loadu_si256(at);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count * kInkBlockBytes), x);
            index[count] = static_cast<uint32_t>(block);
            // A block that only a literal of blank reached holds no ink.
            count += static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, blank))) !=
                     0xFFFFFFFFu;
            _mm256_storeu_si256(at, blank);
        }
    }
    blockCount_ = count;
    return true;
}
#endif

LayTable::LayTable(const uint8_t* lookup) : table(lookup) {
    for (int l = 0; l < 64; ++l) byLightness[l] = lookup[l];
    for (int c = 0; c < 4; ++c) byClass[c] = static_cast<uint8_t>(lookup[c * 64] - lookup[0]);
    split = true;
    for (int p = 0; p < 256 && split; ++p)
        split = lookup[p] == static_cast<uint8_t>(byClass[p >> 6] + byLightness[p & 63]);
}

void layInkBlocks(uint8_t* composite, const InkBlocks& blocks, const LayTable& table,
                  LayPath path) {
#if defined(LMV_LAY_AVX2)
    if (table.split && path == LayPath::Best && machineHasBytePermutes()) {
        layPermute(composite, blocks, table);
        return;
    }
    if (table.split && path != LayPath::Portable && machineHasAvx2()) {
        layAvx2(composite, blocks, table);
        return;
    }
#else
    (void)path;
#endif
    layPortable(composite, blocks, table.table);
}

const InkBlocks* InkBlockCache::blocksOf(const FrameBuffer& frame) {
    ++uses_;
    const uint8_t* data = frame.packedSize > 0 ? frame.data : nullptr;
    const int32_t packedSize = data != nullptr ? frame.packedSize : 0;
    Entry* oldest = &entries_[0];
    for (Entry& entry : entries_) {
        if (entry.lastUse != 0 && entry.frame == &frame && entry.serial == frame.contentSerial() &&
            entry.data == data && entry.packedSize == packedSize) {
            entry.lastUse = uses_;
            return &entry.blocks;
        }
        if (entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    oldest->frame = &frame;
    oldest->serial = frame.contentSerial();
    oldest->data = data;
    oldest->packedSize = packedSize;
    oldest->lastUse = uses_;
    ++reads_;
    const bool read = oldest->blocks.readPacked(data, static_cast<size_t>(packedSize));
    keepWithinBudget(oldest);
    if (!read) {
        oldest->lastUse = 0;  // holds nothing
        oldest->blocks.release();
        return nullptr;
    }
    return &oldest->blocks;
}

size_t InkBlockCache::storageBytes() const {
    size_t bytes = 0;
    for (const Entry& entry : entries_) bytes += entry.blocks.storageBytes();
    return bytes;
}

void InkBlockCache::keepWithinBudget(const Entry* keep) {
    size_t bytes = storageBytes();
    while (bytes > kBudgetBytes) {
        Entry* oldest = nullptr;
        for (Entry& entry : entries_)
            if (&entry != keep && entry.blocks.storageBytes() > 0 &&
                (oldest == nullptr || entry.lastUse < oldest->lastUse))
                oldest = &entry;
        if (oldest == nullptr) return;
        bytes -= oldest->blocks.storageBytes();
        oldest->blocks.release();
        oldest->lastUse = 0;
    }
}
