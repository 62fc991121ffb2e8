// Reads "FRME" chunks from arbitrary bytes and decodes each into a destination of exactly its
// capacity, so that any read or write outside the buffers is caught. A failed read must leave
// the FrameBuffer as it was; a read one must re-encode to a stream that decodes the same.
//
// Input: one selector byte (which picture size to decode into), then the chunks.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"

namespace {

size_t capacityFor(uint8_t selector) {
    switch (selector & 3) {
        case 0:
            return kFrameBytes;
        case 1:
            return kThumbBytes;
        default:
            return selector;  // a small cutout frame, 0 included
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t capacity = capacityFor(data[0]);
    MemoryReader in(data + 1, size - 1);

    FrameBuffer buffer;
    for (int chunk = 0; chunk < 8; ++chunk) {
        std::vector<uint8_t> before(buffer.data, buffer.data + buffer.packedSize);
        const int32_t rawBefore = buffer.rawSize;
        if (!buffer.readChunk(&in)) {
            if (buffer.rawSize != rawBefore ||
                static_cast<size_t>(buffer.packedSize) != before.size() ||
                (buffer.packedSize > 0 &&
                 std::memcmp(buffer.data, before.data(), before.size()) != 0))
                std::abort();
            break;
        }
        if (buffer.rawSize != kFrameBytes) std::abort();

        // Exact-size heap blocks: one byte past either is a sanitizer report.
        std::vector<uint8_t> picture(capacity, kBlankPixel);
        buffer.decode(picture.data(), static_cast<int32_t>(capacity));

        FrameBuffer again;
        again.encode(picture.data(), static_cast<int32_t>(capacity));
        if (static_cast<size_t>(again.packedSize) > packedBound(capacity)) std::abort();
        std::vector<uint8_t> back(capacity, 0x00);
        again.decode(back.data(), static_cast<int32_t>(capacity));
        if (back != picture) std::abort();
    }
    return 0;
}
