// The loaded sound on a whole Application: the byte offsets that playback plays for its
// frames in every kind of play, the wrap back to the range start, F8, the sound's release by
// New; the load a slice per step as the Sound Loading page runs it; and, through SDL's
// file-writing audio driver, the samples that are really heard when playback and the scrub
// start the sound.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/sound_loading.h"
#include "engine/blend_tables.h"
#include "engine/command_table.h"
#include "engine/key_codes.h"
#include "engine/sound_sync.h"
#include "platform/keyboard.h"
#include "platform/sound_device.h"
#include "platform/sound_sample.h"
#include "platform/ticker.h"
#include "tests/app/app_fixture.h"
#include "tests/app/test_clock.h"
#include "tests/formats/wave_builder.h"

using namespace wavetest;

namespace {

// A sound of a given format that records what it is asked to do: "play <offset>", "stop".
class RecordingSound : public SoundSample {
public:
    RecordingSound(int32_t r, int32_t b, int32_t c) {
        rate = r;
        bits = b;
        channels = c;
        dataBytes = 1 << 30;
    }
    int play(int loop, int32_t offset) override {
        calls.push_back(loop == 0 ? "play " + std::to_string(offset) : "loop");
        return 1;
    }
    int stop() override {
        calls.push_back("stop");
        return 1;
    }
    std::vector<std::string> take() {
        std::vector<std::string> c;
        c.swap(calls);
        return c;
    }
    std::vector<std::string> calls;
};

class SoundTest : public AppFixture {
protected:
    TestClock clock_;

    void SetUp() override {
        g_ticker.start(100);
        clearKeyTable();
        flushKeyQueue(input.keys);
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        buildBlendTables();
        app->lightTable.on = 0;
    }
    void TearDown() override {
        if (app != nullptr && app->sound.sample == &recorder) app->sound.sample = nullptr;
        clearKeyTable();
        flushKeyQueue(input.keys);
        input.button = 0;
        AppFixture::TearDown();
        g_soundDevice.cancelSampleLoad();
        g_soundDevice.shutdown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // What the step does in playback after `ticks` ticks of the clock.
    void playbackStep(int ticks) {
        TestClock::advance(10u * static_cast<uint32_t>(ticks));
        g_ticker.update();
        if (app->updatePlaybackTiming() == Application::PlaybackTiming::RunMode &&
            app->screenMode == ModePlayback)
            app->runPlayback();
    }
    // Steps until the next frame tick has run; the frame it showed.
    uint32_t nextFrameTick() {
        const uint32_t shown = app->document.currentFrame();
        playbackStep(static_cast<int>(std::ceil(100.0 / app->playback.framesPerSecond())) + 1);
        return shown;
    }

    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((root_ + "/" + name).c_str(), "wb");
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }

    RecordingSound recorder{44100, 16, 2};
};

struct OffsetCase {
    const char* name;
    int command;
    uint32_t current, soundStart;
    float fps;
    int32_t rate, bits, channels;
    std::vector<std::string> calls;  // at the first frame tick
};

TEST_F(SoundTest, FirstFrameOfAPlayStartsTheSoundWhereTheFrameSits) {
    const OffsetCase cases[] = {
        {"frame 25 at 25 fps, 16-bit stereo",
         CmdPlayLoop,
         25,
         0,
         25.0f,
         44100,
         16,
         2,
         {"play 176400"}},
        {"8-bit mono at 12.5 fps", CmdPlayLoop, 7, 2, 12.5f, 22050, 8, 1, {"play 8820"}},
        {"16-bit mono 48 kHz at 24 fps", CmdPlayOnce, 1, 0, 24.0f, 48000, 16, 1, {"play 4000"}},
        {"8-bit stereo at 30 fps", CmdPlayOscillate, 3, 1, 30.0f, 11025, 8, 2, {"play 1470"}},
        // 176400 x (1 / 7): truncated, never rounded.
        {"a frame rate that does not divide",
         CmdPlayLoopReverse,
         1,
         0,
         7.0f,
         44100,
         16,
         2,
         {"play 25200"}},
        {"13 fps", CmdPlayOnceReverse, 2, 0, 13.0f, 44100, 16, 2, {"play 27138"}},
        {"at the sound's start frame: from the start",
         CmdPlayLoop,
         10,
         10,
         25.0f,
         44100,
         16,
         2,
         {"stop", "play 0", "play 0"}},
        {"before the sound's start: silent", CmdPlayLoop, 5, 10, 25.0f, 44100, 16, 2, {}},
        {"presentation play starts at frame 0",
         CmdPresentationPlayLoop,
         20,
         0,
         25.0f,
         44100,
         16,
         2,
         {"stop", "play 0", "play 0"}},
        {"presentation play backwards starts at the last frame",
         CmdPresentationPlayLoopReverse,
         0,
         4,
         25.0f,
         44100,
         16,
         2,
         {"play 183456"}},
    };
    growLayer(30);
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSound sound(c.rate, c.bits, c.channels);
        app->sound.sample = &sound;
        app->sound.muted = 0;
        app->playback.setFramesPerSecond(c.fps);
        app->sound.startFrame = c.soundStart;
        app->document.setCurrentFrame(c.current);
        app->playback.setPrevFrame(0);
        app->executeCommand(c.command, 0);
        ASSERT_EQ(ModePlayback, app->screenMode);
        EXPECT_TRUE(sound.take().empty());  // nothing before the first frame is shown
        nextFrameTick();
        EXPECT_EQ(c.calls, sound.take());
        input.keys.down[KeyEsc] = 1;
        playbackStep(1);
        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(std::vector<std::string>{"stop"}, sound.take());
        app->sound.sample = nullptr;
    }
}

TEST_F(SoundTest, LoopingBackToTheRangeStartJumpsTheSoundBack) {
    // A sound starting at frame 10 with 44,100 bytes a second at 25 frames a second: back at
    // the range start 20 it plays from byte 17,640.
    growLayer(25);
    LayerRecord& l = app->document.layer(0);
    l.rangeStart = 20;
    l.rangeEnd = 22;
    RecordingSound sound(44100, 8, 1);
    app->sound.sample = &sound;
    app->playback.setFramesPerSecond(25.0f);
    app->sound.startFrame = 10;
    app->document.setCurrentFrame(21);
    app->executeCommand(CmdPlayLoop, 0);
    std::vector<uint32_t> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(nextFrameTick());
    EXPECT_EQ((std::vector<uint32_t>{21, 22, 20, 21, 22}), shown);
    EXPECT_EQ((std::vector<std::string>{"play 19404", "play 17640"}), sound.take());

    // Play Once ends where it started, and the sound with it.
    input.keys.down[KeyEsc] = 1;
    playbackStep(1);
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(std::vector<std::string>{"stop"}, sound.take());
    app->document.setCurrentFrame(24);
    app->executeCommand(CmdPlayOnce, 0);
    nextFrameTick();
    sound.take();
    while (app->screenMode == ModePlayback) nextFrameTick();
    const std::vector<std::string> calls = sound.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("stop", calls.back());
    app->sound.sample = nullptr;
}

TEST_F(SoundTest, F8SilencesTheSoundAtOnceAndBringsItBackInStep) {
    growLayer(30);
    app->sound.sample = &recorder;
    app->playback.setFramesPerSecond(25.0f);
    app->document.setCurrentFrame(5);
    app->executeCommand(CmdPlayLoop, 0);
    nextFrameTick();
    EXPECT_EQ(std::vector<std::string>{"play 35280"}, recorder.take());
    input.keys.down[KeyF8] = 1;
    app->executeCommand(CmdToggleSound, 0);
    EXPECT_EQ(1, app->sound.muted);
    EXPECT_EQ(std::vector<std::string>{"stop"}, recorder.take());
    nextFrameTick();
    nextFrameTick();
    EXPECT_TRUE(recorder.take().empty());  // muted: the picture plays alone
    app->executeCommand(CmdToggleSound, 0);
    EXPECT_EQ(0, app->sound.muted);
    const uint32_t frame = nextFrameTick();
    EXPECT_EQ(std::vector<std::string>{"play " + std::to_string(
                                                     soundOffsetForFrame(176400, frame, 0, 25.0f))},
              recorder.take());
}

TEST(SoundOffset, LargeFramesAndRatesNeitherWrapNorOverflow) {
    struct Case {
        int32_t bytesPerSecond;
        uint32_t frame, start;
        float fps;
        int32_t offset;
    };
    const Case cases[] = {
        {176400, 25, 0, 25.0f, 176400},
        {44100, 20, 10, 25.0f, 17640},
        {176400, 9998, 0, 1.0f, 1763647200},  // 9998 seconds of CD sound: above 2^30, below 2^31
        {768000, 9998, 0, 1.0f, kNoSoundOffset},  // 7.7 GB: past any sound
        {768000, 9998, 9990, 60.0f, 102400},
        {176400, 3, 4, 25.0f, kNoSoundOffset},  // before the start
        {176400, 0xFFFFFFFFu, 0, 60.0f, kNoSoundOffset},
        {176400, 10, 0, 0.0f, kNoSoundOffset},
        {0, 10, 0, 25.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(c.offset, soundOffsetForFrame(c.bytesPerSecond, c.frame, c.start, c.fps));
    }
}

// ---- the load, a slice per step ----

TEST_F(SoundTest, LoadJobReadsASliceAStepAndReplacesTheSound) {
    ASSERT_TRUE(g_soundDevice.init());
    writeFile("long.wav",
              WaveBuilder().fmt(pcm(16, 2, 44100)).data(std::vector<uint8_t>(600000, 7)).build());
    writeFile("short.wav",
              WaveBuilder().fmt(pcm(8, 1, 22050)).data(std::vector<uint8_t>(10, 7)).build());
    SoundLoadJob job;
    job.start(*app, "C:\\long.wav");
    ASSERT_NE(nullptr, app->sound.sample);
    EXPECT_EQ(600000, job.total());
    std::vector<int32_t> bars;
    bool done = false;
    int steps = 0;
    while (!done) {
        ASSERT_TRUE(job.drawsBar());
        bars.push_back(job.barEnd(792));
        done = job.step();
        ++steps;
    }
    EXPECT_EQ(3, steps);
    EXPECT_EQ((std::vector<int32_t>{0, 346, 692}), bars);
    ASSERT_NE(nullptr, app->sound.sample);
    EXPECT_TRUE(app->sound.sample->hasBuffer());
    EXPECT_EQ(600000, app->sound.sample->dataSize());
    EXPECT_EQ(600000, soundRamUsage(*app));
    EXPECT_FALSE(g_soundDevice.sampleLoadInProgress());

    // The next load releases the first sound (LeakSanitizer sees one that is not) and cancel
    // in its middle leaves no sound and no file open.
    job.start(*app, "C:\\long.wav");
    EXPECT_FALSE(job.step());
    job.cancel();
    EXPECT_EQ(nullptr, app->sound.sample);
    EXPECT_EQ(0, soundRamUsage(*app));
    EXPECT_FALSE(g_soundDevice.sampleLoadInProgress());
    EXPECT_EQ(0, g_soundDevice.sampleLoadTotal());

    // An unreadable file ends the load in its first step and leaves no sound.
    job.start(*app, "C:\\missing.wav");
    EXPECT_FALSE(job.drawsBar());
    EXPECT_TRUE(job.step());
    EXPECT_EQ(nullptr, app->sound.sample);

    // New releases the sound.
    job.start(*app, "C:\\short.wav");
    EXPECT_TRUE(job.step());
    ASSERT_NE(nullptr, app->sound.sample);
    app->executeCommand(CmdNew, 0);
    input.keys.down[KeyY] = 1;
    stepOnce();
    input.keys.down[KeyY] = 0;
    EXPECT_EQ(nullptr, app->sound.sample);
}

TEST_F(SoundTest, WithoutSoundOutputTheLoadEndsAtOnceWithANullSample) {
    writeFile("a.wav",
              WaveBuilder().fmt(pcm(8, 1, 22050)).data(std::vector<uint8_t>(10, 7)).build());
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_FALSE(g_soundDevice.init());
    SoundLoadJob job;
    job.start(*app, "C:\\a.wav");
    EXPECT_FALSE(job.drawsBar());
    EXPECT_TRUE(job.step());
    ASSERT_NE(nullptr, app->sound.sample);
    EXPECT_TRUE(app->sound.sample->isNullSample());
    EXPECT_EQ(0, soundRamUsage(*app));
    // Playing it changes nothing and costs nothing.
    growLayer(3);
    app->executeCommand(CmdPlayLoop, 0);
    nextFrameTick();
    input.keys.down[KeyEsc] = 1;
    playbackStep(1);
    EXPECT_EQ(ModeDesk, app->screenMode);
    releaseSound(*app);
    EXPECT_EQ(nullptr, app->sound.sample);
}

// ---- what is heard ----

// The runs of consecutive positions that the file-writing driver's stream holds, silence left
// out: where the sound started from, and how many frames followed in order until a jump or a
// silence. Read as the file
// grows, a whole device frame at a time.
struct HeardRun {
    uint32_t first;
    uint32_t length;
};
class HeardStream {
public:
    explicit HeardStream(const std::string& path) : path_(path) {}
    ~HeardStream() {
        if (file_ != nullptr) std::fclose(file_);
    }
    const std::vector<HeardRun>& runs() {
        if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "rb");
        if (file_ == nullptr) return runs_;
        std::clearerr(file_);
        uint8_t block[1 << 16];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, file_)) > 0) {
            // The driver's writes may end inside a frame: the part is kept for the next read.
            pending_.insert(pending_.end(), block, block + n);
            size_t i = 0;
            for (; i + 4 <= pending_.size(); i += 4) {
                const int16_t left = static_cast<int16_t>(pending_[i] | (pending_[i + 1] << 8));
                const int16_t right =
                    static_cast<int16_t>(pending_[i + 2] | (pending_[i + 3] << 8));
                take(left, right);
            }
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(i));
            if (n < sizeof block) break;
        }
        return runs_;
    }

private:
    std::string path_;
    FILE* file_ = nullptr;
    void take(int16_t left, int16_t right) {
        if (left == 0 && right == 0) {
            silence_ = true;
            return;
        }
        const uint32_t p = positionOf(left, right);
        const bool follows =
            !silence_ && !runs_.empty() && runs_.back().first + runs_.back().length == p;
        silence_ = false;
        if (follows) {
            ++runs_.back().length;
        } else {
            runs_.push_back({p, 1});
        }
    }

    bool silence_ = false;  // silence ends a run
    std::vector<uint8_t> pending_;
    std::vector<HeardRun> runs_;
};

TEST_F(SoundTest, WhatIsHeardStartsWhereTheFrameSits) {
    const std::string out = root_ + "/heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    const bool opened = g_soundDevice.init();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!opened) GTEST_SKIP() << "SDL has no file-writing audio driver: " << SDL_GetError();

    // Three seconds of 16-bit stereo at the device's rate, each frame naming its position.
    writeFile("position.wav",
              WaveBuilder().fmt(pcm(16, 2, 44100)).data(positionFrames(3 * 44100)).build());
    SoundLoadJob job;
    job.start(*app, "C:\\position.wav");
    while (!job.step()) {
    }
    ASSERT_NE(nullptr, app->sound.sample);

    growLayer(60);
    app->playback.setFramesPerSecond(25.0f);
    app->document.setCurrentFrame(25);
    app->executeCommand(CmdPlayLoop, 0);
    nextFrameTick();
    ASSERT_TRUE(app->sound.sample->isPlaying());
    // Waits for the driver to write what followed the start.
    HeardStream heard(out);
    const auto heardAtLeast = [&](size_t runIndex, uint32_t frames) {
        const Uint32 start = SDL_GetTicks();
        while (SDL_GetTicks() - start < 30000) {
            const std::vector<HeardRun>& runs = heard.runs();
            if (runs.size() > runIndex && runs[runIndex].length >= frames) return true;
            SDL_Delay(1);
        }
        return false;
    };
    ASSERT_TRUE(heardAtLeast(0, 2000));
    input.keys.down[KeyEsc] = 1;
    playbackStep(1);
    input.keys.down[KeyEsc] = 0;
    ASSERT_EQ(ModeDesk, app->screenMode);

    // The scrub: the marker dragged to frame 50 plays two seconds into the sound.
    app->tool.frameMarkerDrag = 1;
    app->document.setCurrentFrame(50);
    app->runDeskPass(DeskPass::PlaybackFrame);
    ASSERT_TRUE(heardAtLeast(1, 2000));
    app->tool.frameMarkerDrag = 0;
    app->sound.sample->stop();
    g_soundDevice.shutdown();

    const std::vector<HeardRun>& runs = heard.runs();
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(44100u, runs[0].first);  // one second into the sound
    EXPECT_EQ(88200u, runs[1].first);  // two seconds: frame 50 at 25 a second
    unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
