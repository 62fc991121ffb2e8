#include <algorithm>
#include <new>

#include "app/application.h"
#include "engine/blend_tables.h"
#include "engine/frame_strip_layout.h"
#include "engine/thumbnail.h"
#include "platform/blitters.h"
#include "platform/input.h"
#include "platform/screen.h"

// The work sheet is encoded only here: everything that needs the stored frame commits first.
void Document::commitFrame() {
    if (frameDirty_ != 0) {
        LayerRecord& l = layer();
        if (l.cloneFlag[currentFrame_] != 0) makeOriginal(currentFrame_);
        l.drawing[currentFrame_]->encode(workFrame_, kFrameBytes);
        rebuildThumbnail(currentFrame_);
    }
    frameDirty_ = 0;
}

void Document::makeOriginal(uint32_t frame) {
    LayerRecord& l = layer();
    if (editLayout_ == 1 || frame > l.last || l.first == l.last || l.cloneFlag[frame] == 0) return;

    FrameBuffer* drawing = new (std::nothrow) FrameBuffer();
    FrameBuffer* thumbnail = new (std::nothrow) FrameBuffer();
    if (drawing == nullptr || thumbnail == nullptr) {
        // Without buffers of its own the frame stays a clone rather than losing its drawing.
        delete drawing;
        delete thumbnail;
        return;
    }
    uint8_t* scratch = scratchThumbnail();
    l.drawing[frame]->decode(decodeScratch_, kFrameBytes);
    drawing->encode(decodeScratch_, kFrameBytes);
    l.thumbnail[frame]->decode(scratch, kThumbBytes);
    thumbnail->encode(scratch, kThumbBytes);

    l.cloneFlag[frame] = 0;
    l.drawing[frame] = drawing;
    l.thumbnail[frame] = thumbnail;
    // The clones right after it repeat the nearest original before them, which is now frame.
    for (uint32_t i = frame + 1; i <= l.last && l.cloneFlag[i] != 0; ++i) {
        l.drawing[i] = drawing;
        l.thumbnail[i] = thumbnail;
    }
}

void Document::splitClone(uint32_t frame) {
    const int32_t editing = editLayout_;
    editLayout_ = 0;
    makeOriginal(frame);
    editLayout_ = editing;
}

int Document::rebuildThumbnail(uint32_t frame) {
    LayerRecord& l = layer();
    if (frame < l.first || frame > l.last) return 0;
    uint8_t* scratch = scratchThumbnail();
    l.drawing[frame]->decode(decodeScratch_, kFrameBytes);
    reduceToThumbnail(decodeScratch_, scratch);
    return l.thumbnail[frame]->encode(scratch, kThumbBytes);
}

// The boxes patched are rows y/16 .. y/16 + height/16 and the columns likewise: height/16 and
// width/16 more after the first, not the boxes that hold the rectangle's last row and column.
// Of those, only the boxes whose part of the sheet changed are worked out; a box left stale by
// this rule stays marked until a repaint reaches it. The whole thumbnail is rebuilt from the
// stored frame at the next commit.
void Document::updateThumbnailRect(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    uint32_t firstColumn = x / kThumbBox;
    uint32_t firstRow = y / kThumbBox;
    if (firstColumn >= static_cast<uint32_t>(kThumbWidth) ||
        firstRow >= static_cast<uint32_t>(kThumbHeight))
        return;
    uint32_t lastColumn = firstColumn + width / kThumbBox;
    uint32_t lastRow = firstRow + height / kThumbBox;
    if (lastColumn >= static_cast<uint32_t>(kThumbWidth)) lastColumn = kThumbWidth - 1;
    if (lastRow >= static_cast<uint32_t>(kThumbHeight)) lastRow = kThumbHeight - 1;
    refreshThumbnailBoxes(workFrame_, liveThumbnail_, thumbnailStale_,
                          static_cast<int>(firstColumn), static_cast<int>(firstRow),
                          static_cast<int>(lastColumn - firstColumn + 1),
                          static_cast<int>(lastRow - firstRow + 1));
}

void Document::workSheetChanged(int x, int y, int width, int height) {
    markThumbnailBoxes(thumbnailStale_, x, y, width, height);
}

void Document::workSheetReplaced() { markAllThumbnailBoxes(thumbnailStale_); }

const uint8_t* Document::shownLiveThumbnail() {
    refreshThumbnailBoxes(workFrame_, liveThumbnail_, thumbnailStale_, 0, 0, kThumbWidth,
                          kThumbHeight);
    return liveThumbnail_;
}

bool Document::isCloneRun(uint32_t frame, uint32_t original) const {
    if (frame < original) return false;
    const LayerRecord& l = layer();
    // Never past the last frame: the slots beyond it mean nothing.
    for (uint32_t i = original + 1; i <= frame; ++i)
        if (i > l.last || l.cloneFlag[i] == 0) return false;
    return true;
}

void Document::decodeCurrentFrame() {
    LayerRecord& l = layer();
    l.drawing[currentFrame_]->decode(workFrame_, kFrameBytes);
    l.thumbnail[currentFrame_]->decode(liveThumbnail_, kThumbBytes);
    workSheetReplaced();
}

bool Document::hasRoomFor(uint64_t count) const {
    return static_cast<uint64_t>(layer().last) + count < static_cast<uint64_t>(kMaxFrames);
}

void Document::moveSlotsUp(uint32_t from, uint32_t count) {
    LayerRecord& l = layer();
    for (uint32_t i = l.last + 1; i-- > from;) {
        l.drawing[i + count] = l.drawing[i];
        l.thumbnail[i + count] = l.thumbnail[i];
        l.cloneFlag[i + count] = l.cloneFlag[i];
    }
    l.last += count;
}

void Document::repointClonesAfter(uint32_t frame) {
    LayerRecord& l = layer();
    uint32_t original = frame;
    while (original > l.first && l.cloneFlag[original] != 0) --original;
    for (uint32_t i = frame + 1; i <= l.last && l.cloneFlag[i] != 0; ++i) {
        l.drawing[i] = l.drawing[original];
        l.thumbnail[i] = l.thumbnail[original];
    }
}

void Document::freeLayerFrames(LayerRecord& layer) {
    // A layer of a failed init may be all null; first..last stays within the arrays.
    if (layer.last >= static_cast<uint32_t>(kMaxFrames)) layer.last = kMaxFrames - 1;
    for (uint32_t i = layer.first; i <= layer.last; ++i) {
        if (layer.cloneFlag[i] == 0) {
            if (layer.drawing[i] != nullptr) layer.drawing[i]->freeData();
            delete layer.drawing[i];
            if (layer.thumbnail[i] != nullptr) layer.thumbnail[i]->freeData();
            delete layer.thumbnail[i];
        }
        layer.drawing[i] = nullptr;
        layer.thumbnail[i] = nullptr;
    }
}

void Application::showFrame(uint32_t frame) {
    LayerRecord& l = document.layer();
    // Slots outside first..last hold no buffers.
    if (frame < l.first || frame > l.last) return;
    document.commitFrame();
    document.setCurrentFrame(frame);
    document.decodeCurrentFrame();
    clearDirtyRects();
    redrawCanvas();
}

void Application::drawStripThumbnail(uint32_t frame, int x, int y, int clipLeft, int clipRight,
                                     int clipTop, int clipBottom) {
    LayerRecord& l = document.layer();
    if (frame < l.first || frame > l.last) return;
    // A progress job leaves the slots it released null until it ends.
    if (l.thumbnail[frame] == nullptr) return;

    // The current frame, and the clones that repeat it, show the drawing in progress.
    const uint8_t* source = document.shownLiveThumbnail();
    if (frame != document.currentFrame() && !document.isCloneRun(frame, document.currentFrame())) {
        uint8_t* scratchThumbnail = document.liveThumbnail() + kThumbBytes;
        l.thumbnail[frame]->decode(scratchThumbnail, kThumbBytes);
        source = scratchThumbnail;
    }

    uint8_t* pixels = g_screen.lockPixels();
    if (pixels == nullptr) return;
    if (x >= 800 || y >= 600 || x <= -kThumbWidth || y <= -kThumbHeight) {
        g_screen.releasePixels();
        return;
    }
    // The clip never reaches past the screen, whatever the caller passes.
    if (clipRight > g_screen.width()) clipRight = g_screen.width();
    if (clipBottom > g_screen.height()) clipBottom = g_screen.height();

    int width = kThumbWidth;
    int height = kThumbHeight;
    if (x < clipLeft) width -= clipLeft - x;
    if (y < clipTop) height -= clipTop - y;
    int left = x > clipLeft ? x : clipLeft;
    int top = y > clipTop ? y : clipTop;
    if (left + width > clipRight) width = clipRight - left;
    if (top + height > clipBottom) height = clipBottom - top;
    if (width >= 1 && height >= 1) {
        int sourceX = clipLeft > x ? clipLeft - x : 0;
        int sourceY = clipTop > y ? clipTop - y : 0;
        const uint8_t* from = source + sourceY * kThumbWidth + sourceX;
        uint8_t* to = pixels + top * g_screen.pitch() + left;
        int sourceSkip = kThumbWidth - width;
        int destinationSkip = g_screen.pitch() - width;
        if (l.cloneFlag[frame] != 0)
            blitRemap(from, to, height, width, sourceSkip, destinationSkip, g_cloneRemap);
        else
            blitCopy(from, to, height, width, sourceSkip, destinationSkip);
    }
    g_screen.releasePixels();
}

// Makes a frame current as every frame change of the strip does: commit, decode, the whole
// canvas queued. A frame already current and unchanged is left as it is.
void Application::showStripFrame(int32_t frame, bool always) {
    if (!always && frame == static_cast<int32_t>(document.currentFrame())) return;
    showFrame(static_cast<uint32_t>(frame));
}

void Application::copyStripFrameDown(int32_t lastFilled, int32_t row, int32_t source) {
    if (!document.hasRoomFor(1)) return;
    document.commitFrame();
    for (int32_t p = lastFilled; p < row && document.hasRoomFor(1); ++p)
        if (!insertStripCopy(static_cast<uint32_t>(p), static_cast<uint32_t>(source))) break;
    clearUndoHistory();
    showStripFrame(std::min(row, static_cast<int32_t>(document.layer().last)), true);
}

// Slot p + 1 gets an independent copy of the source's drawing and thumbnail; the frames after
// it move down one slot and the range keeps covering the same drawings. The clones that follow
// the copy now repeat it, the nearest original before them, so no clone keeps pointing at
// buffers that the source's deletion would free.
bool Application::insertStripCopy(uint32_t p, uint32_t source) {
    LayerRecord& l = document.layer();
    uint8_t* scratchThumbnail = document.liveThumbnail() + kThumbBytes;
    l.drawing[source]->decode(document.decodeScratch(), kFrameBytes);
    l.thumbnail[source]->decode(scratchThumbnail, kThumbBytes);
    FrameBuffer* drawing = new (std::nothrow) FrameBuffer();
    FrameBuffer* thumbnail = new (std::nothrow) FrameBuffer();
    if (drawing == nullptr || thumbnail == nullptr) {
        delete drawing;
        delete thumbnail;
        return false;
    }
    drawing->encode(document.decodeScratch(), kFrameBytes);
    thumbnail->encode(scratchThumbnail, kThumbBytes);

    document.moveSlotsUp(p + 1, 1);
    if (p < l.rangeStart) ++l.rangeStart;
    if (p <= l.rangeEnd) ++l.rangeEnd;
    l.drawing[p + 1] = drawing;
    l.thumbnail[p + 1] = thumbnail;
    l.cloneFlag[p + 1] = 0;
    document.repointClonesAfter(p + 1);
    return true;
}
