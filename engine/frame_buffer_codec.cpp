#include "engine/frame_buffer_codec.h"

#include <algorithm>
#include <cstring>

#include "engine/run_length_item.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LMV_PACK_AVX2 1
#include <immintrin.h>
#endif

namespace {

// The scans look at 16 bytes at a time with SSE2 where the compiler offers it (every x86-64),
// and at 8 bytes at a time elsewhere. Words are loaded so that the byte at the lowest address
// is the lowest byte of the word whatever the byte order; the first byte that matches is then
// the lowest set bit of a mask.
constexpr uint64_t kLowBits = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

inline uint64_t loadWord(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// 0x80 in every byte of x that is zero and 0 elsewhere. Exact for each byte: the sum
// (b & 0x7F) + 0x7F never carries into the next byte, unlike the usual (x - 1) & ~x trick.
inline uint64_t zeroBytes(uint64_t x) { return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits; }

// The index of the byte that holds the lowest set bit of a non-zero word mask.
inline size_t firstMarkedByte(uint64_t mask) {
    return static_cast<size_t>(__builtin_ctzll(mask)) >> 3;
}

inline size_t lowestBit(unsigned mask) { return static_cast<size_t>(__builtin_ctz(mask)); }

#if defined(__SSE2__)
inline __m128i load16(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// The number of bytes equal to value from src[begin] on, stopping at end.
inline size_t countEqual(const uint8_t* src, size_t begin, size_t end, uint8_t value) {
    size_t i = begin;
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(value));
    // Long blank stretches go 64 bytes a step.
    while (i + 64 <= end) {
        __m128i a = _mm_cmpeq_epi8(load16(src + i), pattern);
        __m128i b = _mm_cmpeq_epi8(load16(src + i + 16), pattern);
        __m128i c = _mm_cmpeq_epi8(load16(src + i + 32), pattern);
        __m128i d = _mm_cmpeq_epi8(load16(src + i + 48), pattern);
        if (_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d))) != 0xFFFF)
            break;
        i += 64;
    }
    while (i + 32 <= end) {
        __m128i a = _mm_cmpeq_epi8(load16(src + i), pattern);
        __m128i b = _mm_cmpeq_epi8(load16(src + i + 16), pattern);
        if (_mm_movemask_epi8(_mm_and_si128(a, b)) != 0xFFFF) {
            unsigned first = static_cast<unsigned>(_mm_movemask_epi8(a));
            if (first != 0xFFFF) return i + lowestBit(~first) - begin;
            return i + 16 + lowestBit(~static_cast<unsigned>(_mm_movemask_epi8(b))) - begin;
        }
        i += 32;
    }
    if (i + 16 <= end) {
        unsigned equal =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(src + i), pattern)));
        if (equal != 0xFFFF) return i + lowestBit(~equal) - begin;
        i += 16;
    }
#endif
    const uint64_t pattern8 = kLowBits * value;
    while (i + 8 <= end) {
        uint64_t diff = loadWord(src + i) ^ pattern8;
        if (diff != 0) return i + firstMarkedByte(diff) - begin;
        i += 8;
    }
    while (i < end && src[i] == value) ++i;
    return i - begin;
}

// The first position e in [begin, stop) at which a run can start (src[e] == src[e + 1] and
// src[e] <= 0x7F), or stop when there is none. n is the input's length.
inline size_t findRunStart(const uint8_t* src, size_t begin, size_t stop, size_t n) {
    size_t e = begin;
#if defined(__SSE2__)
    while (e < stop && e + 17 <= n) {
        __m128i here = load16(src + e);
        unsigned pairs =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, load16(src + e + 1))));
        unsigned low =
            ~static_cast<unsigned>(_mm_movemask_epi8(here));  // top bit clear: 0x00..0x7F
        unsigned mask = pairs & low & 0xFFFF;
        if (mask != 0) {
            size_t found = e + lowestBit(mask);
            return found < stop ? found : stop;
        }
        e += 16;
    }
#endif
    while (e < stop && e + 9 <= n) {
        uint64_t here = loadWord(src + e);
        uint64_t next = loadWord(src + e + 1);
        uint64_t mask = zeroBytes(here ^ next) & ~here & kHighBits;
        if (mask != 0) {
            size_t found = e + firstMarkedByte(mask);
            return found < stop ? found : stop;
        }
        e += 8;
    }
    for (; e < stop; ++e) {
        if (e + 1 < n && src[e] == src[e + 1] && src[e] <= 0x7F) return e;
    }
    return stop;
}

inline void copy16(uint8_t* dst, const uint8_t* src) { std::memcpy(dst, src, 16); }

// Fills length bytes, for the short runs between pencil marks: overlapping 16-byte stores
// that stay inside the run, and memset for the long blank stretches.
inline void fillRun(uint8_t* dst, size_t length, uint8_t value) {
    if (length >= 16 && length <= 256) {
        uint8_t block[16];
        std::memset(block, value, sizeof block);
        for (size_t i = 0; i + 16 < length; i += 16) copy16(dst + i, block);
        copy16(dst + length - 16, block);
    } else if (length >= 8 && length < 16) {
        uint64_t word = kLowBits * value;
        std::memcpy(dst, &word, 8);
        std::memcpy(dst + length - 8, &word, 8);
    } else {
        std::memset(dst, value, length);
    }
}

// One literal item of `length` bytes from src[p]; gives the output position after it. Whole
// 16-byte blocks while the input has them: the output has the slack.
inline uint8_t* emitLiteral(uint8_t* out, const uint8_t* src, size_t p, size_t length, size_t n) {
    out[0] = static_cast<uint8_t>(0x80 + length);
    if (n - p >= 128) {
        for (size_t i = 0; i < length; i += 16) copy16(out + 1 + i, src + p + i);
    } else {
        std::memcpy(out + 1, src + p, length);
    }
    return out + 1 + length;
}

// The encoder for every machine: SSE2 on x86-64, eight-byte words elsewhere.
size_t packBaseline(const uint8_t* src, size_t n, uint8_t* out) {
    uint8_t* const start = out;
    size_t p = 0;
    while (p < n) {
        size_t runCount = 0;  // bytes of a run starting at p, or 0 for a literal
        size_t literalEnd = 0;
#if defined(__SSE2__)
        if (p + 17 <= n) {
            // One look at 16 positions answers both questions: does a run start at p, and
            // if not, where does the next one start.
            __m128i here = load16(src + p);
            unsigned equal =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, load16(src + p + 1))));
            unsigned starts = equal & ~static_cast<unsigned>(_mm_movemask_epi8(here)) & 0xFFFF;
            if (starts & 1) {
                size_t pairs = lowestBit(~equal);  // src[p..p + pairs] are equal
                if (pairs < 16) {
                    runCount = pairs + 1;
                } else {
                    size_t end =
                        n - p > static_cast<size_t>(kMaxEncodedRun) ? p + kMaxEncodedRun : n;
                    runCount = 17 + countEqual(src, p + 17, end, src[p]);
                }
            } else {
                size_t stop =
                    n - p > static_cast<size_t>(kMaxEncodedLiteral) ? p + kMaxEncodedLiteral : n;
                literalEnd =
                    starts != 0 ? p + lowestBit(starts) : findRunStart(src, p + 16, stop, n);
            }
        } else
#endif
            if (p + 1 < n && src[p] == src[p + 1] && src[p] <= 0x7F) {
            size_t end = n - p > static_cast<size_t>(kMaxEncodedRun) ? p + kMaxEncodedRun : n;
            runCount = 2 + countEqual(src, p + 2, end, src[p]);
        } else {
            // A literal stops before the next equal pair that can start a run, at 123
            // bytes, or at the end. Equal bytes 0x80..0xFF stay inside literals.
            size_t stop =
                n - p > static_cast<size_t>(kMaxEncodedLiteral) ? p + kMaxEncodedLiteral : n;
            literalEnd = findRunStart(src, p + 1, stop, n);
        }

        if (runCount != 0) {
            out[0] = static_cast<uint8_t>(runCount >> 8);
            out[1] = static_cast<uint8_t>(runCount & 0xFF);
            out[2] = src[p];
            out += 3;
            p += runCount;
        } else {
            out = emitLiteral(out, src, p, literalEnd - p, n);
            p = literalEnd;
        }
    }
    return static_cast<size_t>(out - start);
}

#if defined(LMV_PACK_AVX2)
// The same encoder with 32-byte compares, for machines with AVX2: the scans over long blank
// stretches are most of the work on line art. Items depend only on the bytes from their start
// on, so the last few dozen bytes go to the baseline.
__attribute__((target("avx2"))) size_t countEqualWide(const uint8_t* src, size_t begin, size_t end,
                                                      uint8_t value) {
    const __m256i pattern = _mm256_set1_epi8(static_cast<char>(value));
    size_t i = begin;
    while (i + 64 <= end) {
        __m256i a = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)),
                                      pattern);
        __m256i b = _mm256_cmpeq_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i + 32)), pattern);
        uint64_t differ =
            ~(static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(a))) |
              (static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(b))) << 32));
        if (differ != 0) return i + static_cast<size_t>(__builtin_ctzll(differ)) - begin;
        i += 64;
    }
    return i - begin + countEqual(src, i, end, value);
}

__attribute__((target("avx2"))) size_t packWide(const uint8_t* src, size_t n, uint8_t* out) {
    uint8_t* const start = out;
    size_t p = 0;
    while (p + 33 <= n) {
        __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + p));
        __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + p + 1));
        unsigned equal = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(here, next)));
        unsigned starts = equal & ~static_cast<unsigned>(_mm256_movemask_epi8(here));
        if (starts & 1) {
            size_t runCount;
            if (~equal != 0) {
                runCount = lowestBit(~equal) + 1;  // src[p..p + pairs] are equal
            } else {
                size_t end = n - p > static_cast<size_t>(kMaxEncodedRun) ? p + kMaxEncodedRun : n;
                runCount = 33 + countEqualWide(src, p + 33, end, src[p]);
            }
            out[0] = static_cast<uint8_t>(runCount >> 8);
            out[1] = static_cast<uint8_t>(runCount & 0xFF);
            out[2] = src[p];
            out += 3;
            p += runCount;
        } else {
            size_t stop =
                n - p > static_cast<size_t>(kMaxEncodedLiteral) ? p + kMaxEncodedLiteral : n;
            size_t e = starts != 0 ? p + lowestBit(starts) : findRunStart(src, p + 32, stop, n);
            out = emitLiteral(out, src, p, e - p, n);
            p = e;
        }
    }
    return static_cast<size_t>(out - start) + packBaseline(src + p, n - p, out);
}

bool machineHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

size_t packRunLength(const uint8_t* src, size_t n, uint8_t* out, PackPath path) {
#if defined(LMV_PACK_AVX2)
    if (path == PackPath::Best && machineHasAvx2()) return packWide(src, n, out);
#else
    (void)path;
#endif
    return packBaseline(src, n, out);
}

size_t runLengthExpansion(const uint8_t* packed, size_t packedSize) {
    const uint8_t* const inEnd = packed + packedSize;
    size_t total = 0;
    for (RunLengthItem item; itemWithin(packed, inEnd, SIZE_MAX, item); packed = item.next())
        total += item.length;
    return total;
}

namespace {

// How far past its start an item may store when the stream is known to cover the bytes.
// Runs store this much whatever their length: most runs on line art are shorter, and one
// unconditional burst of stores costs less than the branches that would pick a length.
constexpr size_t kRunBurst = 128;
constexpr size_t kLiteralBurst = 32;

// Items of a stream known to cover the destination up to safe: each one stores whole blocks
// from its start, and the items after it rewrite whatever it stored past its own end. Runs
// longer than their burst and literals longer than theirs finish exactly. Stops where the
// bursts could reach past safe or reads past the packed bytes; the caller goes on exactly.
void unpackCovered(const uint8_t*& in, const uint8_t* inEnd, uint8_t* dst, size_t& written,
                   size_t capacity, size_t safe) {
#if defined(__SSE2__)
    if (safe < kRunBurst || static_cast<size_t>(inEnd - in) < kLiteralBurst + 2) return;
    const size_t writeLimit = safe - kRunBurst;
    const uint8_t* const readLimit = inEnd - (kLiteralBurst + 2);
    const uint8_t* p = in;
    size_t w = written;
    while (w <= writeLimit && p <= readLimit) {
        RunLengthItem item = itemAt(p);
        uint8_t* d = dst + w;
        if (item.run) {
            const __m128i block = _mm_set1_epi8(static_cast<char>(item.value));
            for (size_t i = 0; i < kRunBurst; i += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), block);
            if (item.length > kRunBurst) {
                cutItem(item, inEnd, capacity - w);
                std::memset(d + kRunBurst, item.value, item.length - kRunBurst);
            }
            p = item.next();
            w += item.length;
        } else {
            copy16(d, item.bytes);
            copy16(d + 16, item.bytes + 16);
            // Only a literal longer than its burst can be cut by either end, and a cut one
            // ends the stream.
            if (item.length > kLiteralBurst) {
                const size_t length = item.length;
                cutItem(item, inEnd, capacity - w);
                std::memcpy(d, item.bytes, item.length);
                if (item.length < length) {
                    in = inEnd;
                    written = w + item.length;
                    return;
                }
            }
            p = item.next();
            w += item.length;
        }
    }
    in = p;
    written = w;
#else
    (void)in, (void)inEnd, (void)dst, (void)written, (void)capacity, (void)safe;
#endif
}

}  // namespace

size_t unpackRunLength(const uint8_t* packed, size_t packedSize, uint8_t* dst, size_t capacity,
                       size_t coveredSize) {
    const uint8_t* in = packed;
    const uint8_t* const inEnd = packed + packedSize;
    size_t written = 0;
    unpackCovered(in, inEnd, dst, written, capacity,
                  coveredSize < capacity ? coveredSize : capacity);

    // Exactly, item by item: the tail of the stream, or all of a stream of unknown extent.
    for (RunLengthItem item; written < capacity && itemWithin(in, inEnd, capacity - written, item);
         in = item.next()) {
        if (item.run) {
            fillRun(dst + written, item.length, item.value);
        } else {
            std::memcpy(dst + written, item.bytes, item.length);
        }
        written += item.length;
    }
    return written;
}

namespace {

// Four literal bytes through the table, the first in the lowest byte of the word (words load
// with the first byte lowest on the little-endian machines that have SSE2).
inline uint32_t lookUpFour(const uint8_t* bytes, const uint8_t* table) {
    return static_cast<uint32_t>(table[bytes[0]]) | static_cast<uint32_t>(table[bytes[1]]) << 8 |
           static_cast<uint32_t>(table[bytes[2]]) << 16 |
           static_cast<uint32_t>(table[bytes[3]]) << 24;
}

// Items laid with room for whole blocks: 16 bytes past the item's start in the packed stream
// and in the destination. Stops where the blocks would reach past either end; the caller goes
// on item by item.
//
// Laid whole, as unpackCovered unpacks, an item may store past its end, since the items after
// it write every byte again: runs store 16 bytes, literals of up to four bytes four. Laid over,
// stores reach past an item's end only with the destination's own bytes, since the items after
// it may lay nothing there: an ink run of up to 16 pixels (most are a few pixels inside a pencil
// line) is one masked 16-byte store, a literal of up to four bytes (nearly nine in ten) one
// masked 4-byte store with no branch on its pixels, and a blank run stores nothing.
template <bool Whole>
void layInBlocks(const uint8_t*& in, const uint8_t* inEnd, uint8_t* dst, size_t& written,
                 size_t capacity, const uint8_t* table, uint8_t blank) {
#if defined(__SSE2__)
    if (capacity < 16 || inEnd - in < 17) return;
    const uint8_t* const readLimit = inEnd - 17;
    const size_t writeLimit = capacity - 16;
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const uint32_t blankWord = 0x01010101u * blank;
    const uint8_t* p = in;
    size_t w = written;
    while (p <= readLimit && w <= writeLimit) {
        const RunLengthItem item = itemAt(p);
        const size_t length = item.length;
        uint8_t* d = dst + w;
        if (item.run) {
            const uint8_t value = item.value;
            if (Whole || value != blank) {
                const uint8_t ink = table[value];
                const __m128i fill = _mm_set1_epi8(static_cast<char>(ink));
                if (length > 16) {
                    fillRun(d, std::min(length, capacity - w), ink);
                } else if (Whole) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), fill);
                } else {
                    const __m128i mask =
                        _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(length)));
                    _mm_storeu_si128(
                        reinterpret_cast<__m128i*>(d),
                        _mm_or_si128(_mm_andnot_si128(mask, load16(d)), _mm_and_si128(mask, fill)));
                }
            }
            p = item.next();
            w += length;
        } else {
            const uint8_t* bytes = item.bytes;
            // A literal cut off by the stream's end is left to the exact loop.
            if (length > static_cast<size_t>(inEnd - bytes)) break;
            if (length <= 4) {
                uint32_t looked = lookUpFour(bytes, table);
                if (!Whole) {
                    uint32_t source, old;
                    std::memcpy(&source, bytes, 4);
                    std::memcpy(&old, d, 4);
                    // 0xFF in each byte that is ink and inside the literal.
                    const uint32_t x = source ^ blankWord;
                    const uint32_t differs =
                        ((((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x) >> 7) & 0x01010101u;
                    const uint32_t inside = length == 4 ? 0xFFFFFFFFu : (1u << (8 * length)) - 1u;
                    const uint32_t mask = differs * 0xFFu & inside;
                    looked = (old & ~mask) | (looked & mask);
                }
                std::memcpy(d, &looked, 4);
            } else {
                const size_t count = std::min(length, capacity - w);
                for (size_t i = 0; i < count; ++i)
                    if (Whole || bytes[i] != blank) d[i] = table[bytes[i]];
            }
            p = item.next();
            w += length;
        }
    }
    in = p;
    written = w;
#else
    (void)in, (void)inEnd, (void)dst, (void)written, (void)capacity, (void)table, (void)blank;
#endif
}

}  // namespace

void layRunLength(const uint8_t* packed, size_t packedSize, uint8_t* dst, size_t capacity,
                  const uint8_t* table, uint8_t blank, LayMode mode) {
    if (packed == nullptr || dst == nullptr || table == nullptr) packedSize = 0;
    const bool whole = mode == LayMode::Whole;
    // Laid whole, blank stays blank whatever the table makes of it.
    uint8_t wholeTable[256];
    if (whole) {
        std::memcpy(wholeTable, table, sizeof wholeTable);
        wholeTable[blank] = blank;
        table = wholeTable;
    }
    const uint8_t* in = packed;
    const uint8_t* const inEnd = packed + packedSize;
    size_t written = 0;
    if (whole) {
        layInBlocks<true>(in, inEnd, dst, written, capacity, table, blank);
    } else {
        layInBlocks<false>(in, inEnd, dst, written, capacity, table, blank);
    }
    // Exactly, item by item: the tail of the stream, or all of it laid whole.
    for (RunLengthItem item; written < capacity && itemWithin(in, inEnd, capacity - written, item);
         in = item.next()) {
        uint8_t* d = dst + written;
        if (item.run) {
            if (whole || item.value != blank) fillRun(d, item.length, table[item.value]);
        } else if (whole) {
            for (size_t i = 0; i < item.length; ++i) d[i] = table[item.bytes[i]];
        } else {
            for (size_t i = 0; i < item.length; ++i)
                if (item.bytes[i] != blank) d[i] = table[item.bytes[i]];
        }
        written += item.length;
    }
    if (whole && written < capacity) std::memset(dst + written, blank, capacity - written);
}
