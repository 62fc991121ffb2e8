#pragma once
// Which frames the light table shows, and the two composites the canvas lays under the frame
// being drawn: the light composite (neighbouring frames of the current layer, one per light
// slot) and the other-layers composite (the current frame of every other visible layer).
//
// Frame numbers are worked in signed 64-bit, so offsets and wraps never overflow, and every
// walk ends: the walks that skip clones stop after kLightWalkStepLimit steps, and the walk over
// every frame after a bounded number of wraps. Nothing here allocates or touches the screen.

#include <cstddef>
#include <cstdint>

#include "engine/light_tables.h"

class InkBlockCache;

struct FrameBuffer;

// The light options "LIG0".."LIG3" as the walk reads them ("LIG4" belongs to the blit order).
struct LightWalkOptions {
    bool wrapAnimation = false;     // LIG0: past the last frame continue at the first, and back
    bool wrapRange = false;         // LIG1: past the range end continue at its start, and back
                                    // (counting every frame: only a target that left the layer)
    bool showOutsideRange = false;  // LIG2: show neighbours outside the range from inside it
    bool everyFrame = false;        // LIG3: count every frame; off: count originals only

    static LightWalkOptions fromSwitches(const int32_t (&options)[5]);
};

// What the walk reads of the current layer. cloneFlag is read at first..last only.
struct LightWalkLayer {
    int64_t first = 0;
    int64_t last = 0;
    int64_t rangeStart = 0;
    int64_t rangeEnd = 0;
    const int32_t* cloneFlag = nullptr;

    bool contains(int64_t frame) const { return first <= frame && frame <= last; }
    bool inRange(int64_t frame) const { return rangeStart <= frame && frame <= rangeEnd; }
};

constexpr int64_t kNoLightTarget = -1;
// A walk that skips clones gives up after this many steps, stopping where it is.
constexpr int kLightWalkStepLimit = 500;

// The frame a slot with this offset shows from the current frame, before the slot's filters;
// kNoLightTarget when the walk runs off an end that does not wrap.
int64_t lightTargetFrame(const LightWalkLayer& layer, int64_t current, int64_t offset,
                         const LightWalkOptions& options);

// The frame a slot shows after its filters: none when the walk finds nothing, when the target
// lies outside first..last, or when the current frame is in the range and the target is not
// (unless showOutsideRange). Whether the slot is enabled is the caller's test.
int64_t lightSlotFrame(const LightWalkLayer& layer, int64_t current, int64_t offset,
                       const LightWalkOptions& options);

// Every pixel p of frame other than blank (0x7F) sets composite's pixel to table[p]; blank
// pixels leave the composite as it is. The fast form skips runs of blank a word at a time; the
// reference is the plain loop it must match.
void layFadedFrame(uint8_t* composite, const uint8_t* frame, const uint8_t* table, size_t count);
void layFadedFrameReference(uint8_t* composite, const uint8_t* frame, const uint8_t* table,
                            size_t count);

// Builds the light composite of the current frame (kFrameBytes): blank, with every enabled
// slot that has a frame laying that frame's drawing through its table (tables[k], the normal or
// inverse family), later slots over earlier ones. drawing is the layer's array of frame buffers
// (a clone's entry is its original's buffer); a slot whose buffer is missing is skipped. The
// frames are laid from their packed runs: blank costs nothing and nothing is written twice
// where no slot has ink. With a cache, each frame is laid from its ink blocks, read from the
// packed runs only when the cache does not hold them yet. Returns the number of slots laid.
int buildLightComposite(uint8_t* composite, const LightWalkLayer& layer,
                        FrameBuffer* const* drawing, int64_t current, const LightPreset& light,
                        const LightWalkOptions& options, const LookupTable* tables,
                        InkBlockCache* cache = nullptr);
// The same composite the plain way, for tests and benchmarks: each frame decoded whole into
// scratch (kFrameBytes) and scanned for ink.
int buildLightCompositeReference(uint8_t* composite, uint8_t* scratch, const LightWalkLayer& layer,
                                 FrameBuffer* const* drawing, int64_t current,
                                 const LightPreset& light, const LightWalkOptions& options,
                                 const LookupTable* tables);

// Reads into the cache the frames that the light composite of frame current would lay, without
// laying them: a composite built there next reads nothing from packed runs. Nothing when
// current lies outside the layer. Returns the number of frames read.
int readLightCompositeAhead(const LightWalkLayer& layer, FrameBuffer* const* drawing,
                            int64_t current, const LightPreset& light,
                            const LightWalkOptions& options, InkBlockCache& cache);

// What a composite is laid from: the frames laid, in order, each with its content serial and
// the table it is laid through. Equal sources lay equal composites, so a composite kept from
// earlier still shows what a fresh one would while its sources stay the same; any change to a
// frame's picture (a new serial), to which frames are shown (the current frame or layer, the
// frame order, clone flags, the range, the light options, a layer shown or hidden) or to the
// tables chosen gives other sources. Tables rebuilt in place are told apart by the version the
// caller counts its rebuilds with.
enum class CompositeKind : int32_t { None, Light, Layers };
struct CompositeSources {
    static constexpr int kMostFrames = kLightSlots > kLayerCount ? kLightSlots : kLayerCount;
    struct Frame {
        const FrameBuffer* buffer;
        uint64_t serial;
        const uint8_t* table;
    };
    CompositeKind kind = CompositeKind::None;
    int32_t count = 0;  // frames used
    uint64_t tablesVersion = 0;
    Frame frames[kMostFrames] = {};

    bool operator==(const CompositeSources& other) const;
    bool operator!=(const CompositeSources& other) const { return !(*this == other); }
};

// One layer of the other-layers composite.
struct CompositeLayer {
    FrameBuffer* const* drawing = nullptr;  // read at first..last
    int64_t first = 0;
    int64_t last = 0;
    bool loops = false;
    const uint8_t* table =
        nullptr;  // 256 entries: the layer's table, red or not, normal or inverse
};

// The frame a layer shows at the current frame: current modulo (last + 1) when it loops,
// else current; limited to its last frame.
int64_t layerShownFrame(const CompositeLayer& layer, int64_t current);

// Builds the other-layers composite: blank, with each of the count layers in order laying its
// shown frame through its table, from the packed runs or the cache as above. Returns the number
// of layers laid.
int buildLayerComposite(uint8_t* composite, const CompositeLayer* layers, int count,
                        int64_t current, InkBlockCache* cache = nullptr);
// The same the plain way, decoding into scratch.
int buildLayerCompositeReference(uint8_t* composite, uint8_t* scratch, const CompositeLayer* layers,
                                 int count, int64_t current);

// The same for the other-layers composite of frame current (nothing for a frame before 0).
int readLayerCompositeAhead(const CompositeLayer* layers, int count, int64_t current,
                            InkBlockCache& cache);

// The sources of the light composite of frame current, and of the other-layers composite, as
// buildLightComposite and buildLayerComposite would lay them.
CompositeSources lightCompositeSources(const LightWalkLayer& layer, FrameBuffer* const* drawing,
                                       int64_t current, const LightPreset& light,
                                       const LightWalkOptions& options, const LookupTable* tables,
                                       uint64_t tablesVersion);
CompositeSources layerCompositeSources(const CompositeLayer* layers, int count, int64_t current,
                                       uint64_t tablesVersion);
