#pragma once
// The software mixer behind the sound device, on plain buffers: each playing sound is a voice
// that reads its own PCM data (8-bit unsigned or 16-bit signed, mono or stereo, at its own
// rate) and adds it into the device's interleaved 16-bit stereo stream, converting sample
// format, channels and rate on the way. No SDL here; the device calls it from its callback.

#include <cstdint>

struct SoundVoice {
    const uint8_t* data = nullptr;
    uint32_t frames = 0;  // whole sample frames in the data
    int32_t channels = 0;
    int32_t bits = 0;
    uint64_t position = 0;  // the next source frame, 32.32 fixed point
    uint64_t step = 0;      // source frames per device frame, 32.32 fixed point
    int32_t leftGain = 65536, rightGain = 65536;  // 16.16; 65536 is the sound as recorded
    bool playing = false;
    bool loop = false;  // at the end it goes on from the start
};

// The step for a sound of `rate` samples a second on a device of `deviceRate`.
uint64_t voiceStep(uint32_t rate, uint32_t deviceRate);

// A voice over a sound's PCM data: dataBytes bytes of frames of blockAlign bytes (at least 1),
// `channels` samples of `bits` bits each, at `rate` samples a second, played on a device of
// `deviceRate`. It starts stopped, at the first frame, at the gains of the recording.
SoundVoice voiceForData(const uint8_t* data, uint32_t dataBytes, uint32_t blockAlign,
                        int32_t channels, int32_t bits, uint32_t rate, uint32_t deviceRate);

// Starts the voice at the byte offset, rounded down to a whole frame of blockAlign bytes, once or
// looping. An offset outside the data stops it instead; gives whether it plays.
bool startVoice(SoundVoice& voice, uint32_t blockAlign, int32_t byteOffset, bool loop);

// How loud PCM data is at the byte offset, 0 to below 1, from the high bytes of its first (two)
// channels read unsigned; 0 for an offset without 4 bytes of data.
double pcmAmplitude(const uint8_t* data, int32_t dataBytes, int32_t channels, int32_t bits,
                    int32_t byteOffset);

// The gains for a pan in hundredths of a decibel, -10000 (left only) .. 10000 (right only):
// the far side is attenuated, the near side kept; 0 keeps both as recorded.
void panGains(int32_t pan, int32_t* leftGain, int32_t* rightGain);

// Adds up to `frames` device frames of the voice into `mix` (interleaved left, right) and
// moves it on; a voice that reaches the end of its data stops, or starts again when it loops.
void mixVoice(SoundVoice& voice, int32_t* mix, int frames);

// The mixed stream clipped to 16 bits.
void clipMix(const int32_t* mix, int16_t* out, int samples);
