#pragma once
// Playback (screen mode 2): the play mode, where it started and which way it runs, whether it
// lags, and the frame rate the animation plays at. A Playback lives inside the zero-filled
// Application: it has no constructor, and init gives it its values.

#include <cstdint>

class Playback {
public:
    // PlayMode (engine/playback_sequence.h); 1 when idle.
    int32_t mode() const { return mode_; }
    void setMode(int32_t mode) { mode_ = mode; }
    // The current frame when playback started.
    uint32_t startFrame() const { return startFrame_; }
    void setStartFrame(uint32_t frame) { startFrame_ = frame; }
    // Play Oscillate: +1 or -1.
    int32_t direction() const { return direction_; }
    void setDirection(int32_t direction) { direction_ = direction; }
    // The first tick of a presentation play decodes its frame.
    int32_t startDecode() const { return startDecode_; }
    void setStartDecode(int32_t decode) { startDecode_ = decode; }
    // The first tick starts the sound at the current frame.
    int32_t soundRestart() const { return soundRestart_; }
    void setSoundRestart(int32_t restart) { soundRestart_ = restart; }
    // More than two frame periods are pending.
    int32_t lagging() const { return lagging_; }
    void setLagging(int32_t lagging) { lagging_ = lagging; }
    // The frame rate, 1..60 frames a second.
    float framesPerSecond() const { return framesPerSecond_; }
    void setFramesPerSecond(float rate) { framesPerSecond_ = rate; }
    // The frame of the previous frame tick, 0 when playback stops: the sound sync tells by it
    // that playback wrapped back to the range start.
    uint32_t prevFrame() const { return prevFrame_; }
    void setPrevFrame(uint32_t frame) { prevFrame_ = frame; }
    // The light table's state when playback started, given back at its end.
    int32_t lightOnSaved() const { return lightOnSaved_; }
    void setLightOnSaved(int32_t on) { lightOnSaved_ = on; }

private:
    int32_t mode_;
    uint32_t startFrame_;
    int32_t direction_;
    int32_t startDecode_;
    int32_t soundRestart_;
    int32_t lagging_;
    float framesPerSecond_;
    int32_t lightOnSaved_;
    uint32_t prevFrame_;
};
