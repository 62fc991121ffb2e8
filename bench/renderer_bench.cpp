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

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kLayerFrames = 17;
constexpr int kCurrentFrame = 8;

// A small deterministic generator, so every run measures the same frames.
struct Random {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * (next() / 2147483648.0); }
};

size_t inkCount(const Bytes& sheet) {
    size_t count = 0;
    for (uint8_t pixel : sheet) count += pixel != kBlankPixel;
    return count;
}

// One pen curve: a heading that turns smoothly, sampled every few pixels as the tablet would.
void drawCurve(Random& random, const Surface& sheet, const PenSettings& pen, int penColour) {
    double x = random.range(40, kFrameWidth - 40);
    double y = random.range(40, kFrameHeight - 40);
    double heading = random.range(0, 6.283185307179586);
    double turn = random.range(-0.08, 0.08);
    const int samples = 30 + static_cast<int>(random.next() % 90);
    StrokePoint previous{x, y, 90};
    for (int i = 1; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const double step = random.range(2.0, 6.0);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
        heading += turn;
        turn += random.range(-0.03, 0.03);
        if (turn > 0.15 || turn < -0.15) turn *= 0.5;
        const StrokePoint point{x, y, static_cast<int>(255 * (0.35 + 0.65 * (1 - (2 * t - 1) * (2 * t - 1))))};
        drawToolSegment(sheet, StrokeTool::SmoothPen, pen, penColour, previous, point);
        previous = point;
    }
}

Bytes lineArtFrame(uint32_t seed, double inkTarget) {
    Random random{seed * 0x9E3779B97F4A7C15ull + 1};
    Bytes frame(kFrameBytes, kBlankPixel);
    const Surface sheet{frame.data(), kFrameWidth, kFrameWidth, kFrameHeight};
    PenSettings pen = kInitialPenSettings;
    usePenPreset(pen, kBuiltInPenPresets[seed % kPenPresetCount]);
    const size_t goal = static_cast<size_t>(inkTarget * kFrameBytes);
    for (int curve = 0; curve < 2000 && inkCount(frame) < goal; ++curve)
        drawCurve(random, sheet, pen, random.next() % 5 == 0 ? kBlueWhite : kBlackWhite);
    return frame;
}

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
