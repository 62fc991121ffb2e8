// The picture buffer: reading and writing image files (see rgb_image.h).

#include "storage/rgb_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "formats/layout_picture.h"
#include "formats/picture_header.h"
#include "formats/picture_probe.h"
#include "formats/png_file.h"
#include "formats/tga_file.h"
#include "formats/white_paper.h"
#include "platform/host/image_library.h"
#include "platform/host/paths.h"
#include "platform/host/replacing_file.h"

namespace {

constexpr const char* kTooLarge = "The picture is too large.";

// Whether a picture of this size, whose reading takes bytesPerPixel a pixel besides the file,
// can be read within our limits.
bool fitsBudget(int64_t width, int64_t height, int bytesPerPixel, uint64_t fileBytes) {
    return width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels &&
           pictureReadBytes(width, height, bytesPerPixel, fileBytes) <= kPictureReadBudget;
}

// The most pixels a picture of bytesPerPixel may have beside a file of fileBytes.
int64_t pixelsWithinBudget(int bytesPerPixel, uint64_t fileBytes) {
    if (fileBytes >= kPictureReadBudget) return 0;
    const int64_t pixels = static_cast<int64_t>((kPictureReadBudget - fileBytes) / bytesPerPixel);
    return pixels < kMaxPicturePixels ? pixels : kMaxPicturePixels;
}

// Our TGA reader keeps the finished picture (3 bytes a pixel) and the alpha it lays on paper.
constexpr int kTargaBytesPerPixel = 4;

// Reads a whole regular file through the drive map; false with a reason.
bool readWholeFile(const char* path, std::vector<uint8_t>* bytes, const char** reason) {
    FILE* file = path ? host::openFile(path, "rb") : nullptr;
    if (!file) {
        *reason = "The file cannot be opened.";
        return false;
    }
    bool ok = false;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        // A file that alone takes the budget cannot be read within it.
        if (size >= 0 && static_cast<uint64_t>(size) >= kPictureReadBudget) {
            *reason = kTooLarge;
        } else if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            try {
                bytes->resize(static_cast<size_t>(size));
                ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
                if (!ok) *reason = "The file cannot be read.";
            } catch (const std::bad_alloc&) {
                *reason = "There is not enough memory for the file.";
            }
        } else {
            *reason = "The file cannot be read.";
        }
    } else {
        *reason = "The file cannot be read.";
    }
    std::fclose(file);
    return ok;
}

// Pictures are exported by the hundred: the save is not synced to the disk, which would cost more
// than the write; a failed save still leaves the previous file. Null when written, else why.
const char* writeWholeFile(const char* path, const std::vector<uint8_t>& bytes) {
    host::ReplacingFile file;
    if (file.open(path, host::Durability::Unsynced) &&
        file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit())
        return nullptr;
    file.abandon();
    return host::describeSaveFault(file.fault());
}

}  // namespace

RgbImage::~RgbImage() { clear(); }

void RgbImage::clear() {
    std::free(libraryPixels_);
    libraryPixels_ = nullptr;
    std::vector<uint8_t>().swap(ownPixels_);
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
    if (!pixels) return fail("There is not enough memory for the picture.");
    pixels_ = libraryPixels_ = pixels;
    width_ = width;
    height_ = height;
    reason_.clear();
    return pixels_;
}

const uint8_t* RgbImage::adopt(std::vector<uint8_t>&& pixels, int width, int height) {
    clear();
    ownPixels_ = std::move(pixels);
    pixels_ = ownPixels_.data();
    width_ = width;
    height_ = height;
    reason_.clear();
    return pixels_;
}

const uint8_t* RgbImage::load(const char* path) {
    clear();
    std::vector<uint8_t> bytes;
    const char* reason = nullptr;
    if (!readWholeFile(path, &bytes, &reason)) return fail(reason);
    return loadBytes(bytes.data(), bytes.size(), path);
}

const uint8_t* RgbImage::loadBytes(const uint8_t* data, size_t size, const char* name) {
    clear();
    if (hasTargaFooter(data, size)) return loadTargaBytes(data, size);
    // The header says how large the picture is and what reading it takes; what cannot be read
    // within the budget is refused before the library sees it.
    PictureHeader header;
    const bool known = readPictureHeader(data, size, &header);
    if (known && !fitsBudget(header.width, header.height, header.bytesPerPixel, size))
        return fail(kTooLarge);
    // The image library says what the bytes are; the name plays no part.
    std::string format, why;
    const host::ImageKind kind = host::identifyImage(data, size, &format, &why);
    if (kind == host::ImageKind::Unsafe) return fail("This is not a picture the desk can read.");
    if (kind == host::ImageKind::Raster && format == "TGA") return loadTargaBytes(data, size);
    // Icons and cursors are read by the library, but not known to it by their bytes.
    if (kind != host::ImageKind::Raster && kind != host::ImageKind::Unavailable &&
        hasIconSignature(data, size)) {
        format = "ICO";
    }
    if (!format.empty()) {
        // A format without a header of ours is sized by the library, at the most a pixel of
        // any format may take.
        host::DecodeLimits limits;
        limits.maxSide = kMaxPictureSide;
        limits.maxPixels =
            pixelsWithinBudget(known ? header.bytesPerPixel : kUnknownPictureBytesPerPixel, size);
        if (known && header.width > 0 && header.height > 0) {
            limits.width = header.width;
            limits.height = header.height;
        }
        // The library's part: the budget less the file and the finished picture (at least 3
        // bytes a pixel).
        const uint64_t finished =
            static_cast<uint64_t>(known ? header.width * header.height : limits.maxPixels) * 3;
        const uint64_t left = size < kPictureReadBudget ? kPictureReadBudget - size : 0;
        limits.memoryBytes = left > finished ? left - finished : 0;
        host::DecodedImage decoded;
        if (host::decodeImage(data, size, format.c_str(), limits, &decoded, &why)) {
            if (decoded.channels == 4) {
                // Transparent parts are white paper, as they are in the program that drew them.
                const size_t count =
                    static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height);
                layOnWhitePaper(decoded.pixels, count);
                if (uint8_t* smaller =
                        static_cast<uint8_t*>(std::realloc(decoded.pixels, count * 3)))
                    decoded.pixels = smaller;
            }
            return adopt(decoded.pixels, decoded.width, decoded.height);
        }
        if (why == kTooLarge) return fail(kTooLarge);
    }
    // TGA has no signature: bytes that make a TGA picture are one, whatever the file is called.
    TargaPicture picture;
    const char* targaReason = nullptr;
    try {
        if (decodeTarga(data, size, pixelsWithinBudget(kTargaBytesPerPixel, size), &picture,
                        &targaReason))
            return adopt(std::move(picture.pixels), picture.width, picture.height);
    } catch (const std::bad_alloc&) {
        targaReason = "There is not enough memory for the picture.";
    }
    clear();
    if (!format.empty() || kind == host::ImageKind::Unavailable) {
        reason_ = why;
    } else if (hasExtension(name, "TGA") && targaReason != nullptr) {
        reason_ = targaReason;
    } else {
        reason_ = "This is not a picture the desk can read.";
    }
    return nullptr;
}

const uint8_t* RgbImage::loadTarga(const char* path) {
    clear();
    std::vector<uint8_t> bytes;
    const char* reason = nullptr;
    if (!readWholeFile(path, &bytes, &reason)) return fail(reason);
    return loadTargaBytes(bytes.data(), bytes.size());
}

const uint8_t* RgbImage::loadTargaBytes(const uint8_t* data, size_t size) {
    clear();
    TargaPicture picture;
    const char* reason = nullptr;
    try {
        if (!decodeTarga(data, size, pixelsWithinBudget(kTargaBytesPerPixel, size), &picture,
                         &reason))
            return fail(reason);
    } catch (const std::bad_alloc&) {
        return fail("There is not enough memory for the picture.");
    }
    return adopt(std::move(picture.pixels), picture.width, picture.height);
}

int RgbImage::save(const char* path, const uint8_t* pixels, int width, int height) {
    if (!pixels || width < 1 || height < 1) return failSave("The picture is empty.");
    if (!path || !std::strchr(path, '.')) return failSave("The file name has no type.");
    const PictureFormat format = formatForExtension(path);
    if (format == PictureFormat::Targa) return saveTarga(path, pixels, width, height);
    if (format == PictureFormat::Png)
        return saveOwnFormat(path, encodePng, pixels, width, height,
                             "The picture is too large for a PNG file.");
    if (format == PictureFormat::Unknown)
        return failSave("Pictures of this type cannot be written.");
    if (static_cast<int64_t>(width) * height > kMaxPicturePixels)
        return failSave("The picture is too large.");
    try {
        // The library takes rows top-down; the caller's buffer stays as it was.
        const size_t rowBytes = static_cast<size_t>(width) * 3;
        std::vector<uint8_t> topDown(rowBytes * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            std::memcpy(&topDown[static_cast<size_t>(y) * rowBytes],
                        pixels + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
        }
        const bool runLength =
            hasExtension(path, "TIF") || hasExtension(path, "TIFF") || hasExtension(path, "PSD");
        std::vector<uint8_t> file;
        std::string why;
        if (!host::encodeImage(topDown.data(), width, height, imageLibraryFormat(format), runLength,
                               &file, &why)) {
            reason_ = why;
            return 0;
        }
        if (const char* why = writeWholeFile(path, file)) return failSave(why);
    } catch (const std::bad_alloc&) {
        return failSave("There is not enough memory for the picture.");
    }
    reason_.clear();
    return 1;
}

int RgbImage::saveTarga(const char* path, const uint8_t* pixels, int width, int height) {
    return saveOwnFormat(path, encodeTarga, pixels, width, height,
                         "The picture is too large for a TGA file.");
}

int RgbImage::saveOwnFormat(const char* path,
                            std::vector<uint8_t> (*encode)(const uint8_t*, int32_t, int32_t),
                            const uint8_t* pixels, int width, int height, const char* tooLarge) {
    if (!pixels || width < 1 || height < 1) return failSave("The picture is empty.");
    if (width > 65535 || height > 65535) return failSave(tooLarge);
    try {
        const std::vector<uint8_t> file = encode(pixels, width, height);
        if (file.empty()) return failSave("The picture cannot be encoded.");
        if (const char* why = writeWholeFile(path, file)) return failSave(why);
    } catch (const std::bad_alloc&) {
        return failSave("There is not enough memory for the picture.");
    }
    reason_.clear();
    return 1;
}

void RgbImage::indexedToBgrBottomUp(const uint8_t* indices, int pitch, int width, int height,
                                    const uint8_t* palette, uint8_t* out) {
    ::indexedToBgrBottomUp(indices, pitch, width, height, palette, out);
}
