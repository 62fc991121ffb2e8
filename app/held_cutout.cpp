// The held cutout: its frames (cropping and freeing), stamping it into the sheet, stepping
// through an animated cutout's frames, and dropping it so that Get Cutout Back can return it.
// Its drawing over the canvas is in cutout_drawing.cpp.
//
// What is shown and stamped is the current transformed frame while the transformed frames are
// valid, else the original. A frame that has no transformed picture (a cutout narrower or lower
// than 4 pixels, or one whose transform would be too large) shows its original instead.

#include <algorithm>
#include <cstring>
#include <new>

#include "app/application.h"
#include "engine/blend_tables.h"
#include "engine/cutout_resample.h"
#include "platform/blitters.h"

namespace {

void releaseSlot(FrameBuffer*& slot) {
    if (slot == nullptr) return;
    slot->freeData();
    delete slot;
    slot = nullptr;
}

// Decodes a packed picture of w x h pixels; bytes the stream does not reach stay blank.
bool decodePicture(const FrameBuffer* frame, int32_t w, int32_t h, LinePicture* out) {
    if (frame == nullptr || w < 1 || h < 1) return false;
    if (!out->allocate(w, h)) return false;
    const int32_t bytes = w * h;
    std::memset(out->pixels, kBlankPixel, static_cast<size_t>(bytes));
    frame->decode(out->pixels, bytes);
    return true;
}

}  // namespace

const SpanPicture* Application::shownCutoutPicture(CutoutPoint* handle) {
    const uint32_t i = cutout.frame;
    if (i >= cutout.frameCount || i >= static_cast<uint32_t>(kMaxFrames)) return nullptr;
    if (cutout.transformedValid == 0) cutout.grabHandle = cutout.sourceGrabHandle;
    const FrameBuffer* transformed = cutout.transformedFrames[i];
    const int64_t transformedBytes =
        static_cast<int64_t>(cutout.transformedWidth) * cutout.transformedHeight;
    if (cutout.transformedValid != 0 && transformed != nullptr &&
        transformed->rawSize == transformedBytes) {
        *handle = cutout.grabHandle;
        return cutout.pictures.shown(transformed, static_cast<int32_t>(cutout.transformedWidth),
                                     static_cast<int32_t>(cutout.transformedHeight));
    }
    *handle = cutout.sourceGrabHandle;
    if (cutout.frames[i] == nullptr) return nullptr;
    return cutout.pictures.shown(cutout.frames[i], static_cast<int32_t>(cutout.width),
                                 static_cast<int32_t>(cutout.height));
}

void Application::cropCutout() {
    if (tool.state != ToolCutoutHeld || cutout.frameCount == 0) return;
    const int32_t w = static_cast<int32_t>(cutout.width);
    const int32_t h = static_cast<int32_t>(cutout.height);
    const uint32_t count = std::min(cutout.frameCount, static_cast<uint32_t>(kMaxFrames));
    int32_t x0 = w, y0 = h, x1 = -1, y1 = -1;
    LinePicture picture;
    for (uint32_t k = 0; k < count; ++k) {
        if (!decodePicture(cutout.frames[k], w, h, &picture)) continue;
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* row = picture.pixels + static_cast<size_t>(y) * w;
            for (int32_t x = 0; x < w; ++x) {
                if (row[x] == kBlankPixel) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return;

    const int32_t nw = x1 - x0 + 1;
    const int32_t nh = y1 - y0 + 1;
    for (uint32_t k = 0; k < count; ++k) {
        if (!decodePicture(cutout.frames[k], w, h, &picture)) continue;
        // Row r of the crop lies at or after its place in the picture, so it moves in place.
        for (int32_t r = 0; r < nh; ++r) {
            std::memmove(picture.pixels + static_cast<size_t>(r) * nw,
                         picture.pixels + static_cast<size_t>(y0 + r) * w + x0,
                         static_cast<size_t>(nw));
        }
        cutout.frames[k]->encode(picture.pixels, nw * nh);
    }
    cutout.originX += x0;
    cutout.originY += y0;
    cutout.width = static_cast<uint32_t>(nw);
    cutout.height = static_cast<uint32_t>(nh);
    cutout.sourceGrabHandle = CutoutPoint{nw / 2, nh / 2};
}

void Application::freeCutout() {
    cutout.pictures.clear();
    cutout.transformedValid = 0;
    cutout.recoverable = 0;
    for (int i = 0; i < kMaxFrames; ++i) {
        releaseSlot(cutout.frames[i]);
        releaseSlot(cutout.transformedFrames[i]);
    }
}

void Application::freeTransformedCutout() {
    cutout.transformedValid = 0;
    for (FrameBuffer*& slot : cutout.transformedFrames) releaseSlot(slot);
}

void Application::stampCutout() {
    uint8_t* sheet = document.editLayout() != 0 ? document.layoutSheet() : document.workFrame();
    CutoutPoint handle{};
    const SpanPicture* shown = shownCutoutPicture(&handle);
    if (shown == nullptr) return;
    const LinePicture& picture = shown->picture();
    const int32_t w = picture.width;
    const int32_t h = picture.height;
    const uint8_t* pixels = picture.pixels;
    LinePicture red;
    if (document.editLayout() != 0) {
        // On the layout every line is red, keeping its lightness.
        if (!red.allocate(w, h)) return;
        for (int64_t i = 0, n = static_cast<int64_t>(w) * h; i < n; ++i) {
            const uint8_t p = pixels[i];
            red.pixels[i] = p < 0xC0 && p != kBlankPixel ? static_cast<uint8_t>(p | 0xC0) : p;
        }
        pixels = red.pixels;
    }
    int x = tool.penX - handle.x - kCanvasX;
    int y = tool.penY - handle.y - kCanvasY;
    if (cutout.showAtOrigin != 0) {
        x = cutout.originX;
        y = cutout.originY;
    }
    if (x >= kFrameWidth || y >= kFrameHeight || x <= -w || y <= -h) return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int width = std::min(x + w, kFrameWidth) - left;
    const int rows = std::min(y + h, kFrameHeight) - top;
    addDirtyRect(left, top, width, rows, true);
    if (document.editLayout() == 0) document.workSheetChanged(left, top, width, rows);
    blitBlend(pixels + static_cast<size_t>(top - y) * w + (left - x),
              sheet + top * kFrameWidth + left, rows, width, w - width, kFrameWidth - width,
              g_blendDraw);
}

// Forward follows the order the cutout plays in; an oscillating cutout turns at its ends and
// uses each end frame once per turn.
void Application::stepCutoutForward() {
    const uint32_t n = cutout.frameCount;
    if (n == 0) return;
    switch (cutout.flipMode) {
        case FlipForward:
            cutout.frame = cutout.frame + 1 >= n ? 0 : cutout.frame + 1;
            break;
        case FlipBackward:
            cutout.frame = (cutout.frame == 0 ? n : cutout.frame) - 1;
            break;
        case FlipOscillateForward:
            if (cutout.frame + 1 >= n) {
                cutout.flipMode = FlipOscillateBack;
                cutout.frame = n < 3 ? 0 : n - 2;
            } else {
                ++cutout.frame;
            }
            break;
        case FlipOscillateBack:
            if (cutout.frame == 0) {
                cutout.flipMode = FlipOscillateForward;
                cutout.frame = n == 1 ? 0 : 1;
            } else {
                --cutout.frame;
            }
            break;
        default:
            break;
    }
}

// Back goes against the playing order; at an end an oscillating cutout turns around too.
void Application::stepCutoutBack() {
    const uint32_t n = cutout.frameCount;
    if (n == 0) return;
    switch (cutout.flipMode) {
        case FlipForward:
            cutout.frame = (cutout.frame == 0 ? n : cutout.frame) - 1;
            break;
        case FlipBackward:
            cutout.frame = cutout.frame + 1 >= n ? 0 : cutout.frame + 1;
            break;
        case FlipOscillateForward:
            if (cutout.frame == 0) {
                cutout.flipMode = FlipOscillateBack;
                cutout.frame = n == 1 ? 0 : 1;
            } else {
                --cutout.frame;
            }
            break;
        case FlipOscillateBack:
            if (cutout.frame + 1 >= n) {
                cutout.flipMode = FlipOscillateForward;
                cutout.frame = n < 3 ? 0 : n - 2;
            } else {
                ++cutout.frame;
            }
            break;
        default:
            break;
    }
}

void Application::dropCutout() {
    if (tool.state != ToolCutoutHeld) return;
    tool.state = ToolIdle;
    cutout.recoverable = 1;
    cutout.droppedTransformedValid = cutout.transformedValid;
    freeTransformedCutout();
}

// The cutout comes back where and as it was dropped: its frames are transformed again through
// the history, and shown transformed when they were shown so at the drop.
void Application::getCutoutBack() {
    if (tool.state == ToolCutoutHeld || cutout.recoverable != 1) return;
    tool.state = ToolCutoutHeld;
    cutout.recoverable = 0;
    startCutoutTransform();
    if (cutout.droppedTransformedValid != 0) refreshTransformedCutout();
}
