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

#include "engine/blend_tables.h"
#include "engine/frame_buffer.h"
#include "engine/frame_buffer_codec.h"
#include "engine/pen_settings.h"
#include "engine/pixel.h"
#include "engine/strokes.h"
#include "engine/surface.h"

#ifdef LMV_HAVE_LZ4
#include <lz4.h>
#endif

#include "bench/line_art.h"

namespace {

using bench::inkCount;
using bench::lineArtFrame;

using Bytes = bench::Bytes;

// Every benchmark walks these frames in turn, the index wrapping with `% kFrameCount`; the ink
// formula below divides by kFrameCount - 1, so the count must stay at least 2.
constexpr int kFrameCount = 16;

// Each raw frame and its encoded FrameBuffer share an index; inkShare and packedMean are means
// over the whole set, summed as the frames are built.
struct Frames {
    std::vector<Bytes> raw;
    std::vector<FrameBuffer> packed;
    double inkShare = 0;
    double packedMean = 0;

    Frames() {
        // The line art is laid through the drawing blend table, so g_blendDraw has to be built
        // before the first frame.
        buildBlendDraw(g_blendDraw);
        raw.reserve(kFrameCount);
        // packed is sized up front so each slot can be encoded in place, while raw grows by
        // push_back and only reserves.
        packed.resize(kFrameCount);
        for (int i = 0; i < kFrameCount; ++i) {
            // Between 2% and 5% ink across the set.
            raw.push_back(
                lineArtFrame(static_cast<uint32_t>(i + 1), 0.02 + 0.03 * i / (kFrameCount - 1)));
            packed[static_cast<size_t>(i)].encode(raw.back().data(), kFrameBytes);
            // Each term is already divided by kFrameCount, so after the loop the sum is the mean
            // ink fraction per frame.
            inkShare += static_cast<double>(inkCount(raw.back())) / kFrameBytes / kFrameCount;
            packedMean +=
                static_cast<double>(packed[static_cast<size_t>(i)].packedSize) / kFrameCount;
        }
    }
};

const Frames& frames() {
    // A function-local static: the set is built once, on the first call, and shared by every
    // benchmark; each one calls this before its timed loop.
    static const Frames set;
    return set;
}

// One frame per iteration, and bytes counted as the unpacked sheet size for every codec, so the
// throughputs compare per frame.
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
        // Without these the copy into a sheet nobody reads could be dropped by the optimiser.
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
    // Raw size over mean packed size: a frame packed to a tenth of the sheet gives 10.
    state.counters["ratio"] = kFrameBytes / set.packedMean;
    state.counters["ink_percent"] = 100 * set.inkShare;
}
BENCHMARK(BM_Encode);

// The packing alone, into a buffer kept between frames: the encoder without its two
// allocations.
void BM_PackOnly(benchmark::State& state) {
    const Frames& set = frames();
    // Sized by packScratchSize for one sheet and reused for every iteration, so the timed loop
    // allocates nothing.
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
        // Each iteration decodes into the same sheet, like BM_Memcpy, so the two differ only in
        // the work of decoding.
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
// The same raw frames compressed once with LZ4, the input of BM_Lz4Decompress and the source of
// its mean size.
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
            // A result of zero or less leaves an empty buffer, counted as zero bytes in the mean.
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
        benchmark::DoNotOptimize(LZ4_compress_default(
            reinterpret_cast<const char*>(set.raw[i].data()), reinterpret_cast<char*>(out.data()),
            kFrameBytes, static_cast<int>(out.size())));
        benchmark::ClobberMemory();
        i = (i + 1) % kFrameCount;
    }
    perFrame(state);
    // The set is first built here, after the timed loop, so building it does not count in the
    // compression time.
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
        // The decompressed size is returned and thrown away; only the time counts.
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

// These benchmarks need no desk, so Google Benchmark's own main runs them.
BENCHMARK_MAIN();
