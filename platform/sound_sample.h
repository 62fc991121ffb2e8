#pragma once
// One loaded sound, played from any byte offset. The desk reaches the sound only through these
// operations: playback keeps it in step with the picture, the bottom bar plays it while the
// current-frame marker is scrubbed, the drawing tool stops it when the scrub ends.
//
// Sound output and the WAVE loader come later; until then the only samples are null samples:
// every operation succeeds and does nothing, and the sizes are 0, so no caller ever tests
// whether sound works.

#include <cstdint>

class SoundSample {
public:
    virtual ~SoundSample() = default;
    // (channels x bits x rate) / 8.
    virtual int32_t bytesPerSecond() const;
    virtual int32_t dataSize() const { return dataBytes; }
    // Plays from the byte offset, once (loop 0) or looping; 1 on success.
    virtual int play(int loop, int32_t byteOffset);
    // Stops at once; harmless when it is not playing. 1 on success.
    virtual int stop();

    int32_t rate = 0;
    int32_t bits = 0;
    int32_t channels = 0;
    int32_t dataBytes = 0;
};
