// The frame commands of the current layer: stepping and goto, inserting a copy or a blank frame,
// deleting, clearing and recolouring (the range and whole-layer forms start progress jobs), and
// the slot moves they share.
//
// The clone model holds after every command: a clone's buffers are those of the nearest
// original before it, only originals own buffers, and the first frame is an original.

#include <cstring>
#include <new>

#include "app/application.h"
#include "app/core/command_table.h"
#include "app/core/light_tables.h"
#include "platform/keyboard.h"

namespace {

// A fresh pair of buffers holding copies of a drawing and a thumbnail; false (nothing
// allocated) when memory runs out, so that no slot is ever left null.
bool newFrameBuffers(const uint8_t* drawing, const uint8_t* thumbnail, FrameBuffer*& drawingOut,
                     FrameBuffer*& thumbnailOut) {
    drawingOut = new (std::nothrow) FrameBuffer();
    thumbnailOut = new (std::nothrow) FrameBuffer();
    if (drawingOut == nullptr || thumbnailOut == nullptr) {
        delete drawingOut;
        delete thumbnailOut;
        drawingOut = thumbnailOut = nullptr;
        return false;
    }
    drawingOut->encode(drawing, kFrameBytes);
    thumbnailOut->encode(thumbnail, kThumbBytes);
    return true;
}

}  // namespace

bool Application::hasRoomFor(uint64_t count) const {
    const LayerRecord& l = layers[currentLayer];
    return static_cast<uint64_t>(l.last) + count < static_cast<uint64_t>(kMaxFrames);
}

void Application::moveSlotsUp(uint32_t from, uint32_t count) {
    LayerRecord& l = layer();
    for (uint32_t i = l.last + 1; i-- > from;) {
        l.drawing[i + count] = l.drawing[i];
        l.thumbnail[i + count] = l.thumbnail[i];
        l.cloneFlag[i + count] = l.cloneFlag[i];
    }
    l.last += count;
}

void Application::repointClonesAfter(uint32_t frame) {
    LayerRecord& l = layer();
    uint32_t original = frame;
    while (original > l.first && l.cloneFlag[original] != 0) --original;
    for (uint32_t i = frame + 1; i <= l.last && l.cloneFlag[i] != 0; ++i) {
        l.drawing[i] = l.drawing[original];
        l.thumbnail[i] = l.thumbnail[original];
    }
}

void Application::splitClone(uint32_t frame) {
    const int32_t editing = editLayout;
    editLayout = 0;
    makeOriginal(frame);
    editLayout = editing;
}

void Application::showCurrentFrame() {
    LayerRecord& l = layer();
    l.drawing[currentFrame]->decode(workFrame, kFrameBytes);
    l.thumbnail[currentFrame]->decode(liveThumbnail, kThumbBytes);
    workSheetReplaced();
    clearDirtyRects();
    redrawCanvas();
}

// The range wraps before the layer does, wherever the current frame is. Skipping clones walks
// the same cycle until it meets an original; the walk is bounded by the frame count, and when
// the cycle holds no original at all the current frame stays.
void Application::stepFrame(int direction, bool skipClones) {
    commitFrame();
    const LayerRecord& l = layer();
    auto next = [&l, direction](uint32_t f) -> uint32_t {
        if (direction < 0) {
            if (f == l.rangeStart) return l.rangeEnd;
            if (f == l.first) return l.last;
            return f - 1;
        }
        if (f == l.rangeEnd) return l.rangeStart;
        if (f >= l.last) return l.first;
        return f + 1;
    };
    uint32_t frame = next(currentFrame);
    if (skipClones || capsLockOn()) {
        uint32_t walked = 0;
        while (l.cloneFlag[frame] != 0 && walked <= l.frameCount()) {
            frame = next(frame);
            ++walked;
        }
        if (l.cloneFlag[frame] != 0) frame = currentFrame;
    }
    currentFrame = frame;
    showCurrentFrame();
}

void Application::gotoFrame(uint32_t frame) {
    if (frame > layer().last) return;
    commitFrame();
    currentFrame = frame;
    showCurrentFrame();
}

void Application::addFrameCopy() {
    if (editLayout != 0 || !hasRoomFor(1)) return;
    // Committed first, so the copy holds the strokes not yet stored.
    commitFrame();
    LayerRecord& l = layer();
    FrameBuffer* drawing = nullptr;
    FrameBuffer* thumbnail = nullptr;
    uint8_t* scratchThumbnail = liveThumbnail + kThumbBytes;
    l.drawing[currentFrame]->decode(decodeScratch, kFrameBytes);
    l.thumbnail[currentFrame]->decode(scratchThumbnail, kThumbBytes);
    if (!newFrameBuffers(decodeScratch, scratchThumbnail, drawing, thumbnail)) return;

    insertAfterCurrent(drawing, thumbnail);
    clearUndoHistory();
    if (lightOn != 0) lightCacheFrame = kLightCacheInvalid;
}

// Puts a new original right after the current frame and makes it current; the range grows
// with it, and the clones that followed now repeat it, the nearest original before them.
void Application::insertAfterCurrent(FrameBuffer* drawing, FrameBuffer* thumbnail) {
    LayerRecord& l = layer();
    moveSlotsUp(currentFrame + 1, 1);
    if (currentFrame < l.rangeStart) ++l.rangeStart;
    if (currentFrame <= l.rangeEnd) ++l.rangeEnd;
    ++currentFrame;
    l.drawing[currentFrame] = drawing;
    l.thumbnail[currentFrame] = thumbnail;
    l.cloneFlag[currentFrame] = 0;
    repointClonesAfter(currentFrame);
}

void Application::addBlankFrame(int32_t option) {
    if (editLayout != 0 || !hasRoomFor(1)) return;
    commitFrame();
    LayerRecord& l = layer();
    if (option == AtCloneRunEdge)
        while (currentFrame < l.last && l.cloneFlag[currentFrame + 1] != 0) ++currentFrame;
    FrameBuffer* drawing = nullptr;
    FrameBuffer* thumbnail = nullptr;
    // The first thumbnail's worth of the blank sheet is a blank thumbnail.
    if (!newFrameBuffers(blankFrame, blankFrame, drawing, thumbnail)) return;

    insertAfterCurrent(drawing, thumbnail);
    showCurrentFrame();
    clearUndoHistory();
    if (lightOn != 0) lightCacheFrame = kLightCacheInvalid;
}

void Application::deleteFrame(int32_t option) {
    if (editLayout != 0) return;
    clearUndoHistory();
    LayerRecord& l = layer();
    if (option == ScopeFrame) {
        if (l.frameCount() <= 1) return;
        commitFrame();
        if (l.cloneFlag[currentFrame] == 0) {
            // A clone of this frame right after it takes the drawing over, with its run.
            makeOriginal(currentFrame + 1);
            delete l.drawing[currentFrame];
            delete l.thumbnail[currentFrame];
        }
        for (uint32_t i = currentFrame; i < l.last; ++i) {
            l.drawing[i] = l.drawing[i + 1];
            l.thumbnail[i] = l.thumbnail[i + 1];
            l.cloneFlag[i] = l.cloneFlag[i + 1];
        }
        l.drawing[l.last] = nullptr;
        l.thumbnail[l.last] = nullptr;
        l.cloneFlag[l.last] = 0;
        if (currentFrame < l.rangeStart) --l.rangeStart;
        if (currentFrame <= l.rangeEnd && l.rangeEnd != 0) --l.rangeEnd;
        if (l.rangeEnd < l.rangeStart) l.rangeStart = l.rangeEnd;
        if (currentFrame >= l.last) --currentFrame;
        --l.last;
        showCurrentFrame();
        frameDirty = 0;
        if (lightOn != 0) lightCacheFrame = kLightCacheInvalid;
        return;
    }
    if (option < ScopeRange || option > ScopeAllLayers) return;
    if (option != ScopeAllLayers && l.frameCount() <= 1) return;
    // Strokes not yet stored are kept: the job decodes the current frame again at its end.
    commitFrame();
    if (option == ScopeRange) {
        const bool wholeLayer = l.rangeStart == l.first && l.rangeEnd == l.last;
        const uint32_t from = wholeLayer ? l.rangeStart + 1 : l.rangeStart;
        // No clone after the span may share a buffer the job releases.
        makeOriginal(l.rangeEnd + 1);
        startJob(deleteFramesStep, "Deleting frames in range", from, l.rangeEnd, from);
        return;
    }
    // All frames, of this layer or of all: the layer's first frame keeps the picture that is
    // current.
    uint8_t* scratchThumbnail = liveThumbnail + kThumbBytes;
    l.thumbnail[currentFrame]->decode(scratchThumbnail, kThumbBytes);
    l.drawing[l.first]->encode(workFrame, kFrameBytes);
    l.thumbnail[l.first]->encode(scratchThumbnail, kThumbBytes);
    if (option == ScopeAllFrames) {
        startJob(deleteFramesStep, "Deleting all frames", l.first + 1, l.last, l.first + 1);
        return;
    }
    uint32_t end = 0;
    for (const LayerRecord& other : layers)
        if (other.last > end) end = other.last;
    startJob(deleteAllLayersStep, "Deleting all frames in all layers", l.first + 1, end,
             l.first + 1);
}

void Application::clearFrames(int32_t option) {
    if (lightOn != 0) lightCacheFrame = kLightCacheInvalid;
    LayerRecord& l = layer();
    if (option == ScopeFrame) {
        frameDirty = 1;
        snapshotForUndo();
        std::memset(editLayout != 0 ? layoutSheet : workFrame, kBlankPixel, kFrameBytes);
        if (editLayout == 0) workSheetReplaced();
        commitFrame();
    } else if (option == ScopeRange || option == ScopeAllFrames) {
        // Strokes on a frame outside the span are stored before the job starts.
        commitFrame();
        if (option == ScopeRange) {
            splitClone(l.rangeStart);
            splitClone(l.rangeEnd + 1);
            startJob(clearRangeStep, "Clearing frames", l.rangeStart, l.rangeEnd, l.rangeStart);
        } else {
            startJob(clearAllFramesStep, "Clearing frames", l.first, l.last, l.first);
        }
    }
    redrawCanvas();
}

// The layout sheet holds only red and blank pixels, which no rule changes: the frame form does
// nothing while it is edited.
void Application::recolourFrames(RecolourRule rule, int32_t option) {
    LayerRecord& l = layer();
    if (option == ScopeFrame) {
        if (editLayout != 0) return;
        snapshotForUndo();
        recolourPixels(workFrame, kFrameBytes, rule);
        workSheetReplaced();
        frameDirty = 1;
        commitFrame();
        if (lightOn != 0) lightCacheFrame = kLightCacheInvalid;
        redrawCanvas();
        return;
    }
    if (option != ScopeRange && option != ScopeAllFrames) return;
    commitFrame();
    const uint32_t from = option == ScopeRange ? l.rangeStart : l.first;
    const uint32_t to = option == ScopeRange ? l.rangeEnd : l.last;
    // The span's first frame is recoloured with its run, and the frame after the span keeps its
    // picture.
    splitClone(from);
    splitClone(to + 1);
    static const JobStep kSteps[] = {blueToBlackStep, blackToBlueStep, clearBlueStep};
    static const char* const kTitles[] = {"Making blue lines black", "Making black lines blue",
                                          "Clearing blue lines"};
    const int index = static_cast<int>(rule);
    startJob(kSteps[index], kTitles[index], from, to, from);
}

void Application::runRangeCommand(int id, int32_t option) {
    LayerRecord& l = layer();
    switch (id) {
        case CmdRangeStartBack:
            if (l.rangeStart > l.first) --l.rangeStart;
            break;
        case CmdRangeStartForward:
            if (l.rangeStart < l.last) ++l.rangeStart;
            if (l.rangeEnd < l.rangeStart) ++l.rangeEnd;
            break;
        case CmdRangeEndBack:
            if (l.rangeEnd > l.first) --l.rangeEnd;
            if (l.rangeEnd < l.rangeStart) --l.rangeStart;
            break;
        case CmdRangeEndForward:
            if (l.rangeEnd < l.last) ++l.rangeEnd;
            break;
        case CmdRangeStartToFirst:
            l.rangeStart = l.first;
            break;
        case CmdRangeEndToLast:
            l.rangeEnd = l.last;
            break;
        case CmdRangeStartToCurrent: {
            uint32_t frame = currentFrame;
            if (option == AtCloneRunEdge)
                while (frame > l.first && l.cloneFlag[frame] != 0) --frame;
            l.rangeStart = frame;
            if (l.rangeEnd < l.rangeStart) l.rangeEnd = l.rangeStart;
            break;
        }
        case CmdRangeEndToCurrent: {
            uint32_t frame = currentFrame;
            if (option == AtCloneRunEdge)
                while (frame < l.last && l.cloneFlag[frame + 1] != 0) ++frame;
            l.rangeEnd = frame;
            if (l.rangeEnd < l.rangeStart) l.rangeStart = l.rangeEnd;
            break;
        }
        default:
            break;
    }
}
