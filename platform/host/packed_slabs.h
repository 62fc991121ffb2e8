#pragma once
// Room for the packed pictures of a load, taken from the system in large slabs rather than a
// block a picture: a load of thousands of frames costs a few dozen mappings instead of
// thousands of allocations, and the system hands a slab over in huge pages where it can,
// a fault for every 2 MiB instead of one for every 4 KiB. The frames are read straight into
// their place in the slab.
//
// Each picture's bytes stay its own: a buffer that is cleared or replaced hands them back
// (FrameBuffer::freeData), and the pages that no picture uses any more go back to the system
// in batches (whole huge pages as soon as they are free, single pages once a megabyte of them
// has gathered), so memory follows the pictures still held as it does with a block each, give
// or take a megabyte and a half a slab. A slab is unmapped when its last picture goes and the
// store that filled it is gone.
//
// Pictures are handed back on the thread that uses the document; a slab's counts are guarded
// all the same, so that a release from another thread cannot corrupt them.

#include <cstddef>
#include <cstdint>

#include "engine/frame_buffer.h"

namespace host {

class PackedSlab;

class PackedSlabs final : public PackedBytesStore {
public:
    // The size of a slab: a request larger than this gets a slab of its own.
    static constexpr size_t kSlabBytes = 8u << 20;

    PackedSlabs() = default;
    // The slabs stay while pictures use them.
    ~PackedSlabs();
    PackedSlabs(const PackedSlabs&) = delete;
    PackedSlabs& operator=(const PackedSlabs&) = delete;

    uint8_t* takeBytes(size_t size, PackedBytesOwner** owner) override;

private:
    PackedSlab* current_ = nullptr;  // the slab being filled; the store holds it
};

// The bytes of the pages that slabs hold now (touched and not given back), for tests.
size_t packedSlabBytesResident();

}  // namespace host
