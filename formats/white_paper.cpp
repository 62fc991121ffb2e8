// Pictures laid on white paper (see white_paper.h).

#include "formats/white_paper.h"

void layOnWhitePaper(uint8_t* pixels, size_t count) {
    // Each three-byte result lands at or before the four bytes it comes from.
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* src = pixels + 4 * i;
        const uint8_t alpha = src[3];
        uint8_t* dst = pixels + 3 * i;
        const uint8_t c0 = onWhitePaper(src[0], alpha);
        const uint8_t c1 = onWhitePaper(src[1], alpha);
        const uint8_t c2 = onWhitePaper(src[2], alpha);
        dst[0] = c0;
        dst[1] = c1;
        dst[2] = c2;
    }
}
