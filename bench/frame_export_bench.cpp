// Frame export: one line-art frame of an animation made into a numbered picture file, as the
// export worker does it each step: unpacked, put through the drawing palette into bottom-up
// blue, green, red rows and written through the picture buffer, as TGA (our own writer) and as
// PNG (through ImageMagick). Targets: TGA at most 3 ms a frame, PNG at most 8 ms.
// Run: build/bench/bench_frame_export_bench (the time per iteration is the time per frame).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_buffer.h"
#include "engine/palettes.h"
#include "formats/frame_export.h"
#include "line_art.h"
#include "platform/host/paths.h"
#include "storage/rgb_image.h"

namespace {

constexpr int kDistinctFrames = 24;  // a second of animation, exported over and over

struct Shot {
    std::vector<std::unique_ptr<FrameBuffer>> frames;
    Palette palette = normalDrawingPalette();
    std::vector<uint8_t> sheet = std::vector<uint8_t>(kFrameBytes);
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kFrameBytes) * 3);
    std::string folder;

    Shot() {
        for (int i = 0; i < kDistinctFrames; ++i) {
            const bench::Bytes art = bench::lineArtFrame(static_cast<uint32_t>(i + 1), 0.04);
            frames.emplace_back(new FrameBuffer());
            frames.back()->encode(art.data(), kFrameBytes);
        }
        host::initDrives();
        char pattern[] = "/tmp/lmv_export_bench_XXXXXX";
        // The program's form of the folder: drive Z: is "/", separators are backslashes.
        folder = "Z:";
        for (const char* p = mkdtemp(pattern) != nullptr ? pattern : "/tmp"; *p != '\0'; ++p)
            folder += *p == '/' ? '\\' : *p;
    }
};

void exportFrames(benchmark::State& state, const char* type) {
    static Shot shot;
    const std::string& folder = shot.folder;
    RgbImage image;
    int64_t n = 0;
    for (auto _ : state) {
        const FrameBuffer& frame = *shot.frames[static_cast<size_t>(n % kDistinctFrames)];
        frame.decode(shot.sheet.data(), kFrameBytes);
        RgbImage::indexedToBgrBottomUp(shot.sheet.data(), kFrameWidth, kFrameWidth, kFrameHeight,
                                       shot.palette.bytes(), shot.pixels.data());
        char path[256];
        exportFileName(path, sizeof path, folder.c_str(), "shot", 4, n % 1000 + 1, type);
        if (image.save(path, shot.pixels.data(), kFrameWidth, kFrameHeight) != 1) {
            state.SkipWithError(image.failureReason());
            break;
        }
        ++n;
    }
    state.SetItemsProcessed(n);
}

void BM_ExportFrameTga(benchmark::State& state) { exportFrames(state, "TGA"); }
void BM_ExportFramePng(benchmark::State& state) { exportFrames(state, "PNG"); }

BENCHMARK(BM_ExportFrameTga)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_ExportFramePng)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
