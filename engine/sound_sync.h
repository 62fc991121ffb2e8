#pragma once
// Where a loaded sound is for a frame of the animation: the byte offset into the sound's data
// at which frame `frame` sits when the sound begins at `soundStartFrame` and the animation
// runs at `framesPerSecond`, trunc(bytesPerSecond x ((frame - start) / framesPerSecond)).
// Taken in 64-bit and double arithmetic, so the largest frame numbers and rates neither wrap
// nor overflow; an offset past what a sound can hold comes back as kNoSoundOffset.

#include <cstdint>

constexpr int32_t kNoSoundOffset = -1;

// Frames before the sound's start have no offset either.
int32_t soundOffsetForFrame(int32_t bytesPerSecond, uint32_t frame, uint32_t soundStartFrame,
                            float framesPerSecond);
