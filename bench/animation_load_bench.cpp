// Loading an animation in the program: Load on the requester's Load Animation page, then the
// Application's own steps, as the main loop runs them, until the requester closes with the
// animation in the layer. The loading page reads the file a slice per step behind its progress
// bar, and every step draws the requester and presents what changed.
//
// Reported per load: the time from Load until the requester closes (the benchmark's time), the
// processor time the process spent in it (cpu_ms), the steps it took, and beside them the
// processor time of decoding every loaded frame once (decode_ms, what the codec benchmark
// measures: a few frames in turn, their packed bytes in the cache) and the ratio of the two.
// The CPU column counts that decode and the file's writing too; cpu_ms is the load's alone.
// loadavg is the machine's load average over the last minute when the run ended: the figures of
// a loaded machine are read beside it.
//
// Targets (Release build, a quiet machine): 9,999 frames load in at most 0.6 s; the processor
// time of 2,000 frames is at most 3 x the decode of the same frames. The frames are line art of
// about 3% ink; the files are written once, so the disk is the page cache.
//
// LoadInTheProgram repeats its loads in one process; rss_MB is what the process holds after
// them (the frames of the animation loaded last, and what the loads before it left behind).
// The animator's first load comes in a fresh program, whose memory the system has still to
// hand over page by page: FirstLoadInAFreshProcess starts this program anew for each load (it
// runs itself with --first-load) and reports that load's processor time, user and system
// (cpu_ms, the target: at most 0.6 s for 9,999 frames), its page faults, and the resident
// memory before and after it (rss_MB_before, rss_MB_after), medians of the runs.
//
// The program presents into a window of a private Xvfb when it can start one, as on a desktop
// without a graphics card; otherwise on SDL's dummy display (the "display" counter is 1 for the
// X server). Under the sanitizers (the CI's brief run) the files are a tenth as long.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "bench/bench_desk.h"
#include "bench/line_art_layer.h"
#include "bench/xvfb.h"
#include "engine/command_table.h"
#include "formats/page_graph.h"
#include "platform/host/stdio_byte_io.h"
#include "platform/input.h"
#include "storage/file_requester.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kScale = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr uint32_t kScale = 10;
#else
constexpr uint32_t kScale = 1;
#endif
#else
constexpr uint32_t kScale = 1;
#endif

bool g_onXServer = false;

double processSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The processor time (user and system) and the page faults of the process so far.
struct Usage {
    double cpuSeconds;
    long faults;
};

Usage usageNow() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_minflt + u.ru_majflt};
}

// The process's resident memory in megabytes.
double residentMegabytes() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2
               ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6
               : 0;
}

class LoadDesk : public bench::BenchDesk {
public:
    bool open() {
        if (!openApplication()) return false;
        input.inputFocus = 1;
        anims_ = root() + "/LMV_Projects/Scratch/anims/";
        mkdir((root() + "/LMV_Projects/Scratch").c_str(), 0755);
        for (const char* sub : {"anims", "cutouts", "layouts", "misc", "frames"})
            mkdir((root() + "/LMV_Projects/Scratch/" + sub).c_str(), 0755);
        return true;
    }

    // The file of `count` frames in the Scratch project's anims folder, written once; its name
    // without the extension, or empty when it could not be written.
    std::string fileOf(uint32_t count, double* megabytes) {
        const std::string name = "walk" + std::to_string(count);
        const std::string path = pathOf(name);
        struct stat st;
        if (stat(path.c_str(), &st) != 0) {
            const bench::LineArtLayer layer(count);
            FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr) return std::string();
            StdioWriter out(file);
            const bool written = writeAnimation(out, layer.view);
            if (std::fclose(file) != 0 || !written || stat(path.c_str(), &st) != 0)
                return std::string();
        }
        *megabytes = static_cast<double>(st.st_size) / 1e6;
        return name;
    }

    // The file at `path` (written by another run of this program) under `name` in this desk's
    // anims folder, as the same file: its bytes stay in the page cache.
    bool adopt(const std::string& path, const std::string& name) {
        const std::string here = pathOf(name);
        return link(path.c_str(), here.c_str()) == 0 || symlink(path.c_str(), here.c_str()) == 0;
    }

    // The native path of a file that fileOf wrote.
    std::string pathOf(const std::string& name) const { return anims_ + name + ".LMV"; }

    // Opens the requester on Load Animation and presses Load with the name typed. False when
    // the loading page did not take over.
    bool pressLoad(const std::string& name) {
        app->executeCommand(CmdLoad);
        step(790, 300, false);
        if (app->screenMode != ModeFileRequester) return false;
        FileRequester& requester = static_cast<FileRequester&>(*app->screens.fileRequester);
        char* field = requester.textFieldText(RequesterNameField);
        RequesterPage* page = requester.pageGraph.currentPage();
        if (field == nullptr || page == nullptr) return false;
        std::snprintf(field, kRequesterTextBytes, "%s", name.c_str());
        page->onEvent(RequesterLoadAnimation, 0, nullptr);
        return requester.pageGraph.currentId() == PageAnimationLoading;
    }

    // Steps until the requester closes, each followed by the event pump as in the main loop;
    // the steps taken, or -1 when it did not close.
    long stepUntilClosed() {
        for (long steps = 1; steps <= 1000000; ++steps) {
            step(790, 300, false);
            pumpSdlEvents();
            if (app->screenMode != ModeFileRequester) return steps;
        }
        return -1;
    }

private:
    std::string anims_;
};

LoadDesk* g_desk = nullptr;

// The benchmark's file of `count` frames (see LoadDesk::fileOf); empty, with the benchmark
// stopped, when it could not be written.
std::string benchmarkFile(benchmark::State& state, uint32_t count, double* megabytes) {
    const std::string name = g_desk->fileOf(count, megabytes);
    if (name.empty()) state.SkipWithError("the file could not be written");
    return name;
}

void LoadInTheProgram(benchmark::State& state) {
    LoadDesk& desk = *g_desk;
    const uint32_t count = static_cast<uint32_t>(state.range(0)) / kScale;
    double megabytes = 0;
    const std::string name = benchmarkFile(state, count, &megabytes);
    if (name.empty()) return;
    double cpu = 0, decode = 0;
    long steps = 0;
    std::vector<uint8_t> sheet(kFrameBytes);
    for (auto _ : state) {
        if (!desk.pressLoad(name)) {
            state.SkipWithError("the loading page did not start");
            return;
        }
        const double wall0 = wallSeconds();
        const double cpu0 = processSeconds();
        steps = desk.stepUntilClosed();
        const double cpu1 = processSeconds();
        const double wall1 = wallSeconds();
        const LayerRecord& layer = desk.app->document.layer(desk.app->document.currentLayer());
        if (steps < 0 || layer.last - layer.first + 1 != count) {
            state.SkipWithError("the animation did not load");
            return;
        }
        state.SetIterationTime(wall1 - wall0);
        cpu += cpu1 - cpu0;
        // Every loaded frame decoded once as the codec benchmark decodes: 16 frames in turn,
        // their packed bytes in the cache, so once untimed and then timed.
        for (uint32_t from = layer.first; from <= layer.last; from += 16) {
            const uint32_t to = std::min(layer.last + 1, from + 16);
            for (int pass = 0; pass < 2; ++pass) {
                const double decode0 = processSeconds();
                for (uint32_t k = from; k < to; ++k) {
                    layer.drawing[k]->decode(sheet.data(), kFrameBytes);
                    benchmark::DoNotOptimize(sheet.data());
                }
                if (pass == 1) decode += processSeconds() - decode0;
            }
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = count;
    state.counters["file_MB"] = megabytes;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["cpu_ms"] = 1000 * cpu / n;
    state.counters["decode_ms"] = 1000 * decode / n;
    state.counters["cpu/decode"] = decode > 0 ? cpu / decode : 0;
    // What the process holds after its loads, the last animation in the layer.
    state.counters["rss_MB"] = residentMegabytes();
    state.counters["display"] = g_onXServer ? 1 : 0;
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["loadavg"] = load[0];
}
BENCHMARK(LoadInTheProgram)
    ->Arg(2000)
    ->Arg(9999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kScale == 1 ? 5 : 1);

// What one first load in a fresh process measured.
struct FirstLoad {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double faults = 0;
    double rssBefore = 0;
    double rssAfter = 0;
    double steps = 0;
};

constexpr const char* kFirstLoadFlag = "--first-load=";
constexpr const char* kFirstLoadLine = "first load:";

// The run of this program that --first-load=<file> starts: a desk, the file in its anims folder,
// one load of it measured; the figures go to the standard output on one line. 0 when it loaded.
int runFirstLoad(const std::string& path) {
    int result = 1;
    {
        LoadDesk desk;
        if (!desk.open() || !desk.adopt(path, "first")) {
            std::fprintf(stderr, "the desk or its file could not be set up\n");
            return 1;
        }
        const double rssBefore = residentMegabytes();
        if (!desk.pressLoad("first")) {
            std::fprintf(stderr, "the loading page did not start\n");
            return 1;
        }
        const double wall0 = wallSeconds();
        const Usage before = usageNow();
        const long steps = desk.stepUntilClosed();
        const Usage after = usageNow();
        const double wall1 = wallSeconds();
        const LayerRecord& layer = desk.app->document.layer(desk.app->document.currentLayer());
        if (steps > 0 && layer.last >= layer.first) {
            std::printf("%s %.6f %.6f %ld %.3f %.3f %ld %u\n", kFirstLoadLine, wall1 - wall0,
                        after.cpuSeconds - before.cpuSeconds, after.faults - before.faults,
                        rssBefore, residentMegabytes(), steps, layer.last - layer.first + 1);
            std::fflush(stdout);
            result = 0;
        }
    }
    return result;
}

// Runs this program with --first-load for the file and reads what it measured; false when it
// failed or loaded another number of frames.
bool firstLoadInAFreshProcess(const std::string& path, uint32_t count, FirstLoad* load) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string flag = kFirstLoadFlag + path;
    char* const argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(flag.c_str()),
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (failed != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return false;
    const size_t at = output.find(kFirstLoadLine);
    if (at == std::string::npos) return false;
    long faults = 0, steps = 0;
    unsigned frames = 0;
    const int fields =
        std::sscanf(output.c_str() + at + std::strlen(kFirstLoadLine), "%lf %lf %ld %lf %lf %ld %u",
                    &load->wallSeconds, &load->cpuSeconds, &faults, &load->rssBefore,
                    &load->rssAfter, &steps, &frames);
    load->faults = static_cast<double>(faults);
    load->steps = static_cast<double>(steps);
    return fields == 7 && frames == count;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void FirstLoadInAFreshProcess(benchmark::State& state) {
    const uint32_t count = static_cast<uint32_t>(state.range(0)) / kScale;
    double megabytes = 0;
    const std::string name = benchmarkFile(state, count, &megabytes);
    if (name.empty()) return;
    const std::string path = g_desk->pathOf(name);
    std::vector<double> cpu, faults, rssBefore, rssAfter, steps;
    for (auto _ : state) {
        FirstLoad load;
        if (!firstLoadInAFreshProcess(path, count, &load)) {
            state.SkipWithError("the first load in a fresh process failed");
            return;
        }
        state.SetIterationTime(load.wallSeconds);
        cpu.push_back(load.cpuSeconds);
        faults.push_back(load.faults);
        rssBefore.push_back(load.rssBefore);
        rssAfter.push_back(load.rssAfter);
        steps.push_back(load.steps);
    }
    state.counters["frames"] = count;
    state.counters["file_MB"] = megabytes;
    state.counters["steps"] = median(steps);
    state.counters["cpu_ms"] = 1000 * median(cpu);
    state.counters["faults"] = median(faults);
    state.counters["rss_MB_before"] = median(rssBefore);
    state.counters["rss_MB_after"] = median(rssAfter);
    state.counters["display"] = g_onXServer ? 1 : 0;
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["loadavg"] = load[0];
}
BENCHMARK(FirstLoadInAFreshProcess)
    ->Arg(9999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kScale == 1 ? 5 : 1);

}  // namespace

int main(int argc, char** argv) {
    // A run that measures one first load for its parent, on the parent's display.
    if (argc == 2 && std::strncmp(argv[1], kFirstLoadFlag, std::strlen(kFirstLoadFlag)) == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return runFirstLoad(argv[1] + std::strlen(kFirstLoadFlag));
    }
    bench::Xvfb server;
    g_onXServer = !server.display().empty();
    if (g_onXServer) setenv("DISPLAY", server.display().c_str(), 1);
    return bench::runDeskBenchmarks(argc, argv, g_desk, g_onXServer ? "x11" : "dummy");
}
