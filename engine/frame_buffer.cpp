/*
 * Keeps one picture as a run-length packed block, either a malloc block of its own or room handed
 * out by a store and returned to its owner. freeData is the one release path: every encode, read,
 * move and the destructor go through it, and it also renews the content serial and forgets the
 * measured expansion. encode packs through a scratch buffer and stores a block of exactly the
 * packed size. decode unpacks with the extent known so far and widens that extent when it reaches
 * further. readChunk builds the new block completely before it releases the old one.
 */
#include "engine/frame_buffer.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/byte_io.h"
#include "engine/pixel.h"

FrameBuffer::~FrameBuffer() { freeData(); }

void FrameBuffer::renewSerial() {
    // One counter shared by every buffer, atomic so buffers renewed on different threads never
    // draw the same number; the first value is 1, so it never equals the 0 of a buffer never
    // replaced or released.
    static std::atomic<uint64_t> last{0};
    serial_ = ++last;
}

FrameBuffer::FrameBuffer(FrameBuffer&& other) noexcept
    : data(other.data),
      rawSize(other.rawSize),
      packedSize(other.packedSize),
      owner_(other.owner_),
      measuredData_(other.measuredData_),
      measuredPackedSize_(other.measuredPackedSize_),
      measuredExpansion_(other.measuredExpansion_) {
    // Cleared so that the source's later freeData or destructor finds no block and releases
    // nothing twice; its rawSize stays.
    other.data = nullptr;
    other.packedSize = 0;
    other.owner_ = nullptr;
    other.measuredData_ = nullptr;
    // Both sides get new serials, so a decoded copy keyed on either old serial no longer matches.
    renewSerial();
    other.renewSerial();
}

FrameBuffer& FrameBuffer::operator=(FrameBuffer&& other) noexcept {
    if (this != &other) {
        // This buffer's own block is released before it takes over the other's.
        freeData();
        data = std::exchange(other.data, nullptr);
        rawSize = other.rawSize;
        packedSize = std::exchange(other.packedSize, 0);
        owner_ = std::exchange(other.owner_, nullptr);
        measuredData_ = std::exchange(other.measuredData_, nullptr);
        measuredPackedSize_ = other.measuredPackedSize_;
        measuredExpansion_ = other.measuredExpansion_;
        renewSerial();
        other.renewSerial();
    }
    return *this;
}

void FrameBuffer::freeData() {
    if (owner_ != nullptr) {
        // A store's block goes back to its owner with packedSize, the size it was taken with.
        owner_->releaseBytes(data, static_cast<size_t>(packedSize));
        owner_ = nullptr;
    } else {
        std::free(data);
    }
    data = nullptr;
    packedSize = 0;
    // Forgetting the measured block keeps a later block at the same address from inheriting its
    // extent.
    measuredData_ = nullptr;
    renewSerial();
}

void FrameBuffer::rememberExpansion(size_t expansion) const {
    measuredData_ = data;
    measuredPackedSize_ = packedSize;
    measuredExpansion_ = expansion;
}

size_t FrameBuffer::knownExpansion() const {
    // Example: after readChunk replaces the block this gives 0, so the next decode goes item by
    // item and measures it.
    return data != nullptr && measuredData_ == data && measuredPackedSize_ == packedSize
               ? measuredExpansion_
               : 0;
}

int32_t FrameBuffer::encode(const uint8_t* src, int32_t n) {
    const size_t count = n > 0 && src != nullptr ? static_cast<size_t>(n) : 0;
    // Nothing to pack: the other form empties the buffer and returns 1 without needing scratch.
    if (count == 0) return encode(src, n, nullptr);
    uint8_t* scratch = static_cast<uint8_t*>(std::malloc(packScratchSize(count)));
    if (scratch == nullptr) {
        // Ends as the other form does when it runs out of memory: rawSize set, buffer empty,
        // result 0.
        rawSize = static_cast<int32_t>(count);
        freeData();
        return 0;
    }
    const int32_t result = encode(src, n, scratch);
    std::free(scratch);
    return result;
}

int32_t FrameBuffer::encode(const uint8_t* src, int32_t n, uint8_t* scratch) {
    size_t count = n > 0 && src != nullptr ? static_cast<size_t>(n) : 0;
    // Set before freeData, which leaves rawSize alone.
    rawSize = static_cast<int32_t>(count);
    freeData();
    if (count == 0) return 1;
    if (scratch == nullptr) return 0;
    size_t packed = packRunLength(src, count, scratch);
    // The stored block is exactly the packed size, so a stored picture costs what it packs to.
    uint8_t* block = static_cast<uint8_t*>(std::malloc(packed));
    if (block == nullptr) return 0;
    std::memcpy(block, scratch, packed);
    data = block;
    packedSize = static_cast<int32_t>(packed);
    // count is the exact expansion, so even the first decode can unpack in bursts.
    rememberExpansion(count);
    return 1;
}

int32_t FrameBuffer::decode(uint8_t* dst, int32_t capacity) const {
    // Nothing to unpack leaves dst untouched and still reports 1.
    if (data == nullptr || dst == nullptr || packedSize <= 0 || capacity <= 0) return 1;
    const size_t known = knownExpansion();
    const size_t written = unpackRunLength(data, static_cast<size_t>(packedSize), dst,
                                           static_cast<size_t>(capacity), known);
    // The block expands at least as far as this decode reached.
    if (written > known) rememberExpansion(written);
    return 1;
}

bool FrameBuffer::writeChunk(ByteWriter* file) const {
    if (file == nullptr) return false;
    if (!writeBytes(*file, kFrameChunkTag, sizeof kFrameChunkTag)) return false;
    // An empty buffer writes size 0 and no bytes.
    int32_t size = data != nullptr && packedSize > 0 ? packedSize : 0;
    if (!writeI32LE(*file, size)) return false;
    return writeBytes(*file, data, static_cast<size_t>(size));
}

bool FrameBuffer::readChunk(ByteReader* file, PackedBytesStore* store) {
    if (file == nullptr) return false;
    char tag[sizeof kFrameChunkTag];
    if (!readBytes(*file, tag, sizeof tag) || std::memcmp(tag, kFrameChunkTag, sizeof tag) != 0)
        return false;
    int32_t size = 0;
    if (!readI32LE(*file, &size)) return false;
    // A size that the file cannot hold is refused before anything is allocated for it.
    if (size < 0 || static_cast<uint64_t>(size) > file->remaining()) return false;

    uint8_t* block = nullptr;
    PackedBytesOwner* owner = nullptr;
    if (size > 0) {
        const size_t bytes = static_cast<size_t>(size);
        // takeBytes sets owner; it stays null for a malloc block.
        block = store != nullptr ? store->takeBytes(bytes, &owner)
                                 : static_cast<uint8_t*>(std::malloc(bytes));
        if (block == nullptr) return false;
        if (!readBytes(*file, block, bytes)) {
            if (owner != nullptr)
                owner->releaseBytes(block, bytes);
            else
                std::free(block);
            return false;
        }
    }
    // Only now, with the new block fully read, is the old one released, so every failure above
    // leaves the buffer unchanged.
    freeData();
    data = block;
    owner_ = owner;
    packedSize = size;
    rawSize = kFrameBytes;
    return true;
}
