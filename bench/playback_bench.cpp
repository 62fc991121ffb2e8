// One frame tick of playback on a whole Application (SDL's dummy display): the work sheet shown
// over the composite of the five other visible layers, rebuilt because the frame moved on, and
// the next frame decoded. Six layers of twelve line-art frames, Play Loop over the whole layer.
// Target: under 4 ms, well inside the 10 ms of one tick at 100 a second.
//
// Frames are line art as the desk makes it: pseudo-random pen curves drawn with the drawing
// tool's segments, pressure rising and falling along each, until 2-5% of the sheet is ink.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/application.h"
#include "bench/bench_desk.h"
#include "bench/line_art.h"
#include "engine/playback_sequence.h"

namespace {

using bench::inkCount;
using bench::lineArtFrame;

constexpr uint32_t kLayerFrames = 12;

using Bytes = bench::Bytes;

// The Application with what this benchmark needs of it.
class Desk : public bench::BenchDesk {
public:
    bool open() {
        if (!openApplication()) return false;
        return fillLayers();
    }

    // Six visible layers of line art, each frame different; the range is the whole layer.
    bool fillLayers() {
        Bytes thumbnail(kThumbBytes, kBlankPixel);
        double ink = 0;
        for (int n = 0; n < kLayerCount; ++n) {
            LayerRecord& l = app->document.layer(n);
            for (uint32_t f = 0; f < kLayerFrames; ++f) {
                if (f > 0) {
                    l.drawing[f] = new FrameBuffer();
                    l.thumbnail[f] = new FrameBuffer();
                    l.cloneFlag[f] = 0;
                }
                const Bytes frame = lineArtFrame(static_cast<uint32_t>(n * 100 + f + 1),
                                                 0.02 + 0.03 * f / (kLayerFrames - 1));
                ink += static_cast<double>(inkCount(frame)) / kFrameBytes;
                if (l.drawing[f]->encode(frame.data(), kFrameBytes) != 1) return false;
                if (l.thumbnail[f]->encode(thumbnail.data(), kThumbBytes) != 1) return false;
            }
            l.first = l.rangeStart = 0;
            l.last = l.rangeEnd = kLayerFrames - 1;
            l.visible = 1;
            l.loops = 1;
        }
        inkShare = ink / (kLayerCount * kLayerFrames);
        app->document.setCurrentLayer(0);
        app->document.setCurrentFrame(0);
        app->document.setFrameDirty(0);
        app->document.layer(0).drawing[0]->decode(app->document.workFrame(), kFrameBytes);
        // Nothing composed yet: the first frame lays its composite.
        app->render.composed = app->render.painted = CompositeSources{};
        return true;
    }

    double inkShare = 0;
};

Desk* g_desk = nullptr;

void playbackTicks(benchmark::State& state, int playCommand) {
    Application& app = *g_desk->app;
    app.screenMode = ModeDesk;
    app.executeCommand(playCommand);
    if (app.screenMode != ModePlayback) {
        state.SkipWithError("playback did not start");
        return;
    }
    for (auto _ : state) app.runPlayback();
    app.stopPlayback();
    state.counters["ink%"] = 100 * g_desk->inkShare;
}

// A desk play (Play Loop): the canvas at x 48, the interface left as it is.
void BM_PlaybackFrameTick(benchmark::State& state) { playbackTicks(state, CmdPlayLoop); }
BENCHMARK(BM_PlaybackFrameTick)->Unit(benchmark::kMicrosecond);

// A presentation play (PresentationPlay Loop): the whole screen cleared first.
void BM_PresentationFrameTick(benchmark::State& state) {
    playbackTicks(state, CmdPresentationPlayLoop);
}
BENCHMARK(BM_PresentationFrameTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runDeskBenchmarks(argc, argv, g_desk); }
