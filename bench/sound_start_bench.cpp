// From a play command on the desk to the first sound the output gives out: Play Loop on a desk
// whose sound starts at the current frame, and the step that follows it (its first frame tick
// plays the sound from its start), until SDL's disk audio driver, which writes what it plays to
// a file, has written a sample that is not silence. A desk at rest has its sound output closed:
// "cold" waits for it to close before each command; "after a stop" plays the sound, stops it and
// gives the command 150 ms later, the output still open and playing silence. The sound is a
// loud square wave, so its first sample is not silence.
//
// Target: the first sample within 20 ms of the command (the driver writes a buffer of 1,024
// frames, 23 ms, at a time, and waits that long between two). Run alone:
//   build-rel/bench/bench_sound_start_bench --benchmark_repetitions=5
// The time shown is the mean of a repetition's ten iterations; max_ms the slowest of them.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_desk.h"
#include "bench/wave_writer.h"
#include "engine/command_table.h"
#include "engine/key_codes.h"
#include "platform/keyboard.h"
#include "platform/sound_device.h"
#include "platform/sound_sample.h"

namespace {

using Clock = std::chrono::steady_clock;

// Two seconds of a square wave at 441 Hz, 44,100 Hz 16-bit mono, at half the full scale.
bool writeSquareWave(const std::string& native) {
    std::FILE* f = std::fopen(native.c_str(), "wb");
    if (f == nullptr) return false;
    constexpr uint32_t kFrames = 2 * 44100;
    bench::writeWaveHeader(f, 1, 44100, 16, kFrames * 2);
    for (uint32_t i = 0; i < kFrames; ++i)
        bench::putU16(f, static_cast<uint16_t>((i / 50) % 2 == 0 ? 16000 : -16000));
    return std::fclose(f) == 0;
}

class Desk : public bench::BenchDesk {
public:
    bool open() {
        if (!openApplication()) return false;
        heard = root() + "/heard.raw";
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        if (!writeSquareWave(root() + "/square.wav")) return false;
        if (!g_soundDevice.init()) {
            std::fprintf(stderr, "no disk audio output\n");
            return false;
        }
        app->sound.sample = g_soundDevice.loadSample("C:\\square.wav");
        if (app->sound.sample == nullptr || app->sound.sample->isNullSample()) return false;
        app->sound.startFrame = 0;
        app->sound.muted = 0;
        return true;
    }

    ~Desk() {
        if (app != nullptr && app->sound.sample != nullptr) {
            app->sound.sample->release();
            app->sound.sample = nullptr;
        }
        g_soundDevice.shutdown();
    }

    // Esc ends the playback, as the animator ends it; the sound stops.
    void stopPlayback() {
        input.keys.down[KeyEsc] = 1;
        step(400, 300, false);
        input.keys.down[KeyEsc] = 0;
        step(400, 300, false);
    }

    // The main loop's part while the desk rests: the output closes once it has been silent
    // long enough. False when it does not within five seconds.
    bool waitForClosedOutput() {
        const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            g_soundDevice.closeWhenQuiet();
            if (!g_soundDevice.outputOpen()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // The bytes the driver has written so far.
    long heardSize() const {
        const int fd = ::open(heard.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return 0;
        const long size = lseek(fd, 0, SEEK_END);
        close(fd);
        return size;
    }

    // Whether the driver has written a sample that is not silence at or after byte `checked`,
    // which keeps how far the file was read.
    bool soundHeard(long* checked) const {
        const int fd = ::open(heard.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        // A reopened output starts the file again.
        const long size = lseek(fd, 0, SEEK_END);
        if (size < *checked) *checked = 0;
        std::vector<int16_t> samples(4096);
        bool found = false;
        while (!found) {
            const ssize_t n = pread(fd, samples.data(), samples.size() * sizeof(int16_t), *checked);
            if (n < static_cast<ssize_t>(sizeof(int16_t))) break;
            const size_t count = static_cast<size_t>(n) / sizeof(int16_t);
            found = std::any_of(samples.begin(), samples.begin() + static_cast<long>(count),
                                [](int16_t s) { return s != 0; });
            *checked += static_cast<long>(count * sizeof(int16_t));
        }
        close(fd);
        return found;
    }

    // Milliseconds from the command to the first sound written; negative when none comes.
    double timeFirstSample() {
        long checked = g_soundDevice.outputOpen() ? heardSize() : 0;
        const Clock::time_point start = Clock::now();
        app->executeCommand(CmdPlayLoop);
        step(400, 300, false);
        const Clock::time_point end = start + std::chrono::seconds(2);
        while (Clock::now() < end) {
            if (soundHeard(&checked))
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return -1.0;
    }

    std::string heard;
};

Desk* g_desk = nullptr;

void firstSample(benchmark::State& state, bool cold) {
    Desk& desk = *g_desk;
    double worst = 0.0;
    for (auto _ : state) {
        desk.stopPlayback();
        if (cold) {
            if (!desk.waitForClosedOutput()) {
                state.SkipWithError("the output did not close while nothing played");
                break;
            }
        } else {
            // A sound played and stopped: the output stays open a while, playing silence.
            desk.app->sound.sample->play(0, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            desk.app->sound.sample->stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (!g_soundDevice.outputOpen()) {
                state.SkipWithError("the output is not open while a sound plays");
                break;
            }
        }
        const double ms = desk.timeFirstSample();
        if (ms < 0) {
            state.SkipWithError("no sound was written within two seconds");
            break;
        }
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["max_ms"] = worst;
}

void SoundStartCold(benchmark::State& state) { firstSample(state, true); }
void SoundStartAfterAStop(benchmark::State& state) { firstSample(state, false); }

// Each cold iteration waits about half a second for the output to close: a fixed count keeps
// the run short.
BENCHMARK(SoundStartCold)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(SoundStartAfterAStop)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runDeskBenchmarks(argc, argv, g_desk, "dummy", "disk");
}
