// Rebuilding the held cutout's transformed frames from its originals through the transform
// history: the current frame at once, so the cutout shows its new shape in the next step, and
// the others by the regeneration job, one frame per step in screen mode 10. While the job runs,
// N and M walk the history; Esc once reverts the last history action, Esc again returns the
// cutout to its originals and ends the job.

#include <cstdio>
#include <cstring>
#include <new>

#include "app/application.h"
#include "engine/cutout_history.h"
#include "engine/cutout_resample.h"
#include "platform/keyboard.h"

namespace {

void startRegenerationJob(Application& app, const char* title) {
    app.job.step = regenerateCutoutStep;
    std::snprintf(app.job.title, sizeof app.job.title, "%s", title);
    app.job.percent = 0;
    app.job.item = 0;
    app.screenMode = ModeProgressJob;
}

// N steps the history back, M forward; when it moved, the transformation starts afresh.
void walkHistoryKeys(Application& app) {
    bool moved = false;
    if (app.input().keys.down[KeyN] != 0) {
        app.input().keys.down[KeyN] = 0;
        moved = transformHistoryBack(app.cutout.history);
    }
    if (app.input().keys.down[KeyM] != 0) {
        app.input().keys.down[KeyM] = 0;
        moved = transformHistoryForward(app.cutout.history) || moved;
    }
    if (!moved) return;
    app.freeTransformedCutout();
    app.startCutoutTransform();
    app.refreshTransformedCutout();
}

void escapeRegeneration(Application& app) {
    app.input().keys.down[KeyEsc] = 0;
    if (app.cutout.regenerateEscaped == 0) {
        // The first Esc takes the last history action back and transforms again.
        app.cutout.regenerateEscaped = 1;
        revertLastTransformAction(app.cutout.history);
        flushKeyQueue(app.input().keys);
        app.freeTransformedCutout();
        app.transformCutoutFrame(app.cutout.frame);
        startRegenerationJob(app, "Regenerating CutOut (ESC = go to original)");
        app.refreshTransformedCutout();
    } else {
        // The second shows the cutout without transforms.
        app.freeTransformedCutout();
        rewindTransformHistory(app.cutout.history);
        app.screenMode = ModeDesk;
    }
}

}  // namespace

void Application::transformCutoutFrame(uint32_t i) {
    if (i >= cutout.frameCount || i >= static_cast<uint32_t>(kMaxFrames)) return;
    int32_t width = 0;
    int32_t height = 0;
    const CutoutFrameStatus status = regenerateCutoutFrame(
        cutout.frames, cutout.transformedFrames, static_cast<int32_t>(i),
        static_cast<int32_t>(cutout.width), static_cast<int32_t>(cutout.height),
        currentCutoutTransform(
            cutout.history, cutout.smoothing != 0 ? ResampleMode::Smoothed : ResampleMode::Nearest),
        &width, &height);
    if (status != CutoutFrameStatus::Made) return;
    cutout.dragWidth = static_cast<uint32_t>(width);
    cutout.dragHeight = static_cast<uint32_t>(height);
}

void Application::startCutoutTransform() {
    cutout.regenerateEscaped = 0;
    transformCutoutFrame(cutout.frame);
    flushKeyQueue(input().keys);
    startRegenerationJob(*this, "Transforming CutOut");
}

void Application::refreshTransformedCutout() {
    mapToTransformed(cutout.sourceGrabHandle.x, cutout.sourceGrabHandle.y,
                     static_cast<int32_t>(cutout.width), static_cast<int32_t>(cutout.height),
                     composedForwardMatrix(cutout.history), &cutout.grabHandle.x,
                     &cutout.grabHandle.y);
    cutout.transformedValid = 1;
    cutout.transformedWidth = cutout.dragWidth;
    cutout.transformedHeight = cutout.dragHeight;
}

void regenerateCutoutStep(Application& app) {
    const uint32_t count = app.cutout.frameCount;
    app.transformCutoutFrame(app.job.item);
    ++app.job.item;
    if (app.job.item >= count) app.screenMode = ModeDesk;
    app.job.percent =
        count == 0 ? 100 : static_cast<int32_t>(static_cast<uint64_t>(app.job.item) * 100 / count);
    if (app.screenMode != ModeProgressJob) return;

    walkHistoryKeys(app);
    // One key a step; any other than Esc is dropped.
    if (popKey(app.input().keys) == KeyEsc) escapeRegeneration(app);
}

void Application::uncolourStillCutout() {
    if (tool.state != ToolCutoutHeld || cutout.frameCount != 1) return;
    // Red lines become blue of the same lightness; the red white stays.
    auto uncolour = [](FrameBuffer* frame, uint32_t w, uint32_t h) {
        const int64_t bytes = static_cast<int64_t>(w) * h;
        // A frame of another size (a transform that was not made) is left alone.
        if (frame == nullptr || bytes < 1 || bytes != frame->rawSize) return;
        uint8_t* pixels = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)];
        if (pixels == nullptr) return;
        std::memset(pixels, kBlankPixel, static_cast<size_t>(bytes));
        frame->decode(pixels, static_cast<int32_t>(bytes));
        for (int64_t k = 0; k < bytes; ++k) {
            if (pixels[k] >= 0xC0 && pixels[k] <= 0xFE) pixels[k] -= 0x40;
        }
        frame->encode(pixels, static_cast<int32_t>(bytes));
        delete[] pixels;
    };
    uncolour(cutout.frames[0], cutout.width, cutout.height);
    if (cutout.transformedValid != 0)
        uncolour(cutout.transformedFrames[0], cutout.transformedWidth, cutout.transformedHeight);
    redrawCanvas();
}
