/*
 * Keeps the decoded picture of a held cutout frame and one preview made from it by stretching,
 * shearing or turning, each remade only when its key changes. Calling shown with a new key runs
 * clear, which drops the preview as well. Previews are keyed on the shown picture's generation, so
 * every older preview key stops matching once a new picture is shown. Each picture made takes the
 * next number from one counter, so a generation is never handed out twice and 0 stands for no
 * picture.
 */
#include "engine/cutout_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/frame_buffer.h"
#include "engine/pixel.h"

bool stretchPicture(const LinePicture& source, int32_t width, int32_t height, LinePicture* out) {
    if (source.pixels == nullptr || !out->allocate(width, height)) return false;
    // For example, a 10-wide source stretched to 4 columns steps by 2.5 and reads source columns
    // 0, 2, 5 and 7; the min clamps below keep float drift from reading past the last column or
    // row.
    const float stepX = static_cast<float>(source.width) / static_cast<float>(width);
    const float stepY = static_cast<float>(source.height) / static_cast<float>(height);
    float ty = 0.0f;
    for (int32_t r = 0; r < height; ++r, ty += stepY) {
        const int32_t sy = std::min(static_cast<int32_t>(ty), source.height - 1);
        const uint8_t* from = source.pixels + static_cast<size_t>(sy) * source.width;
        uint8_t* to = out->pixels + static_cast<size_t>(r) * width;
        float tx = 0.0f;
        for (int32_t k = 0; k < width; ++k, tx += stepX) {
            to[k] = from[std::min(static_cast<int32_t>(tx), source.width - 1)];
        }
    }
    return true;
}

bool shearPicture(const LinePicture& source, int32_t s, LinePicture* out) {
    const int32_t w = source.width;
    const int32_t h = source.height;
    const int32_t width = std::abs(s) + w;
    if (source.pixels == nullptr || !out->allocate(width, h)) return false;
    std::memset(out->pixels, kBlankPixel, static_cast<size_t>(width) * h);
    const float step = static_cast<float>(std::abs(s)) / static_cast<float>(h);
    for (int32_t r = 0; r < h; ++r) {
        const int32_t shift = static_cast<int32_t>(static_cast<float>(r) * step);
        // With s = 4 and h = 8 the step is 0.5, so row 0 starts at column 4 and row 6 at column 1,
        // and the top row lies furthest right; with s = -4 row 0 stays at column 0 and row 6 moves
        // to column 3.
        const int32_t column = s >= 0 ? s - shift : shift;
        std::memcpy(out->pixels + static_cast<size_t>(r) * width + column,
                    source.pixels + static_cast<size_t>(r) * w, static_cast<size_t>(w));
    }
    return true;
}

const SpanPicture* CutoutPictures::shown(const FrameBuffer* frame, int32_t w, int32_t h) {
    ShownKey key;
    if (frame != nullptr)
        key = ShownKey{frame, frame->contentSerial(), frame->data, frame->packedSize, w, h};
    // A hit needs a non-empty picture; a null frame keeps the default key, falls through to clear
    // and gives null.
    if (!shown_.empty() && key == shownKey_) return &shown_;
    clear();
    if (frame == nullptr || w < 1 || h < 1) return nullptr;
    LinePicture picture;
    if (!picture.allocate(w, h)) return nullptr;
    const int32_t bytes = w * h;
    // Blanking first leaves the bytes that the packed stream does not reach blank rather than
    // uninitialised.
    std::memset(picture.pixels, kBlankPixel, static_cast<size_t>(bytes));
    frame->decode(picture.pixels, bytes);
    if (!shown_.assign(std::move(picture))) return nullptr;
    shownKey_ = key;
    shownGeneration_ = ++lastGeneration_;
    return &shown_;
}

template <class Make>
const SpanPicture* CutoutPictures::preview(const PreviewKey& key, Make make) {
    if (shown_.empty()) return nullptr;
    if (!preview_.empty() && key == previewKey_) return &preview_;
    preview_.clear();
    // If make or assign fails, the preview is left empty and without a key, so the next call tries
    // again.
    previewKey_ = PreviewKey{};
    LinePicture picture;
    if (!make(shown_.picture(), &picture) || !preview_.assign(std::move(picture))) return nullptr;
    previewKey_ = key;
    previewGeneration_ = ++lastGeneration_;
    return &preview_;
}

const SpanPicture* CutoutPictures::stretched(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return nullptr;
    const PreviewKey key{Preview::Stretch, shownGeneration_, width, height, 0.0};
    return preview(key, [&](const LinePicture& source, LinePicture* out) {
        return stretchPicture(source, width, height, out);
    });
}

const SpanPicture* CutoutPictures::sheared(int32_t s) {
    const PreviewKey key{Preview::Shear, shownGeneration_, s, 0, 0.0};
    return preview(key, [&](const LinePicture& source, LinePicture* out) {
        return shearPicture(source, s, out);
    });
}

const SpanPicture* CutoutPictures::turned(double angle) {
    const PreviewKey key{Preview::Turn, shownGeneration_, 0, 0, angle};
    return preview(key, [&](const LinePicture& source, LinePicture* out) {
        return rotateLinePicture(source.pixels, source.width, source.height, angle, out);
    });
}

uint64_t CutoutPictures::generation(const SpanPicture* picture) const {
    // Any other pointer, or a picture cleared since it was returned, gives 0.
    if (picture == &shown_ && !shown_.empty()) return shownGeneration_;
    if (picture == &preview_ && !preview_.empty()) return previewGeneration_;
    return 0;
}

void CutoutPictures::clear() {
    shown_.clear();
    shownKey_ = ShownKey{};
    preview_.clear();
    previewKey_ = PreviewKey{};
}
