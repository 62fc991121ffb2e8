#pragma once
// Stored frames kept in the form the canvas composites lay fastest: the 32-byte blocks of the
// sheet that hold ink, in sheet order, with their pixels (blank where the block has none).
// A frame is read from its packed runs once, blank runs skipped without touching memory, and
// laid from its blocks as often as it is shown; stepping through an animation with the light
// table on then reads only the one neighbour that came into view.
//
// Laying a block writes each of its ink pixels through the slot's or layer's 256-byte table
// and leaves the composite where the frame is blank. Tables of the pixel model's shape (a
// value for the class plus one for the lightness, which every light and layer table is) are
// looked up 32 pixels at a time where the machine has AVX2 or AVX-512; any other table byte by
// byte.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/pixel.h"

struct FrameBuffer;

constexpr size_t kInkBlockBytes = 32;
constexpr size_t kInkBlocksPerFrame = kFrameBytes / kInkBlockBytes;
static_assert(kFrameBytes % kInkBlockBytes == 0, "a frame is a whole number of blocks");
// Block storage past the last block, for the whole pieces that reading stores.
constexpr size_t kInkStorageSlack = 2 * kInkBlockBytes;

// Which instructions read a packed stream: the widest the machine has (AVX2: every item
// stored whole into a blank sheet with no branch on its kind, then the ink blocks picked out),
// or the item-by-item reader every machine runs. Both hold the same blocks; the choice is
// there so tests can hold them against each other.
enum class ReadPath { Best, Portable };

// One frame's ink blocks.
struct InkBlocks {
    // Room for the blocks of the largest frame read so far; count() of them are used.
    std::vector<uint32_t> index;  // block numbers, rising; block b covers bytes 32b..32b+31
    std::vector<uint8_t> pixels;  // 32 bytes a block, in the order of index

    size_t count() const { return blockCount_; }
    // Reads the packed stream of a 414,720-byte frame with the codec's cut-off rules: what the
    // stream does not reach, or reaches only with blank, holds no block. False, holding no
    // block, when the room for the blocks could not be had.
    bool readPacked(const uint8_t* packed, size_t packedSize, ReadPath path = ReadPath::Best);

    // The bytes the block storage holds (its room, not only the blocks in use).
    size_t storageBytes() const { return index.capacity() * sizeof(uint32_t) + pixels.capacity(); }
    // Gives the storage back; holds no block after.
    void release();

private:
    bool makeRoom(size_t blocks);
    bool readPortable(const uint8_t* packed, size_t packedSize);
    bool readWide(const uint8_t* packed, size_t packedSize);

    size_t blockCount_ = 0;
};

// A table prepared for laying: the table itself, and its split into a class part and a
// lightness part when it has that shape (table[p] = byClass[p >> 6] + byLightness[p & 63],
// modulo 256, for every p).
struct LayTable {
    const uint8_t* table = nullptr;
    bool split = false;
    uint8_t byClass[16] = {};  // 4 used; 16 so it loads as one register
    uint8_t byLightness[64] = {};

    explicit LayTable(const uint8_t* table);
};

// Which instructions lay a split table: the widest the machine has (AVX-512 with byte
// permutes, else AVX2), or a narrower one; a path the machine lacks falls back to the next
// narrower one. Tables that do not split are always laid byte by byte. Every path gives the
// same composite; the choice is there so tests can hold them against each other.
enum class LayPath { Best, Avx2, Portable };

// Lays the blocks over a 414,720-byte composite: every pixel other than blank sets the
// composite's pixel to table[p].
void layInkBlocks(uint8_t* composite, const InkBlocks& blocks, const LayTable& table,
                  LayPath path = LayPath::Best);

// The ink blocks of the frames the composites showed last, so a frame shown again is not read
// from its packed runs again: stepping back and forth, or jumping between frames seen lately,
// reads nothing. An entry belongs to one FrameBuffer object with one content serial, packed
// block and size: a buffer encoded or read anew (a frame drawn on, a clone made an original, a
// load) is read again, and an entry of a buffer that is gone is never matched again, since no
// buffer is given its serial.
//
// Bounded both ways: at most kEntries frames, and their block storage at most kBudgetBytes
// (one frame's blocks take what its ink needs: line art about 50-120 KB, a sheet inked all over
// 466 KB). The least recently used entries make room; an entry keeps its storage for the next
// frame it reads, unless the budget wants it back.
class InkBlockCache {
public:
    static constexpr int kEntries = 64;
    static constexpr size_t kBudgetBytes = size_t{16} << 20;

    // The frame's blocks, read now if no entry holds them; valid until the next call. Null
    // when the memory for an entry could not be had: the caller lays from the packed runs.
    const InkBlocks* blocksOf(const FrameBuffer& frame);

    // Frames read from their packed runs since the cache was made (a count for tests).
    uint64_t reads() const { return reads_; }
    // The block storage the entries hold now.
    size_t storageBytes() const;

private:
    struct Entry {
        const FrameBuffer* frame = nullptr;
        uint64_t serial = 0;
        const uint8_t* data = nullptr;
        int32_t packedSize = 0;
        uint64_t lastUse = 0;
        InkBlocks blocks;
    };
    // Gives back the storage of the least recently used entries other than keep until the
    // entries hold at most the budget.
    void keepWithinBudget(const Entry* keep);

    Entry entries_[kEntries];
    uint64_t uses_ = 0;
    uint64_t reads_ = 0;
};
