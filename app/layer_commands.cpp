// The commands that rearrange the current layer's frames as clones (Clear making Clone,
// Stretch Range, Cycle Range, Copy Range to Current) and the layer commands (select, show).

#include <new>
#include <vector>

#include "app/application.h"
#include "engine/light_tables.h"

void Application::makeCurrentFrameClone() {
    LayerRecord& l = document.layer();
    if (document.editLayout() != 0 || document.currentFrame() == l.first ||
        document.currentFrame() > l.last || l.cloneFlag[document.currentFrame()] != 0)
        return;
    delete l.drawing[document.currentFrame()];
    delete l.thumbnail[document.currentFrame()];
    l.cloneFlag[document.currentFrame()] = 1;
    // The frame and the clones after it now repeat the nearest original before it.
    document.repointClonesAfter(document.currentFrame() - 1);
    clearUndoHistory();
    document.setFrameDirty(0);
    showCurrentFrame();
}

void Application::stretchRange(int32_t option) {
    if (option < 0 || option > 2) return;
    LayerRecord& l = document.layer();
    const uint32_t clones = static_cast<uint32_t>(option) + 1;
    const uint32_t length = l.rangeEnd - l.rangeStart + 1;
    if (document.editLayout() != 0 || !document.hasRoomFor(static_cast<uint64_t>(length) * clones))
        return;
    document.commitFrame();

    const uint32_t grown = length * clones;
    document.moveSlotsUp(l.rangeEnd + 1, grown);
    // From the top down, so that every frame of the range is read before its slot is written.
    for (uint32_t j = length; j-- > 0;) {
        const uint32_t from = l.rangeStart + j;
        const uint32_t to = l.rangeStart + j * (clones + 1);
        l.drawing[to] = l.drawing[from];
        l.thumbnail[to] = l.thumbnail[from];
        l.cloneFlag[to] = l.cloneFlag[from];
        for (uint32_t k = 1; k <= clones; ++k) {
            l.drawing[to + k] = l.drawing[to];
            l.thumbnail[to + k] = l.thumbnail[to];
            l.cloneFlag[to + k] = 1;
        }
    }
    if (l.inRange(document.currentFrame()))
        document.setCurrentFrame(l.rangeStart +
                                 (document.currentFrame() - l.rangeStart) * (clones + 1));
    else if (document.currentFrame() > l.rangeEnd)
        document.setCurrentFrame(document.currentFrame() + grown);
    l.rangeEnd += grown;
    clearUndoHistory();
    showCurrentFrame();
}

void Application::cycleRange() {
    LayerRecord& l = document.layer();
    const uint32_t length = l.rangeEnd - l.rangeStart + 1;
    if (insertRangeCopy(l.rangeEnd)) l.rangeEnd += length;
}

void Application::copyRangeToCurrent() {
    LayerRecord& l = document.layer();
    const uint32_t length = l.rangeEnd - l.rangeStart + 1;
    const uint32_t after = document.currentFrame();
    if (!insertRangeCopy(after)) return;
    if (l.rangeStart > after) l.rangeStart += length;
    if (l.rangeEnd > after) l.rangeEnd += length;
}

// The copy's originals get buffers of their own and its clones repeat the copied originals.
// A range that begins with a clone is copied beginning with an original holding that clone's
// picture, so the copy shows what the range shows wherever it lands.
bool Application::insertRangeCopy(uint32_t after) {
    LayerRecord& l = document.layer();
    const uint32_t length = l.rangeEnd - l.rangeStart + 1;
    if (document.editLayout() != 0 || after > l.last || !document.hasRoomFor(length)) return false;
    document.commitFrame();

    struct Slot {
        FrameBuffer* drawing;
        FrameBuffer* thumbnail;
        int32_t cloneFlag;
    };
    std::vector<Slot> copy;
    copy.reserve(length);
    uint8_t* scratchThumbnail = document.liveThumbnail() + kThumbBytes;
    bool complete = true;
    for (uint32_t i = l.rangeStart; i <= l.rangeEnd && complete; ++i) {
        if (i != l.rangeStart && l.cloneFlag[i] != 0) {
            copy.push_back({copy.back().drawing, copy.back().thumbnail, 1});
            continue;
        }
        FrameBuffer* drawing = new (std::nothrow) FrameBuffer();
        FrameBuffer* thumbnail = new (std::nothrow) FrameBuffer();
        if (drawing != nullptr && thumbnail != nullptr) {
            l.drawing[i]->decode(document.decodeScratch(), kFrameBytes);
            drawing->encode(document.decodeScratch(), kFrameBytes);
            l.thumbnail[i]->decode(scratchThumbnail, kThumbBytes);
            thumbnail->encode(scratchThumbnail, kThumbBytes);
        } else {
            complete = false;
        }
        copy.push_back({drawing, thumbnail, 0});
    }
    if (!complete) {
        // Out of memory: the layer stays as it was.
        for (const Slot& s : copy) {
            if (s.cloneFlag != 0) continue;
            delete s.drawing;
            delete s.thumbnail;
        }
        return false;
    }

    document.moveSlotsUp(after + 1, length);
    for (uint32_t k = 0; k < length; ++k) {
        l.drawing[after + 1 + k] = copy[k].drawing;
        l.thumbnail[after + 1 + k] = copy[k].thumbnail;
        l.cloneFlag[after + 1 + k] = copy[k].cloneFlag;
    }
    // Clones that followed the insertion point now repeat the copy's last original.
    document.repointClonesAfter(after + length);
    if (document.currentFrame() > after) document.setCurrentFrame(document.currentFrame() + length);
    clearUndoHistory();
    showCurrentFrame();
    return true;
}

void Application::selectLayer(int32_t index) {
    if (index < 0 || index >= kLayerCount) return;
    document.commitFrame();
    document.setCurrentLayer(index);
    LayerRecord& l = document.layer();
    if (document.currentFrame() > l.last) document.setCurrentFrame(l.last);
    if (l.rangeEnd > l.last) l.rangeEnd = l.last;
    showCurrentFrame();
}

void Application::toggleLayerVisible(int32_t index) {
    if (index < 0 || index >= kLayerCount) return;
    document.layer(index).visible = document.layer(index).visible != 0 ? 0 : 1;
    clearDirtyRects();
    redrawCanvas();
}
