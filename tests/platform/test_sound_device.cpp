// The sound device on SDL's dummy audio driver: WAVE files loaded whole and a slice at a time
// (with every file closed again, whatever happens), the mixer's stream as the output would
// play it (offsets rounded to whole frames, format and rate converted, pan, stop, loop), the
// output open only while sound plays, the null samples when no output opens, and files written
// by sox.

#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/wave_file.h"
#include "platform/host/messages.h"
#include "platform/sound_device.h"
#include "platform/sound_sample.h"
#include "tests/formats/wave_builder.h"
#include "tests/platform/memory_files.h"

using namespace wavetest;

namespace {

std::vector<uint8_t> ramp(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7);
    return v;
}

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SoundDevice::setHeaderReader(readWaveSoundHeader);
        ASSERT_TRUE(device.init()) << SDL_GetError();
        ASSERT_FALSE(device.noDevice());
        // The tests mix the stream themselves: the driver's thread must not move the sounds on.
        device.mixOnlyByHand();
    }
    void TearDown() override {
        device.cancelSampleLoad();
        device.shutdown();
        EXPECT_EQ(0, files.openCount());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    SoundSample* load(const std::vector<uint8_t>& file, const char* name = "sound.wav") {
        files.files[name] = file;
        return device.loadSample(name);
    }
    // `frames` device frames of the mix.
    std::vector<int16_t> mixed(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0x5555);
        device.mix(out.data(), frames);
        return out;
    }

    MemoryFiles files;
    SoundDevice device;
};

TEST_F(SoundDeviceTest, IncrementalLoadCompletesAtTheStepItsSizeNeeds) {
    struct Case {
        uint32_t dataBytes;
        int steps;  // continues until complete
    };
    const Case cases[] = {{600000, 3}, {0x40000, 1}, {0x40001, 2}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        const std::vector<uint8_t> data = ramp(c.dataBytes);
        files.files["long.wav"] = WaveBuilder().fmt(pcm(16, 1, 44100)).data(data).build();
        SoundSample* s = device.beginSampleLoad("long.wav");
        ASSERT_NE(nullptr, s);
        EXPECT_FALSE(s->hasBuffer());
        EXPECT_EQ(static_cast<int32_t>(c.dataBytes), device.sampleLoadTotal());
        EXPECT_EQ(1, files.openCount());
        for (int step = 1; step < c.steps; ++step)
            EXPECT_EQ(SampleLoadStep::Loading, device.continueSampleLoad(0x40000));
        EXPECT_EQ(SampleLoadStep::Complete, device.continueSampleLoad(0x40000));
        EXPECT_EQ(SampleLoadStep::Idle, device.continueSampleLoad(0x40000));
        EXPECT_EQ(0, files.openCount());
        ASSERT_TRUE(s->hasBuffer());
        EXPECT_EQ(static_cast<int32_t>(c.dataBytes), s->dataSize());
        // The data arrived whole and in place: the last byte's loudness is its own.
        if (c.dataBytes >= 4) {
            EXPECT_DOUBLE_EQ(data[c.dataBytes - 3] / 256.0,
                             s->amplitudeAt(static_cast<int32_t>(c.dataBytes) - 4));
        }
        s->release();
    }
}

TEST_F(SoundDeviceTest, SoundWithoutDataIsCompleteAtOnce) {
    files.files["empty.wav"] = WaveBuilder().fmt(pcm(16, 2, 44100)).data({}).build();
    SoundSample* s = device.beginSampleLoad("empty.wav");
    ASSERT_NE(nullptr, s);
    EXPECT_FALSE(device.sampleLoadInProgress());
    EXPECT_EQ(0, files.openCount());
    EXPECT_EQ(0, s->dataSize());
    EXPECT_EQ(0, s->play(0, 0));
    s->release();
}

TEST_F(SoundDeviceTest, CancelAndFailuresLeaveNothingOpen) {
    files.files["long.wav"] = WaveBuilder().fmt(pcm(16, 2, 44100)).data(ramp(700000)).build();
    ASSERT_NE(nullptr, device.beginSampleLoad("long.wav"));
    EXPECT_EQ(SampleLoadStep::Loading, device.continueSampleLoad(0x40000));
    device.cancelSampleLoad();  // the sample is deleted: ASan sees any use after
    EXPECT_EQ(0, device.sampleLoadTotal());
    EXPECT_EQ(0, files.openCount());
    EXPECT_EQ(SampleLoadStep::Idle, device.continueSampleLoad(0x40000));

    // A file that shrinks under the load ends it with a failure instead of waiting forever.
    const std::vector<uint8_t> whole = files.files["long.wav"];
    ASSERT_NE(nullptr, device.beginSampleLoad("long.wav"));
    EXPECT_EQ(SampleLoadStep::Loading, device.continueSampleLoad(0x40000));
    files.files["long.wav"].resize(300000);
    EXPECT_EQ(SampleLoadStep::Failed, device.continueSampleLoad(0x40000));
    EXPECT_FALSE(device.sampleLoadInProgress());
    EXPECT_EQ(0, device.sampleLoadTotal());
    EXPECT_STRNE("", device.lastLoadError());

    // A new load ends the one before it.
    files.files["long.wav"] = whole;
    ASSERT_NE(nullptr, device.beginSampleLoad("long.wav"));
    files.files["long.wav"] = WaveBuilder().fmt(pcm(16, 2, 44100)).data(ramp(8)).build();
    SoundSample* second = device.beginSampleLoad("long.wav");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(SampleLoadStep::Complete, device.continueSampleLoad(0x40000));
    second->release();
}

TEST_F(SoundDeviceTest, RefusedFilesGiveNullAndTheirReason) {
    const std::vector<uint8_t> d = ramp(64);
    FormatSpec fl = pcm(32, 2, 44100);
    fl.tag = 3;
    FormatSpec adpcm = pcm(4, 1, 22050);
    adpcm.tag = 2;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        WaveStatus reason;
    };
    const Case cases[] = {
        {"float", WaveBuilder().fmt(fl).data(d).build(), WaveStatus::FloatingPoint},
        {"ADPCM", WaveBuilder().fmt(adpcm).data(d).build(), WaveStatus::Compressed},
        {"24-bit", WaveBuilder().fmt(pcm(24, 2, 44100)).data(d).build(),
         WaveStatus::UnsupportedBits},
        {"four channels", WaveBuilder().fmt(pcm(16, 4, 44100)).data(d).build(),
         WaveStatus::UnsupportedChannels},
        {"data past the end",
         WaveBuilder().fmt(pcm(16, 2, 44100)).chunkClaiming("data", 65, d).build(),
         WaveStatus::DataPastEnd},
        {"not a WAVE file", std::vector<uint8_t>(100, 'x'), WaveStatus::NotWave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.files["bad.wav"] = c.file;
        EXPECT_EQ(nullptr, device.beginSampleLoad("bad.wav"));
        EXPECT_STREQ(waveStatusText(c.reason), device.lastLoadError());
        EXPECT_EQ(nullptr, device.loadSample("bad.wav"));
        EXPECT_FALSE(device.sampleLoadInProgress());
        EXPECT_EQ(0, files.openCount());
    }
    EXPECT_EQ(nullptr, device.beginSampleLoad("missing.wav"));
    EXPECT_STRNE("", device.lastLoadError());
    // Without a reader of their headers no file is understood, and none stays open.
    files.files["good.wav"] = WaveBuilder().fmt(pcm(16, 2, 44100)).data(d).build();
    SoundDevice::setHeaderReader(nullptr);
    EXPECT_EQ(nullptr, device.beginSampleLoad("good.wav"));
    EXPECT_STRNE("", device.lastLoadError());
    EXPECT_EQ(0, files.openCount());
    SoundDevice::setHeaderReader(readWaveSoundHeader);
}

TEST_F(SoundDeviceTest, PlaysFromTheOffsetRoundedDownToAWholeFrame) {
    SoundSample* s = load(WaveBuilder().fmt(pcm(16, 2, 44100)).data(positionFrames(5000)).build());
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(176400, s->bytesPerSecond());
    EXPECT_NEAR(5000.0 / 44100.0, s->duration(), 1e-12);
    struct Case {
        int32_t offset;
        int played;
        uint32_t firstFrame;
    };
    const Case cases[] = {{0, 1, 0},
                          {4 * 1000, 1, 1000},
                          {4 * 1000 + 3, 1, 1000},
                          {4 * 1000 + 2, 1, 1000},
                          {4 * 4999 + 1, 1, 4999},
                          {4 * 5000, 0, 0},
                          {-4, 0, 0},
                          {INT32_MAX, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        ASSERT_EQ(1, s->play(0, 4 * 10));  // something playing before: a refused offset stops it
        EXPECT_EQ(c.played, s->play(0, c.offset));
        EXPECT_EQ(c.played == 1, s->isPlaying());
        const std::vector<int16_t> out = mixed(1);
        if (c.played) {
            EXPECT_EQ(c.firstFrame, positionOf(out[0], out[1]));
        } else {
            EXPECT_EQ(0, out[0]);
            EXPECT_EQ(0, out[1]);
        }
    }
    // Played to its end, the sound stops by itself and the stream falls silent.
    ASSERT_EQ(1, s->play(0, 4 * 4998));
    const std::vector<int16_t> out = mixed(4);
    EXPECT_EQ(4998u, positionOf(out[0], out[1]));
    EXPECT_EQ(4999u, positionOf(out[2], out[3]));
    EXPECT_EQ(0, out[4]);
    EXPECT_EQ(0, out[7]);
    EXPECT_FALSE(s->isPlaying());
    s->release();
}

TEST_F(SoundDeviceTest, ConvertsFormatChannelsAndRateToTheDevice) {
    // 8-bit mono at half the device's rate: unsigned bytes become signed 16-bit samples on
    // both channels, and every other device frame lies halfway between two of the sound's.
    SoundSample* s = load(WaveBuilder().fmt(pcm(8, 1, 22050)).data({128, 130, 134, 120}).build());
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(1, s->play(0, 0));
    const std::vector<int16_t> out = mixed(8);
    const int16_t want[] = {0, 256, 512, 1024, 1536, -256, -2048};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(want[i], out[2 * i]) << i;
        EXPECT_EQ(want[i], out[2 * i + 1]) << i;
    }
    s->release();

    // 16-bit mono at 48,000 Hz: read a little faster than the device's frames.
    std::vector<uint8_t> data;
    for (int i = 0; i < 100; ++i) putU16(data, static_cast<uint32_t>(i * 100));
    SoundSample* m = load(WaveBuilder().fmt(pcm(16, 1, 48000)).data(data).build());
    ASSERT_NE(nullptr, m);
    ASSERT_EQ(1, m->play(0, 0));
    const std::vector<int16_t> fast = mixed(44);
    // Device frame 43 lies at 43 x 48000 / 44100 = 46.80 of the sound's frames.
    EXPECT_NEAR(4680, fast[2 * 43], 2);
    EXPECT_EQ(fast[2 * 43], fast[2 * 43 + 1]);
    m->release();
}

TEST_F(SoundDeviceTest, PanStopLoopAndRelease) {
    SoundSample* s =
        load(WaveBuilder().fmt(pcm(16, 2, 44100)).data(positionFrames(4, 1000)).build());
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(1, s->setPan(-10000));
    ASSERT_EQ(1, s->play(0, 0));
    std::vector<int16_t> out = mixed(1);
    EXPECT_EQ(1000, out[0]);
    EXPECT_EQ(0, out[1]);
    ASSERT_EQ(1, s->setPan(0));
    ASSERT_EQ(1, s->stop());
    ASSERT_EQ(1, s->stop());
    EXPECT_FALSE(s->isPlaying());
    out = mixed(2);
    EXPECT_EQ(0, out[0]);

    // Looping goes on from the start.
    ASSERT_EQ(1, s->play(1, 4 * 2));
    out = mixed(6);
    const uint32_t want[] = {1002, 1003, 1000, 1001, 1002, 1003};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(want[i], positionOf(out[2 * i], out[2 * i + 1])) << i;
    // A released sound leaves the mix while it plays.
    s->release();
    out = mixed(2);
    EXPECT_EQ(0, out[0]);
}

// Whether the main loop's wake handle has been made readable since it was last drained.
bool mainLoopWoken() {
    pollfd handle{host::messageWakeHandle(), POLLIN, 0};
    return poll(&handle, 1, 0) == 1;
}
void drainMainLoopWake() {
    uint64_t count;
    while (mainLoopWoken() && read(host::messageWakeHandle(), &count, sizeof count) > 0) {
    }
}

// The mixes in which nothing plays are counted: the one that reaches the count after which the
// output closes wakes the main loop, once; a sound that plays starts the count again.
TEST_F(SoundDeviceTest, SilentMixesWakeTheMainLoopOnceToCloseTheOutput) {
    SoundSample* s =
        load(WaveBuilder().fmt(pcm(16, 2, 44100)).data(positionFrames(4, 1000)).build());
    ASSERT_NE(nullptr, s);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(1, s->play(0, 0));
        mixed(2);  // the sound plays on (the count starts again); it ends in the next mix
        drainMainLoopWake();
        for (int i = 1; i < SoundDevice::kQuietCallbacksBeforeClose; ++i) mixed(16);
        EXPECT_FALSE(mainLoopWoken()) << "too early";
        mixed(16);
        EXPECT_TRUE(mainLoopWoken());
        drainMainLoopWake();
        mixed(16);
        EXPECT_FALSE(mainLoopWoken()) << "woken again";
    }
    s->release();
}

// The output opens when a sound starts and closes, when the main loop asks, only once the mix
// has been silent long enough: SDL's audio thread runs only while there is sound to give out.
TEST(SoundDeviceOutput, OpenOnlyWhileSoundPlays) {
    MemoryFiles files;
    // A tenth of a second of sound.
    files.files["short.wav"] =
        WaveBuilder().fmt(pcm(16, 2, 44100)).data(positionFrames(4410, 1000)).build();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundDevice::setHeaderReader(readWaveSoundHeader);
    SoundDevice device;
    ASSERT_TRUE(device.init()) << SDL_GetError();
    EXPECT_FALSE(device.outputOpen()) << "closed until a sound plays";
    SoundSample* s = device.loadSample("short.wav");
    ASSERT_NE(nullptr, s);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(1, s->play(0, 0));
        EXPECT_TRUE(device.outputOpen());
        device.closeWhenQuiet();
        EXPECT_TRUE(device.outputOpen()) << "closed while the sound plays";
        // The sound ends by itself; the driver's thread mixes half a second of silence after it.
        const Uint32 start = SDL_GetTicks();
        while (device.outputOpen() && SDL_GetTicks() - start < 30000) {
            device.closeWhenQuiet();
            SDL_Delay(5);
        }
        EXPECT_FALSE(device.outputOpen());
        EXPECT_FALSE(s->isPlaying());
    }
    s->release();
    device.shutdown();
}

TEST(SoundDeviceNull, WithoutOutputEverySampleIsASilentNullSample) {
    MemoryFiles files;
    files.files["a.wav"] = WaveBuilder().fmt(pcm(16, 2, 44100)).data(ramp(16)).build();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundDevice device;
    EXPECT_FALSE(device.init());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(device.noDevice());
    SoundSample* whole = device.loadSample("a.wav");
    SoundSample* stream = device.beginSampleLoad("a.wav");
    ASSERT_NE(nullptr, whole);
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(SoundDevice::nullSample(), whole);
    EXPECT_EQ(SoundDevice::nullStreamSample(), stream);
    EXPECT_EQ(0, device.sampleLoadTotal());
    EXPECT_EQ(SampleLoadStep::Idle, device.continueSampleLoad(0x40000));
    EXPECT_EQ(0, files.openCount());
    for (SoundSample* s : {whole, stream}) {
        EXPECT_TRUE(s->isNullSample());
        EXPECT_EQ(1, s->play(0, 1000));
        EXPECT_EQ(1, s->stop());
        EXPECT_EQ(1, s->setPan(500));
        EXPECT_EQ(0, s->dataSize());
        EXPECT_EQ(0, s->bytesPerSecond());
        EXPECT_EQ(0.0, s->duration());
        EXPECT_EQ(0.0, s->amplitudeAt(0));
        s->release();  // not deleted: the same one comes again
    }
    EXPECT_EQ(stream, device.beginSampleLoad("a.wav"));
    device.shutdown();
}

// ---- Files written by sox ----

class SoxFiles : public SoundDeviceTest {
protected:
    void SetUp() override {
        if (std::system("command -v sox >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "sox is not installed";
        SoundDeviceTest::SetUp();
        char pattern[] = "/tmp/lmv_sox_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) std::system(("rm -rf " + dir).c_str());
        SoundDeviceTest::TearDown();
    }
    // Runs sox with the arguments and reads the file it wrote into the memory files.
    std::vector<uint8_t> sox(const std::string& name, const std::string& args) {
        const std::string path = dir + "/" + name;
        const std::string command =
            "sox -n " + args + " " + path + " synth 0.25 sine 440 2>/dev/null";
        EXPECT_EQ(0, std::system(command.c_str())) << command;
        std::vector<uint8_t> bytes;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
            std::fclose(f);
        }
        return bytes;
    }
    std::string dir;
};

TEST_F(SoxFiles, PcmFilesLoadAndPlay) {
    struct Case {
        const char* args;
        int32_t bits, channels, rate;
    };
    const Case cases[] = {{"-r 22050 -b 8 -c 1", 8, 1, 22050},
                          {"-r 22050 -b 16 -c 2", 16, 2, 22050},
                          {"-r 44100 -b 16 -c 2", 16, 2, 44100},
                          {"-r 48000 -b 16 -c 1", 16, 1, 48000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::vector<uint8_t> file = sox("pcm.wav", c.args);
        SoundSample* s = load(file);
        ASSERT_NE(nullptr, s) << device.lastLoadError();
        const int32_t dataBytes = s->dataSize();
        EXPECT_EQ(c.bits, s->bits);
        EXPECT_EQ(c.channels, s->channels);
        EXPECT_EQ(c.rate, s->rate);
        EXPECT_NEAR(0.25, s->duration(), 0.001);
        // The sine is heard: some of the first device frames are far from silence.
        ASSERT_EQ(1, s->play(0, 0));
        int loudest = 0;
        for (int16_t v : mixed(200)) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        EXPECT_GT(loudest, 8000);
        s->release();

        // The same file with a LIST chunk put before its data, as many writers do.
        ASSERT_EQ(16, file[16]);  // the plain format chunk: the data chunk follows at 36
        std::vector<uint8_t> listed(file.begin(), file.begin() + 36);
        const std::vector<uint8_t> list =
            WaveBuilder()
                .chunk("LIST", {'I', 'N', 'F', 'O', 'I', 'C', 'M', 'T', 3, 0, 0, 0, 'h', 'i', 0, 0})
                .build();
        listed.insert(listed.end(), list.begin() + 12, list.end());
        listed.insert(listed.end(), file.begin() + 36, file.end());
        SoundSample* l = load(listed);
        ASSERT_NE(nullptr, l) << device.lastLoadError();
        EXPECT_EQ(dataBytes, l->dataSize());
        l->release();
    }
}

// What a command writes to its standard output, as a program reading a pipe gets it.
std::vector<uint8_t> piped(const std::string& command) {
    std::vector<uint8_t> bytes;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return bytes;
    int c;
    while ((c = std::fgetc(pipe)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(0, pclose(pipe)) << command;
    return bytes;
}

// Sounds as common tools leave them: sox and ffmpeg writing to a pipe cannot go back to fill in
// their sizes, and some writers leave out the pad byte after an odd-sized chunk.
TEST_F(SoxFiles, PipedFilesAndOddChunksWithoutPadLoadAndPlay) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        uint32_t dataSizeField;  // what the data chunk's head says
    };
    std::vector<Case> cases;
    cases.push_back({"sox to a pipe",
                     piped("sox -n -r 22050 -b 16 -c 2 -t wav - synth 0.25 sine 440 2>/dev/null"),
                     0x7FFFF000u});
    if (std::system("command -v ffmpeg >/dev/null 2>&1") == 0) {
        cases.push_back(
            {"ffmpeg to a pipe",
             piped(
                 "ffmpeg -loglevel error -f lavfi -i 'aevalsrc=0.9*sin(2*PI*440*t):s=22050:d=0.25' "
                 "-ac 2 -c:a pcm_s16le -f wav - </dev/null"),
             0xFFFFFFFFu});
    }
    // sox's file with an odd LIST chunk put before its data, without the pad byte.
    const std::vector<uint8_t> plain = sox("plain.wav", "-r 22050 -b 16 -c 2");
    ASSERT_EQ(16, plain[16]);  // the plain format chunk: the data chunk follows at 36
    std::vector<uint8_t> odd(plain.begin(), plain.begin() + 36);
    const std::vector<uint8_t> list =
        WaveBuilder()
            .chunk("LIST", {'I', 'N', 'F', 'O', 'I', 'C', 'M', 'T', 3, 0, 0, 0, 'h', 'i', 0}, false)
            .build();
    odd.insert(odd.end(), list.begin() + 12, list.end());
    odd.insert(odd.end(), plain.begin() + 36, plain.end());
    cases.push_back({"odd LIST without its pad byte", odd,
                     static_cast<uint32_t>(plain[40] | plain[41] << 8 | plain[42] << 16)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.file.size(), 44u);
        // The head of the data chunk says what the tool wrote there.
        const auto at =
            std::search(c.file.begin(), c.file.end(), std::begin("data"), std::end("data") - 1);
        ASSERT_NE(c.file.end(), at);
        const size_t size = static_cast<size_t>(at - c.file.begin()) + 4;
        EXPECT_EQ(
            c.dataSizeField,
            static_cast<uint32_t>(c.file[size] | c.file[size + 1] << 8 | c.file[size + 2] << 16 |
                                  static_cast<uint32_t>(c.file[size + 3]) << 24));
        SoundSample* s = load(c.file);
        ASSERT_NE(nullptr, s) << device.lastLoadError();
        EXPECT_EQ(16, s->bits);
        EXPECT_EQ(2, s->channels);
        EXPECT_EQ(22050, s->rate);
        EXPECT_NEAR(0.25, s->duration(), 0.001);
        ASSERT_EQ(1, s->play(0, 0));
        int loudest = 0;
        for (int16_t v : mixed(200)) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        EXPECT_GT(loudest, 8000);
        s->release();
    }
}

TEST_F(SoxFiles, OtherCodingsAreRefusedAndTruncatedFilesFail) {
    struct Case {
        const char* args;
        WaveStatus reason;
    };
    const Case cases[] = {{"-r 44100 -e floating-point -b 32 -c 2", WaveStatus::FloatingPoint},
                          {"-r 22050 -e ms-adpcm -c 1", WaveStatus::Compressed},
                          {"-r 22050 -e ima-adpcm -c 1", WaveStatus::Compressed},
                          {"-r 44100 -b 24 -c 2", WaveStatus::UnsupportedBits},
                          {"-r 44100 -b 16 -c 4", WaveStatus::UnsupportedChannels}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::vector<uint8_t> file = sox("other.wav", c.args);
        ASSERT_GT(file.size(), 44u);
        EXPECT_EQ(nullptr, load(file));
        EXPECT_STREQ(waveStatusText(c.reason), device.lastLoadError());
        EXPECT_EQ(0, files.openCount());
    }
    std::vector<uint8_t> cut = sox("cut.wav", "-r 44100 -b 16 -c 2");
    cut.resize(cut.size() / 2);
    files.files["cut.wav"] = cut;
    EXPECT_EQ(nullptr, device.beginSampleLoad("cut.wav"));
    EXPECT_STREQ(waveStatusText(WaveStatus::DataPastEnd), device.lastLoadError());
    EXPECT_EQ(0, files.openCount());
}

}  // namespace
