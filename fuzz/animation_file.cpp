// Reads arbitrary bytes as an animation file, a few items a step, the way the loading page
// does, with each of its three fits for frames of another size than 720 x 576 (crop or centre,
// and the two scalings of "Scale to fit"). A refused file must leave nothing behind; a read one
// must give every frame and thumbnail, each decoding into a sheet of exactly its size.
//
// The file's length field, which the reader never relies on, chooses the fit (its value modulo
// 3) and the items a step. Files of up to 64 frames are read to their end, clones copied;
// a longer one is read for as many items as a short one and then left, as Cancel leaves a
// load, so that each input stays quick. Writing back is the unit tests' round trip.

#include "formats/animation_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/frame_resample.h"
#include "engine/pixel.h"

namespace {

constexpr uint32_t kWholeFrames = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t length = size >= 8 ? loadU32LE(data + 4) : 0;
    const FrameFit fit = static_cast<FrameFit>(length % 3);
    const uint32_t perStep = 1 + (length / 3) % 8;
    MemoryReader in(data, size);
    // Kept from one input to the next, with its scratch sheets, as the program keeps its
    // loading page: fresh sheets for every input would make page faults the whole run. A load
    // left unfinished is begun over by the next input, as the page begins its next load.
    static AnimationReader reader;
    if (reader.begin(in, fit) != AnimationFault::None) {
        if (reader.step(1) != AnimationReader::Status::Failed || !reader.take().drawings.empty())
            std::abort();
        return 0;
    }
    const uint32_t n = reader.header().frameCount();
    if (reader.itemsTotal() != 2 * n) std::abort();
    AnimationReader::Status status = AnimationReader::Status::Busy;
    if (n > kWholeFrames) {
        // As many items as a short file has, then left before its end: nothing of it is given.
        for (uint32_t items = 0;
             items + perStep <= 2 * kWholeFrames && status == AnimationReader::Status::Busy;
             items += perStep)
            status = reader.step(perStep);
        if (status == AnimationReader::Status::Done || !reader.take().drawings.empty())
            std::abort();
        return 0;
    }
    for (uint32_t steps = 0; steps <= 2 * n && status == AnimationReader::Status::Busy; ++steps)
        status = reader.step(perStep);
    if (status == AnimationReader::Status::Busy)
        std::abort();  // 2N items at perStep a step always end
    if (status == AnimationReader::Status::Failed) {
        if (!reader.take().drawings.empty()) std::abort();
        return 0;
    }

    LoadedAnimation a = reader.take();
    if (a.drawings.size() != n || a.thumbnails.size() != n || !a.layout) std::abort();
    static std::vector<uint8_t> sheet(kFrameBytes), thumb(kThumbBytes);
    for (uint32_t k = 0; k < n; ++k) {
        if (!a.drawings[k] || !a.thumbnails[k]) std::abort();
        a.drawings[k]->decode(sheet.data(), kFrameBytes);
        a.thumbnails[k]->decode(thumb.data(), kThumbBytes);
    }
    a.layout->decode(sheet.data(), kFrameBytes);
    return 0;
}
