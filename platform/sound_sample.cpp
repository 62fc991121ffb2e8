#include "platform/sound_sample.h"

int32_t SoundSample::bytesPerSecond() const {
    // The product in 64 bits: three format fields multiplied can pass 32 bits.
    const int64_t product = static_cast<int64_t>(channels) * bits * rate;
    const int64_t perSecond = product >> 3;
    return perSecond > INT32_MAX ? INT32_MAX : static_cast<int32_t>(perSecond);
}

int SoundSample::play(int, int32_t) { return 1; }

int SoundSample::stop() { return 1; }
