#pragma once
// Playback on plain values: the frame that each of the nine play modes moves to at a frame
// tick, and the due test against the playback clock (ticks of 1/100 s since the last shown
// frame). The Application's playback (app/playback.cpp) applies them to the current layer.

#include <cstdint>

// Application::playMode. 1 at init and after every stop; modes 6 to 9 are the presentation
// modes (the canvas alone on a black screen, 8 pixels further left).
enum PlayMode : int32_t {
    PlayOnce = 1,
    PlayOnceReverse = 2,
    PlayLoop = 3,
    PlayLoopReverse = 4,
    PlayOscillate = 5,
    PresentationPlayOnce = 6,
    PresentationPlayLoop = 7,
    PresentationPlayOnceReverse = 8,
    PresentationPlayLoopReverse = 9,
};

constexpr bool isPresentationPlayMode(int32_t mode) { return mode >= PresentationPlayOnce; }

// The frames of the layer being played; first <= rangeStart <= rangeEnd <= last.
struct PlaybackFrames {
    uint32_t first = 0;
    uint32_t last = 0;
    uint32_t rangeStart = 0;
    uint32_t rangeEnd = 0;
};

struct PlaybackAdvance {
    uint32_t frame = 0;     // the new current frame, always within first..last
    uint32_t decoded = 0;   // the frame whose drawing goes into the work sheet for the next tick
    int32_t direction = 1;  // Play Oscillate's direction after the move (+1 or -1)
    bool ends = false;      // a once mode of the desk came back to its start frame
};

// One frame tick's move from `current`. `direction` is Play Oscillate's, `startFrame` the frame
// that was current when playback started (the once modes of the desk end on it). The loop and
// oscillate modes of the desk keep to the range once they reach it; the presentation modes run
// over the whole layer, and their once modes stay on the end frame until stopped. Every mode
// decodes the frame it moves to, except the presentation once modes: they decode the frame they
// move from, so their first frame is held for two periods (the first tick decodes it as well)
// before the run starts, one tick behind the current frame. A mode that is not a play mode
// stays where it is.
PlaybackAdvance advancePlayback(int32_t mode, uint32_t current, int32_t direction,
                                uint32_t startFrame, const PlaybackFrames& frames);

// Ticks of the 100-per-second playback clock per frame: 100 / framesPerSecond, a real number
// (8 at 12.5 frames a second, 1.67 at 60).
double playbackFramePeriod(float framesPerSecond);

// More than two frame periods are pending: the machine does not keep up.
bool isPlaybackLagging(double clock, float framesPerSecond);

// The due test. When the clock holds at least one period, a frame is due: the clock keeps only
// what is left below one period, so frames that are late are dropped rather than queued and a
// step never shows more than one. Takes the same time however long the gap was.
bool takeDueFrame(double& clock, double period);

// A frame rate from outside (a file) limited to the 1..60 frames a second that playback is made
// for; not-a-number gives 1.
float clampFramesPerSecond(float framesPerSecond);
