#pragma once
// Small RIFF WAVE files built chunk by chunk in the tests, good ones and damaged ones alike.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wavetest {

inline void putU16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void putU32(std::vector<uint8_t>& v, uint32_t x) {
    putU16(v, x & 0xFFFF);
    putU16(v, x >> 16);
}

struct FormatSpec {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 8;
    int blockAlign = -1;       // -1: channels x bits / 8
    uint32_t chunkBytes = 16;  // 16, 18, 40 (extensible) or more
    uint16_t subFormat = 1;    // for tag 0xFFFE
};

class WaveBuilder {
public:
    WaveBuilder() { bytes_ = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}; }
    // A chunk with its true size and, for an odd size, the pad byte.
    WaveBuilder& chunk(const char* id, const std::vector<uint8_t>& body, bool pad = true) {
        return chunkClaiming(id, static_cast<uint32_t>(body.size()), body, pad);
    }
    // A chunk whose header claims `size` bytes, whatever follows.
    WaveBuilder& chunkClaiming(const char* id, uint32_t size, const std::vector<uint8_t>& body,
                               bool pad = true) {
        bytes_.insert(bytes_.end(), id, id + 4);
        putU32(bytes_, size);
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        if (pad && (body.size() & 1)) bytes_.push_back(0);
        return *this;
    }
    WaveBuilder& fmt(const FormatSpec& f) {
        std::vector<uint8_t> b;
        const uint32_t align =
            f.blockAlign >= 0 ? static_cast<uint32_t>(f.blockAlign) : f.channels * f.bits / 8u;
        putU16(b, f.tag);
        putU16(b, f.channels);
        putU32(b, f.rate);
        putU32(b, f.rate * align);
        putU16(b, align);
        putU16(b, f.bits);
        if (f.chunkBytes >= 18)
            putU16(b, f.chunkBytes >= 40 ? 22 : static_cast<uint32_t>(f.chunkBytes - 18));
        if (f.chunkBytes >= 40) {
            putU16(b, f.bits);                   // valid bits
            putU32(b, f.channels == 2 ? 3 : 4);  // channel mask
            putU16(b, f.subFormat);
            const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            b.insert(b.end(), tail, tail + 14);
        }
        while (b.size() < f.chunkBytes) b.push_back(0xEE);
        b.resize(f.chunkBytes);
        return chunk("fmt ", b);
    }
    WaveBuilder& data(const std::vector<uint8_t>& body) { return chunk("data", body); }
    std::vector<uint8_t> build() const {
        std::vector<uint8_t> out = bytes_;
        const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
        return out;
    }

private:
    std::vector<uint8_t> bytes_;
};

inline FormatSpec pcm(uint16_t bits, uint16_t channels, uint32_t rate) {
    FormatSpec f;
    f.bits = bits;
    f.channels = channels;
    f.rate = rate;
    return f;
}

// `frames` sample frames of 16-bit stereo in which each frame names its own index: the left
// sample holds its low 15 bits, the right one the bits above.
inline std::vector<uint8_t> positionFrames(uint32_t frames, uint32_t first = 0) {
    std::vector<uint8_t> v;
    v.reserve(frames * 4u);
    for (uint32_t i = first; i < first + frames; ++i) {
        putU16(v, i & 0x7FFF);
        putU16(v, i >> 15);
    }
    return v;
}

// Which frame a 16-bit stereo frame of positionFrames names.
inline uint32_t positionOf(int16_t left, int16_t right) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(right)) << 15) |
           (static_cast<uint16_t>(left) & 0x7FFFu);
}

}  // namespace wavetest
