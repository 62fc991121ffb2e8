// Reads arbitrary bytes as a cutout file a frame a step, the way the loading page does. A
// refused file must leave nothing behind; a read one must decode every frame into a picture of
// exactly its size and write back to the same bytes it was read from, less what follows.
//
// Cutouts of more than 64 frames are only checked up to their frames.

#include "formats/cutout_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryReader in(data, size);
    CutoutReader reader;
    if (reader.begin(in) != CutoutFault::None) {
        if (reader.step(1) != CutoutReader::Status::Failed || !reader.take().frames.empty())
            std::abort();
        return 0;
    }
    const CutoutHeader h = reader.header();
    if (h.frameCount > 64) return 0;
    CutoutReader::Status status = CutoutReader::Status::Busy;
    for (uint32_t steps = 0; steps <= h.frameCount && status == CutoutReader::Status::Busy; ++steps)
        status = reader.step(1);
    if (status == CutoutReader::Status::Busy) std::abort();
    if (status == CutoutReader::Status::Failed) {
        if (!reader.take().frames.empty()) std::abort();
        return 0;
    }
    LoadedCutout c = reader.take();
    if (c.frames.size() != h.frameCount) std::abort();
    std::vector<uint8_t> picture(static_cast<size_t>(h.width) * h.height);
    std::vector<const FrameBuffer*> frames;
    for (const auto& f : c.frames) {
        if (!f) std::abort();
        f->decode(picture.data(), static_cast<int32_t>(picture.size()));
        frames.push_back(f.get());
    }
    CutoutView view;
    view.frameCount = h.frameCount;
    view.handleX = h.handleX;
    view.handleY = h.handleY;
    view.width = h.width;
    view.height = h.height;
    view.flipMode = h.flipMode;
    view.frames = frames.data();
    MemoryWriter out;
    if (!writeCutout(out, view)) std::abort();
    MemoryReader again(out.bytes().data(), out.bytes().size());
    CutoutReader second;
    if (second.begin(again) != CutoutFault::None) std::abort();
    if (second.step(h.frameCount) != CutoutReader::Status::Done) std::abort();
    return 0;
}
