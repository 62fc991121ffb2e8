// Walks the chunks of arbitrary bytes as a WAVE file. Whatever the bytes, the walk ends; a
// header it accepts must name a format that plays and data that lies wholly inside the input.
// Seeds: tiny files written by sox (PCM in both widths, float, ADPCM, 24-bit) and one with a
// LIST chunk before its data.

#include "formats/wave_file.h"

#include <cstdint>
#include <cstdlib>

#include "engine/byte_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryReader in(data, size);
    WaveHeader header{};
    if (readWaveHeader(in, &header) != WaveStatus::Ok) return 0;
    if (header.dataBytes > in.remaining()) std::abort();
    if (checkWaveFormat(header.format) != WaveStatus::Ok) std::abort();
    // The data read as the loader reads it: every byte of it is there.
    uint8_t last = 0;
    for (uint32_t i = 0; i < header.dataBytes; ++i)
        if (in.read(&last, 1) != 1) std::abort();
    return 0;
}
