// The picture buffer's whole read path over arbitrary bytes: the image library's recognition,
// its decoders through memory blobs and our TGA reader. Whatever the bytes, the read ends
// without a fault; a picture it gives has its size within our caps and its pixels within the
// memory budget, and a refusal leaves the buffer empty with a reason. The first byte chooses the
// file's name (a .tga name or none). Seeds: tiny PNG, JPEG, GIF, BMP, TIFF and TGA files.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "storage/rgb_image.h"

// Where the sum of the pixels goes, so that reading them is not left out.
volatile unsigned g_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* name = (data[0] & 1) ? "picture.tga" : "picture";
    RgbImage image;
    const uint8_t* pixels = image.loadBytes(data + 1, size - 1, name);
    if (pixels == nullptr) {
        if (image.pixels() != nullptr || image.width() != 0 || image.failureReason()[0] == '\0')
            std::abort();
        return 0;
    }
    if (image.width() < 1 || image.height() < 1 || image.width() > kMaxPictureSide ||
        image.height() > kMaxPictureSide ||
        static_cast<int64_t>(image.width()) * image.height() > kMaxPicturePixels ||
        static_cast<uint64_t>(image.width()) * image.height() * 3 > kPictureReadBudget) {
        std::abort();
    }
    // Every pixel is there to be read.
    unsigned sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(image.width()) * image.height() * 3; ++i)
        sum += pixels[i];
    g_sink = sum;
    return 0;
}
