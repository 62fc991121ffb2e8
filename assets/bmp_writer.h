#pragma once
// Writes an uncompressed 24-bit Windows bitmap (rows bottom-up, padded to 4 bytes).

#include <cstdint>
#include <vector>

// rgb holds width x height pixels of red, green, blue, rows top-down.
std::vector<uint8_t> encodeBmp24(const std::vector<uint8_t>& rgb, int width, int height);
