// The picture buffer: reading and writing image files (see rgb_image.h).

#include "storage/rgb_image.h"

#include <cstdlib>

RgbImage g_rgbImage;

RgbImage::~RgbImage() { clear(); }

void RgbImage::clear() {
    std::free(pixels_);
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
}

const uint8_t* RgbImage::fail(const char* reason) {
    clear();
    reason_ = reason;
    return nullptr;
}

int RgbImage::failSave(const char* reason) {
    reason_ = reason;
    return 0;
}

const uint8_t* RgbImage::adopt(uint8_t* pixels, int width, int height) {
    clear();
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    reason_.clear();
    return pixels_;
}

const uint8_t* RgbImage::load(const char*) { return fail("Pictures cannot be read yet."); }
const uint8_t* RgbImage::loadTarga(const char*) { return fail("Pictures cannot be read yet."); }
int RgbImage::save(const char*, const uint8_t*, int, int) {
    return failSave("Pictures cannot be written yet.");
}
int RgbImage::saveTarga(const char*, const uint8_t*, int, int) {
    return failSave("Pictures cannot be written yet.");
}

void RgbImage::indexedToBgrBottomUp(const uint8_t* indices, int pitch, int width, int height,
                                    const uint8_t* palette, uint8_t* out) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = indices + static_cast<size_t>(y) * pitch;
        uint8_t* dst = out + static_cast<size_t>(height - 1 - y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const uint8_t* rgb = palette + 3 * src[x];
            dst[0] = rgb[2];
            dst[1] = rgb[1];
            dst[2] = rgb[0];
            dst += 3;
        }
    }
}
