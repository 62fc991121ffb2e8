/*
 * Converts a frame number to a byte offset into the sound data.
 */
#include "engine/sound_sync.h"

int32_t soundOffsetForFrame(int32_t bytesPerSecond, uint32_t frame, uint32_t soundStartFrame,
                            float framesPerSecond) {
    if (frame < soundStartFrame || !(framesPerSecond > 0.0f) || bytesPerSecond < 0)
        return kNoSoundOffset;
    const int64_t frames = static_cast<int64_t>(frame) - static_cast<int64_t>(soundStartFrame);
    const double offset =
        static_cast<double>(bytesPerSecond) * (static_cast<double>(frames) / framesPerSecond);
    // The negated test also catches NaN. An offset of 2^31 or more would not fit int32_t, e.g.
    // 48000 bytes a second for 44740 seconds.
    if (!(offset < 2147483648.0)) return kNoSoundOffset;
    return static_cast<int32_t>(offset);
}
