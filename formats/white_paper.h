#pragma once
// Pictures with transparency laid on white paper. Drawing programs save line art as lines on a
// transparent background; whatever colour the transparent pixels hold, on paper they are white.

#include <cstddef>
#include <cstdint>

// One colour channel of a pixel of coverage `alpha` (0 transparent .. 255 opaque) over white.
inline uint8_t onWhitePaper(uint8_t value, uint8_t alpha) {
    return static_cast<uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Turns `count` pixels of four bytes (three colour channels in any order, then alpha) into
// `count` pixels of three bytes laid on white paper, in place, from the front of the buffer.
void layOnWhitePaper(uint8_t* pixels, size_t count);
