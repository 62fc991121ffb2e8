#pragma once
// FrameBuffer: one 8-bit picture kept run-length packed (a frame, a thumbnail, a cutout frame,
// or the layout), its codec, and its "FRME" file chunk.
//
// Packed format, a sequence of items with nothing before, between or after them:
//   first byte c = 0x00..0x7F  run:     c, n, v      -> (c * 256 + n) copies of v (0..32767)
//   first byte c = 0x80..0xFF  literal: c, then c - 0x80 bytes -> those bytes (0..127)
// Any item of that table decodes. The encoder writes only runs of 2..32760 bytes of a value
// 0x00..0x7F and literals of 1..123 bytes, so its output is the same byte for byte wherever
// it is made; files written by one build are read by every other.
//
// Chunk, little-endian: "FRME", int32 packed size N, then the N packed bytes. The picture's
// width, height and raw size are not stored: the file that holds the chunk gives them.

#include <cstddef>
#include <cstdint>

class ByteReader;
class ByteWriter;

constexpr char kFrameChunkTag[4] = {'F', 'R', 'M', 'E'};

// The longest run and literal that the encoder writes.
constexpr int kMaxEncodedRun = 32760;  // 0x7FF8
constexpr int kMaxEncodedLiteral = 123;

// The most bytes that n input bytes can pack into. Not n + n / 123: a single byte between two
// runs of two costs 2 + 3 bytes for 3 bytes, so short runs can grow the data by two thirds.
constexpr size_t packedBound(size_t n) { return 2 * n; }

// Packs n bytes of src into out, which holds at least packedBound(n) bytes; returns the
// number of packed bytes.
size_t packRunLength(const uint8_t* src, size_t n, uint8_t* out);

// Expands packedSize packed bytes into dst, which holds capacity bytes. Nothing is read past
// packedSize and nothing written past capacity: an item that would reach past either end is
// cut off there and unpacking ends. Bytes of dst that no item reaches keep their content.
// Returns the number of bytes of dst written from the start, that is where unpacking ended.
size_t unpackRunLength(const uint8_t* packed, size_t packedSize, uint8_t* dst, size_t capacity);

struct FrameBuffer {
    uint8_t* data = nullptr;  // the packed bytes, owned; null until the first encode or read
    int32_t rawSize = 0;      // the byte count given to the last encode; 414720 after a read
    int32_t packedSize = 0;   // the number of packed bytes in data

    FrameBuffer() = default;
    // Releases the packed bytes too, so a buffer dropped without freeData does not leak.
    ~FrameBuffer();
    // One owner per packed block: copying would release it twice. Clones share the object.
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;
    FrameBuffer(FrameBuffer&& other) noexcept;
    FrameBuffer& operator=(FrameBuffer&& other) noexcept;

    // Releases the packed bytes. The pointer is cleared and packedSize set to 0 so that a
    // later decode, chunk write or release finds no block rather than a freed one; rawSize
    // stays.
    void freeData();

    // Packs n bytes from src, replacing the packed bytes; rawSize := n. The stored block is
    // exactly packedSize bytes. Returns 1, or 0 when memory ran out (the buffer is then empty
    // and decodes to nothing).
    int32_t encode(const uint8_t* src, int32_t n);

    // Expands the packed bytes into dst, which holds capacity bytes, never writing past it
    // (a stream longer than the picture is cut off). Bytes that no item reaches keep their
    // content. Returns 1.
    int32_t decode(uint8_t* dst, int32_t capacity) const;

    // Writes the chunk at the writer's position. False when file is null or a write comes up
    // short.
    bool writeChunk(ByteWriter* file) const;

    // Reads one chunk at the reader's position. False, with this buffer unchanged, when file
    // is null, the tag is not "FRME", the size field is short, negative or larger than the
    // bytes left, memory runs out, or the packed bytes come up short. On success the packed
    // bytes are replaced and rawSize := 414720 whatever the picture's real size.
    bool readChunk(ByteReader* file);
};
