#pragma once
// The image library (ImageMagick's MagickCore) behind a narrow interface of memory buffers:
// pictures come in as the bytes of a file whose format the caller has already decided, and go
// out as the bytes of a file for the caller to write. No file name ever reaches the library, so
// none of its name syntax (coder prefixes, "@file", "%d", "[0]") can take effect.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Starts the library on first use; stopImageLibrary ends it once at the end of the program.
// Both are cheap to call again.
void stopImageLibrary();

struct DecodedImage {
    // Top-down rows of red, green, blue and, for a picture with transparency, alpha (8 bits
    // each); owned by the caller, freed with std::free.
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int channels = 3;  // 4 when alpha follows each pixel's colour
};

// What the library makes of a file's bytes, looked at without any name.
enum class ImageKind {
    Unknown,      // no format the library recognises by content, or one it cannot read
    Raster,       // a picture format the library reads; `format` names it ("PCX", "ICO"...)
    Unsafe,       // a format that is never decoded: vector drawings, scripts, text, formats
                  // read through outside programs, the library's pseudo-formats
    Unavailable,  // the library is not there; `reason` says so
};
ImageKind identifyImage(const uint8_t* data, size_t size, std::string* format, std::string* reason);

// What one decode may take, and what the caller already knows of the picture.
struct DecodeLimits {
    // The largest side and the most pixels the caller reads. The library's own limits are
    // lowered to these for the decode; a system's policy may hold them lower still, and then
    // the picture is refused as too large by that lower limit.
    int32_t maxSide = 0;
    int64_t maxPixels = 0;
    // The most memory the library may take for its pixels and buffers. It never goes on to
    // memory-mapped or disk caches beyond this: such a picture is refused as too large. The
    // library's limits are lowered for this decode only.
    uint64_t memoryBytes = 0;
    // The size the caller read from the file's header, checked against the library's limits
    // before the library looks at the file; 0 when the caller does not know it.
    int64_t width = 0;
    int64_t height = 0;
};

// Decodes the first picture of `data` in `format` (the library's name, such as "PNG"). The size
// is read first and the picture refused with "The picture is too large.", before any pixels
// are decoded, when it is beyond the limits; a decode that runs into the library's memory
// limit is refused the same way. A format that identifyImage calls unsafe is refused whoever
// asks. False with a reason on any failure.
bool decodeImage(const uint8_t* data, size_t size, const char* format, const DecodeLimits& limits,
                 DecodedImage* out, std::string* reason);

// Encodes top-down rows of blue, green, red as a file of `format` into `out`. runLength asks
// for run-length compression where the format has it (TIFF, PSD). False with a reason on failure.
bool encodeImage(const uint8_t* bgr, int32_t width, int32_t height, const char* format,
                 bool runLength, std::vector<uint8_t>* out, std::string* reason);

}  // namespace host
