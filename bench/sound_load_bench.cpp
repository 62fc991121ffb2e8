// Loading a 10-minute 44,100 Hz 16-bit stereo sound (105,840,000 bytes of data) through the
// sound device's incremental load, as the Sound Loading page does it: one slice of 262,144
// bytes (the target: well under one step of the main loop, so the progress bar never stalls)
// and the whole load, header and buffer included. SDL's dummy audio driver, a real file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/wave_writer.h"
#include "formats/wave_file.h"
#include "platform/file_system.h"
#include "platform/host/paths.h"
#include "platform/sound_device.h"
#include "platform/sound_sample.h"

namespace {

// 10 minutes × 60 s × 44,100 frames × 4 bytes a frame (2 channels of 16 bits) gives 105,840,000,
// which fits easily in uint32_t.
constexpr uint32_t kDataBytes = 10u * 60u * 44100u * 4u;
// 262,144 bytes a call, so the data alone needs about 404 slices (105,840,000 / 262,144 ≈ 403.7).
constexpr int32_t kSlice = 0x40000;

std::string g_dir;
// For example, /tmp/lmv_sound_bench_ab12cd/long.wav becomes
// Z:\tmp\lmv_sound_bench_ab12cd\long.wav.
std::string g_path;  // the program's form, through drive Z:

bool writeSound(const std::string& native) {
    std::FILE* f = std::fopen(native.c_str(), "wb");
    if (f == nullptr) return false;
    bench::writeWaveHeader(f, 2, 44100, 16, kDataBytes);
    std::vector<uint8_t> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 31);
    // Writes 100 full 1 MiB blocks and then the 982,400-byte remainder, since n is cut to what is
    // left.
    for (uint32_t left = kDataBytes; left > 0;) {
        const uint32_t n = left < block.size() ? left : static_cast<uint32_t>(block.size());
        std::fwrite(block.data(), 1, n, f);
        left -= n;
    }
    return std::fclose(f) == 0;
}

void SoundLoadSlice(benchmark::State& state) {
    SoundSample* sample = g_soundDevice.beginSampleLoad(g_path.c_str());
    if (sample == nullptr || sample->isNullSample()) {
        state.SkipWithError("the sound did not open");
        return;
    }
    for (auto _ : state) {
        // Any step other than Loading ends the load, so a new one is begun with timing paused, and
        // every timed iteration is one slice of a load in progress.
        if (g_soundDevice.continueSampleLoad(kSlice) != SampleLoadStep::Loading) {
            state.PauseTiming();
            sample->release();
            sample = g_soundDevice.beginSampleLoad(g_path.c_str());
            state.ResumeTiming();
        }
    }
    // The last load is usually unfinished when the loop ends.
    g_soundDevice.cancelSampleLoad();
    state.SetBytesProcessed(state.iterations() * kSlice);
}
BENCHMARK(SoundLoadSlice)->Unit(benchmark::kMicrosecond);

void SoundLoadWhole(benchmark::State& state) {
    int64_t steps = 0;
    for (auto _ : state) {
        SoundSample* sample = g_soundDevice.beginSampleLoad(g_path.c_str());
        if (sample == nullptr || sample->isNullSample()) {
            state.SkipWithError("the sound did not open");
            return;
        }
        while (g_soundDevice.continueSampleLoad(kSlice) == SampleLoadStep::Loading) ++steps;
        // Counts the final call, which returned a step other than Loading.
        ++steps;
        state.PauseTiming();
        sample->release();
        state.ResumeTiming();
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    // Only the sound data counts as processed; the header is left out.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kDataBytes));
}
BENCHMARK(SoundLoadWhole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before the sound device starts, so no real audio hardware is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char pattern[] = "/tmp/lmv_sound_bench_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the directory's name.
    if (mkdtemp(pattern) == nullptr) return 1;
    g_dir = pattern;
    const std::string native = g_dir + "/long.wav";
    if (!writeSound(native)) return 1;
    host::initDrives();
    g_path = "Z:" + native;
    for (char& c : g_path)
        if (c == '/') c = '\\';
    StdioFileHandler handler;
    g_fileSystem.addHandler(&handler);
    // Set before any load, so every beginSampleLoad reads its header with readWaveSoundHeader.
    SoundDevice::setHeaderReader(readWaveSoundHeader);
    g_soundDevice.init();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_soundDevice.shutdown();
    g_fileSystem.removeHandler(&handler);
    // The file goes first, because std::remove only deletes an empty directory.
    std::remove(native.c_str());
    std::remove(g_dir.c_str());
    return 0;
}
