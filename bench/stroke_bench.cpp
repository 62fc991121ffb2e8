// Stroke rasterising speed: one pass of the drawing tool's step lays at most 15 segments (the
// pen-sample queue), so 15 segments of the widest eraser must fit well inside a frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/blend_tables.h"
#include "engine/pixel.h"
#include "engine/stroke_reference.h"
#include "engine/strokes.h"

namespace {

constexpr int kSegments = 15;
// 63 / 12 = 5.25 pixels, the radius used at both ends of every segment, so the stroke never
// tapers.
constexpr double kWidestRadius = 63.0 / 12;  // size 0: raw 63
constexpr double kFullOpacity = 63.0 / 64;

// A curving stroke of 15 segments of about 20 pixels each, in varied directions.
std::vector<StrokeSegment> widestStroke(double opacity) {
    std::vector<StrokeSegment> segments;
    double x = 200, y = 200;
    for (int i = 0; i < kSegments; ++i) {
        // The direction turns 0.45 radians a segment; over 14 turns that is 6.3 radians, about one
        // full circle.
        const double angle = 0.45 * i;
        const double nx = x + 20 * std::cos(angle), ny = y + 20 * std::sin(angle);
        // Each segment starts at the previous one's end, so the 15 form one unbroken stroke from
        // (200, 200).
        segments.push_back({x, y, nx, ny, opacity, opacity, kWidestRadius, kWidestRadius});
        x = nx;
        y = ny;
    }
    return segments;
}

struct Sheet {
    // Filled with 0x50, not zero, so blending and erasing work on a nonblank frame.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kFrameBytes, 0x50);
    Surface surface() { return Surface{pixels.data(), kFrameWidth, kFrameWidth, kFrameHeight}; }
};

using Rasteriser = void (*)(const Surface&, const StrokeSegment&, const uint8_t*,
                            const StrokeStyle&, DirtySink*);

void runStroke(benchmark::State& state, Rasteriser rasterise, StrokeStyle style,
               const uint8_t* table) {
    // Runs before any rasteriser reads the blend table passed in.
    buildBlendTables();
    Sheet sheet;
    // Arg 63 gives opacity 63/64 ≈ 0.984, and Arg 32 gives 0.5.
    const std::vector<StrokeSegment> stroke = widestStroke(state.range(0) / 64.0);
    for (auto _ : state) {
        // No dirty sink, so only the rasterising itself is timed.
        for (const StrokeSegment& g : stroke) rasterise(sheet.surface(), g, table, style, nullptr);
        // Keeps the writes to the pixels from being optimised away.
        benchmark::DoNotOptimize(sheet.pixels.data());
        benchmark::ClobberMemory();
    }
    // Counts segments, so the items rate is segments laid per second.
    state.SetItemsProcessed(state.iterations() * kSegments);
}

const StrokeStyle kEraser{StrokeKind::Eraser, 0x7F, EraserEdge::Antialiased, EraserScope::AllLines};
const StrokeStyle kSmoothPen{StrokeKind::Smooth, 0x7F, EraserEdge::Hard, EraserScope::AllLines};
const StrokeStyle kHardPen{StrokeKind::Hard, 0x7F, EraserEdge::Hard, EraserScope::AllLines};

void BM_Eraser15Widest(benchmark::State& state) {
    runStroke(state, rasteriseSegment, kEraser, g_blendErase);
}
void BM_Eraser15WidestReference(benchmark::State& state) {
    runStroke(state, rasteriseSegmentReference, kEraser, g_blendErase);
}
void BM_SmoothPen15Widest(benchmark::State& state) {
    runStroke(state, rasteriseSegment, kSmoothPen, g_blendDraw);
}
void BM_HardPen15Widest(benchmark::State& state) {
    runStroke(state, rasteriseSegment, kHardPen, g_blendDraw);
}

// Argument: opacity in 64ths (63 = full, 32 = half).
BENCHMARK(BM_Eraser15Widest)->Arg(63)->Arg(32)->Unit(benchmark::kMicrosecond);
// Same eraser inputs through the reference rasteriser, at full opacity only, for comparison with
// BM_Eraser15Widest.
BENCHMARK(BM_Eraser15WidestReference)->Arg(63)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmoothPen15Widest)->Arg(63)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HardPen15Widest)->Arg(63)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
