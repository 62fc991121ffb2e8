// Writes the seed files of the animation and cutout readers with the program's own writers,
// plus one hand-built file of each older form:
//   make_storage_seeds <folder>   (the repository's fuzz/seeds)

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/core/byte_io.h"
#include "app/core/frame_buffer.h"
#include "app/core/pixel.h"
#include "storage/core/animation_file.h"
#include "storage/core/cutout_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool writeFile(const std::string& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

Bytes sketch(size_t n, uint32_t seed) {
    Bytes picture(n, kBlankPixel);
    uint32_t state = seed;
    const size_t step = n > 10000 ? 3001 : 7;
    for (size_t i = 0; i < n; i += step) {
        state = state * 1664525u + 1013904223u;
        picture[i] = static_cast<uint8_t>(0x40 + ((state >> 8) & 0x7F));
    }
    return picture;
}

std::unique_ptr<FrameBuffer> packed(const Bytes& picture) {
    std::unique_ptr<FrameBuffer> b(new FrameBuffer());
    b->encode(picture.data(), static_cast<int32_t>(picture.size()));
    return b;
}

// Three frames, the last a clone, as the program writes them.
Bytes animation949() {
    std::vector<std::unique_ptr<FrameBuffer>> owned;
    std::vector<FrameBuffer*> drawings(kAnimationMaxFrames, nullptr), thumbnails(kAnimationMaxFrames, nullptr);
    std::vector<int32_t> flags(kAnimationMaxFrames, 0);
    for (int k = 0; k < 2; ++k) {
        owned.push_back(packed(sketch(kFrameBytes, 10 + k)));
        drawings[k] = owned.back().get();
        owned.push_back(packed(sketch(kThumbBytes, 20 + k)));
        thumbnails[k] = owned.back().get();
    }
    drawings[2] = drawings[1];
    thumbnails[2] = thumbnails[1];
    flags[2] = 1;
    Bytes work = sketch(kFrameBytes, 3), layout(kFrameBytes, kBlankPixel);
    AnimationLayerView view;
    view.framesPerSecond = 24.0f;
    view.last = 2;
    view.rangeEnd = 2;
    view.workFrame = work.data();
    view.layoutSheet = layout.data();
    view.cloneFlags = flags.data();
    view.drawings = drawings.data();
    view.thumbnails = thumbnails.data();
    MemoryWriter out;
    writeAnimation(out, view);
    return out.bytes();
}

// A one-frame file of an older version, field by field.
Bytes olderAnimation(int32_t version) {
    MemoryWriter out;
    writeBytes(out, "LMVA    ", 8);
    writeI32LE(out, version);
    writeU32LE(out, 0x41C80000u);  // 25.0f
    for (int i = 0; i < 4; ++i) writeU32LE(out, 0);
    Bytes preview(static_cast<size_t>(animationPreviewBytes(version)), 0x60);
    writeBytes(out, preview.data(), preview.size());
    const size_t sheet = version < 929 ? kLegacyFrameBytes : kFrameBytes;
    packed(Bytes(sheet, kBlankPixel))->writeChunk(&out);
    if (version >= 939) writeI32LE(out, 0);
    packed(sketch(sheet, 5))->writeChunk(&out);
    if (version >= 929) packed(sketch(kThumbBytes, 6))->writeChunk(&out);
    Bytes bytes = out.bytes();
    storeU32LE(&bytes[4], static_cast<uint32_t>(bytes.size()));
    return bytes;
}

Bytes cutout(bool oldForm) {
    std::vector<std::unique_ptr<FrameBuffer>> owned;
    std::vector<const FrameBuffer*> frames;
    for (int k = 0; k < 2; ++k) {
        owned.push_back(packed(sketch(12 * 8, 30 + k)));
        frames.push_back(owned.back().get());
    }
    CutoutView view;
    view.frameCount = 2;
    view.handleX = 6;
    view.handleY = 4;
    view.width = 12;
    view.height = 8;
    view.flipMode = 3;
    view.frames = frames.data();
    MemoryWriter out;
    writeCutout(out, view);
    Bytes bytes = out.bytes();
    if (!oldForm) return bytes;
    // "LMVC": no version field and no flip mode.
    Bytes old(bytes.begin(), bytes.begin() + 8);
    std::memcpy(old.data(), "LMVC", 4);
    old.insert(old.end(), bytes.begin() + 12, bytes.begin() + 32);
    old.insert(old.end(), bytes.begin() + 36, bytes.end());
    storeU32LE(&old[4], static_cast<uint32_t>(old.size()));
    return old;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_storage_seeds <fuzz/seeds folder>\n");
        return 2;
    }
    const std::string anims = std::string(argv[1]) + "/animation_file/";
    const std::string cutouts = std::string(argv[1]) + "/cutout_file/";
    bool ok = writeFile(anims + "v949_clone", animation949());
    for (int32_t version : {909, 919, 929, 939})
        ok = writeFile(anims + "v" + std::to_string(version), olderAnimation(version)) && ok;
    ok = writeFile(cutouts + "lmcu_v2", cutout(false)) && ok;
    ok = writeFile(cutouts + "lmvc", cutout(true)) && ok;
    if (!ok) std::fprintf(stderr, "make_storage_seeds: cannot write the seeds\n");
    return ok ? 0 : 1;
}
