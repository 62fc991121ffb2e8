// One frame tick of playback on a whole Application (SDL's dummy display): the work sheet shown
// over the composite of the five other visible layers, rebuilt because the frame moved on, and
// the next frame decoded. Six layers of twelve line-art frames, Play Loop over the whole layer.
// Target: under 4 ms, well inside the 10 ms of one tick at 100 a second.
//
// Frames are line art as the desk makes it: pseudo-random pen curves drawn with the drawing
// tool's segments, pressure rising and falling along each, until 2-5% of the sheet is ink.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/core/playback_sequence.h"
#include "app/core/stroke_tool.h"
#include "app/startup.h"
#include "platform/file_system.h"
#include "platform/host/paths.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

constexpr uint32_t kLayerFrames = 12;

using Bytes = std::vector<uint8_t>;

// A small deterministic generator, so every run measures the same frames.
struct Random {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * (next() / 2147483648.0); }
};

size_t inkCount(const Bytes& sheet) {
    size_t count = 0;
    for (uint8_t pixel : sheet) count += pixel != kBlankPixel;
    return count;
}

// One pen curve: a heading that turns smoothly, sampled every few pixels as the tablet would.
void drawCurve(Random& random, const Surface& sheet, const PenSettings& pen, int penColour) {
    double x = random.range(40, kFrameWidth - 40);
    double y = random.range(40, kFrameHeight - 40);
    double heading = random.range(0, 6.283185307179586);
    double turn = random.range(-0.08, 0.08);
    const int samples = 30 + static_cast<int>(random.next() % 90);
    StrokePoint previous{x, y, 90};
    for (int i = 1; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const double step = random.range(2.0, 6.0);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
        heading += turn;
        turn += random.range(-0.03, 0.03);
        if (turn > 0.15 || turn < -0.15) turn *= 0.5;
        const StrokePoint point{x, y, static_cast<int>(255 * (0.35 + 0.65 * (1 - (2 * t - 1) * (2 * t - 1))))};
        drawToolSegment(sheet, StrokeTool::SmoothPen, pen, penColour, previous, point);
        previous = point;
    }
}

Bytes lineArtFrame(uint32_t seed, double inkTarget) {
    Random random{seed * 0x9E3779B97F4A7C15ull + 1};
    Bytes frame(kFrameBytes, kBlankPixel);
    const Surface sheet{frame.data(), kFrameWidth, kFrameWidth, kFrameHeight};
    PenSettings pen = kInitialPenSettings;
    usePenPreset(pen, kBuiltInPenPresets[seed % kPenPresetCount]);
    const size_t goal = static_cast<size_t>(inkTarget * kFrameBytes);
    for (int curve = 0; curve < 2000 && inkCount(frame) < goal; ++curve)
        drawCurve(random, sheet, pen, random.next() % 5 == 0 ? kBlueWhite : kBlackWhite);
    return frame;
}

// The Application the way the in-process tests build it: a temporary drive C: with the
// projects root, the build folder (which holds the interface pictures) as current directory.
class Desk {
public:
    bool open() {
        char tmpl[] = "/tmp/lmv_bench_XXXXXX";
        if (mkdtemp(tmpl) == nullptr) return false;
        root_ = tmpl;
        mkdir((root_ + "/LMV_Projects").c_str(), 0755);
        setenv("LUMIVANE_DRIVES", ("C=" + root_ + ";Z=/").c_str(), 1);
        host::initDrives();
        if (host::chDir((std::string("z:") + LMV_BUILD_DIR).c_str()) != 0) return false;
        g_fileSystem.addHandler(&files_);
        if (!g_screen.open() || !g_screen.setVideoMode(800, 600, 8)) return false;
        g_appActive = 1;
        g_inputFocus = 1;
        g_mouseButton = g_penPressure = g_penSampleCount = 0;
        app = createApplication(nullptr);
        if (app == nullptr || app->init() != 1) return false;
        return fillLayers();
    }

    ~Desk() {
        if (app != nullptr) {
            app->shutdown();
            delete app;
        }
        g_screen.close();
        g_fileSystem.removeHandler(&files_);
        if (!root_.empty()) {
            const std::string cmd = "rm -rf '" + root_ + "'";
            if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", root_.c_str());
        }
    }

    // Six visible layers of line art, each frame different; the range is the whole layer.
    bool fillLayers() {
        Bytes thumbnail(kThumbBytes, kBlankPixel);
        double ink = 0;
        for (int n = 0; n < kLayerCount; ++n) {
            LayerRecord& l = app->layers[n];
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
        app->currentLayer = 0;
        app->currentFrame = 0;
        app->frameDirty = 0;
        app->layers[0].drawing[0]->decode(app->workFrame, kFrameBytes);
        app->lightCacheFrame = app->layerCacheFrame = kLightCacheInvalid;
        return true;
    }

    Application* app = nullptr;
    double inkShare = 0;

private:
    std::string root_;
    StdioFileHandler files_;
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
void BM_PlaybackFrameTick(benchmark::State& state) { playbackTicks(state, 9); }
BENCHMARK(BM_PlaybackFrameTick)->Unit(benchmark::kMicrosecond);

// A presentation play (PresentationPlay Loop): the whole screen cleared first.
void BM_PresentationFrameTick(benchmark::State& state) { playbackTicks(state, 80); }
BENCHMARK(BM_PresentationFrameTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // SDL reads these when it starts: no window, no sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int result = 0;
    {
        Desk desk;
        if (!desk.open()) {
            std::fprintf(stderr, "the desk could not be set up\n");
            result = 1;
        } else {
            g_desk = &desk;
            benchmark::RunSpecifiedBenchmarks();
            g_desk = nullptr;
        }
    }
    benchmark::Shutdown();
    return result;
}
