#include "engine/playback_sequence.h"

#include <cmath>

PlaybackAdvance advancePlayback(int32_t mode, uint32_t current, int32_t direction,
                                uint32_t startFrame, const PlaybackFrames& f) {
    PlaybackAdvance next;
    next.direction = direction;
    uint32_t c = current;
    bool decodesCurrent = false;
    switch (mode) {
        case PlayOnce:
            c += 1;
            if (c == f.last + 1) c = f.first;
            next.ends = c == startFrame;
            break;
        case PlayOnceReverse:
            if (c == f.first) c = f.last + 1;
            c -= 1;
            next.ends = c == startFrame;
            break;
        case PlayLoop:
            // From after the range it runs on to the last frame and wraps to the first, from
            // where it reaches the range and stays in it.
            c += 1;
            if (c == f.rangeEnd + 1) c = f.rangeStart;
            if (c > f.last) c = f.first;
            break;
        case PlayLoopReverse:
            // The mirror of Play Loop: from before the range it runs down to the first frame
            // and wraps to the last, as Step Back does, never below the layer.
            if (c == f.rangeStart) {
                c = f.rangeEnd + 1;
            } else if (c == f.first) {
                c = f.last + 1;
            }
            c -= 1;
            break;
        case PlayOscillate:
            // A one-frame range has nowhere to swing: playback holds that frame.
            if (f.rangeStart == f.rangeEnd && c == f.rangeStart) break;
            if (c == f.rangeStart && direction == -1) next.direction = 1;
            if (c == f.rangeEnd && direction == 1) next.direction = -1;
            c += static_cast<uint32_t>(next.direction);
            // Also catches the step below frame 0, which wraps to a large value.
            if (c > f.rangeEnd) c = f.rangeEnd;
            break;
        case PresentationPlayOnce:
            decodesCurrent = true;
            if (c < f.last) c += 1;
            break;
        case PresentationPlayLoop:
            c += 1;
            if (c > f.last) c = f.first;
            break;
        case PresentationPlayOnceReverse:
            decodesCurrent = true;
            if (c > f.first) c -= 1;
            break;
        case PresentationPlayLoopReverse:
            c = c <= f.first ? f.last : c - 1;
            break;
        default:
            break;
    }
    next.frame = c;
    next.decoded = decodesCurrent ? current : c;
    return next;
}

double playbackFramePeriod(float framesPerSecond) {
    return 100.0 / static_cast<double>(framesPerSecond);
}

bool isPlaybackLagging(double clock, float framesPerSecond) {
    return clock > 200.0 / static_cast<double>(framesPerSecond);
}

bool takeDueFrame(double& clock, double period) {
    if (!(clock >= period)) return false;
    // fmod is exact: the remainder is what repeated subtraction of the period would leave,
    // without a loop whose length grows with the gap.
    clock = std::fmod(clock, period);
    return true;
}

float clampFramesPerSecond(float framesPerSecond) {
    if (!(framesPerSecond >= 1.0f)) return 1.0f;
    if (framesPerSecond > 60.0f) return 60.0f;
    return framesPerSecond;
}
