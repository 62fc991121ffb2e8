// Loads arbitrary bytes as a WAVE sound the way the sound device does, and plays it: the sample
// data after the header into a buffer of exactly its size, the voice the device makes of it,
// then a play from a byte offset, a pan, and the mixer converting format, channels and rate into
// the device's 16-bit stereo stream. Every mixed sample stays within the sound's own range; at
// the device's rate without pan the stream is the sound itself; a sound played once ends when
// its data does, a looping one goes on.
//
// The bytes after the data chunk, which the loader never reads, choose how it is played: a
// 32-bit byte offset, a 16-bit pan, and a byte of flags (bit 0 loop, the rest the frames the
// device asks for at a time).
// Seeds: 8 and 16-bit sounds, mono and stereo, at rates from 8,000 to 192,000 a second.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/byte_io.h"
#include "formats/wave_file.h"
#include "platform/sound_mix.h"

namespace {

constexpr uint32_t kDeviceRate = 44100;
// Device frames mixed at most for one input, so that a long sound at a low rate stays quick.
constexpr int64_t kMixBudget = 1 << 15;

// The harness's own loops over every sample are left out of the coverage that guides the fuzzer:
// they would only slow each input down.
__attribute__((no_sanitize("coverage"))) int32_t sampleAt(const uint8_t* data, int32_t bits,
                                                          uint32_t index) {
    if (bits == 8) return (static_cast<int32_t>(data[index]) - 128) * 256;
    return static_cast<int16_t>(
        static_cast<uint16_t>(data[2 * index] | (data[2 * index + 1] << 8)));
}

// The lowest and highest of the first `count` samples, and silence.
__attribute__((no_sanitize("coverage"))) void sampleRange(const uint8_t* data, int32_t bits,
                                                          uint32_t count, int32_t* low,
                                                          int32_t* high) {
    *low = 0;
    *high = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t s = sampleAt(data, bits, i);
        *low = std::min(*low, s);
        *high = std::max(*high, s);
    }
}

// One call's part of the stream: every sample within the sound's range and clipped to itself;
// at the device's own rate (`exact`), every device frame while the sound plays is the next
// source frame from `first` on.
__attribute__((no_sanitize("coverage"))) void checkPart(const int32_t* mix, const int16_t* out,
                                                        int part, int32_t low, int32_t high,
                                                        bool exact, int64_t playing,
                                                        const uint8_t* data, const WaveFormat& f,
                                                        uint32_t first) {
    for (int i = 0; i < part; ++i) {
        for (int c = 0; c < 2; ++c) {
            const int32_t s = mix[2 * i + c];
            if (s < low || s > high || out[2 * i + c] != s) std::abort();
            if (exact && i < playing) {
                const uint32_t index = (first + static_cast<uint32_t>(i)) * f.channels +
                                       (f.channels == 2 ? static_cast<uint32_t>(c) : 0);
                if (s != sampleAt(data, f.bitsPerSample, index)) std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryReader in(data, size);
    WaveHeader header{};
    if (readWaveHeader(in, &header) != WaveStatus::Ok) return 0;
    const WaveFormat& f = header.format;
    if (header.dataBytes > in.remaining() || f.blockAlign == 0) std::abort();

    // As the device loads it: a block of exactly the data's size (one byte for no data).
    std::unique_ptr<uint8_t[]> samples(new uint8_t[header.dataBytes > 0 ? header.dataBytes : 1]);
    if (in.read(samples.get(), header.dataBytes) != header.dataBytes) std::abort();
    const uint8_t* tail = data + in.position();
    const size_t tailBytes = in.remaining();
    const int32_t offset = tailBytes >= 4 ? static_cast<int32_t>(loadU32LE(tail)) : 0;
    const int16_t pan = tailBytes >= 6 ? static_cast<int16_t>(loadU16LE(tail + 4)) : 0;
    const uint8_t flags = tailBytes >= 7 ? tail[6] : 0;
    const bool loop = (flags & 1) != 0;
    const int slice = 1 + (flags >> 1) * 9;  // 1 .. 1144 device frames a call

    SoundVoice voice = voiceForData(samples.get(), header.dataBytes, f.blockAlign, f.channels,
                                    f.bitsPerSample, f.samplesPerSecond, kDeviceRate);
    if (static_cast<uint64_t>(voice.frames) * f.blockAlign > header.dataBytes) std::abort();
    const double loudness = pcmAmplitude(samples.get(), static_cast<int32_t>(header.dataBytes),
                                         f.channels, f.bitsPerSample, offset);
    if (!(loudness >= 0.0 && loudness < 1.0)) std::abort();

    const uint32_t startFrame = offset < 0 ? 0 : static_cast<uint32_t>(offset) / f.blockAlign;
    const bool plays = startVoice(voice, f.blockAlign, offset, loop);
    if (plays != (offset >= 0 && startFrame < voice.frames)) std::abort();
    panGains(pan, &voice.leftGain, &voice.rightGain);
    if (voice.leftGain < 0 || voice.leftGain > 65536 || voice.rightGain < 0 ||
        voice.rightGain > 65536)
        std::abort();

    int32_t low = 0, high = 0;
    sampleRange(samples.get(), f.bitsPerSample, voice.frames * static_cast<uint32_t>(f.channels),
                &low, &high);

    // A sound played once ends within the device frames its remaining source frames take, and
    // the one in which it finds itself at the end (one more: the step is rounded down).
    const int64_t remaining = plays ? static_cast<int64_t>(voice.frames - startFrame) : 0;
    const int64_t endsWithin =
        (remaining * kDeviceRate + f.samplesPerSecond - 1) / f.samplesPerSecond + 2;
    const int64_t total = std::min<int64_t>(loop ? kMixBudget : endsWithin, kMixBudget);
    const bool exact = f.samplesPerSecond == kDeviceRate && pan == 0;
    std::vector<int32_t> mix;
    std::vector<int16_t> out;
    int64_t done = 0;
    while (done < total) {
        const int part = static_cast<int>(std::min<int64_t>(slice, total - done));
        mix.assign(static_cast<size_t>(part) * 2, 0);
        out.assign(mix.size(), 0);
        const bool wasPlaying = voice.playing;
        mixVoice(voice, mix.data(), part);
        clipMix(mix.data(), out.data(), static_cast<int>(mix.size()));
        // Frames of this part that the sound, played once, still covers.
        const int64_t playing = wasPlaying && !loop ? std::max<int64_t>(0, remaining - done) : 0;
        checkPart(mix.data(), out.data(), part, low, high, exact, playing, samples.get(), f,
                  startFrame + static_cast<uint32_t>(done));
        done += part;
    }
    if (!loop && endsWithin <= kMixBudget && voice.playing) std::abort();
    if (loop && plays && !voice.playing) std::abort();
    return 0;
}
