#pragma once
// The open document: six layers of frames, the current layer and frame, the work sheet that the
// current frame is decoded into for editing, the layout sheet, and the live thumbnail of the
// work sheet. The work sheet is encoded back into the frame only by commitFrame: everything that
// needs the stored frame commits first.
//
// A Document lives inside the Application, which comes zero-filled from calloc: it has no
// constructor, and its megabytes of frames and sheets are touched only as they are used.

#include <cstdint>

#include "engine/frame_buffer.h"
#include "engine/light_tables.h"
#include "engine/pixel.h"

constexpr int kMaxFrames = 9999;

// One of the six sequences of frames. Only entries first..last of the arrays mean anything.
// A clone (cloneFlag 1) shares the drawing and thumbnail of the nearest original before it.
struct LayerRecord {
    FrameBuffer* drawing[kMaxFrames];
    FrameBuffer* thumbnail[kMaxFrames];
    int32_t cloneFlag[kMaxFrames];
    uint32_t first;
    uint32_t last;
    uint32_t rangeStart;
    uint32_t rangeEnd;
    uint8_t visible;
    uint8_t redTint;
    uint8_t loops;
    float fade;

    uint32_t frameCount() const { return last - first + 1; }
    bool inRange(uint32_t index) const { return rangeStart <= index && index <= rangeEnd; }
};

using Sheet = uint8_t[kFrameBytes];

class Document {
public:
    // --- layers and the current frame ---
    LayerRecord (&layers())[kLayerCount] { return layers_; }
    const LayerRecord (&layers() const)[kLayerCount] { return layers_; }
    LayerRecord& layer(int index) { return layers_[index]; }
    const LayerRecord& layer(int index) const { return layers_[index]; }
    // The current layer.
    LayerRecord& layer() { return layers_[currentLayer_]; }
    const LayerRecord& layer() const { return layers_[currentLayer_]; }
    int32_t currentLayer() const { return currentLayer_; }
    uint32_t currentFrame() const { return currentFrame_; }
    // The current layer or frame moves; the work sheet is not decoded again here (the caller
    // commits first and shows the frame after, or the frames are being rebuilt).
    void setCurrentLayer(int32_t layer) { currentLayer_ = layer; }
    void setCurrentFrame(uint32_t frame) { currentFrame_ = frame; }

    // --- the sheets ---
    // The current frame decoded for editing.
    Sheet& workFrame() { return workFrame_; }
    const Sheet& workFrame() const { return workFrame_; }
    // The layout, drawn in red on a sheet of its own.
    Sheet& layoutSheet() { return layoutSheet_; }
    const Sheet& layoutSheet() const { return layoutSheet_; }
    // A blank sheet, filled at init, that new frames are encoded from.
    Sheet& blankFrame() { return blankFrame_; }
    // Stored frames are decoded here to be composited or reduced to a thumbnail.
    Sheet& decodeScratch() { return decodeScratch_; }
    // The live thumbnail of the work sheet, then a scratch thumbnail.
    uint8_t (&liveThumbnail())[kThumbBytes * 2] { return liveThumbnail_; }
    uint8_t* scratchThumbnail() { return liveThumbnail_ + kThumbBytes; }

    // The work sheet differs from the stored frame: commitFrame encodes it.
    int32_t frameDirty() const { return frameDirty_; }
    void setFrameDirty(int32_t dirty) { frameDirty_ = dirty; }

    // --- the layout sheet ---
    // 1 while the pen draws on the layout sheet rather than the work sheet.
    int32_t editLayout() const { return editLayout_; }
    void setEditLayout(int32_t editing) { editLayout_ = editing; }
    // 1 while the layout is shown under the frames.
    int32_t showLayout() const { return showLayout_; }
    void setShowLayout(int32_t shown) { showLayout_ = shown; }

    // --- frames and clones ---
    // Encodes the work sheet into the current frame when it changed, and its thumbnail again.
    // A clone is made an original before its buffers are written, so that the frame it repeats
    // keeps its drawing.
    void commitFrame();
    // A clone of the current layer gets buffers of its own (nothing while the layout is edited,
    // for the first frame or an original, or when memory runs out).
    void makeOriginal(uint32_t frame);
    // makeOriginal, also while the layout sheet is edited: the range jobs need the frames at
    // their edges to own their buffers whatever sheet is in view.
    void splitClone(uint32_t frame);
    int rebuildThumbnail(uint32_t frame);
    void updateThumbnailRect(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    // The work sheet changed inside the canvas rectangle, or all of it (or the live thumbnail
    // was replaced): the live-thumbnail boxes there are worked out again when the canvas
    // repaint next reaches them. Only those: a repaint of an unchanged sheet (under an overlay)
    // leaves the live thumbnail as it is.
    void workSheetChanged(int x, int y, int width, int height);
    void workSheetReplaced();
    // The live-thumbnail boxes whose part of the work sheet changed since they were worked out.
    uint8_t* staleThumbnailBoxes() { return thumbnailStale_; }
    // The live thumbnail as the frame strip shows it: the boxes still marked changed are worked
    // out first, those no repaint reached too (a repaint patches the boxes from its rectangle's
    // first one, and may stop short of the box its last row or column falls in), so the strip
    // always shows what a thumbnail made afresh from the work sheet would.
    const uint8_t* shownLiveThumbnail();
    bool isCloneRun(uint32_t frame, uint32_t original) const;
    // The current frame's drawing and thumbnail decoded into the work sheet and the live
    // thumbnail, all of it marked changed.
    void decodeCurrentFrame();
    // Whether the current layer can take count more frames without passing 9999.
    bool hasRoomFor(uint64_t count) const;
    // Slots from..last of the current layer move up by count; last grows by count. The slots
    // left behind keep stale copies until the caller fills them.
    void moveSlotsUp(uint32_t from, uint32_t count);
    // The clones right after frame take the buffers of the nearest original at or before it.
    void repointClonesAfter(uint32_t frame);
    // Frees every frame of a layer that owns its data: originals only, so the buffers that a
    // run of clones shares are freed once.
    static void freeLayerFrames(LayerRecord& layer);

private:
    LayerRecord layers_[kLayerCount];
    int32_t currentLayer_;
    uint32_t currentFrame_;
    Sheet workFrame_;
    Sheet layoutSheet_;
    Sheet blankFrame_;
    Sheet decodeScratch_;
    uint8_t liveThumbnail_[kThumbBytes * 2];
    uint8_t thumbnailStale_[kThumbBytes];
    int32_t frameDirty_;
    int32_t editLayout_;
    int32_t showLayout_;
};
