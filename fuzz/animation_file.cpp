// Reads arbitrary bytes as an animation file, a few items a step, the way the loading page
// does. A refused file must leave nothing behind; a read one must decode every frame into a
// sheet of exactly its size and write back to a file that reads again.
//
// Files of more than 64 frames are only checked up to their frames: copying the clones of a
// long file is real work that the fuzzer need not repeat.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/core/byte_io.h"
#include "app/core/frame_buffer.h"
#include "app/core/pixel.h"
#include "storage/core/animation_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryReader in(data, size);
    AnimationReader reader;
    if (reader.begin(in) != AnimationFault::None) {
        if (reader.step(1) != AnimationReader::Status::Failed || !reader.take().drawings.empty()) std::abort();
        return 0;
    }
    if (reader.header().frameCount() > 64) return 0;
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
    std::vector<uint8_t> sheet(kFrameBytes), thumb(kThumbBytes);
    std::vector<FrameBuffer*> drawings(kAnimationMaxFrames, nullptr), thumbnails(kAnimationMaxFrames, nullptr);
    std::vector<int32_t> flags(kAnimationMaxFrames, 0);
    for (uint32_t k = 0; k < n; ++k) {
        if (!a.drawings[k] || !a.thumbnails[k]) std::abort();
        a.drawings[k]->decode(sheet.data(), kFrameBytes);
        a.thumbnails[k]->decode(thumb.data(), kThumbBytes);
        drawings[a.header.first + k] = a.drawings[k].get();
        thumbnails[a.header.first + k] = a.thumbnails[k].get();
    }
    std::vector<uint8_t> layout(kFrameBytes, kBlankPixel);
    a.layout->decode(layout.data(), kFrameBytes);

    AnimationLayerView view;
    view.framesPerSecond = a.header.framesPerSecond;
    view.first = a.header.first;
    view.last = a.header.last;
    view.rangeStart = a.header.rangeStart;
    view.rangeEnd = a.header.rangeEnd;
    view.workFrame = sheet.data();
    view.layoutSheet = layout.data();
    view.cloneFlags = flags.data();
    view.drawings = drawings.data();
    view.thumbnails = thumbnails.data();
    MemoryWriter out;
    if (!writeAnimation(out, view)) std::abort();
    MemoryReader again(out.bytes().data(), out.bytes().size());
    AnimationReader second;
    if (second.begin(again) != AnimationFault::None) std::abort();
    if (second.step(2 * n) != AnimationReader::Status::Done) std::abort();
    return 0;
}
