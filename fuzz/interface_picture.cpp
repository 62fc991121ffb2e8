// Reads arbitrary bytes as an interface picture, the way the program loads its pictures at
// start. The check that the deferred load makes beforehand and the decoding itself must agree on
// every file; a picture that decodes must come back the same, pixels and colours, from the file
// that the picture generator writes of it.
// Seeds: the generator's own pictures, copied from the build's gfx folder.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/canvas.h"
#include "assets/tga_writer.h"
#include "platform/targa_picture.h"

namespace {

constexpr size_t kPixels = static_cast<size_t>(kInterfacePictureWidth) * kInterfacePictureHeight;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exact-size heap blocks, so a byte read or written past either is a sanitizer report.
    std::vector<uint8_t> file(data, data + size);
    static std::vector<uint8_t> pixels(kPixels), palette(256 * 3);
    const bool whole = interfacePictureIsWhole(file.data(), file.size());
    const bool decoded =
        decodeInterfacePicture(file.data(), file.size(), pixels.data(), palette.data());
    if (whole != decoded) std::abort();
    if (!decoded) return 0;

    static Canvas canvas(kInterfacePictureWidth, kInterfacePictureHeight);
    std::memcpy(canvas.data(), pixels.data(), kPixels);
    const std::vector<uint8_t> written = encodeInterfacePicture(canvas, palette.data());
    static std::vector<uint8_t> again(kPixels), againPalette(256 * 3);
    if (!decodeInterfacePicture(written.data(), written.size(), again.data(), againPalette.data()))
        std::abort();
    if (again != pixels || againPalette != palette) std::abort();
    return 0;
}
