#include "engine/light_walk.h"

#include <cstring>

#include "engine/frame_buffer.h"
#include "engine/ink_blocks.h"
#include "engine/pixel.h"

namespace {

// The walk over every frame wraps a bounded number of times: for a layer whose range lies
// inside it, each pass brings the frame at least one frame nearer, so a target this many
// passes away is beyond any offset the program makes (the light slots keep -16..16). A layer
// whose range does not lie inside it could otherwise bounce between its ends for ever.
constexpr int kMaxWrapPasses = 1 << 16;

bool isOriginal(const LightWalkLayer& layer, int64_t frame) { return layer.cloneFlag[frame] == 0; }

// The original whose drawing the current frame shows: the current frame itself when it is an
// original, else the nearest original before it. None when the current frame lies outside the
// layer or no original precedes it.
int64_t originalShown(const LightWalkLayer& layer, int64_t current) {
    if (!layer.contains(current)) return kNoLightTarget;
    for (int64_t t = current; t >= layer.first; --t)
        if (isOriginal(layer, t)) return t;
    return kNoLightTarget;
}

int64_t walkEveryFrame(const LightWalkLayer& layer, int64_t current, int64_t offset,
                       const LightWalkOptions& options, int64_t rangeLength, int64_t length) {
    int64_t t = current + offset;
    const bool rangeWraps = rangeLength > 0 && layer.inRange(current);
    for (int pass = 0; pass < kMaxWrapPasses; ++pass) {
        // Counting every frame, a target inside the layer is taken as it is, except that while
        // the current frame lies in the range its neighbours wrap within the range (the range
        // end's next frame is the range start). From a frame outside the range the neighbours
        // are the frames next to it, not frames of the range.
        if (layer.contains(t) && (!rangeWraps || layer.inRange(t))) return t;
        if (rangeLength > 0 && t > layer.rangeEnd) t -= rangeLength;
        if (rangeLength > 0 && t < layer.rangeStart) t += rangeLength;
        if (t > layer.last) {
            if (!options.wrapAnimation) return kNoLightTarget;
            t -= length;
        }
        if (t < layer.first) {
            if (!options.wrapAnimation) return kNoLightTarget;
            t += length;
        }
    }
    return kNoLightTarget;
}

// Forward over originals: the offset-th original after the current frame. Clones are passed
// over without counting, so a slot shows the next drawing, not the next exposure of this one.
int64_t walkOriginalsForward(const LightWalkLayer& layer, int64_t current, int64_t offset,
                             const LightWalkOptions& options, int64_t rangeLength, int64_t length) {
    int64_t t = current + 1;
    int64_t counted = 0;
    for (int steps = 0;; ++steps) {
        if (rangeLength > 0 && t > layer.rangeEnd) t -= rangeLength;
        if (options.wrapAnimation && t > layer.last) t -= length;
        if (!layer.contains(t)) return kNoLightTarget;
        if (isOriginal(layer, t)) ++counted;
        if (steps > kLightWalkStepLimit) return t - 1;
        ++t;
        if (counted == offset) return t - 1;
    }
}

// Backward over originals. The original that the current frame shows (itself, or the one its
// clone run repeats) is not counted: offset -1 from a clone shows the drawing before the one
// on the sheet.
int64_t walkOriginalsBackward(const LightWalkLayer& layer, int64_t current, int64_t offset,
                              const LightWalkOptions& options, int64_t rangeLength,
                              int64_t length) {
    const int64_t shown = originalShown(layer, current);
    const int64_t wanted = -offset;
    int64_t t = current - 1;
    int64_t counted = 0;
    for (int steps = 0;; ++steps) {
        if (rangeLength > 0 && t < layer.rangeStart) t += rangeLength;
        if (options.wrapAnimation && t < layer.first) t += length;
        if (!layer.contains(t)) return kNoLightTarget;
        if (isOriginal(layer, t) && t != shown) ++counted;
        if (steps > kLightWalkStepLimit) return t + 1;
        --t;
        if (counted == wanted) return t + 1;
    }
}

}  // namespace

LightWalkOptions LightWalkOptions::fromSwitches(const int32_t (&options)[5]) {
    LightWalkOptions o;
    o.wrapAnimation = options[0] != 0;
    o.wrapRange = options[1] != 0;
    o.showOutsideRange = options[2] != 0;
    o.everyFrame = options[3] != 0;
    return o;
}

int64_t lightTargetFrame(const LightWalkLayer& layer, int64_t current, int64_t offset,
                         const LightWalkOptions& options) {
    if (layer.last < layer.first) return kNoLightTarget;
    if (offset == 0) return current;
    const int64_t length = layer.last - layer.first + 1;
    // A range that is empty or reversed has nothing to wrap within.
    int64_t rangeLength = options.wrapRange ? layer.rangeEnd - layer.rangeStart + 1 : 0;
    if (rangeLength < 0) rangeLength = 0;
    if (options.everyFrame)
        return walkEveryFrame(layer, current, offset, options, rangeLength, length);
    if (offset > 0)
        return walkOriginalsForward(layer, current, offset, options, rangeLength, length);
    return walkOriginalsBackward(layer, current, offset, options, rangeLength, length);
}

int64_t lightSlotFrame(const LightWalkLayer& layer, int64_t current, int64_t offset,
                       const LightWalkOptions& options) {
    const int64_t t = lightTargetFrame(layer, current, offset, options);
    if (t == kNoLightTarget || !layer.contains(t)) return kNoLightTarget;
    if (layer.inRange(current) && !layer.inRange(t) && !options.showOutsideRange)
        return kNoLightTarget;
    return t;
}

void layFadedFrameReference(uint8_t* composite, const uint8_t* frame, const uint8_t* table,
                            size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (frame[i] != kBlankPixel) composite[i] = table[frame[i]];
}

void layFadedFrame(uint8_t* composite, const uint8_t* frame, const uint8_t* table, size_t count) {
    // Line art leaves most of a sheet blank: test 32 bytes at once against a word of blanks
    // and look at single pixels only inside the blocks that hold ink.
    constexpr uint64_t kBlankWord = 0x7F7F7F7F7F7F7F7Full;
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        uint64_t w[4];
        std::memcpy(w, frame + i, sizeof w);
        const uint64_t ink =
            (w[0] ^ kBlankWord) | (w[1] ^ kBlankWord) | (w[2] ^ kBlankWord) | (w[3] ^ kBlankWord);
        if (ink == 0) continue;
        for (int k = 0; k < 4; ++k) {
            if (w[k] == kBlankWord) continue;
            const size_t base = i + 8 * static_cast<size_t>(k);
            for (size_t j = base; j < base + 8; ++j)
                if (frame[j] != kBlankPixel) composite[j] = table[frame[j]];
        }
    }
    layFadedFrameReference(composite + i, frame + i, table, count - i);
}

namespace {

// Lays the frames of one composite in order. The first frame laid writes the whole sheet (its
// blank too), so the composite is never filled blank first and then written again; the others
// lay only their ink.
class CompositeLaying {
public:
    explicit CompositeLaying(uint8_t* composite) : composite_(composite) {}

    void lay(const FrameBuffer& frame, const uint8_t* table) {
        layRunLength(frame.data,
                     frame.data != nullptr && frame.packedSize > 0
                         ? static_cast<size_t>(frame.packedSize)
                         : 0,
                     composite_, kFrameBytes, table, kBlankPixel,
                     laid_ == 0 ? LayMode::Whole : LayMode::Over);
        ++laid_;
    }

    // The number of frames laid; a composite that got none is filled blank.
    int finish() {
        if (laid_ == 0) std::memset(composite_, kBlankPixel, kFrameBytes);
        return laid_;
    }

private:
    uint8_t* composite_;
    int laid_ = 0;
};

// Lays the frames from their ink blocks: the composite is filled blank once, and each frame
// writes only the blocks that hold its ink.
class BlockLaying {
public:
    BlockLaying(uint8_t* composite, InkBlockCache& cache) : composite_(composite), cache_(cache) {
        std::memset(composite_, kBlankPixel, kFrameBytes);
    }

    void lay(const FrameBuffer& frame, const uint8_t* table) {
        if (const InkBlocks* blocks = cache_.blocksOf(frame)) {
            layInkBlocks(composite_, *blocks, LayTable(table));
        } else {
            layRunLength(frame.data,
                         frame.data != nullptr && frame.packedSize > 0
                             ? static_cast<size_t>(frame.packedSize)
                             : 0,
                         composite_, kFrameBytes, table, kBlankPixel, LayMode::Over);
        }
        ++laid_;
    }

    int finish() const { return laid_; }

private:
    uint8_t* composite_;
    InkBlockCache& cache_;
    int laid_ = 0;
};

// The plain way, kept to test the laying above against: each frame decoded whole into the
// scratch sheet, which is then scanned for ink. The scratch is blanked first, so that a stream
// that ends early shows nothing past its end rather than what an earlier frame left there.
class DecodedLaying {
public:
    DecodedLaying(uint8_t* composite, uint8_t* scratch) : composite_(composite), scratch_(scratch) {
        std::memset(composite_, kBlankPixel, kFrameBytes);
    }

    void lay(const FrameBuffer& frame, const uint8_t* table) {
        std::memset(scratch_, kBlankPixel, kFrameBytes);
        frame.decode(scratch_, kFrameBytes);
        layFadedFrame(composite_, scratch_, table, kFrameBytes);
        ++laid_;
    }

    int finish() const { return laid_; }

private:
    uint8_t* composite_;
    uint8_t* scratch_;
    int laid_ = 0;
};

// Calls visit(frame, slot) for the frame of every enabled slot that has one, in slot order.
template <class Visit>
void forEachSlotFrame(const LightWalkLayer& layer, FrameBuffer* const* drawing, int64_t current,
                      const LightPreset& light, const LightWalkOptions& options, Visit visit) {
    for (int k = 0; k < kLightSlots; ++k) {
        if (light.enabled[k] == 0) continue;
        const int64_t t = lightSlotFrame(layer, current, light.frameOffset[k], options);
        if (t == kNoLightTarget || drawing[t] == nullptr) continue;
        visit(*drawing[t], k);
    }
}

// Calls visit(frame, table) for the shown frame of every layer that has one, in order.
template <class Visit>
void forEachLayerFrame(const CompositeLayer* layers, int count, int64_t current, Visit visit) {
    for (int n = 0; n < count; ++n) {
        const CompositeLayer& layer = layers[n];
        if (layer.last < layer.first) continue;
        const FrameBuffer* buffer = layer.drawing[layerShownFrame(layer, current)];
        if (buffer == nullptr) continue;
        visit(*buffer, layer.table);
    }
}

template <class Laying>
int layLightSlots(Laying& laying, const LightWalkLayer& layer, FrameBuffer* const* drawing,
                  int64_t current, const LightPreset& light, const LightWalkOptions& options,
                  const LookupTable* tables) {
    forEachSlotFrame(layer, drawing, current, light, options,
                     [&](const FrameBuffer& frame, int slot) { laying.lay(frame, tables[slot]); });
    return laying.finish();
}

template <class Laying>
int layLayers(Laying& laying, const CompositeLayer* layers, int count, int64_t current) {
    forEachLayerFrame(layers, count, current, [&](const FrameBuffer& frame, const uint8_t* table) {
        laying.lay(frame, table);
    });
    return laying.finish();
}

// What reading ahead adds: the cache's reads while it ran.
template <class Read>
int readsDuring(const InkBlockCache& cache, Read read) {
    const uint64_t before = cache.reads();
    read();
    return static_cast<int>(cache.reads() - before);
}

}  // namespace

int buildLightComposite(uint8_t* composite, const LightWalkLayer& layer,
                        FrameBuffer* const* drawing, int64_t current, const LightPreset& light,
                        const LightWalkOptions& options, const LookupTable* tables,
                        InkBlockCache* cache) {
    if (cache != nullptr) {
        BlockLaying laying(composite, *cache);
        return layLightSlots(laying, layer, drawing, current, light, options, tables);
    }
    CompositeLaying laying(composite);
    return layLightSlots(laying, layer, drawing, current, light, options, tables);
}

int buildLightCompositeReference(uint8_t* composite, uint8_t* scratch, const LightWalkLayer& layer,
                                 FrameBuffer* const* drawing, int64_t current,
                                 const LightPreset& light, const LightWalkOptions& options,
                                 const LookupTable* tables) {
    DecodedLaying laying(composite, scratch);
    return layLightSlots(laying, layer, drawing, current, light, options, tables);
}

int64_t layerShownFrame(const CompositeLayer& layer, int64_t current) {
    int64_t f = current;
    if (layer.loops && layer.last >= 0) f = current % (layer.last + 1);
    if (f > layer.last) f = layer.last;
    if (f < layer.first) f = layer.first;
    return f;
}

int buildLayerComposite(uint8_t* composite, const CompositeLayer* layers, int count,
                        int64_t current, InkBlockCache* cache) {
    if (cache != nullptr) {
        BlockLaying laying(composite, *cache);
        return layLayers(laying, layers, count, current);
    }
    CompositeLaying laying(composite);
    return layLayers(laying, layers, count, current);
}

int buildLayerCompositeReference(uint8_t* composite, uint8_t* scratch, const CompositeLayer* layers,
                                 int count, int64_t current) {
    DecodedLaying laying(composite, scratch);
    return layLayers(laying, layers, count, current);
}

int readLightCompositeAhead(const LightWalkLayer& layer, FrameBuffer* const* drawing,
                            int64_t current, const LightPreset& light,
                            const LightWalkOptions& options, InkBlockCache& cache) {
    if (!layer.contains(current)) return 0;
    return readsDuring(cache, [&] {
        forEachSlotFrame(layer, drawing, current, light, options,
                         [&](const FrameBuffer& frame, int) { cache.blocksOf(frame); });
    });
}

int readLayerCompositeAhead(const CompositeLayer* layers, int count, int64_t current,
                            InkBlockCache& cache) {
    if (current < 0) return 0;
    return readsDuring(cache, [&] {
        forEachLayerFrame(layers, count, current,
                          [&](const FrameBuffer& frame, const uint8_t*) { cache.blocksOf(frame); });
    });
}

bool CompositeSources::operator==(const CompositeSources& other) const {
    if (kind != other.kind || count != other.count || tablesVersion != other.tablesVersion)
        return false;
    for (int i = 0; i < count; ++i) {
        const Frame& a = frames[i];
        const Frame& b = other.frames[i];
        if (a.buffer != b.buffer || a.serial != b.serial || a.table != b.table) return false;
    }
    return true;
}

CompositeSources lightCompositeSources(const LightWalkLayer& layer, FrameBuffer* const* drawing,
                                       int64_t current, const LightPreset& light,
                                       const LightWalkOptions& options, const LookupTable* tables,
                                       uint64_t tablesVersion) {
    CompositeSources sources;
    sources.kind = CompositeKind::Light;
    sources.tablesVersion = tablesVersion;
    forEachSlotFrame(
        layer, drawing, current, light, options, [&](const FrameBuffer& frame, int slot) {
            sources.frames[sources.count++] = {&frame, frame.contentSerial(), tables[slot]};
        });
    return sources;
}

CompositeSources layerCompositeSources(const CompositeLayer* layers, int count, int64_t current,
                                       uint64_t tablesVersion) {
    CompositeSources sources;
    sources.kind = CompositeKind::Layers;
    sources.tablesVersion = tablesVersion;
    // The caller passes at most one entry a layer.
    if (count > CompositeSources::kMostFrames) count = CompositeSources::kMostFrames;
    forEachLayerFrame(layers, count, current, [&](const FrameBuffer& frame, const uint8_t* table) {
        sources.frames[sources.count++] = {&frame, frame.contentSerial(), table};
    });
    return sources;
}
