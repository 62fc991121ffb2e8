// The frame codec on realistic frames, beside a plain copy of a frame and beside LZ4.
//
// Frames are line art as the desk makes it: pseudo-random pen curves laid with the stroke
// rasteriser through the drawing blend table, pressure changing along each curve, until
// about 2-5% of the sheet is ink. Every benchmark walks the same set of frames, so the
// figures compare per frame: decode should stay within a few memcpys of a sheet.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/core/blend_tables.h"
#include "app/core/frame_buffer.h"
#include "app/core/frame_buffer_codec.h"
#include "app/core/pen_settings.h"
#include "app/core/pixel.h"
#include "app/core/strokes.h"
#include "platform/surface.h"

#ifdef LMV_HAVE_LZ4
#include <lz4.h>
#endif

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kFrameCount = 16;

// A small deterministic generator, so every run measures the same frames.
struct Random {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    double unit() { return next() / 2147483648.0; }  // 0..1
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
};

size_t inkCount(const Bytes& sheet) {
    size_t count = 0;
    for (uint8_t pixel : sheet) count += pixel != kBlankPixel;
    return count;
}

// One pen curve: a heading that turns smoothly, sampled every few pixels as the tablet would,
// with the pressure rising and falling along the stroke.
void drawCurve(Random& random, const Surface& sheet, PenSettings& pen, int penColour) {
    double x = random.range(40, kFrameWidth - 40);
    double y = random.range(40, kFrameHeight - 40);
    double heading = random.range(0, 6.283185307179586);
    double turn = random.range(-0.08, 0.08);
    const int samples = 30 + static_cast<int>(random.next() % 90);
    StrokeSegment segment;
    for (int i = 0; i <= samples; ++i) {
        double t = static_cast<double>(i) / samples;
        int pressure = static_cast<int>(255 * (0.35 + 0.65 * (1 - (2 * t - 1) * (2 * t - 1))));
        computePenFromPressure(pen, pressure);
        double opacity = strokeOpacityFromRaw(pen.penOpacityRaw);
        double radius = strokeRadiusFromRaw(pen.penRadiusRaw);
        if (i > 0) {
            segment.x1 = x;
            segment.y1 = y;
            segment.opacity1 = opacity;
            segment.radius1 = radius;
            drawSegmentSmooth(sheet, segment, g_blendDraw, penColour, nullptr);
        }
        segment.x0 = x;
        segment.y0 = y;
        segment.opacity0 = opacity;
        segment.radius0 = radius;
        double step = random.range(2.0, 6.0);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
        heading += turn;
        turn += random.range(-0.03, 0.03);
        if (turn > 0.15 || turn < -0.15) turn *= 0.5;
    }
}

Bytes lineArtFrame(uint32_t seed, double inkTarget) {
    Random random{seed * 0x9E3779B97F4A7C15ull + 1};
    Bytes frame(kFrameBytes, kBlankPixel);
    Surface sheet{frame.data(), kFrameWidth, kFrameWidth, kFrameHeight};
    PenSettings pen = kInitialPenSettings;
    usePenPreset(pen, kBuiltInPenPresets[seed % kPenPresetCount]);
    size_t ink = 0;
    const size_t goal = static_cast<size_t>(inkTarget * kFrameBytes);
    for (int curve = 0; curve < 2000 && ink < goal; ++curve) {
        // Mostly black pencil, now and then blue.
        drawCurve(random, sheet, pen, random.next() % 5 == 0 ? kBlueWhite : kBlackWhite);
        ink = inkCount(frame);
    }
    return frame;
}

struct Frames {
    std::vector<Bytes> raw;
    std::vector<FrameBuffer> packed;
    double inkShare = 0;
    double packedMean = 0;

    Frames() {
        buildBlendDraw(g_blendDraw);
        raw.reserve(kFrameCount);
        packed.resize(kFrameCount);
        for (int i = 0; i < kFrameCount; ++i) {
            // Between 2% and 5% ink across the set.
            raw.push_back(lineArtFrame(static_cast<uint32_t>(i + 1), 0.02 + 0.03 * i / (kFrameCount - 1)));
            packed[static_cast<size_t>(i)].encode(raw.back().data(), kFrameBytes);
            inkShare += static_cast<double>(inkCount(raw.back())) / kFrameBytes / kFrameCount;
            packedMean += static_cast<double>(packed[static_cast<size_t>(i)].packedSize) / kFrameCount;
        }
    }
};

const Frames& frames() {
    static const Frames set;
    return set;
}

void perFrame(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

void BM_Memcpy(benchmark::State& state) {
    const Frames& set = frames();
    Bytes sheet(kFrameBytes);
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(sheet.data(), set.raw[i].data(), kFrameBytes);
        benchmark::DoNotOptimize(sheet.data());
        benchmark::ClobberMemory();
        i = (i + 1) % kFrameCount;
    }
    perFrame(state);
}
BENCHMARK(BM_Memcpy);

void BM_Encode(benchmark::State& state) {
    const Frames& set = frames();
    FrameBuffer buffer;
    size_t i = 0;
    for (auto _ : state) {
        buffer.encode(set.raw[i].data(), kFrameBytes);
        benchmark::DoNotOptimize(buffer.data);
        i = (i + 1) % kFrameCount;
    }
    perFrame(state);
    state.counters["packed_bytes"] = set.packedMean;
    state.counters["ratio"] = kFrameBytes / set.packedMean;
    state.counters["ink_percent"] = 100 * set.inkShare;
}
BENCHMARK(BM_Encode);

// The packing alone, into a buffer kept between frames: the encoder without its two
// allocations.
void BM_PackOnly(benchmark::State& state) {
    const Frames& set = frames();
    Bytes out(packScratchSize(kFrameBytes));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(packRunLength(set.raw[i].data(), kFrameBytes, out.data()));
        benchmark::ClobberMemory();
        i = (i + 1) % kFrameCount;
    }
    perFrame(state);
}
BENCHMARK(BM_PackOnly);

void BM_Decode(benchmark::State& state) {
    const Frames& set = frames();
    Bytes sheet(kFrameBytes);
    size_t i = 0;
    for (auto _ : state) {
        set.packed[i].decode(sheet.data(), kFrameBytes);
        benchmark::DoNotOptimize(sheet.data());
        benchmark::ClobberMemory();
        i = (i + 1) % kFrameCount;
    }
    perFrame(state);
    state.counters["packed_bytes"] = set.packedMean;
}
BENCHMARK(BM_Decode);

#ifdef LMV_HAVE_LZ4
struct Lz4Frames {
    std::vector<Bytes> packed;
    double packedMean = 0;
    Lz4Frames() {
        const Frames& set = frames();
        for (const Bytes& frame : set.raw) {
            Bytes out(static_cast<size_t>(LZ4_compressBound(kFrameBytes)));
            int size = LZ4_compress_default(reinterpret_cast<const char*>(frame.data()),
                                            reinterpret_cast<char*>(out.data()), kFrameBytes,
                                            static_cast<int>(out.size()));
            out.resize(static_cast<size_t>(size > 0 ? size : 0));
            packedMean += static_cast<double>(out.size()) / kFrameCount;
            packed.push_back(std::move(out));
        }
    }
};

const Lz4Frames& lz4Frames() {
    static const Lz4Frames set;
    return set;
}

void BM_Lz4Compress(benchmark::State& state) {
    const Frames& set = frames();
    Bytes out(static_cast<size_t>(LZ4_compressBound(kFrameBytes)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LZ4_compress_default(reinterpret_cast<const char*>(set.raw[i].data()),
                                                      reinterpret_cast<char*>(out.data()), kFrameBytes,
                                                      static_cast<int>(out.size())));
        benchmark::ClobberMemory();
        i = (i + 1) % kFrameCount;
    }
    perFrame(state);
    state.counters["packed_bytes"] = lz4Frames().packedMean;
    state.counters["ratio"] = kFrameBytes / lz4Frames().packedMean;
}
BENCHMARK(BM_Lz4Compress);

void BM_Lz4Decompress(benchmark::State& state) {
    const Lz4Frames& set = lz4Frames();
    Bytes sheet(kFrameBytes);
    size_t i = 0;
    for (auto _ : state) {
        const Bytes& packed = set.packed[i];
        benchmark::DoNotOptimize(LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()),
                                                     reinterpret_cast<char*>(sheet.data()),
                                                     static_cast<int>(packed.size()), kFrameBytes));
        benchmark::ClobberMemory();
        i = (i + 1) % kFrameCount;
    }
    perFrame(state);
    state.counters["packed_bytes"] = set.packedMean;
}
BENCHMARK(BM_Lz4Decompress);
#endif

}  // namespace

BENCHMARK_MAIN();
