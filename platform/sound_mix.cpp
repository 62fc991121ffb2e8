/*
 * Converts each voice's PCM data (8-bit unsigned or 16-bit little-endian signed, mono or stereo)
 * to the device's stereo stream by stepping a 32.32 fixed-point position and interpolating between
 * neighbouring source frames. voiceForData and startVoice set a voice up. mixVoice adds it, scaled
 * by its 16.16 gains, into a 32-bit accumulator shared by all voices. clipMix then saturates that
 * sum to 16 bits. panGains and pcmAmplitude serve the sample's pan and level queries.
 */
#include "platform/sound_mix.h"

#include <cmath>
#include <cstdlib>

namespace {

// One channel of source frame i as a 16-bit value.
int32_t sourceSample(const SoundVoice& v, uint32_t frame, int channel) {
    const uint32_t index =
        frame * static_cast<uint32_t>(v.channels) + static_cast<uint32_t>(channel);
    // Unsigned 8-bit centres on 128, so it is recentred and scaled by 256: 0 gives -32768, 255
    // gives 32512.
    if (v.bits == 8) return (static_cast<int32_t>(v.data[index]) - 128) * 256;
    const uint8_t* p = v.data + 2u * index;
    // Assembled byte by byte, so the result is little-endian whatever the host's order.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

uint64_t voiceStep(uint32_t rate, uint32_t deviceRate) {
    if (deviceRate == 0) return 0;
    // Example: 22050 Hz on a 44100 Hz device gives 2^31, half a source frame per device frame; a
    // step of 0 makes mixVoice play nothing.
    return (static_cast<uint64_t>(rate) << 32) / deviceRate;
}

SoundVoice voiceForData(const uint8_t* data, uint32_t dataBytes, uint32_t blockAlign,
                        int32_t channels, int32_t bits, uint32_t rate, uint32_t deviceRate) {
    SoundVoice v;
    v.data = data;
    // Bytes short of a whole frame are dropped: 10 bytes of 4-byte frames give 2 frames.
    v.frames = dataBytes / blockAlign;
    v.channels = channels;
    v.bits = bits;
    v.step = voiceStep(rate, deviceRate);
    return v;
}

bool startVoice(SoundVoice& v, uint32_t blockAlign, int32_t byteOffset, bool loop) {
    // Half a sample frame would swap the channels or the bytes of a sample.
    const uint32_t frame = byteOffset < 0 ? 0 : static_cast<uint32_t>(byteOffset) / blockAlign;
    // Example: blockAlign 4 and offset 7 give frame 1; an offset at or past the last frame stops
    // the voice.
    const bool inside = byteOffset >= 0 && frame < v.frames;
    v.playing = inside;
    v.loop = loop;
    v.position = static_cast<uint64_t>(frame) << 32;
    return inside;
}

double pcmAmplitude(const uint8_t* data, int32_t dataBytes, int32_t channels, int32_t bits,
                    int32_t byteOffset) {
    // The sum is in 64 bits so an offset near INT32_MAX cannot wrap; 4 bytes cover the furthest
    // byte read, p[3].
    if (data == nullptr || byteOffset < 0 || static_cast<int64_t>(byteOffset) + 4 > dataBytes)
        return 0.0;
    const uint8_t* p = data + byteOffset;
    if (channels == 1) return (bits == 8 ? p[0] : p[1]) / 256.0;
    // For 16-bit data p[1] and p[3] are the high bytes of left and right; dividing the two bytes
    // by 512 averages them.
    return (bits == 8 ? p[0] + p[1] : p[1] + p[3]) / 512.0;
}

void panGains(int32_t pan, int32_t* leftGain, int32_t* rightGain) {
    if (pan < -10000) pan = -10000;
    if (pan > 10000) pan = 10000;
    const int32_t far =
        pan == 0 ? 65536 : static_cast<int32_t>(65536.0 * std::pow(10.0, -std::abs(pan) / 2000.0));
    *leftGain = pan > 0 ? far : 65536;
    *rightGain = pan < 0 ? far : 65536;
}

void mixVoice(SoundVoice& v, int32_t* mix, int frames) {
    if (!v.playing || v.data == nullptr || v.step == 0) return;
    for (int i = 0; i < frames; ++i) {
        if ((v.position >> 32) >= v.frames) {
            if (!v.loop || v.frames == 0) {
                v.playing = false;
                return;
            }
            // The modulo keeps the position inside the data even when one step passes the end by
            // more than a whole loop.
            v.position %= static_cast<uint64_t>(v.frames) << 32;
        }
        const uint32_t a = static_cast<uint32_t>(v.position >> 32);
        // The last frame interpolates with itself, so no read passes the end of the data.
        const uint32_t b = a + 1 < v.frames ? a + 1 : a;
        const int64_t fraction = static_cast<int64_t>(v.position & 0xFFFFFFFFu);
        int32_t out[2];
        for (int c = 0; c < 2; ++c) {
            const int channel = v.channels == 2 ? c : 0;
            const int64_t sa = sourceSample(v, a, channel), sb = sourceSample(v, b, channel);
            // Linear between the two source frames; exact when the rates are equal.
            out[c] = static_cast<int32_t>(sa + (((sb - sa) * fraction) >> 32));
        }
        // A gain of 65536 with the shift by 16 leaves the sample as it is.
        mix[2 * i] += static_cast<int32_t>((static_cast<int64_t>(out[0]) * v.leftGain) >> 16);
        mix[2 * i + 1] += static_cast<int32_t>((static_cast<int64_t>(out[1]) * v.rightGain) >> 16);
        v.position += v.step;
    }
}

void clipMix(const int32_t* mix, int16_t* out, int samples) {
    for (int i = 0; i < samples; ++i) {
        const int32_t s = mix[i];
        out[i] = static_cast<int16_t>(s > 32767 ? 32767 : (s < -32768 ? -32768 : s));
    }
}
