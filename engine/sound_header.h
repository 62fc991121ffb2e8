#pragma once
// What the sound device must know of a sound file before it reads the samples: their format
// and how many bytes of them follow. The device only plays samples; reading a file format is
// the storage layer's work, so the layer above hands the device the reader of its header.

#include <cstdint>

#include "engine/byte_io.h"

struct SoundDataFormat {
    uint16_t channels = 0;
    uint16_t bitsPerSample = 0;
    uint16_t blockAlign = 0;  // bytes of one sample frame
    uint32_t samplesPerSecond = 0;
    uint32_t dataBytes = 0;  // the sample data's size, all of it inside the file
};

// Reads a sound file's header from the start of the file, leaving `in` at the first byte of the
// sample data. Gives null for a sound that can be played, else a sentence for the animator that
// says why the file was refused.
using SoundHeaderReader = const char* (*)(ByteReader& in, SoundDataFormat* format);
