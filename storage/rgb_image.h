#pragma once
// The 24-bit picture buffer between the layout and frame pages and ordinary image files.
//
// Reading: the file's bytes are read by us and handed to ImageMagick as a memory blob, so no
// file name ever reaches its parser. ImageMagick says from the bytes alone what they are: every
// raster format it reads (PNG, JPEG, PCX, ICO, SGI, JPEG 2000, OpenEXR, DDS, ...) is decoded with
// that format named; vector drawings, scripts, text and the formats it reads through outside
// programs (SVG, MVG, MSL, PostScript, PDF, video, ...) never are. TGA, which has no signature,
// goes to our own reader: a file with the TGA footer, and any file no other format claims whose
// bytes make a TGA picture, whatever it is called. Pictures with transparency are laid on white
// paper. Only the first picture of a file is read.
//
// Memory: reading a picture, its file included, takes at most kPictureReadBudget. The size and
// the decoder's needs are read from the file's header (picture_header.h) before the library or
// our TGA reader decodes anything, and a picture that cannot be read within the budget is
// refused at once with "The picture is too large."; the library itself is held to the budget as
// well, with no memory-mapped or disk caches to go on to.
//
// Writing: the extension after the last '.' picks the format. "TGA" in any case is written by
// our own writer; any other extension is encoded by ImageMagick into memory. Either way the
// bytes go to a temporary file renamed over the target only when every write succeeded, so a
// failed save leaves the previous file as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RgbImage {
public:
    RgbImage() = default;
    ~RgbImage();
    RgbImage(const RgbImage&) = delete;
    RgbImage& operator=(const RgbImage&) = delete;

    // Reads the first picture of a file into top-down pixels of three bytes: red, green, blue
    // for pictures read through ImageMagick; blue, green, red as stored for TGA files (the pages
    // that use the buffer treat the three channels alike). Gives the pixels (owned by the
    // buffer, valid until the next load or clear), null on failure; the buffer is then empty.
    const uint8_t* load(const char* path);
    // Our own TGA reader: top-down pixels of blue, green, red; null on failure.
    const uint8_t* loadTarga(const char* path);
    // The same two over a file's bytes already in memory; `name` only chooses which reason a
    // failure gives (a file called .tga that is not a TGA picture says what is wrong with it).
    const uint8_t* loadBytes(const uint8_t* data, size_t size, const char* name);
    const uint8_t* loadTargaBytes(const uint8_t* data, size_t size);

    // Writes a picture given bottom row first, three bytes a pixel in the order blue, green,
    // red, in the format of the path's extension. Gives 1 when the file was written, 0 when
    // pixels is null, width or height is not positive, the path has no '.', the format cannot
    // be encoded, or the file cannot be written. The caller's buffer is not changed.
    int save(const char* path, const uint8_t* pixels, int width, int height);
    // Writes our run-length TGA file (bottom-left origin, extension area, scan-line table,
    // footer); 1 when written, else 0.
    int saveTarga(const char* path, const uint8_t* pixels, int width, int height);

    // Converts an indexed picture (one byte a pixel, `pitch` bytes a row, top row first) through
    // a 768-byte RGB palette into the form save takes: bottom row first, blue, green, red.
    // `out` holds width x height x 3 bytes.
    static void indexedToBgrBottomUp(const uint8_t* indices, int pitch, int width, int height,
                                     const uint8_t* palette, uint8_t* out);

    const uint8_t* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Frees the pixels.
    void clear();

    // Why the last load or save failed, for the pages' error lines; empty after a success.
    const char* failureReason() const { return reason_.c_str(); }

private:
    // Takes pixels from the image library (malloc'd) or from our TGA reader.
    const uint8_t* adopt(uint8_t* pixels, int width, int height);
    const uint8_t* adopt(std::vector<uint8_t>&& pixels, int width, int height);
    const uint8_t* fail(const char* reason);
    int failSave(const char* reason);
    // Writes the file that one of our own encoders makes of the picture (TGA or PNG, whose
    // sides go up to 65535); 1 when written, else 0 with the reason.
    int saveOwnFormat(const char* path,
                      std::vector<uint8_t> (*encode)(const uint8_t*, int32_t, int32_t),
                      const uint8_t* pixels, int width, int height, const char* tooLarge);

    uint8_t* pixels_ = nullptr;         // the picture, in one of the two stores below
    uint8_t* libraryPixels_ = nullptr;  // from the image library, freed with std::free
    std::vector<uint8_t> ownPixels_;    // from our TGA reader
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string reason_;
};

// Our own limits on a picture read: a side of at most kMaxPictureSide and at most
// kMaxPicturePixels pixels in all, checked before anything is allocated.
constexpr int32_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = 64LL * 1024 * 1024;
// The memory one picture's reading may take: the file's bytes, the decoder's pixels and
// buffers and the finished picture together. With the code and tables of the image library,
// loaded when the first picture is read, the program stays within 256 MB of what it held
// before. An RGB PNG or JPEG of about 18 million pixels (4900 x 3700) still fits.
constexpr uint64_t kPictureReadBudget = 200ULL * 1024 * 1024;
