// Opening a big folder in the file window, beside `ls -l` of the same folder.
//
// The folder is the Scratch project's animations, filled with empty animations (one blank
// frame each, as Save writes a new document) and small TGA and PNG pictures, half and half,
// created in a shuffled order so that the disk does not give them sorted. Each run times
// `ls -l` of the folder (its output thrown away) and, right beside it, Ctrl+O on the desk: from
// the command until the step in which the window holds every entry of the folder with every
// animation's frame count, size and preview, the steps between drawn as the program draws them.
//
// Counters of each run: ls_ms (the mean of ls -l right before and right after) and open_ms, both
// wall clock, ratio (open_ms / ls_ms; the target is at most 1.5), shown_ms (the step that shows
// the window), steps (how many it took to fill), longest_step_ms, and the entries and previews
// found.
//
// Usage: bench_big_folder_bench [--entries=N] [Google Benchmark flags]. The default of 2,000
// entries keeps the brief run of scripts/bench.sh short; --entries=100000 measures.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/application.h"
#include "bench/bench_desk.h"
#include "engine/command_table.h"
#include "engine/frame_buffer.h"
#include "engine/key_codes.h"
#include "engine/pixel.h"
#include "formats/animation_file.h"
#include "formats/png_file.h"
#include "formats/tga_file.h"
#include "platform/keyboard.h"
#include "storage/file_requester.h"

extern char** environ;

namespace {

int g_entries = 2000;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The bytes Save writes for a new document: one blank frame at 25 frames a second.
std::vector<uint8_t> emptyAnimation() {
    std::vector<uint8_t> sheet(kFrameBytes, kBlankPixel);
    std::vector<uint8_t> thumb(kThumbBytes, kBlankPixel);
    FrameBuffer frame, thumbnail;
    frame.encode(sheet.data(), kFrameBytes);
    thumbnail.encode(thumb.data(), kThumbBytes);
    const FrameBuffer* drawings[1] = {&frame};
    const FrameBuffer* thumbnails[1] = {&thumbnail};
    const int32_t flags[1] = {0};
    AnimationLayerView layer;
    layer.framesPerSecond = 25.0f;
    layer.workFrame = sheet.data();
    layer.layoutSheet = sheet.data();
    layer.cloneFlags = flags;
    layer.drawings = drawings;
    layer.thumbnails = thumbnails;
    MemoryWriter out;
    if (!writeAnimation(out, layer)) return {};
    return out.bytes();
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The desk with its projects root, and the folder of entries in Scratch\anims.
class FolderDesk : public bench::BenchDesk {
public:
    bool open() {
        if (!openApplication()) return false;
        const std::string scratch = nativeRoot() + "/LMV_Projects/Scratch";
        mkdir(scratch.c_str(), 0755);
        folder = scratch + "/anims";
        mkdir(folder.c_str(), 0755);
        const std::vector<uint8_t> animation = emptyAnimation();
        std::vector<uint8_t> pixels(8 * 8 * 3, 0x80);
        const std::vector<uint8_t> tga = encodeTarga(pixels.data(), 8, 8);
        const std::vector<uint8_t> png = encodePng(pixels.data(), 8, 8);
        if (animation.empty() || tga.empty() || png.empty()) return false;
        std::vector<int> order(static_cast<size_t>(g_entries));
        for (int i = 0; i < g_entries; ++i) order[static_cast<size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(35));
        static const char* const words[] = {"walk", "Run", "jump", "scene", "BG", "take"};
        for (int i : order) {
            const std::string stem = folder + "/" + words[i % 6] + std::to_string(i);
            bool written;
            if (i % 2 == 0) {
                written = writeBytes(stem + ".LMV", animation);
            } else if (i % 4 == 1) {
                written = writeBytes(stem + ".tga", tga);
            } else {
                written = writeBytes(stem + ".png", png);
            }
            if (!written) return false;
        }
        return true;
    }

    std::string folder;  // native
};

FolderDesk* g_desk = nullptr;

// `ls -l folder` with its output thrown away; the wall time in milliseconds, or a negative
// number when it could not run.
double timeListing(const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char ls[] = "ls", dashL[] = "-l";
    std::vector<char> path(folder.begin(), folder.end());
    path.push_back('\0');
    char* argv[] = {ls, dashL, path.data(), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid;
    const int spawned = posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return millisecondsSince(start);
}

struct Filled {
    int files = 0;
    int previews = 0;
};

// The files and previews the window lists in the folder now.
Filled filledNow(FileRequester& requester) {
    Filled f;
    const EntryNode* anims = requester.tree->selectedDirectory;
    if (anims == nullptr) return f;
    for (const EntryNode* n = anims->firstChild; n != nullptr; n = n->next) {
        if (n->entry.isDirectory) continue;
        ++f.files;
        f.previews += n->entry.preview != nullptr && n->entry.frames == 1;
    }
    return f;
}

void BM_OpenBigFolderBesideLs(benchmark::State& state) {
    FolderDesk& desk = *g_desk;
    Application& app = *desk.app;
    auto& requester = static_cast<FileRequester&>(*app.screens.fileRequester);
    const int animations = (g_entries + 1) / 2;
    for (auto _ : state) {
        // ls -l right before and right after the opening, so that both see the machine alike.
        const double lsBefore = timeListing(desk.folder);
        const Clock::time_point start = Clock::now();
        app.executeCommand(CmdLoad);
        double shownMs = 0, longest = 0;
        int steps = 0;
        Filled filled;
        for (;;) {
            const Clock::time_point stepStart = Clock::now();
            desk.step(790, 300, false);
            longest = std::max(longest, millisecondsSince(stepStart));
            if (++steps == 1) shownMs = millisecondsSince(start);
            if (app.screenMode != ModeFileRequester) break;
            if (requester.filling()) continue;
            filled = filledNow(requester);
            break;
        }
        const double openMs = millisecondsSince(start);
        state.SetIterationTime(openMs / 1000);
        // Esc leaves.
        desk.input.keys.down[KeyEsc] = 1;
        desk.step(790, 300, false);
        const double lsAfter = timeListing(desk.folder);
        if (lsBefore < 0 || lsAfter < 0) {
            state.SkipWithError("ls -l could not list the folder");
            return;
        }
        const double lsMs = (lsBefore + lsAfter) / 2;
        if (filled.files != g_entries || filled.previews != animations) {
            state.SkipWithError("the window did not list every entry with its preview");
            return;
        }
        state.counters["ls_ms"] = lsMs;
        state.counters["open_ms"] = openMs;
        state.counters["ratio"] = openMs / lsMs;
        state.counters["shown_ms"] = shownMs;
        state.counters["steps"] = steps;
        state.counters["longest_step_ms"] = longest;
        state.counters["entries"] = filled.files;
        state.counters["previews"] = filled.previews;
    }
}
BENCHMARK(BM_OpenBigFolderBesideLs)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --entries=N is this program's own; the rest go to Google Benchmark.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--entries=", 10) == 0) {
            g_entries = std::max(2, std::atoi(argv[i] + 10));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return bench::runDeskBenchmarks(argc, argv, g_desk);
}
