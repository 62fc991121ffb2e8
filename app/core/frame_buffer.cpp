#include "app/core/frame_buffer.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/core/byte_io.h"
#include "app/core/pixel.h"

namespace {

// The scans below look at eight bytes at a time. Words are loaded so that the byte at the
// lowest address is the lowest byte of the word, whatever the machine's byte order, and the
// first byte that matches is then the lowest set bit.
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
inline uint64_t zeroBytes(uint64_t x) {
    return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

// The index of the byte that holds the lowest set bit of a non-zero mask.
inline size_t firstMarkedByte(uint64_t mask) {
    return static_cast<size_t>(__builtin_ctzll(mask)) >> 3;
}

// The number of bytes equal to value from src[begin] on, stopping at end.
inline size_t countEqual(const uint8_t* src, size_t begin, size_t end, uint8_t value) {
    const uint64_t pattern = kLowBits * value;
    size_t i = begin;
    while (i + 8 <= end) {
        uint64_t diff = loadWord(src + i) ^ pattern;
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

}  // namespace

size_t packRunLength(const uint8_t* src, size_t n, uint8_t* out) {
    uint8_t* const start = out;
    size_t p = 0;
    while (p < n) {
        if (p + 1 < n && src[p] == src[p + 1] && src[p] <= 0x7F) {
            size_t end = n - p > static_cast<size_t>(kMaxEncodedRun) ? p + kMaxEncodedRun : n;
            size_t count = 2 + countEqual(src, p + 2, end, src[p]);
            out[0] = static_cast<uint8_t>(count >> 8);
            out[1] = static_cast<uint8_t>(count & 0xFF);
            out[2] = src[p];
            out += 3;
            p += count;
        } else {
            // A literal stops before the next equal pair that can start a run, at 123
            // bytes, or at the end. Equal bytes 0x80..0xFF stay inside literals.
            size_t stop = n - p > static_cast<size_t>(kMaxEncodedLiteral) ? p + kMaxEncodedLiteral : n;
            size_t e = findRunStart(src, p + 1, stop, n);
            size_t length = e - p;
            out[0] = static_cast<uint8_t>(0x80 + length);
            std::memcpy(out + 1, src + p, length);
            out += 1 + length;
            p = e;
        }
    }
    return static_cast<size_t>(out - start);
}

size_t unpackRunLength(const uint8_t* packed, size_t packedSize, uint8_t* dst, size_t capacity) {
    const uint8_t* in = packed;
    const uint8_t* const inEnd = packed + packedSize;
    size_t written = 0;
    while (in < inEnd && written < capacity) {
        unsigned c = *in++;
        size_t room = capacity - written;
        if (c < 0x80) {
            // A run cut off before its value byte has nothing to write.
            if (inEnd - in < 2) break;
            size_t length = (static_cast<size_t>(c) << 8) | in[0];
            uint8_t value = in[1];
            in += 2;
            if (length > room) length = room;
            std::memset(dst + written, value, length);
            written += length;
        } else {
            size_t length = c - 0x80;
            size_t available = static_cast<size_t>(inEnd - in);
            size_t count = length;
            if (count > available) count = available;
            if (count > room) count = room;
            std::memcpy(dst + written, in, count);
            in += count;
            written += count;
            if (count < length) break;
        }
    }
    return written;
}

FrameBuffer::~FrameBuffer() { freeData(); }

FrameBuffer::FrameBuffer(FrameBuffer&& other) noexcept
    : data(other.data), rawSize(other.rawSize), packedSize(other.packedSize) {
    other.data = nullptr;
    other.packedSize = 0;
}

FrameBuffer& FrameBuffer::operator=(FrameBuffer&& other) noexcept {
    if (this != &other) {
        freeData();
        data = std::exchange(other.data, nullptr);
        rawSize = other.rawSize;
        packedSize = std::exchange(other.packedSize, 0);
    }
    return *this;
}

void FrameBuffer::freeData() {
    std::free(data);
    data = nullptr;
    packedSize = 0;
}

int32_t FrameBuffer::encode(const uint8_t* src, int32_t n) {
    size_t count = n > 0 && src != nullptr ? static_cast<size_t>(n) : 0;
    rawSize = static_cast<int32_t>(count);
    freeData();
    if (count == 0) return 1;

    uint8_t* scratch = static_cast<uint8_t*>(std::malloc(packedBound(count)));
    if (scratch == nullptr) return 0;
    size_t packed = packRunLength(src, count, scratch);
    // The stored block is exactly the packed size, so a stored picture costs what it packs to.
    uint8_t* block = static_cast<uint8_t*>(std::malloc(packed));
    if (block == nullptr) {
        std::free(scratch);
        return 0;
    }
    std::memcpy(block, scratch, packed);
    std::free(scratch);
    data = block;
    packedSize = static_cast<int32_t>(packed);
    return 1;
}

int32_t FrameBuffer::decode(uint8_t* dst, int32_t capacity) const {
    if (data == nullptr || dst == nullptr || packedSize <= 0 || capacity <= 0) return 1;
    unpackRunLength(data, static_cast<size_t>(packedSize), dst, static_cast<size_t>(capacity));
    return 1;
}

bool FrameBuffer::writeChunk(ByteWriter* file) const {
    if (file == nullptr) return false;
    if (!writeBytes(*file, kFrameChunkTag, sizeof kFrameChunkTag)) return false;
    int32_t size = data != nullptr && packedSize > 0 ? packedSize : 0;
    if (!writeI32LE(*file, size)) return false;
    return writeBytes(*file, data, static_cast<size_t>(size));
}

bool FrameBuffer::readChunk(ByteReader* file) {
    if (file == nullptr) return false;
    char tag[sizeof kFrameChunkTag];
    if (!readBytes(*file, tag, sizeof tag) || std::memcmp(tag, kFrameChunkTag, sizeof tag) != 0)
        return false;
    int32_t size = 0;
    if (!readI32LE(*file, &size)) return false;
    // A size that the file cannot hold is refused before anything is allocated for it.
    if (size < 0 || static_cast<uint64_t>(size) > file->remaining()) return false;

    uint8_t* block = nullptr;
    if (size > 0) {
        block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
        if (block == nullptr) return false;
        if (!readBytes(*file, block, static_cast<size_t>(size))) {
            std::free(block);
            return false;
        }
    }
    freeData();
    data = block;
    packedSize = size;
    rawSize = kFrameBytes;
    return true;
}
