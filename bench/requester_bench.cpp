// The requester's tree on a real folder: reading and sorting a folder of 10,000 files, and
// opening a folder of 1,000 animations with their probes (header and preview only), at once and
// in slices as the file window runs them.
//
// The folders are made once in a temporary folder mapped as drive C:. Each iteration reads the
// folder again from the disk, as a click on its row does.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "formats/directory_tree.h"
#include "formats/entry_probes.h"
#include "formats/entry_sort.h"
#include "platform/dir_lister.h"
#include "platform/host/paths.h"
#include "storage/requester_disk.h"

namespace {

// A name as animators make them: a word, a number, and an extension from a small set.
std::string sampleName(std::mt19937& random, int i) {
    static const char* const words[] = {"walk",  "Run", "jump", "_draft",
                                        "scene", "BG",  "take", "cycle"};
    static const char* const extensions[] = {".LMV", ".lmv", ".CUT", ".cfg",
                                             ".tga", ".wav", "",     ".txt"};
    return std::string(words[random() % 8]) + std::to_string(i) + extensions[random() % 8];
}

void writeAnimation(const std::string& path, std::mt19937& random) {
    std::vector<uint8_t> b = {'L', 'M', 'V', 'A', ' ', ' ', ' ', ' '};
    auto put = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(949);
    put(0x41C80000);  // 25 frames a second
    put(0);
    put(static_cast<uint32_t>(random() % 500));
    put(0);
    put(0);
    put(720);
    put(576);
    for (int i = 0; i < 6480; ++i) b.push_back(static_cast<uint8_t>(0x40 + random() % 0x80));
    // Frame data that the probe must never read.
    b.resize(b.size() + 16384, 0x7F);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

struct Disk {
    std::string root;
    Disk() {
        char tmpl[] = "/tmp/lmv_requester_bench_XXXXXX";
        root = mkdtemp(tmpl);
        mkdir((root + "/many").c_str(), 0755);
        mkdir((root + "/anims").c_str(), 0755);
        std::mt19937 random(11);
        for (int i = 0; i < 10000; ++i) std::ofstream(root + "/many/" + sampleName(random, i)) << i;
        for (int i = 0; i < 1000; ++i)
            writeAnimation(root + "/anims/shot" + std::to_string(i) + ".LMV", random);
        setenv("LUMIVANE_DRIVES", ("C=" + root).c_str(), 1);
        host::initDrives();
    }
    ~Disk() {
        if (system(("rm -rf '" + root + "'").c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", root.c_str());
    }
};

Disk& disk() {
    static Disk d;
    return d;
}

int childCount(const EntryNode* node) {
    int n = 0;
    for (const EntryNode* c = node->firstChild; c != nullptr; c = c->next) ++n;
    return n;
}

// Listing, sorting and building the nodes of a folder of 10,000 files.
void BM_ReadFolderOf10000Files(benchmark::State& state) {
    disk();
    DirLister lister;
    DirListerSource source(lister);
    DirectoryTree tree(source);
    if (!tree.openPath("c:\\many")) state.SkipWithError("the folder did not open");
    EntryNode* folder = tree.selectedDirectory;
    for (auto _ : state) {
        tree.expandDirectory(folder);  // collapses and reads again
        benchmark::DoNotOptimize(folder->firstChild);
    }
    state.counters["entries"] = childCount(folder);
}
BENCHMARK(BM_ReadFolderOf10000Files)->Unit(benchmark::kMillisecond);

// The sort alone, on the names of that folder in the order the disk gave them.
void BM_SortNamesOf10000Files(benchmark::State& state) {
    disk();
    DirLister lister;
    DirListerSource source(lister);
    std::vector<ListedName> listed;
    source.listFolder("c:\\many", false, &listed);
    for (auto _ : state) {
        std::vector<ListedName> names = listed;
        sortFileNames(&names);
        dropRepeatedNames(&names, nullptr);
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["entries"] = static_cast<double>(listed.size());
}
BENCHMARK(BM_SortNamesOf10000Files)->Unit(benchmark::kMillisecond);

// The folder of 1,000 animations opened in a tree over the real disk, with the probe of Load
// Animation.
struct AnimationsFolder {
    DirLister lister;
    DirListerSource source{lister};
    HostProbeFiles files;
    PurposeProber prober{CmdLoad, files};
    DirectoryTree tree{source};
    EntryNode* folder = nullptr;

    explicit AnimationsFolder(benchmark::State& state) {
        disk();
        if (!tree.openPath("c:\\anims")) state.SkipWithError("the folder did not open");
        folder = tree.selectedDirectory;
    }
    void countPreviews(benchmark::State& state) const {
        int previews = 0;
        for (const EntryNode* c = folder->firstChild; c != nullptr; c = c->next)
            previews += c->entry.preview != nullptr;
        state.counters["previews"] = previews;
    }
};

// A click on a folder of 1,000 animations: read again, then laid out with the animation probe
// of Load Animation (each file's header and preview).
void BM_OpenFolderOf1000Animations(benchmark::State& state) {
    AnimationsFolder anims(state);
    for (auto _ : state) {
        anims.tree.expandDirectory(anims.folder);
        anims.tree.layoutRows(anims.prober);
        benchmark::DoNotOptimize(anims.folder->firstChild);
    }
    anims.countPreviews(state);
}
BENCHMARK(BM_OpenFolderOf1000Animations)->Unit(benchmark::kMillisecond);

// The same folder's probes as the file window runs them: laid out with a budget that allows no
// probe, then probed in slices while the host's workers read the files ahead.
void BM_ProbeFolderOf1000AnimationsInSlices(benchmark::State& state) {
    AnimationsFolder anims(state);
    struct NoWork final : WorkBudget {
        bool allows() override { return false; }
    } none;
    WholeBudget whole;
    for (auto _ : state) {
        const uint32_t round = anims.tree.newProbeRound();
        anims.tree.layoutRows(anims.prober, round, none);
        while (anims.tree.probesPending()) {
            anims.tree.probeOn(anims.prober, round, whole, 0, 452);
            anims.files.forget();
        }
        benchmark::DoNotOptimize(anims.folder->firstChild);
    }
    anims.countPreviews(state);
}
BENCHMARK(BM_ProbeFolderOf1000AnimationsInSlices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
