// Progress jobs: long operations over many frames, one frame a step in screen mode 10, behind a
// title and a percentage. Each job keeps its place in its ProgressJob (item, end, target),
// works on the Application it is given and returns the desk to mode 1 when it is done.
//
// Between two steps the layer is always safe to read: a released slot is null, and the clones
// of a released original are re-pointed or released with it, so no slot ever dangles and
// nothing is released twice (also when the program ends in the middle of a job).

#include <cstdio>
#include <new>

#include "app/application.h"
#include "engine/light_tables.h"
#include "engine/thumbnail.h"
#include "platform/keyboard.h"

namespace {

// done x 100 / total in 64 bits; 100 for an empty total.
int32_t percentOf(uint64_t done, uint64_t total) {
    if (total == 0) return 100;
    return static_cast<int32_t>(done * 100 / total);
}

// Percentage of a span job over target..end, item being the next frame.
int32_t spanPercent(const ProgressJob& job) {
    return percentOf(static_cast<uint64_t>(job.item) - job.target,
                     static_cast<uint64_t>(job.end) - job.target + 1);
}

// A span job moves on past the frame it did and shows how far it is: true while frames of the
// span are left, false when the step has done the last and the job finishes.
bool nextSpanFrame(Application& app) {
    ++app.job.item;
    app.job.percent = spanPercent(app.job);
    return app.job.item <= app.job.end;
}

void releaseFrame(LayerRecord& l, uint32_t frame) {
    delete l.drawing[frame];
    delete l.thumbnail[frame];
    l.drawing[frame] = nullptr;
    l.thumbnail[frame] = nullptr;
}

// Releases an original with the clones that share it up to `end`; clones release nothing.
void releaseOriginalRun(LayerRecord& l, uint32_t frame, uint32_t end) {
    if (l.cloneFlag[frame] != 0) return;
    for (uint32_t i = frame + 1; i <= end && i <= l.last && l.cloneFlag[i] != 0; ++i)
        l.drawing[i] = l.thumbnail[i] = nullptr;
    releaseFrame(l, frame);
}

void finishJob(Application& app) {
    app.screenMode = ModeDesk;
    app.clearDirtyRects();
    app.redrawCanvas();
}

// One frame of a clear job. An original is blanked in place: the same as new blank buffers,
// without a moment in which its clones share released ones. A clone gets blank buffers of its
// own. The starters made the span's first frame and the frame after it originals.
void clearStep(Application& app, bool wholeLayer) {
    LayerRecord& l = app.document.layer();
    const uint32_t frame = app.job.item;
    if (frame <= app.job.end && frame <= l.last) {
        if (l.cloneFlag[frame] == 0) {
            l.drawing[frame]->encode(app.document.blankFrame(), kFrameBytes);
            l.thumbnail[frame]->encode(app.document.blankFrame(), kThumbBytes);
            l.cloneFlag[frame] = 0;
        } else {
            FrameBuffer* drawing = new (std::nothrow) FrameBuffer();
            FrameBuffer* thumbnail = new (std::nothrow) FrameBuffer();
            if (drawing != nullptr && thumbnail != nullptr) {
                drawing->encode(app.document.blankFrame(), kFrameBytes);
                thumbnail->encode(app.document.blankFrame(), kThumbBytes);
                l.drawing[frame] = drawing;
                l.thumbnail[frame] = thumbnail;
                l.cloneFlag[frame] = 0;
            } else {
                // Out of memory: the frame stays a clone of the blanked original before it.
                delete drawing;
                delete thumbnail;
            }
        }
    }
    if (nextSpanFrame(app)) return;

    if (wholeLayer || l.inRange(app.document.currentFrame())) {
        fillBlank(app.document.workFrame(), kFrameBytes);
        app.document.workSheetReplaced();
    }
    app.document.setFrameDirty(0);
    finishJob(app);
}

void recolourStep(Application& app, RecolourRule rule) {
    LayerRecord& l = app.document.layer();
    const uint32_t frame = app.job.item;
    // Clones keep sharing: their original is recoloured, or lies before the span.
    if (frame <= app.job.end && frame <= l.last && l.cloneFlag[frame] == 0) {
        uint8_t* scratchThumbnail = app.document.liveThumbnail() + kThumbBytes;
        l.drawing[frame]->decode(app.document.decodeScratch(), kFrameBytes);
        recolourPixels(app.document.decodeScratch(), kFrameBytes, rule);
        l.drawing[frame]->encode(app.document.decodeScratch(), kFrameBytes);
        reduceToThumbnail(app.document.decodeScratch(), scratchThumbnail);
        l.thumbnail[frame]->encode(scratchThumbnail, kThumbBytes);
    }
    if (nextSpanFrame(app)) return;

    app.document.setFrameDirty(0);
    app.screenMode = ModeDesk;
    app.showCurrentFrame();
}

}  // namespace

void recolourPixels(uint8_t* pixels, int count, RecolourRule rule) {
    for (int i = 0; i < count; ++i) {
        const uint8_t p = pixels[i];
        switch (rule) {
            case RecolourRule::BlueToBlack:
                if (p >= 0x80 && p <= 0xBF) pixels[i] = static_cast<uint8_t>(p - kClassStep);
                break;
            case RecolourRule::BlackToBlue:
                if (p >= 0x40 && p <= 0x7E) pixels[i] = static_cast<uint8_t>(p + kClassStep);
                break;
            case RecolourRule::ClearBlue:
                if (p >= 0x80 && p <= 0xBF) pixels[i] = kBlankPixel;
                break;
        }
    }
}

void Application::startJob(JobStep step, const char* title, uint32_t item, uint32_t end,
                           uint32_t target) {
    job.step = step;
    std::snprintf(job.title, sizeof job.title, "%s", title);
    job.percent = 0;
    job.item = item;
    job.end = end;
    job.target = target;
    screenMode = ModeProgressJob;
}

void Application::changeFrameCount(uint32_t count) {
    if (count < 1) count = 1;
    if (count > static_cast<uint32_t>(kMaxFrames)) count = kMaxFrames;
    document.commitFrame();
    LayerRecord& l = document.layer();
    const uint32_t wanted = l.first + count;
    if (count > l.frameCount())
        startJob(addBlankFramesStep, "Adding frames", wanted, l.last + 1, 0);
    else if (count < l.frameCount())
        startJob(deleteFramesStep, "Deleting frames", wanted, l.last, wanted);
}

void clearRangeStep(Application& app) { clearStep(app, false); }
void clearAllFramesStep(Application& app) { clearStep(app, true); }
void blueToBlackStep(Application& app) { recolourStep(app, RecolourRule::BlueToBlack); }
void blackToBlueStep(Application& app) { recolourStep(app, RecolourRule::BlackToBlue); }
void clearBlueStep(Application& app) { recolourStep(app, RecolourRule::ClearBlue); }

void deleteFramesStep(Application& app) {
    LayerRecord& l = app.document.layer();
    if (app.job.item <= app.job.end && app.job.item <= l.last)
        releaseOriginalRun(l, app.job.item, app.job.end);
    if (nextSpanFrame(app)) return;

    // Close the layer up over the deleted span.
    const uint32_t removed = app.job.end - app.job.target + 1;
    for (uint32_t from = app.job.end + 1, to = app.job.target; from <= l.last; ++from, ++to) {
        l.drawing[to] = l.drawing[from];
        l.thumbnail[to] = l.thumbnail[from];
        l.cloneFlag[to] = l.cloneFlag[from];
    }
    for (uint32_t i = l.last - removed + 1; i <= l.last; ++i) {
        l.drawing[i] = l.thumbnail[i] = nullptr;
        l.cloneFlag[i] = 0;
    }
    l.last -= removed;
    if (l.rangeStart > app.job.end) l.rangeStart -= removed;
    if (l.rangeEnd > app.job.end) l.rangeEnd -= removed;
    if (app.document.currentFrame() > l.last) app.document.setCurrentFrame(l.last);
    if (l.rangeStart > l.last) l.rangeStart = l.last;
    if (l.rangeEnd > l.last) l.rangeEnd = l.last;
    app.document.setFrameDirty(0);
    app.screenMode = ModeDesk;
    app.showCurrentFrame();
    app.clearUndoHistory();
}

void deleteAllLayersStep(Application& app) {
    const uint32_t index = app.job.item;
    if (index <= app.job.end)
        for (LayerRecord& l : app.document.layers())
            if (index > l.first && index <= l.last) releaseOriginalRun(l, index, l.last);
    ++app.job.item;
    app.job.percent =
        app.job.end == 0
            ? 100
            : percentOf(app.job.item > app.job.end ? app.job.end : app.job.item, app.job.end);
    if (app.job.item <= app.job.end) return;

    for (LayerRecord& l : app.document.layers()) {
        for (uint32_t i = l.first + 1; i <= l.last; ++i) {
            l.drawing[i] = l.thumbnail[i] = nullptr;
            l.cloneFlag[i] = 0;
        }
        l.last = l.rangeStart = l.rangeEnd = l.first;
    }
    app.document.setCurrentFrame(app.document.layer().first);
    app.document.setFrameDirty(0);
    app.screenMode = ModeDesk;
    app.showCurrentFrame();
    app.clearUndoHistory();
}

// The layer grows a frame a step, so that it is whole between steps; Esc ends the job early.
void addBlankFramesStep(Application& app) {
    LayerRecord& l = app.document.layer();
    bool done = app.job.end >= app.job.item || app.job.end >= static_cast<uint32_t>(kMaxFrames);
    if (!done) {
        FrameBuffer* drawing = new (std::nothrow) FrameBuffer();
        FrameBuffer* thumbnail = new (std::nothrow) FrameBuffer();
        if (drawing != nullptr && thumbnail != nullptr) {
            drawing->encode(app.document.blankFrame(), kFrameBytes);
            thumbnail->encode(app.document.blankFrame(), kThumbBytes);
            const bool rangeAtEnd = l.rangeEnd == l.last;
            l.drawing[app.job.end] = drawing;
            l.thumbnail[app.job.end] = thumbnail;
            l.cloneFlag[app.job.end] = 0;
            l.last = app.job.end;
            if (rangeAtEnd) l.rangeEnd = l.last;
            ++app.job.end;
        } else {
            // Out of memory: the layer keeps the frames it has.
            delete drawing;
            delete thumbnail;
            done = true;
        }
    }
    app.job.percent = percentOf(l.frameCount(), app.job.item - l.first);
    if (app.job.end >= app.job.item || app.input().keys.down[KeyEsc] != 0) done = true;
    if (!done) return;

    app.input().keys.down[KeyEsc] = 0;
    app.screenMode = ModeDesk;
    app.clearUndoHistory();
}
