// Cutout regeneration speed: the job rebuilds one transformed frame per step, so one full-frame
// (720 x 576) cutout of black and blue line art, turned by 30 degrees and smoothed, must be
// rebuilt well inside a step: decoded, split into its black and blue lines, resampled twice,
// merged and packed again. The target is under 30 ms a frame. The rotate preview (nearest,
// made every tick while the pen turns the cutout; a whole desk step of it, at most 2 ms, is in
// held_cutout_bench) and a smoothed shrink, which supersamples, are measured beside it.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/line_art.h"
#include "engine/cutout_history.h"
#include "engine/cutout_resample.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"

namespace {

constexpr double kThirtyDegrees = 30.0 * 3.14159265358979323846 / 180.0;

// Argument: ink share of the frame in percent.
bench::Bytes frameWithInk(const benchmark::State& state) {
    return bench::lineArtFrame(7, state.range(0) / 100.0);
}

CutoutTransform rotated30(uint8_t smoothing) {
    TransformHistory history;
    pushRotationStep(history, kThirtyDegrees);
    return currentCutoutTransform(history,
                                  smoothing != 0 ? ResampleMode::Smoothed : ResampleMode::Nearest);
}

// One step of the regeneration job, as the job runs it: packed original in, packed frame out.
void BM_RegenerateFullFrameRotated30Smoothed(benchmark::State& state) {
    const bench::Bytes frame = frameWithInk(state);
    FrameBuffer* originals[1] = {new FrameBuffer};
    originals[0]->encode(frame.data(), kFrameBytes);
    FrameBuffer* transformed[1] = {nullptr};
    const CutoutTransform t = rotated30(1);
    int32_t w = 0, h = 0;
    for (auto _ : state) {
        if (regenerateCutoutFrame(originals, transformed, 0, kFrameWidth, kFrameHeight, t, &w,
                                  &h) != CutoutFrameStatus::Made) {
            state.SkipWithError("no frame made");
            break;
        }
        benchmark::DoNotOptimize(transformed[0]);
    }
    state.counters["width"] = w;
    state.counters["height"] = h;
    delete transformed[0];
    delete originals[0];
}

void runPixels(benchmark::State& state, const CutoutTransform& t) {
    const bench::Bytes frame = frameWithInk(state);
    for (auto _ : state) {
        LinePicture out;
        transformCutoutPixels(frame.data(), kFrameWidth, kFrameHeight, t, &out);
        benchmark::DoNotOptimize(out.pixels);
    }
}

// The resampling alone, without the decode and the packing.
void BM_TransformPixelsRotated30Smoothed(benchmark::State& state) {
    runPixels(state, rotated30(1));
}
void BM_TransformPixelsRotated30Nearest(benchmark::State& state) { runPixels(state, rotated30(0)); }

// A shrink to 40 %: 3 x 3 samples per output pixel.
void BM_TransformPixelsShrinkSmoothed(benchmark::State& state) {
    TransformHistory history;
    pushScaleStep(history, 0.4, 0.4);
    runPixels(state, currentCutoutTransform(history, ResampleMode::Smoothed));
}

// The rotate preview of a full-frame cutout, made every tick of a rotate drag.
void BM_RotatePreviewFullFrame(benchmark::State& state) {
    const bench::Bytes frame = frameWithInk(state);
    for (auto _ : state) {
        LinePicture out;
        rotateLinePicture(frame.data(), kFrameWidth, kFrameHeight,
                          foldRotationAngle(kThirtyDegrees), &out);
        benchmark::DoNotOptimize(out.pixels);
    }
}

BENCHMARK(BM_RegenerateFullFrameRotated30Smoothed)->Arg(8)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformPixelsRotated30Smoothed)->Arg(8)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformPixelsRotated30Nearest)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformPixelsShrinkSmoothed)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotatePreviewFullFrame)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
