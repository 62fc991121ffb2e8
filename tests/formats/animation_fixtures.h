#pragma once
// Small animations for the file tests: layers built in memory, files built by hand field by
// field for every version, and the helpers that read a whole file at once.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"
#include "engine/thumbnail.h"
#include "formats/animation_file.h"

// A sheet with a few marks that depend on seed, so that every frame differs.
inline std::vector<uint8_t> markedSheet(int seed, int width = kFrameWidth) {
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * kFrameHeight, kBlankPixel);
    for (int i = 0; i < 40; ++i) {
        int x = (seed * 37 + i * 53) % width;
        int y = (seed * 11 + i * 29) % kFrameHeight;
        sheet[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(0x40 + (seed + i) % 0x80);
    }
    return sheet;
}

inline std::unique_ptr<FrameBuffer> packed(const std::vector<uint8_t>& pixels) {
    std::unique_ptr<FrameBuffer> b(new FrameBuffer());
    b->encode(pixels.data(), static_cast<int32_t>(pixels.size()));
    return b;
}

inline std::vector<uint8_t> unpacked(const FrameBuffer& b, int bytes) {
    std::vector<uint8_t> pixels(static_cast<size_t>(bytes), kBlankPixel);
    b.decode(pixels.data(), bytes);
    return pixels;
}

inline std::vector<uint8_t> thumbnailOf(const std::vector<uint8_t>& sheet) {
    std::vector<uint8_t> thumb(kThumbBytes);
    reduceToThumbnail(sheet.data(), thumb.data());
    return thumb;
}

// A layer of frames first..last with clone flags, as the document keeps it: a clone's slots
// point at the buffers of the original before it.
struct TestLayer {
    std::vector<std::unique_ptr<FrameBuffer>> owned;
    std::vector<FrameBuffer*> drawings = std::vector<FrameBuffer*>(kAnimationMaxFrames, nullptr);
    std::vector<FrameBuffer*> thumbnails = std::vector<FrameBuffer*>(kAnimationMaxFrames, nullptr);
    std::vector<int32_t> flags = std::vector<int32_t>(kAnimationMaxFrames, 0);
    std::vector<uint8_t> work = markedSheet(99);
    std::vector<uint8_t> layout = markedSheet(77);
    AnimationLayerView view;

    TestLayer(uint32_t first, uint32_t last, const std::vector<int32_t>& cloneFlags = {}) {
        for (uint32_t i = first; i <= last; ++i) {
            const uint32_t k = i - first;
            flags[i] = k < cloneFlags.size() ? cloneFlags[k] : 0;
            if (flags[i] != 0) {
                drawings[i] = drawings[i - 1];
                thumbnails[i] = thumbnails[i - 1];
                continue;
            }
            std::vector<uint8_t> sheet = markedSheet(static_cast<int>(i));
            owned.push_back(packed(sheet));
            drawings[i] = owned.back().get();
            owned.push_back(packed(thumbnailOf(sheet)));
            thumbnails[i] = owned.back().get();
        }
        view.framesPerSecond = 24.0f;
        view.first = first;
        view.last = last;
        view.rangeStart = first;
        view.rangeEnd = last;
        view.workFrame = work.data();
        view.layoutSheet = layout.data();
        view.cloneFlags = flags.data();
        view.drawings = drawings.data();
        view.thumbnails = thumbnails.data();
    }
};

inline std::vector<uint8_t> writtenFile(const AnimationLayerView& view) {
    MemoryWriter out;
    if (!writeAnimation(out, view)) return {};
    return out.bytes();
}

// Reads a whole file, maxItems items a step; the fault, and the animation when there is none.
inline AnimationFault readWhole(const std::vector<uint8_t>& file, LoadedAnimation* loaded,
                                uint32_t maxItems = 3, FrameFit fit = FrameFit::CropOrCentre) {
    MemoryReader in(file.data(), file.size());
    AnimationReader reader;
    AnimationFault fault = reader.begin(in, fit);
    if (fault != AnimationFault::None) return fault;
    for (int steps = 0; steps < 100000; ++steps) {
        AnimationReader::Status status = reader.step(maxItems);
        if (status == AnimationReader::Status::Failed) return reader.fault();
        if (status == AnimationReader::Status::Done) {
            *loaded = reader.take();
            return AnimationFault::None;
        }
    }
    return AnimationFault::Truncated;
}

// Builds files of the older versions field by field.
struct FileBuilder {
    MemoryWriter out;
    void tag(const char* four) { writeBytes(out, four, 4); }
    void u32(uint32_t v) { writeU32LE(out, v); }
    void i32(int32_t v) { writeI32LE(out, v); }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        writeU32LE(out, bits);
    }
    void bytes(size_t n, uint8_t v) {
        std::vector<uint8_t> b(n, v);
        writeBytes(out, b.data(), b.size());
    }
    void chunk(const std::vector<uint8_t>& pixels) { packed(pixels)->writeChunk(&out); }
    std::vector<uint8_t> done() {
        std::vector<uint8_t> b = out.bytes();
        if (b.size() >= 8) storeU32LE(&b[4], static_cast<uint32_t>(b.size()));
        return b;
    }
    std::string doneAsText() {
        const std::vector<uint8_t> b = done();
        return std::string(b.begin(), b.end());
    }
};

// The header of an animation file of frames 0..last (the range the same) at a rate, and the
// preview its version has, every pixel 0x50; the layout, flags, frames and thumbnails are the
// caller's to add.
inline FileBuilder animationHeader(int32_t version, float fps, uint32_t last,
                                   int32_t width = kFrameWidth, int32_t height = kFrameHeight) {
    FileBuilder b;
    b.tag("LMVA");
    b.u32(0);
    b.i32(version);
    b.f32(fps);
    for (uint32_t v : {0u, last, 0u, last}) b.u32(v);
    if (version == 949) {
        b.i32(width);
        b.i32(height);
    }
    b.bytes(static_cast<size_t>(animationPreviewBytes(version)), 0x50);
    return b;
}
