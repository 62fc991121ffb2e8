// The frame commands of the current layer: stepping and goto, inserting a copy or a blank frame,
// deleting, clearing and recolouring (the range and whole-layer forms start progress jobs), and
// the slot moves they share.
//
// The clone model holds after every command: a clone's buffers are those of the nearest
// original before it, only originals own buffers, and the first frame is an original.

#include <cstring>
#include <new>

#include "app/application.h"
#include "engine/command_table.h"
#include "engine/light_tables.h"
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

void Application::showCurrentFrame() {
    document.decodeCurrentFrame();
    clearDirtyRects();
    redrawCanvas();
}

// The range wraps before the layer does, wherever the current frame is. Skipping clones walks
// the same cycle until it meets an original; the walk is bounded by the frame count, and when
// the cycle holds no original at all the current frame stays.
void Application::stepFrame(int direction, bool skipClones) {
    document.commitFrame();
    const LayerRecord& l = document.layer();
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
    uint32_t frame = next(document.currentFrame());
    if (skipClones || capsLockOn()) {
        uint32_t walked = 0;
        while (l.cloneFlag[frame] != 0 && walked <= l.frameCount()) {
            frame = next(frame);
            ++walked;
        }
        if (l.cloneFlag[frame] != 0) frame = document.currentFrame();
    }
    document.setCurrentFrame(frame);
    showCurrentFrame();
}

void Application::gotoFrame(uint32_t frame) {
    if (frame > document.layer().last) return;
    document.commitFrame();
    document.setCurrentFrame(frame);
    showCurrentFrame();
}

void Application::addFrameCopy() {
    if (document.editLayout() != 0 || !document.hasRoomFor(1)) return;
    // Committed first, so the copy holds the strokes not yet stored.
    document.commitFrame();
    LayerRecord& l = document.layer();
    FrameBuffer* drawing = nullptr;
    FrameBuffer* thumbnail = nullptr;
    uint8_t* scratchThumbnail = document.liveThumbnail() + kThumbBytes;
    l.drawing[document.currentFrame()]->decode(document.decodeScratch(), kFrameBytes);
    l.thumbnail[document.currentFrame()]->decode(scratchThumbnail, kThumbBytes);
    if (!newFrameBuffers(document.decodeScratch(), scratchThumbnail, drawing, thumbnail)) return;

    insertAfterCurrent(drawing, thumbnail);
    clearUndoHistory();
}

// Puts a new original right after the current frame and makes it current; the range grows
// with it, and the clones that followed now repeat it, the nearest original before them.
void Application::insertAfterCurrent(FrameBuffer* drawing, FrameBuffer* thumbnail) {
    LayerRecord& l = document.layer();
    document.moveSlotsUp(document.currentFrame() + 1, 1);
    if (document.currentFrame() < l.rangeStart) ++l.rangeStart;
    if (document.currentFrame() <= l.rangeEnd) ++l.rangeEnd;
    document.setCurrentFrame(document.currentFrame() + 1);
    l.drawing[document.currentFrame()] = drawing;
    l.thumbnail[document.currentFrame()] = thumbnail;
    l.cloneFlag[document.currentFrame()] = 0;
    document.repointClonesAfter(document.currentFrame());
}

void Application::addBlankFrame(int32_t option) {
    if (document.editLayout() != 0 || !document.hasRoomFor(1)) return;
    document.commitFrame();
    LayerRecord& l = document.layer();
    if (option == AtCloneRunEdge)
        while (document.currentFrame() < l.last && l.cloneFlag[document.currentFrame() + 1] != 0)
            document.setCurrentFrame(document.currentFrame() + 1);
    FrameBuffer* drawing = nullptr;
    FrameBuffer* thumbnail = nullptr;
    // The first thumbnail's worth of the blank sheet is a blank thumbnail.
    if (!newFrameBuffers(document.blankFrame(), document.blankFrame(), drawing, thumbnail)) return;

    insertAfterCurrent(drawing, thumbnail);
    showCurrentFrame();
    clearUndoHistory();
}

void Application::deleteFrame(int32_t option) {
    if (document.editLayout() != 0) return;
    clearUndoHistory();
    LayerRecord& l = document.layer();
    if (option == ScopeFrame) {
        if (l.frameCount() <= 1) return;
        document.commitFrame();
        if (l.cloneFlag[document.currentFrame()] == 0) {
            // A clone of this frame right after it takes the drawing over, with its run.
            document.makeOriginal(document.currentFrame() + 1);
            delete l.drawing[document.currentFrame()];
            delete l.thumbnail[document.currentFrame()];
        }
        for (uint32_t i = document.currentFrame(); i < l.last; ++i) {
            l.drawing[i] = l.drawing[i + 1];
            l.thumbnail[i] = l.thumbnail[i + 1];
            l.cloneFlag[i] = l.cloneFlag[i + 1];
        }
        l.drawing[l.last] = nullptr;
        l.thumbnail[l.last] = nullptr;
        l.cloneFlag[l.last] = 0;
        if (document.currentFrame() < l.rangeStart) --l.rangeStart;
        if (document.currentFrame() <= l.rangeEnd && l.rangeEnd != 0) --l.rangeEnd;
        if (l.rangeEnd < l.rangeStart) l.rangeStart = l.rangeEnd;
        if (document.currentFrame() >= l.last)
            document.setCurrentFrame(document.currentFrame() - 1);
        --l.last;
        showCurrentFrame();
        document.setFrameDirty(0);
        return;
    }
    if (option < ScopeRange || option > ScopeAllLayers) return;
    if (option != ScopeAllLayers && l.frameCount() <= 1) return;
    // Strokes not yet stored are kept: the job decodes the current frame again at its end.
    document.commitFrame();
    if (option == ScopeRange) {
        const bool wholeLayer = l.rangeStart == l.first && l.rangeEnd == l.last;
        const uint32_t from = wholeLayer ? l.rangeStart + 1 : l.rangeStart;
        // No clone after the span may share a buffer the job releases.
        document.makeOriginal(l.rangeEnd + 1);
        startJob(deleteFramesStep, "Deleting frames in range", from, l.rangeEnd, from);
        return;
    }
    // All frames, of this layer or of all: the layer's first frame keeps the picture that is
    // current.
    uint8_t* scratchThumbnail = document.liveThumbnail() + kThumbBytes;
    l.thumbnail[document.currentFrame()]->decode(scratchThumbnail, kThumbBytes);
    l.drawing[l.first]->encode(document.workFrame(), kFrameBytes);
    l.thumbnail[l.first]->encode(scratchThumbnail, kThumbBytes);
    if (option == ScopeAllFrames) {
        startJob(deleteFramesStep, "Deleting all frames", l.first + 1, l.last, l.first + 1);
        return;
    }
    uint32_t end = 0;
    for (const LayerRecord& other : document.layers())
        if (other.last > end) end = other.last;
    startJob(deleteAllLayersStep, "Deleting all frames in all layers", l.first + 1, end,
             l.first + 1);
}

void Application::clearFrames(int32_t option) {
    LayerRecord& l = document.layer();
    if (option == ScopeFrame) {
        document.setFrameDirty(1);
        snapshotForUndo();
        std::memset(document.editLayout() != 0 ? document.layoutSheet() : document.workFrame(),
                    kBlankPixel, kFrameBytes);
        if (document.editLayout() == 0) document.workSheetReplaced();
        document.commitFrame();
    } else if (option == ScopeRange || option == ScopeAllFrames) {
        // Strokes on a frame outside the span are stored before the job starts.
        document.commitFrame();
        if (option == ScopeRange) {
            document.splitClone(l.rangeStart);
            document.splitClone(l.rangeEnd + 1);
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
    LayerRecord& l = document.layer();
    if (option == ScopeFrame) {
        if (document.editLayout() != 0) return;
        snapshotForUndo();
        recolourPixels(document.workFrame(), kFrameBytes, rule);
        document.workSheetReplaced();
        document.setFrameDirty(1);
        document.commitFrame();
        redrawCanvas();
        return;
    }
    if (option != ScopeRange && option != ScopeAllFrames) return;
    document.commitFrame();
    const uint32_t from = option == ScopeRange ? l.rangeStart : l.first;
    const uint32_t to = option == ScopeRange ? l.rangeEnd : l.last;
    // The span's first frame is recoloured with its run, and the frame after the span keeps its
    // picture.
    document.splitClone(from);
    document.splitClone(to + 1);
    static const JobStep kSteps[] = {blueToBlackStep, blackToBlueStep, clearBlueStep};
    static const char* const kTitles[] = {"Making blue lines black", "Making black lines blue",
                                          "Clearing blue lines"};
    const int index = static_cast<int>(rule);
    startJob(kSteps[index], kTitles[index], from, to, from);
}

void Application::runRangeCommand(int id, int32_t option) {
    LayerRecord& l = document.layer();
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
            uint32_t frame = document.currentFrame();
            if (option == AtCloneRunEdge)
                while (frame > l.first && l.cloneFlag[frame] != 0) --frame;
            l.rangeStart = frame;
            if (l.rangeEnd < l.rangeStart) l.rangeEnd = l.rangeStart;
            break;
        }
        case CmdRangeEndToCurrent: {
            uint32_t frame = document.currentFrame();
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
