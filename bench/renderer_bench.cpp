// The canvas composites on realistic frames. A change of frame with the light table on rebuilds
// the light composite: up to eight stored frames decoded and laid through their tables. That
// must stay well inside one desk step (target: under 3 ms for all eight slots).
//
// Frames are line art as the desk makes it: pseudo-random pen curves drawn with the drawing
// tool's segments, pressure rising and falling along each, until 2-5% of the sheet is ink.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/core/frame_buffer.h"
#include "app/core/light_tables.h"
#include "app/core/light_walk.h"
#include "app/core/pen_settings.h"
#include "app/core/pixel.h"
#include "app/core/stroke_tool.h"
#include "platform/surface.h"

#include "bench/line_art.h"

namespace {

using bench::inkCount;
using bench::lineArtFrame;

using Bytes = bench::Bytes;

constexpr int kLayerFrames = 17;
constexpr int kCurrentFrame = 8;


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

    Scene() {
        for (int i = 0; i < kLayerFrames; ++i) {
            raw.push_back(lineArtFrame(static_cast<uint32_t>(i + 1), 0.02 + 0.03 * i / (kLayerFrames - 1)));
            buffers.push_back(std::make_unique<FrameBuffer>());
            buffers.back()->encode(raw.back().data(), kFrameBytes);
            drawing.push_back(buffers.back().get());
            inkShare += static_cast<double>(inkCount(raw.back())) / kFrameBytes / kLayerFrames;
        }
        layer.last = layer.rangeEnd = kLayerFrames - 1;
        layer.cloneFlag = cloneFlag.data();
        for (int k = 0; k < kLightSlots; ++k) light.enabled[k] = 1;
        const float fades[kLayerCount] = {kLayerFade, kLayerFade, kLayerFade, kLayerFade, kLayerFade, kLayerFade};
        buildLightTables(tables, light, fades);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_LightCompositeEightSlots(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        const int laid = buildLightComposite(s.composite.data(), s.scratch.data(), s.layer, s.drawing.data(),
                                             kCurrentFrame, s.light, LightWalkOptions{}, s.tables.lightLut);
        benchmark::DoNotOptimize(laid);
        benchmark::ClobberMemory();
    }
    state.counters["ink%"] = 100 * s.inkShare;
}

// The same rebuild laying each slot with the plain per-pixel loop.
void BM_LightCompositeEightSlotsReference(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        std::memset(s.composite.data(), kBlankPixel, kFrameBytes);
        for (int k = 0; k < kLightSlots; ++k) {
            const int64_t t = lightSlotFrame(s.layer, kCurrentFrame, s.light.frameOffset[k], LightWalkOptions{});
            s.drawing[static_cast<size_t>(t)]->decode(s.scratch.data(), kFrameBytes);
            layFadedFrameReference(s.composite.data(), s.scratch.data(), s.tables.lightLut[k], kFrameBytes);
        }
        benchmark::ClobberMemory();
    }
}

// Laying one decoded frame, fast and plain.
void BM_LayFadedFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        layFadedFrame(s.composite.data(), s.raw[kCurrentFrame].data(), s.tables.lightLut[0], kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

void BM_LayFadedFrameReference(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        layFadedFrameReference(s.composite.data(), s.raw[kCurrentFrame].data(), s.tables.lightLut[0], kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

// The other five layers under the current one.
void BM_LayerCompositeFiveLayers(benchmark::State& state) {
    Scene& s = scene();
    CompositeLayer layers[5];
    for (int n = 0; n < 5; ++n) {
        layers[n].drawing = s.drawing.data() + n;
        layers[n].last = kLayerFrames - 1 - n;
        layers[n].table = s.tables.layerLut[n];
    }
    for (auto _ : state) {
        const int laid = buildLayerComposite(s.composite.data(), s.scratch.data(), layers, 5, kCurrentFrame);
        benchmark::DoNotOptimize(laid);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_LightCompositeEightSlots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightCompositeEightSlotsReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayFadedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayFadedFrameReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerCompositeFiveLayers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
