#pragma once
// The sound output device. It runs over SDL audio, started on its own so that it outlives
// the video subsystem: the document still owns a sound while it shuts down.

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Starts the audio subsystem; false when there is no usable sound output.
    virtual bool init();
    // Stops it; harmless when it was never started.
    virtual void shutdown();

    bool started() const { return started_; }

private:
    bool started_ = false;
};

extern SoundDevice g_soundDevice;
