#pragma once
// One loaded sound, played from any byte offset. The desk reaches the sound only through these
// operations: playback keeps it in step with the picture, the bottom bar plays it while the
// current-frame marker is scrubbed, the drawing tool stops it when the scrub ends, the about
// screen shows its size.
//
// A sample without a device is a null sample: the device hands them out when there is no sound
// output, and every operation on them succeeds and does nothing, so no caller ever tests
// whether sound works. Byte offsets and sizes are in the sound's own format, as in its file.

#include <cstdint>

class SoundDevice;
struct SoundBuffer;

class SoundSample {
public:
    SoundSample() = default;
    SoundSample(const SoundSample&) = delete;
    SoundSample& operator=(const SoundSample&) = delete;
    // Stops the sound and gives its data back.
    virtual ~SoundSample();
    // (channels x bits x rate) / 8.
    virtual int32_t bytesPerSecond() const;
    virtual int32_t dataSize() const { return dataBytes; }
    // The length in seconds: dataBytes / ((channels x bits) / 8) / rate; 0 without a format.
    virtual double duration() const;
    // How loud the sound is at the byte offset, 0 to below 1, from the high bytes of its first
    // (two) channels read unsigned; 0 for a null sample or an offset without 4 bytes of data.
    virtual double amplitudeAt(int32_t byteOffset) const;
    // The balance in hundredths of a decibel, -10000 (left only) .. 10000 (right only); 1 on
    // success, 0 when the sound has no data yet.
    virtual int setPan(int32_t pan);
    // Plays from the byte offset, rounded down to a whole sample frame, once (loop 0) or
    // looping; restarts at once when it is already playing. An offset outside the data stops
    // the sound and gives 0; 1 on success.
    virtual int play(int loop, int32_t byteOffset);
    // Stops at once; harmless when it is not playing. 1 on success, 0 when it has no data yet.
    virtual int stop();
    // Stops the sound and deletes it; a null sample is left as it is.
    virtual void release();

    void setDevice(SoundDevice* device) { device_ = device; }
    // Attaches the sound's data (the device's loader does); the sample owns it from then on.
    void setBuffer(SoundBuffer* buffer);
    bool isNullSample() const { return device_ == nullptr; }
    bool hasBuffer() const { return buffer_ != nullptr; }
    // Whether the device is playing it now.
    bool isPlaying() const;

    int32_t rate = 0;
    int32_t bits = 0;
    int32_t channels = 0;
    int32_t dataBytes = 0;

private:
    SoundDevice* device_ = nullptr;
    SoundBuffer* buffer_ = nullptr;
};
