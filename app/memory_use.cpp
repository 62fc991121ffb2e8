/*
 * Adds up the packed sizes of stored drawings: each layer's original frames from first to last,
 * plus the held cutout's frames, with its transformed frames counted only while they are valid.
 */
#include "app/memory_use.h"

#include "app/application.h"

int64_t animationRamUsage(const Document& document) {
    int64_t total = 0;
    for (const LayerRecord& layer : document.layers()) {
        // A layer whose first frame lies after its last, or whose last is past the frame table,
        // adds nothing.
        if (layer.first > layer.last || layer.last >= static_cast<uint32_t>(kMaxFrames)) continue;
        for (uint32_t frame = layer.first; frame <= layer.last; ++frame) {
            const FrameBuffer* drawing = layer.drawing[frame];
            // Clones share an original's buffer, so only originals count: three 1000-byte
            // originals and two clones give 3000.
            if (layer.cloneFlag[frame] == 0 && drawing != nullptr) total += drawing->packedSize;
        }
    }
    return total;
}

int64_t cutoutRamUsage(const Application& app) {
    if (app.tool.state != ToolCutoutHeld) return 0;
    int64_t total = 0;
    // The count is capped at kMaxFrames so the frame tables are never read past their end.
    const uint32_t count = app.cutout.frameCount < static_cast<uint32_t>(kMaxFrames)
                               ? app.cutout.frameCount
                               : static_cast<uint32_t>(kMaxFrames);
    for (uint32_t i = 0; i < count; ++i) {
        if (app.cutout.frames[i] != nullptr) total += app.cutout.frames[i]->packedSize;
        if (app.cutout.transformedValid != 0 && app.cutout.transformedFrames[i] != nullptr)
            total += app.cutout.transformedFrames[i]->packedSize;
    }
    return total;
}
