// Saving and loading animation files of line-art frames, beside a memcpy of the same bytes, and
// the memory a loaded layer of 9,999 frames holds beside the frames' packed size.
//
// The files go to and come from memory, so the figures are the format's own cost (writing and
// reading chunks, copying clones), not the disk's. Targets: 9,999 frames load in under 5 s, so
// at least 2,000 frames a second; a loaded layer holds at most 1.15 x its packed frames plus a
// fixed overhead.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/line_art_layer.h"
#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "formats/animation_file.h"

namespace {

using Layer = bench::LineArtLayer;

// Writes into a block allocated once, as a file's pages would take the bytes: the measure is the
// format's work, not a growing vector's.
struct BlockWriter final : ByteWriter {
    std::vector<uint8_t> block;
    size_t used = 0;
    explicit BlockWriter(size_t capacity) : block(capacity) {}
    size_t write(const void* src, size_t size) override {
        if (size > block.size() - used) size = block.size() - used;
        std::memcpy(block.data() + used, src, size);
        used += size;
        return size;
    }
};

const Layer& thousandFrames() {
    static const Layer layer(1000);
    return layer;
}

void SaveThousandFrames(benchmark::State& state) {
    const Layer& layer = thousandFrames();
    const size_t bytes = layer.file().size();
    BlockWriter out(bytes);
    for (auto _ : state) {
        out.used = 0;
        benchmark::DoNotOptimize(writeAnimation(out, layer.view));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["frames/s"] =
        benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SaveThousandFrames)->Unit(benchmark::kMillisecond);

void LoadThousandFrames(benchmark::State& state) {
    const std::vector<uint8_t> file = thousandFrames().file();
    for (auto _ : state) {
        MemoryReader in(file.data(), file.size());
        AnimationReader reader;
        reader.begin(in);
        while (reader.step(32) == AnimationReader::Status::Busy) {
        }
        LoadedAnimation loaded = reader.take();
        benchmark::DoNotOptimize(loaded.drawings.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
    state.counters["frames/s"] =
        benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(LoadThousandFrames)->Unit(benchmark::kMillisecond);

// The same number of bytes copied: the floor that saving and loading are measured against.
void MemcpyOfTheSameBytes(benchmark::State& state) {
    const std::vector<uint8_t> file = thousandFrames().file();
    std::vector<uint8_t> copy(file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(MemcpyOfTheSameBytes)->Unit(benchmark::kMillisecond);

// 9,999 frames loaded: the heap the loaded animation holds (glibc's count of bytes in use)
// beside the packed bytes of its frames and thumbnails.
void MemoryOfALoadedLayer(benchmark::State& state) {
    const Layer layer(kAnimationMaxFrames);
    const std::vector<uint8_t> file = layer.file();
    double held = 0, packedBytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        MemoryReader in(file.data(), file.size());
        AnimationReader reader;
        reader.begin(in);
        while (reader.step(32) == AnimationReader::Status::Busy) {
        }
        LoadedAnimation loaded = reader.take();
        held = static_cast<double>(mallinfo2().uordblks - before);
        packedBytes = 0;
        for (size_t k = 0; k < loaded.drawings.size(); ++k)
            packedBytes += loaded.drawings[k]->packedSize + loaded.thumbnails[k]->packedSize;
    }
    state.counters["held_MB"] = held / 1e6;
    state.counters["packed_MB"] = packedBytes / 1e6;
    state.counters["held/packed"] = held / packedBytes;
    state.counters["overhead_per_frame_B"] = (held - packedBytes) / kAnimationMaxFrames;
    state.counters["frames/s"] = benchmark::Counter(
        double(kAnimationMaxFrames) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(MemoryOfALoadedLayer)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
