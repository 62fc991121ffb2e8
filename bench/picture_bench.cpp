// Writing exported frames through the picture buffer, per frame: line-art frames in the colours
// of the display palette, bottom row first, as TGA and as PNG (both our own writers),
// each run writing 1,000 frames to numbered files in a temporary folder. Targets: TGA at most
// 3 ms a frame, PNG at most 8 ms. And the layout import of a 4000 x 3000 JPEG: read through the
// image library, placed and stretched onto the sheet.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/palettes.h"
#include "bench/line_art.h"
#include "platform/host/paths.h"
#include "storage/core/layout_picture.h"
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
    int number = 0;
    for (auto _ : state) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame%04d.%s", number % 1000, extension);
        const std::string path = folder.program + name;
        if (g_rgbImage.save(path.c_str(), buffers[number % kFrames].data(), kFrameWidth,
                            kFrameHeight) != 1) {
            state.SkipWithError(g_rgbImage.failureReason());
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
        if (g_rgbImage.save(path.c_str(), bgr.data(), w, h) != 1) {
            state.SkipWithError("the JPEG could not be written");
            return;
        }
    }
    DisplayPalettes palettes;
    buildDisplayPalettes(palettes, kDefaultLayoutTint);
    std::vector<uint8_t> sheet(kFrameBytes);
    for (auto _ : state) {
        const uint8_t* pixels = g_rgbImage.load(path.c_str());
        if (!pixels) {
            state.SkipWithError(g_rgbImage.failureReason());
            break;
        }
        importLayoutPicture(pixels, g_rgbImage.width(), g_rgbImage.height(),
                            palettes.exportPalette.bytes(), sheet.data());
        benchmark::DoNotOptimize(sheet.data());
    }
}
BENCHMARK(ImportLayoutJpeg4000x3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
