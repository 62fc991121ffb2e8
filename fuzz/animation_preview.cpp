// Reads arbitrary bytes through the requester's probes, as the file list looks at a file named
// walk.LMV, hand.CUT or keys.CFG. A preview's pixels are pencil pixels, and every header the loader
// takes is listed with the loader's frame count and size; a header it refuses may still be
// listed with what its fields say.
// Seeds: animation files of every version, from the program's writer and built field by field.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_resample.h"
#include "formats/animation_file.h"
#include "formats/entry_probes.h"

namespace {

// Every path opens the input.
class InputFiles final : public ProbeFiles {
public:
    InputFiles(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    std::unique_ptr<ByteReader> open(const char*) override {
        return std::unique_ptr<ByteReader>(new MemoryReader(data_, size_));
    }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy: a read past the file is a sanitizer report.
    const std::vector<uint8_t> file(data, data + size);
    InputFiles files(file.data(), file.size());

    RequesterEntry animation;
    std::strcpy(animation.name, "walk.LMV");
    const bool shown = probeAnimationFile(animation, "c:\\anims\\walk.LMV", files);
    if (shown != (animation.preview != nullptr)) std::abort();
    if (animation.frames < 0) std::abort();
    if (shown) {
        for (int i = 0; i < kEntryPreviewBytes; ++i) {
            const uint8_t p = animation.preview[i];
            if (p < 0x40 || p > 0xBF) std::abort();
        }
    }
    // Every header the loader takes is listed as the animation it is, with its count and size;
    // one it refuses may still show what its fields say, and the reason comes at loading. The
    // rate is as the file says: the loader brings one outside 1 to 60 into range.
    MemoryReader in(file.data(), file.size());
    AnimationHeader header;
    if (readAnimationHeader(in, &header) == AnimationFault::None) {
        if (static_cast<int32_t>(header.frameCount()) != animation.frames ||
            header.width != animation.width || header.height != animation.height)
            std::abort();
        if (animation.frames > static_cast<int32_t>(kAnimationMaxFrames)) std::abort();
        if (!isResampleSize(animation.width, animation.height)) std::abort();
    }

    // The magic-word probes look at the same bytes.
    RequesterEntry cutout, config;
    std::strcpy(cutout.name, "hand.CUT");
    std::strcpy(config.name, "keys.CFG");
    if (probeCutoutFile(cutout, "c:\\cutouts\\hand.CUT", files) != (cutout.kind == EntryCutout))
        std::abort();
    if (probeConfigFile(config, "c:\\misc\\keys.CFG", files) != (config.kind == EntryConfig))
        std::abort();
    return 0;
}
