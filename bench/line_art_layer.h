#pragma once
// A layer of line-art originals for the animation file's benchmarks: 16 distinct frames made
// by bench/line_art.h, repeated in turn, each slot an original (no clones), with thumbnails made
// from the frames, and the file the writer makes of it.

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/line_art.h"
#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/thumbnail.h"
#include "formats/animation_file.h"

namespace bench {

class LineArtLayer {
public:
    static constexpr int kDistinctFrames = 16;

    explicit LineArtLayer(uint32_t count, double ink = 0.03) {
        for (int k = 0; k < kDistinctFrames; ++k) {
            Bytes frame = lineArtFrame(static_cast<uint32_t>(k + 1), ink);
            if (k == 0) work_ = frame;
            Bytes thumb(kThumbBytes);
            reduceToThumbnail(frame.data(), thumb.data());
            owned_.emplace_back(new FrameBuffer());
            owned_.back()->encode(frame.data(), kFrameBytes);
            owned_.emplace_back(new FrameBuffer());
            owned_.back()->encode(thumb.data(), kThumbBytes);
        }
        for (uint32_t i = 0; i < count; ++i) {
            drawings_[i] = owned_[2 * (i % kDistinctFrames)].get();
            thumbnails_[i] = owned_[2 * (i % kDistinctFrames) + 1].get();
        }
        view.framesPerSecond = 24.0f;
        view.last = count - 1;
        view.rangeEnd = count - 1;
        view.workFrame = work_.data();
        view.layoutSheet = layout_.data();
        view.cloneFlags = flags_.data();
        view.drawings = drawings_.data();
        view.thumbnails = thumbnails_.data();
    }

    // The whole file, in memory.
    std::vector<uint8_t> file() const {
        MemoryWriter out;
        writeAnimation(out, view);
        return out.bytes();
    }

    AnimationLayerView view;

private:
    std::vector<std::unique_ptr<FrameBuffer>> owned_;
    std::vector<FrameBuffer*> drawings_ = std::vector<FrameBuffer*>(kAnimationMaxFrames, nullptr);
    std::vector<FrameBuffer*> thumbnails_ = std::vector<FrameBuffer*>(kAnimationMaxFrames, nullptr);
    std::vector<int32_t> flags_ = std::vector<int32_t>(kAnimationMaxFrames, 0);
    Bytes work_, layout_ = Bytes(kFrameBytes, kBlankPixel);
};

}  // namespace bench
