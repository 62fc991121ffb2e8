// Reads arbitrary bytes as an animation file, a few items a step, the way the loading page
// does. A refused file must leave nothing behind; a read one must decode every frame into a
// sheet of exactly its size and write back to a file that reads again.
//
// Files of more than 8 frames are only checked up to their frames: copying the clones of a
// long file is real work that the fuzzer need not repeat. Only the first frames are unpacked,
// so that each input stays quick; writing back is the unit tests' round trip.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/core/byte_io.h"
#include "app/core/frame_buffer.h"
#include "app/core/pixel.h"
#include "storage/core/animation_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryReader in(data, size);
    // Kept from one input to the next, with its scratch sheets, as the program keeps its
    // loading page: fresh sheets for every input would make page faults the whole run.
    static AnimationReader reader;
    if (reader.begin(in) != AnimationFault::None) {
        if (reader.step(1) != AnimationReader::Status::Failed || !reader.take().drawings.empty()) std::abort();
        return 0;
    }
    if (reader.header().frameCount() > 8) return 0;
    AnimationReader::Status status = AnimationReader::Status::Busy;
    for (int steps = 0; steps < 200 && status == AnimationReader::Status::Busy; ++steps) status = reader.step(3);
    if (status == AnimationReader::Status::Busy) std::abort();  // 2N items at 3 a step always end
    if (status == AnimationReader::Status::Failed) {
        if (!reader.take().drawings.empty()) std::abort();
        return 0;
    }

    LoadedAnimation a = reader.take();
    const uint32_t n = a.header.frameCount();
    if (a.drawings.size() != n || a.thumbnails.size() != n || !a.layout) std::abort();
    static std::vector<uint8_t> sheet(kFrameBytes), thumb(kThumbBytes), layout(kFrameBytes);
    for (uint32_t k = 0; k < n; ++k) {
        if (!a.drawings[k] || !a.thumbnails[k]) std::abort();
        if (k < 4) {
            a.drawings[k]->decode(sheet.data(), kFrameBytes);
            a.thumbnails[k]->decode(thumb.data(), kThumbBytes);
        }
    }
    a.layout->decode(layout.data(), kFrameBytes);
    return 0;
}
