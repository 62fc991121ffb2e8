#pragma once
// The header of a PCM WAVE file for the benchmarks that load sounds: "RIFF", "WAVE", a 16-byte
// "fmt " chunk and the "data" chunk's header; the caller writes the data after it.

#include <cstdint>
#include <cstdio>

namespace bench {

inline void putU32(std::FILE* f, uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

inline void putU16(std::FILE* f, uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

inline void writeWaveHeader(std::FILE* f, uint16_t channels, uint32_t rate, uint16_t bits,
                            uint32_t dataBytes) {
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    std::fwrite("RIFF", 1, 4, f);
    putU32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    putU32(f, 16);
    putU16(f, 1);  // PCM
    putU16(f, channels);
    putU32(f, rate);
    putU32(f, rate * blockAlign);
    putU16(f, blockAlign);
    putU16(f, bits);
    std::fwrite("data", 1, 4, f);
    putU32(f, dataBytes);
}

}  // namespace bench
