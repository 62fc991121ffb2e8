#pragma once
// FrameBuffer: one 8-bit picture kept run-length packed (a frame, a thumbnail, a cutout frame,
// or the layout), and its "FRME" file chunk. The packing is in frame_buffer_codec.h.
//
// Chunk, little-endian: "FRME", int32 packed size N, then the N packed bytes. The picture's
// width, height and raw size are not stored: the file that holds the chunk gives them.

#include <cstddef>
#include <cstdint>

#include "engine/frame_buffer_codec.h"

class ByteReader;
class ByteWriter;

constexpr char kFrameChunkTag[4] = {'F', 'R', 'M', 'E'};

// Where the packed bytes of a picture live when they are not a block of their own: a large
// piece of memory that holds the pictures of a load side by side (platform/host/
// packed_slabs.h). The buffer hands its bytes back here when they are released or replaced.
class PackedBytesOwner {
public:
    virtual void releaseBytes(uint8_t* bytes, size_t size) = 0;

protected:
    ~PackedBytesOwner() = default;
};

// Gives room for the packed bytes of pictures read one after another.
class PackedBytesStore {
public:
    // Room for `size` bytes (size > 0) and the owner they go back to; null when memory ran
    // out.
    virtual uint8_t* takeBytes(size_t size, PackedBytesOwner** owner) = 0;

protected:
    ~PackedBytesStore() = default;
};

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
    // The same, packing in a scratch buffer of the caller's that holds at least
    // packScratchSize(n) bytes, for work that packs picture after picture: only the stored
    // block is allocated. 0 when scratch is null and there is something to pack.
    int32_t encode(const uint8_t* src, int32_t n, uint8_t* scratch);

    // Expands the packed bytes into dst, which holds capacity bytes, never writing past it
    // (a stream longer than the picture is cut off). Bytes that no item reaches keep their
    // content. Returns 1. The buffer notes how far its block reached, for the next decode.
    int32_t decode(uint8_t* dst, int32_t capacity) const;

    // Writes the chunk at the writer's position. False when file is null or a write comes up
    // short.
    bool writeChunk(ByteWriter* file) const;

    // Reads one chunk at the reader's position. False, with this buffer unchanged, when file
    // is null, the tag is not "FRME", the size field is short, negative or larger than the
    // bytes left, memory runs out, or the packed bytes come up short. On success the packed
    // bytes are replaced and rawSize := 414720 whatever the picture's real size. With a store
    // the packed bytes are read straight into room the store gives, beside the pictures read
    // before; they are still this buffer's alone, released and replaced as any others.
    bool readChunk(ByteReader* file, PackedBytesStore* store = nullptr);

    // A number given anew whenever the packed bytes are replaced or released (encode,
    // readChunk, freeData, a move), never the same twice in a run of the program: a decoded
    // copy of this buffer is still its picture while this number and the buffer are the same.
    // Packed bytes changed by hand in place are not noticed.
    uint64_t contentSerial() const { return serial_; }

private:
    void renewSerial();

    // How far the packed block is known to expand, at least: the size encode packed, or what
    // the furthest decode so far unpacked. It lets decode unpack in whole blocks; a block whose
    // extent is not known yet (read from a file, or set by hand) is decoded item by item the
    // first time, which measures it, so reading a chunk need not walk its items. It counts only
    // for the block and size it was measured on.
    void rememberExpansion(size_t expansion) const;
    size_t knownExpansion() const;

    // The store's owner of the packed bytes; null when they are a block of their own (malloc).
    PackedBytesOwner* owner_ = nullptr;
    mutable const uint8_t* measuredData_ = nullptr;
    mutable int32_t measuredPackedSize_ = 0;
    mutable size_t measuredExpansion_ = 0;
    uint64_t serial_ = 0;
};
