/*
 * Blank-fills a buffer; a null pointer or a non-positive count does nothing.
 */
#include "engine/pixel.h"

#include <cstring>

void fillBlank(uint8_t* pixels, int n) {
    if (pixels != nullptr && n > 0) std::memset(pixels, kBlankPixel, static_cast<size_t>(n));
}
