// Reads arbitrary bytes as a TGA file. Whatever the bytes, the reader ends without reading or
// writing outside its buffers; a picture it accepts has exactly its width x height pixels, and
// our writer's file of those pixels reads back to the very same pixels.
// Seeds: small files of every accepted type, written by Pillow, convert and our writer.

#include "formats/tga_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TargaPicture picture;
    const char* reason = nullptr;
    if (!decodeTarga(data, size, 1 << 20, &picture, &reason)) {
        if (reason == nullptr || !picture.pixels.empty()) std::abort();
        return 0;
    }
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 3)
        std::abort();
    const std::vector<uint8_t> file =
        encodeTarga(picture.pixels.data(), picture.width, picture.height);
    TargaPicture again;
    if (!decodeTarga(file.data(), file.size(), 1 << 20, &again, &reason)) std::abort();
    // Our files are bottom-left: the rows come back in the order they were given.
    if (again.width != picture.width || again.height != picture.height) std::abort();
    const size_t row = static_cast<size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y) {
        if (std::memcmp(&again.pixels[y * row], &picture.pixels[(picture.height - 1 - y) * row],
                        row) != 0)
            std::abort();
    }
    return 0;
}
