// MagickCore through memory blobs (see image_library.h).

#include "platform/host/image_library.h"

#include <magick/MagickCore.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace host {
namespace {

std::mutex g_libraryLock;
bool g_started = false;
bool g_stopped = false;

// Starts MagickCore once; false after it has been ended.
bool startLibrary() {
    std::lock_guard<std::mutex> lock(g_libraryLock);
    if (g_stopped) return false;
    if (!g_started) {
        MagickCoreGenesis(nullptr, MagickFalse);
        g_started = true;
    }
    return true;
}

// An ImageInfo that names the format itself, with the library's own name parsing given nothing
// but that format.
ImageInfo* infoFor(const char* format) {
    ImageInfo* info = AcquireImageInfo();
    if (!info) return nullptr;
    CopyMagickString(info->magick, format, MaxTextExtent);
    info->filename[0] = '\0';
    info->affirm = MagickTrue;
    // The first picture only: animated GIF, multi-page TIFF and layered PSD give their first.
    info->scene = 0;
    info->number_scenes = 1;
    return info;
}

void takeReason(ExceptionInfo* exception, const char* fallback, std::string* reason) {
    if (!reason) return;
    *reason = fallback;
    (void)exception;  // the library's own wording is not shown to the animator
}

}  // namespace

void stopImageLibrary() {
    std::lock_guard<std::mutex> lock(g_libraryLock);
    if (g_started && !g_stopped) MagickCoreTerminus();
    g_stopped = true;
}

bool decodeImage(const uint8_t* data, size_t size, const char* format, int32_t maxSide,
                 int64_t maxPixels, DecodedImage* out, std::string* reason) {
    *out = DecodedImage{};
    if (!data || size == 0 || !format) {
        if (reason) *reason = "The picture is empty.";
        return false;
    }
    if (!startLibrary()) {
        if (reason) *reason = "The picture library has been closed.";
        return false;
    }
    ExceptionInfo* exception = AcquireExceptionInfo();
    ImageInfo* info = infoFor(format);
    bool ok = false;
    // The size first, from the header alone.
    Image* pinged = info ? PingBlob(info, data, size, exception) : nullptr;
    if (!pinged) {
        takeReason(exception, "The picture cannot be read.", reason);
    } else {
        const int64_t w = static_cast<int64_t>(pinged->columns);
        const int64_t h = static_cast<int64_t>(pinged->rows);
        DestroyImageList(pinged);
        if (w < 1 || h < 1 || w > maxSide || h > maxSide || w * h > maxPixels) {
            if (reason) *reason = "The picture is too large.";
        } else {
            CopyMagickString(info->magick, format, MaxTextExtent);
            info->filename[0] = '\0';
            Image* image = BlobToImage(info, data, size, exception);
            if (!image) {
                takeReason(exception, "The picture cannot be read.", reason);
            } else if (static_cast<int64_t>(image->columns) != w ||
                       static_cast<int64_t>(image->rows) != h) {
                if (reason) *reason = "The picture cannot be read.";
                DestroyImageList(image);
            } else {
                // Colours as the animator sees them: CMYK and other spaces become sRGB.
                if (image->colorspace != sRGBColorspace && image->colorspace != GRAYColorspace &&
                    image->colorspace != RGBColorspace) {
                    TransformImageColorspace(image, sRGBColorspace);
                }
                const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
                uint8_t* pixels = static_cast<uint8_t*>(std::malloc(bytes));
                if (!pixels) {
                    if (reason) *reason = "There is not enough memory for the picture.";
                } else if (ExportImagePixels(image, 0, 0, static_cast<size_t>(w), static_cast<size_t>(h),
                                             "RGB", CharPixel, pixels, exception) == MagickFalse) {
                    std::free(pixels);
                    takeReason(exception, "The picture cannot be read.", reason);
                } else {
                    out->pixels = pixels;
                    out->width = static_cast<int32_t>(w);
                    out->height = static_cast<int32_t>(h);
                    ok = true;
                }
                DestroyImageList(image);
            }
        }
    }
    if (info) DestroyImageInfo(info);
    DestroyExceptionInfo(exception);
    return ok;
}

bool encodeImage(const uint8_t* bgr, int32_t width, int32_t height, const char* format,
                 bool runLength, std::vector<uint8_t>* out, std::string* reason) {
    out->clear();
    if (!bgr || width < 1 || height < 1 || !format) {
        if (reason) *reason = "The picture is empty.";
        return false;
    }
    if (!startLibrary()) {
        if (reason) *reason = "The picture library has been closed.";
        return false;
    }
    ExceptionInfo* exception = AcquireExceptionInfo();
    ImageInfo* info = infoFor(format);
    bool ok = false;
    Image* image = info ? ConstituteImage(static_cast<size_t>(width), static_cast<size_t>(height), "BGR",
                                          CharPixel, bgr, exception)
                        : nullptr;
    if (!image) {
        takeReason(exception, "The picture cannot be encoded.", reason);
    } else {
        CopyMagickString(image->magick, format, MaxTextExtent);
        image->filename[0] = '\0';
        image->depth = 8;
        if (runLength) {
            image->compression = RLECompression;
            info->compression = RLECompression;
        }
        // Line art compresses well at a fast setting: zlib level 1 with adaptive filters.
        if (std::strcmp(format, "PNG") == 0) info->quality = 15;
        size_t length = 0;
        void* blob = ImageToBlob(info, image, &length, exception);
        if (!blob || length == 0) {
            takeReason(exception, "The picture cannot be encoded.", reason);
        } else {
            const uint8_t* bytes = static_cast<const uint8_t*>(blob);
            out->assign(bytes, bytes + length);
            ok = true;
        }
        if (blob) RelinquishMagickMemory(blob);
        DestroyImageList(image);
    }
    if (info) DestroyImageInfo(info);
    DestroyExceptionInfo(exception);
    return ok;
}

}  // namespace host
