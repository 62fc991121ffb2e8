#pragma once
// A plain, byte-at-a-time twin of the run-length codec, written straight from the format's
// rules, that the fast codec is checked against.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rle_reference {

inline std::vector<uint8_t> pack(const uint8_t* src, size_t n) {
    std::vector<uint8_t> out;
    size_t p = 0;
    while (p < n) {
        if (p + 1 < n && src[p] == src[p + 1] && src[p] <= 0x7F) {
            size_t count = 0;
            while (p + count < n && src[p + count] == src[p] && count < 32760) ++count;
            out.push_back(static_cast<uint8_t>(count / 256));
            out.push_back(static_cast<uint8_t>(count % 256));
            out.push_back(src[p]);
            p += count;
        } else {
            size_t e = p + 1;
            while (
                !(e == n || e - p == 123 || (e + 1 < n && src[e] == src[e + 1] && src[e] <= 0x7F)))
                ++e;
            out.push_back(static_cast<uint8_t>(0x80 + (e - p)));
            for (size_t i = p; i < e; ++i) out.push_back(src[i]);
            p = e;
        }
    }
    return out;
}

inline std::vector<uint8_t> pack(const std::vector<uint8_t>& src) {
    return pack(src.data(), src.size());
}

// Unpacks into dst[0..capacity), cutting off an item at either end; returns where it stopped.
inline size_t unpack(const std::vector<uint8_t>& packed, uint8_t* dst, size_t capacity) {
    size_t in = 0;
    size_t out = 0;
    while (in < packed.size() && out < capacity) {
        uint8_t c = packed[in++];
        if (c < 0x80) {
            if (in + 2 > packed.size()) break;
            size_t length = c * 256u + packed[in];
            uint8_t value = packed[in + 1];
            in += 2;
            for (size_t k = 0; k < length && out < capacity; ++k) dst[out++] = value;
        } else {
            for (size_t k = 0; k < static_cast<size_t>(c - 0x80); ++k) {
                if (in == packed.size() || out == capacity) return out;
                dst[out++] = packed[in++];
            }
        }
    }
    return out;
}

}  // namespace rle_reference
