// Writing exported frames through the picture buffer, per frame: line-art frames in the colours
// of the display palette, bottom row first, as TGA and as PNG (both our own writers),
// each run writing 1,000 frames to numbered files in a temporary folder. Targets: TGA at most
// 3 ms a frame, PNG at most 8 ms. And the layout import of a 4000 x 3000 JPEG: read through the
// image library, placed and stretched onto the sheet.
//
// Memory of reading pictures: the resident memory at its peak during a load, above what the
// process held before it (counter peak_MB, in 10^6 bytes; Linux resets the peak through
// /proc/self/clear_refs). Target: at most 256 MB whatever the picture. The 8000 x 8000 flat PNG
// of 195 kB is refused from its header at once; a 4800 x 3600 PNG, near the budget, and a
// 4365 x 4365 one, at it, load. The first load of a run also loads the image library itself.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/line_art.h"
#include "engine/palettes.h"
#include "formats/layout_picture.h"
#include "platform/host/paths.h"
#include "storage/rgb_image.h"

namespace {

constexpr int kFrames = 24;  // distinct drawings, written in turn

// A temporary folder, removed at the end, and its program path.
struct Folder {
    Folder() {
        host::initDrives();
        char pattern[] = "/tmp/lmv_picture_bench_XXXXXX";
        if (mkdtemp(pattern)) native = pattern;
        program = "Z:" + native;
    }
    ~Folder() { std::system(("rm -rf '" + native + "'").c_str()); }
    std::string native, program;
};

// The frames converted for saving, as the export does.
const std::vector<bench::Bytes>& exportBuffers() {
    static const std::vector<bench::Bytes> buffers = [] {
        const Palette palette = normalDrawingPalette();
        std::vector<bench::Bytes> out;
        for (int i = 0; i < kFrames; ++i) {
            const bench::Bytes frame = bench::lineArtFrame(static_cast<uint32_t>(i + 1), 0.04);
            bench::Bytes bgr(kFrameBytes * 3);
            indexedToBgrBottomUp(frame.data(), kFrameWidth, kFrameWidth, kFrameHeight,
                                 palette.bytes(), bgr.data());
            out.push_back(std::move(bgr));
        }
        return out;
    }();
    return buffers;
}

void exportFrames(benchmark::State& state, const char* extension) {
    const auto& buffers = exportBuffers();
    Folder folder;
    RgbImage image;
    int number = 0;
    for (auto _ : state) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame%04d.%s", number % 1000, extension);
        const std::string path = folder.program + name;
        if (image.save(path.c_str(), buffers[number % kFrames].data(), kFrameWidth, kFrameHeight) !=
            1) {
            state.SkipWithError(image.failureReason());
            break;
        }
        ++number;
    }
    state.counters["frames"] = number;
}

void ExportFrameTga(benchmark::State& state) { exportFrames(state, "TGA"); }
void ExportFramePng(benchmark::State& state) { exportFrames(state, "PNG"); }
BENCHMARK(ExportFrameTga)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(ExportFramePng)->Unit(benchmark::kMillisecond)->Iterations(1000);

void ImportLayoutJpeg4000x3000(benchmark::State& state) {
    Folder folder;
    RgbImage image;
    const std::string path = folder.program + "/big.jpg";
    {
        // A photograph-like picture: smooth shading with line work over it.
        const int w = 4000, h = 3000;
        std::vector<uint8_t> bgr(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &bgr[(size_t(y) * w + x) * 3];
                const bool line = (x * 7 + y * 3) % 211 < 3;
                p[0] = line ? 20 : static_cast<uint8_t>(120 + x % 120);
                p[1] = line ? 20 : static_cast<uint8_t>(100 + y % 150);
                p[2] = line ? 20 : static_cast<uint8_t>(200 - (x + y) % 90);
            }
        if (image.save(path.c_str(), bgr.data(), w, h) != 1) {
            state.SkipWithError("the JPEG could not be written");
            return;
        }
    }
    DisplayPalettes palettes;
    buildDisplayPalettes(palettes, kDefaultLayoutTint);
    std::vector<uint8_t> sheet(kFrameBytes);
    for (auto _ : state) {
        const uint8_t* pixels = image.load(path.c_str());
        if (!pixels) {
            state.SkipWithError(image.failureReason());
            break;
        }
        importLayoutPicture(pixels, image.width(), image.height(), palettes.exportPalette.bytes(),
                            sheet.data());
        benchmark::DoNotOptimize(sheet.data());
    }
}
BENCHMARK(ImportLayoutJpeg4000x3000)->Unit(benchmark::kMillisecond);

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, std::strlen(key), key) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    }
    return -1;
}

// Loads the picture that the script writes, as the layout import does, each time with the peak
// reset first; the counters give the largest peak above the memory before the load.
void loadPictureMemory(benchmark::State& state, const char* name, int w, int h, bool loads) {
    Folder folder;
    const std::string made = "python3 " LMV_SOURCE_DIR "/tests/pictures/make_large_pictures.py '" +
                             folder.native + "' " + name + " " + std::to_string(w) + " " +
                             std::to_string(h);
    if (std::system(made.c_str()) != 0) {
        state.SkipWithError("the picture could not be made");
        return;
    }
    const std::string path = folder.program + "/" + name;
    RgbImage image;
    long peakKb = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKb("VmRSS:");
        const uint8_t* pixels = image.load(path.c_str());
        const long peak = statusKb("VmHWM:");
        if ((pixels != nullptr) != loads) {
            state.SkipWithError(pixels ? "the picture loaded" : image.failureReason());
            break;
        }
        image.clear();
        if (before >= 0 && peak - before > peakKb) peakKb = peak - before;
    }
    state.counters["peak_MB"] = peakKb * 1024.0 / 1e6;
}

void LoadPng8000x8000Refused(benchmark::State& state) {
    loadPictureMemory(state, "flat8000.png", 8000, 8000, false);
}
void LoadPng4800x3600(benchmark::State& state) {
    loadPictureMemory(state, "flat4800.png", 4800, 3600, true);
}
// The largest square RGB PNG within the budget: 11 bytes a pixel and the file's.
void LoadPng4365x4365(benchmark::State& state) {
    loadPictureMemory(state, "full4365.png", 4365, 4365, true);
}
void LoadTga8000x8000Refused(benchmark::State& state) {
    loadPictureMemory(state, "flat8000.tga", 8000, 8000, false);
}
BENCHMARK(LoadPng8000x8000Refused)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPng4800x3600)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPng4365x4365)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTga8000x8000Refused)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
