// The canvas composites on realistic frames. A change of frame with the light table on rebuilds
// the light composite from up to eight stored frames laid through their tables; with the light
// off, the other visible layers are composed the same way. Targets, beside a plain copy of one
// frame (414,720 bytes) measured in the same run: the light composite of eight slots at most 10
// memcpys, and the composite of five other layers likewise.
//
// Each composite benchmark gives its time in two rulers. "memcpys_ram": copies of a frame from
// and to main memory, the frames of a pool far larger than the caches walked in turn (about
// 20-25 us here), as a frame copy costs when the frame was not just used. "memcpys": copies of
// one frame to another again and again, both held in the core's own cache (about 4-5 us, 2 MB
// of work a copy being nearly free). The composites of before the ink blocks (the Reference
// benchmarks: each frame decoded whole into a scratch sheet and scanned again) measure 43-50
// of the first and 150-250 of the second; the target is met when the first is at most 10, and
// the second shows how far the composite is from a copy that never leaves the cache.
//
// Frames are line art as the desk makes it: pseudo-random pen curves drawn with the drawing
// tool's segments, pressure rising and falling along each, until 2-5% of the sheet is ink.
//
// The renderer keeps the ink blocks of the frames both composites showed lately
// (InkBlockCache: 64 frames, 16 MB at most), and after each step that built a composite it
// reads ahead, in the rest after the flip, the frames a step either way would bring into view.
// Stepping through the animation, the composite a step waits for then lays every frame from its
// blocks; the stepping benchmarks give that time, and the reading ahead that followed it as the
// counter "ahead_us" (the work moved into the rest, not saved). The benchmarks "without reading
// ahead" are steps that come before the rest could read: the one neighbour of the light table,
// or every other layer's frame, that came into view is read from its packed runs by the step.
// Jumping between frames seen lately reads nothing; a jump to frames not seen lately reads every
// slot's frame from its packed runs (the cold jump). Every other layer shown again costs only
// its laying: stepping back, or a change of the layers' selection or visibility.
//
// A read is bounded by the packed items it goes through one after another (5-11 thousand a
// frame here, each found only once the one before it is read): ReadInkBlocks gives its cost.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/line_art.h"
#include "engine/frame_buffer.h"
#include "engine/ink_blocks.h"
#include "engine/light_tables.h"
#include "engine/light_walk.h"
#include "engine/pen_settings.h"
#include "engine/pixel.h"
#include "engine/stroke_tool.h"
#include "engine/surface.h"

namespace {

using bench::inkCount;
using bench::lineArtFrame;

using Bytes = bench::Bytes;

constexpr int kLayerFrames = 17;
constexpr int kCurrentFrame = 8;
// The long animation that the stepping benchmarks walk through: the line-art frames above
// again and again, each frame a buffer of its own as in a document.
constexpr int kLongFrames = 96;

// One layer of line-art frames, the current frame in the middle, and the factory fades.
struct Scene {
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    std::vector<FrameBuffer*> drawing;
    std::vector<int32_t> cloneFlag = std::vector<int32_t>(kLayerFrames, 0);
    std::vector<Bytes> raw;
    LightWalkLayer layer;
    LightPreset light = kFactoryLightSettings;
    LightTables tables;
    Bytes composite = Bytes(kFrameBytes), scratch = Bytes(kFrameBytes);
    double inkShare = 0;
    std::vector<std::unique_ptr<FrameBuffer>> longBuffers;
    std::vector<FrameBuffer*> longDrawing;
    std::vector<int32_t> longCloneFlag = std::vector<int32_t>(kLongFrames, 0);
    LightWalkLayer longLayer;

    Scene() {
        for (int i = 0; i < kLayerFrames; ++i) {
            raw.push_back(
                lineArtFrame(static_cast<uint32_t>(i + 1), 0.02 + 0.03 * i / (kLayerFrames - 1)));
            buffers.push_back(std::make_unique<FrameBuffer>());
            buffers.back()->encode(raw.back().data(), kFrameBytes);
            drawing.push_back(buffers.back().get());
            inkShare += static_cast<double>(inkCount(raw.back())) / kFrameBytes / kLayerFrames;
        }
        layer.last = layer.rangeEnd = kLayerFrames - 1;
        layer.cloneFlag = cloneFlag.data();
        for (int i = 0; i < kLongFrames; ++i) {
            longBuffers.push_back(std::make_unique<FrameBuffer>());
            longBuffers.back()->encode(raw[i % kLayerFrames].data(), kFrameBytes);
            longDrawing.push_back(longBuffers.back().get());
        }
        longLayer.last = longLayer.rangeEnd = kLongFrames - 1;
        longLayer.cloneFlag = longCloneFlag.data();
        for (int k = 0; k < kLightSlots; ++k) light.enabled[k] = 1;
        const float fades[kLayerCount] = {kLayerFade, kLayerFade, kLayerFade,
                                          kLayerFade, kLayerFade, kLayerFade};
        buildLightTables(tables, light, fades);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

using Clock = std::chrono::steady_clock;

// Seconds for one plain copy of a frame, measured now: the mean of a warm loop, as the
// benchmarks' own figures are.
double frameMemcpySeconds() {
    static Bytes from(kFrameBytes, kBlankPixel), to(kFrameBytes);
    constexpr int kWarm = 50, kCopies = 2000;
    for (int i = 0; i < kWarm; ++i) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kCopies; ++i) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kCopies;
}

// Frames enough that a walk through them leaves nothing of a frame in any cache by the time the
// walk comes back to it: 640 frames, 265 MB.
constexpr size_t kPoolFrames = 640;

// Copies frame k of the pool to frame k + 320: walking k through the pool, each copy's frames
// were last touched 130 MB of copying before.
void copyPoolFrame(size_t k) {
    static std::vector<Bytes> pool(kPoolFrames, Bytes(kFrameBytes, kBlankPixel));
    std::memcpy(pool[(k + kPoolFrames / 2) % kPoolFrames].data(), pool[k % kPoolFrames].data(),
                kFrameBytes);
    benchmark::ClobberMemory();
}

// Seconds for one copy of a frame from and to main memory, measured now.
double frameMemcpyFromMemorySeconds() {
    // Once round the pool before timing, so every line has been written since the last copy.
    for (size_t k = 0; k < kPoolFrames; ++k) copyPoolFrame(k);
    const Clock::time_point start = Clock::now();
    for (size_t k = 0; k < kPoolFrames; ++k) copyPoolFrame(k);
    return std::chrono::duration<double>(Clock::now() - start).count() / kPoolFrames;
}

// A composite's time per build in both rulers.
void reportMemcpys(benchmark::State& state, double perBuild) {
    state.counters["memcpys"] = perBuild / frameMemcpySeconds();
    state.counters["memcpys_ram"] = perBuild / frameMemcpyFromMemorySeconds();
}

// Runs one composite build per iteration and reports its time in memcpys of a frame.
template <class Build>
void runComposite(benchmark::State& state, Build build) {
    int laid = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        laid = build();
        benchmark::DoNotOptimize(laid);
        benchmark::ClobberMemory();
    }
    const double perBuild =
        std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
    reportMemcpys(state, perBuild);
    state.counters["laid"] = laid;
    state.counters["ink%"] = 100 * scene().inkShare;
}

// The plain copy of one frame that the composites are measured against.
void BM_FrameMemcpy(benchmark::State& state) {
    Bytes from(kFrameBytes, kBlankPixel), to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

// The copy of one frame from and to main memory, the other ruler.
void BM_FrameMemcpyFromMemory(benchmark::State& state) {
    frameMemcpyFromMemorySeconds();  // the pool made and written before timing
    size_t k = 0;
    for (auto _ : state) copyPoolFrame(k++);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

void BM_LightCompositeEightSlots(benchmark::State& state) {
    Scene& s = scene();
    runComposite(state, [&] {
        return buildLightComposite(s.composite.data(), s.layer, s.drawing.data(), kCurrentFrame,
                                   s.light, LightWalkOptions{}, s.tables.lightLut);
    });
}

// The same rebuild the plain way: each frame decoded whole and scanned again.
void BM_LightCompositeEightSlotsReference(benchmark::State& state) {
    Scene& s = scene();
    runComposite(state, [&] {
        return buildLightCompositeReference(s.composite.data(), s.scratch.data(), s.layer,
                                            s.drawing.data(), kCurrentFrame, s.light,
                                            LightWalkOptions{}, s.tables.lightLut);
    });
}

// Steps as the program takes them: each iteration builds the composite (timed, and reported
// in memcpys), then reads ahead as the rest after the flip does (timed apart, "ahead_us").
// "reads" counts the frames the builds read from packed runs, per step.
template <class Build, class ReadAhead>
void runSteps(benchmark::State& state, InkBlockCache& cache, Build build, ReadAhead readAhead) {
    double building = 0, reading = 0;
    uint64_t readByBuilds = 0;
    int laid = 0;
    for (auto _ : state) {
        const uint64_t before = cache.reads();
        const Clock::time_point start = Clock::now();
        laid = build();
        benchmark::DoNotOptimize(laid);
        benchmark::ClobberMemory();
        const Clock::time_point built = Clock::now();
        readByBuilds += cache.reads() - before;
        readAhead();
        benchmark::ClobberMemory();
        reading += std::chrono::duration<double>(Clock::now() - built).count();
        building += std::chrono::duration<double>(built - start).count();
        state.SetIterationTime(std::chrono::duration<double>(built - start).count());
    }
    const double steps = static_cast<double>(state.iterations());
    reportMemcpys(state, building / steps);
    state.counters["ahead_us"] = reading / steps * 1e6;
    state.counters["reads"] = static_cast<double>(readByBuilds) / steps;
    state.counters["laid"] = laid;
}

// The next frame of the long animation, back to its start past its end less four (where,
// once a pass, every slot is read anew).
int64_t nextLongFrame(int64_t current) { return current + 1 < kLongFrames - 4 ? current + 1 : 4; }

// The light composite of the long animation at current, with the cache.
int buildLongLight(Scene& s, int64_t current, InkBlockCache& cache) {
    return buildLightComposite(s.composite.data(), s.longLayer, s.longDrawing.data(), current,
                               s.light, LightWalkOptions{}, s.tables.lightLut, &cache);
}

// Builds the long animation's light composite at start, then at next(current) each build;
// "reads" counts the frames read from packed runs, per build.
template <class Next>
void runLightFrames(benchmark::State& state, int64_t start, Next next) {
    Scene& s = scene();
    InkBlockCache cache;
    int64_t current = start;
    runComposite(state, [&] {
        const int laid = buildLongLight(s, current, cache);
        current = next(current);
        return laid;
    });
    state.counters["reads"] = static_cast<double>(cache.reads()) / state.iterations();
}

// A frame change with the light table on: the current frame one further each build, through
// the long animation and back to its start.
void BM_LightCompositeEightSlotsStepping(benchmark::State& state) {
    Scene& s = scene();
    InkBlockCache cache;
    int64_t current = 4;
    runSteps(
        state, cache, [&] { return buildLongLight(s, current, cache); },
        [&] {
            for (const int64_t next : {current + 1, current - 1})
                readLightCompositeAhead(s.longLayer, s.longDrawing.data(), next, s.light,
                                        LightWalkOptions{}, cache);
            current = nextLongFrame(current);
        });
}

void BM_LightCompositeEightSlotsSteppingWithoutReadingAhead(benchmark::State& state) {
    runLightFrames(state, 4, nextLongFrame);
}

// Jumps between two frames seen lately: every slot's frame is held.
void BM_LightCompositeEightSlotsJumping(benchmark::State& state) {
    runLightFrames(state, 10,
                   [](int64_t current) { return current == 10 ? int64_t{50} : int64_t{10}; });
}

// Jumps to frames not seen lately: ten places nine frames apart in turn, 80 frames in all, more
// than the cache holds, so every slot's frame is read from its packed runs.
void BM_LightCompositeEightSlotsJumpingCold(benchmark::State& state) {
    runLightFrames(state, 4,
                   [](int64_t current) { return current + 9 <= 85 ? current + 9 : int64_t{4}; });
}

// Reading one frame's ink blocks from its packed runs, the way the machine reads fastest and
// the item-by-item way, each frame of the layer in turn.
void readFrames(benchmark::State& state, ReadPath path) {
    Scene& s = scene();
    InkBlocks blocks;
    size_t frame = 0, count = 0;
    for (auto _ : state) {
        const FrameBuffer& buffer = *s.buffers[frame];
        blocks.readPacked(buffer.data, static_cast<size_t>(buffer.packedSize), path);
        count += blocks.count();
        benchmark::DoNotOptimize(blocks.pixels.data());
        frame = (frame + 1) % s.buffers.size();
    }
    state.counters["blocks"] = static_cast<double>(count) / state.iterations();
}

void BM_ReadInkBlocks(benchmark::State& state) { readFrames(state, ReadPath::Best); }
void BM_ReadInkBlocksPortable(benchmark::State& state) { readFrames(state, ReadPath::Portable); }

// Laying one frame's ink blocks.
void BM_LayInkBlocks(benchmark::State& state) {
    Scene& s = scene();
    InkBlocks blocks;
    const FrameBuffer& buffer = *s.buffers[kCurrentFrame];
    blocks.readPacked(buffer.data, static_cast<size_t>(buffer.packedSize));
    const LayTable table(s.tables.lightLut[7]);
    for (auto _ : state) {
        layInkBlocks(s.composite.data(), blocks, table);
        benchmark::ClobberMemory();
    }
    state.counters["blocks"] = static_cast<double>(blocks.count());
}

// Laying one decoded frame, fast and plain.
void BM_LayFadedFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        layFadedFrame(s.composite.data(), s.raw[kCurrentFrame].data(), s.tables.lightLut[0],
                      kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

void BM_LayFadedFrameReference(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        layFadedFrameReference(s.composite.data(), s.raw[kCurrentFrame].data(),
                               s.tables.lightLut[0], kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

// The other five layers under the current one, each showing a different frame.
struct FiveLayers {
    CompositeLayer layers[5];
    explicit FiveLayers(Scene& s) {
        for (int n = 0; n < 5; ++n) {
            layers[n].drawing = s.drawing.data() + n;
            layers[n].last = kLayerFrames - 1 - n;
            layers[n].table = s.tables.layerLut[n];
        }
    }
};

void BM_LayerCompositeFiveLayers(benchmark::State& state) {
    Scene& s = scene();
    const FiveLayers five(s);
    runComposite(state, [&] {
        return buildLayerComposite(s.composite.data(), five.layers, 5, kCurrentFrame);
    });
}

// Five other layers, each its own run of the long animation's buffers, so no layer shows a
// buffer that another showed a step before: at a frame change every layer shows a frame new
// to the composite.
struct FiveLongLayers {
    static constexpr int kPerLayer = kLongFrames / 5;
    CompositeLayer layers[5];
    explicit FiveLongLayers(Scene& s) {
        for (int n = 0; n < 5; ++n) {
            layers[n].drawing = s.longDrawing.data() + n * kPerLayer;
            layers[n].last = kPerLayer - 1;
            layers[n].table = s.tables.layerLut[n];
        }
    }
    static int64_t next(int64_t current) { return current + 1 < kPerLayer ? current + 1 : 0; }
};

void BM_LayerCompositeFiveLayersStepping(benchmark::State& state) {
    Scene& s = scene();
    const FiveLongLayers five(s);
    InkBlockCache cache;
    int64_t current = 0;
    runSteps(
        state, cache,
        [&] { return buildLayerComposite(s.composite.data(), five.layers, 5, current, &cache); },
        [&] {
            for (const int64_t next : {current + 1, current - 1})
                readLayerCompositeAhead(five.layers, 5, next, cache);
            current = FiveLongLayers::next(current);
        });
}

void BM_LayerCompositeFiveLayersSteppingWithoutReadingAhead(benchmark::State& state) {
    Scene& s = scene();
    const FiveLongLayers five(s);
    InkBlockCache cache;
    int64_t current = 0;
    runComposite(state, [&] {
        const int laid = buildLayerComposite(s.composite.data(), five.layers, 5, current, &cache);
        current = FiveLongLayers::next(current);
        return laid;
    });
    state.counters["reads"] = static_cast<double>(cache.reads()) / state.iterations();
}

// The same frame again after a change of layer selection or visibility: every layer laid from
// the blocks it left.
void BM_LayerCompositeFiveLayersAgain(benchmark::State& state) {
    Scene& s = scene();
    const FiveLayers five(s);
    InkBlockCache cache;
    runComposite(state, [&] {
        return buildLayerComposite(s.composite.data(), five.layers, 5, kCurrentFrame, &cache);
    });
    state.counters["reads"] = static_cast<double>(cache.reads()) / state.iterations();
}

void BM_LayerCompositeFiveLayersReference(benchmark::State& state) {
    Scene& s = scene();
    const FiveLayers five(s);
    runComposite(state, [&] {
        return buildLayerCompositeReference(s.composite.data(), s.scratch.data(), five.layers, 5,
                                            kCurrentFrame);
    });
}

BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpyFromMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightCompositeEightSlots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightCompositeEightSlotsStepping)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightCompositeEightSlotsSteppingWithoutReadingAhead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightCompositeEightSlotsJumping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightCompositeEightSlotsJumpingCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightCompositeEightSlotsReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerCompositeFiveLayers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerCompositeFiveLayersStepping)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerCompositeFiveLayersSteppingWithoutReadingAhead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerCompositeFiveLayersAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerCompositeFiveLayersReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadInkBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadInkBlocksPortable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayInkBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayFadedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayFadedFrameReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
