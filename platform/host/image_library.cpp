// MagickCore through memory blobs (see image_library.h).
//
// The library is opened with dlopen on first use rather than linked: it brings some twenty
// libraries of its own (ICU, fontconfig, XML, FFTW, ...) whose loading and relocation would
// otherwise lengthen every start of the program, while most sessions never read a picture.

#include "platform/host/image_library.h"

#include <dlfcn.h>
#include <magick/MagickCore.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace host {
namespace {

// clang-format off
#define LMV_MAGICK_FUNCTIONS(X) \
    X(MagickCoreGenesis) \
    X(MagickCoreTerminus) \
    X(AcquireImageInfo) \
    X(CopyMagickString) \
    X(AcquireExceptionInfo) \
    X(DestroyExceptionInfo) \
    X(DestroyImageInfo) \
    X(DestroyImageList) \
    X(PingBlob) \
    X(BlobToImage) \
    X(TransformImageColorspace) \
    X(ExportImagePixels) \
    X(ConstituteImage) \
    X(ImageToBlob) \
    X(RelinquishMagickMemory) \
    X(SetImageInfoBlob) \
    X(SetImageInfo) \
    X(GetMagickInfo) \
    X(SetMagickResourceLimit) \
    X(GetMagickResourceLimit) \
    X(ResetLinkedListIterator) \
    X(GetNextValueInLinkedList)
// clang-format on

// The library's entry points, typed by its own header.
struct MagickApi {
#define LMV_MAGICK_POINTER(name) decltype(&::name) name = nullptr;
    LMV_MAGICK_FUNCTIONS(LMV_MAGICK_POINTER)
#undef LMV_MAGICK_POINTER
};

MagickApi g_api;
std::mutex g_libraryLock;
bool g_started = false;
bool g_stopped = false;
bool g_missing = false;

// Opens the library and finds every entry point; false (and nothing kept) when one is missing.
bool openLibrary() {
    const char* const names[] = {LMV_MAGICKCORE_SONAME, LMV_MAGICKCORE_PATH};
    void* handle = nullptr;
    for (const char* name : names) {
        handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
    }
    if (!handle) return false;
    MagickApi api;
    bool complete = true;
#define LMV_MAGICK_FIND(name)                                              \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name)); \
    complete = complete && api.name != nullptr;
    LMV_MAGICK_FUNCTIONS(LMV_MAGICK_FIND)
#undef LMV_MAGICK_FIND
    if (!complete) {
        dlclose(handle);
        return false;
    }
    // The handle stays open for the rest of the run.
    g_api = api;
    return true;
}

// Opens and starts MagickCore once; false when it cannot be opened or has been ended.
bool startLibrary() {
    std::lock_guard<std::mutex> lock(g_libraryLock);
    if (g_stopped || g_missing) return false;
    if (!g_started) {
        if (!openLibrary()) {
            g_missing = true;
            return false;
        }
        g_api.MagickCoreGenesis(nullptr, MagickFalse);
        // One thread: the program reads one picture at a time, and the library's own threads
        // save little on it (a 4000 x 3000 JPEG reads about as fast on one as on eight), while
        // they would stay in the process, idle, until it ends.
        g_api.SetMagickResourceLimit(ThreadResource, 1);
        g_started = true;
    }
    return true;
}

// Why startLibrary said no.
const char* unavailableReason() {
    std::lock_guard<std::mutex> lock(g_libraryLock);
    return g_missing ? "The picture library (ImageMagick) is not installed."
                     : "The picture library has been closed.";
}

// An ImageInfo that names the format itself, with the library's own name parsing given nothing
// but that format.
ImageInfo* infoFor(const char* format) {
    ImageInfo* info = g_api.AcquireImageInfo();
    if (!info) return nullptr;
    g_api.CopyMagickString(info->magick, format, MaxTextExtent);
    info->filename[0] = '\0';
    info->affirm = MagickTrue;
    // The first picture only: animated GIF, multi-page TIFF and layered PSD give their first.
    info->scene = 0;
    info->number_scenes = 1;
    return info;
}

// One call into the library: started, with its exception record and an ImageInfo naming the
// format (null when the library could not make one), both given back when the call ends.
struct LibraryCall {
    ExceptionInfo* exception = nullptr;
    ImageInfo* info = nullptr;

    LibraryCall() = default;
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;
    ~LibraryCall() {
        if (info) g_api.DestroyImageInfo(info);
        if (exception) g_api.DestroyExceptionInfo(exception);
    }

    // False, with the reason, when the library is not there.
    bool open(const char* format, std::string* reason) {
        if (!startLibrary()) {
            if (reason) *reason = unavailableReason();
            return false;
        }
        exception = g_api.AcquireExceptionInfo();
        info = infoFor(format);
        return true;
    }
};

// Coders that must never see a file the animator picked, whatever it holds: vector drawings
// and scripts that reach other files, fonts or the network (SVG, MVG, MSL, PostScript and PDF,
// WMF, ...), text renderers, coders that hand the file to an outside program (Ghostscript,
// ffmpeg, raw camera converters, Graphviz), and the library's own pseudo-formats (pictures made
// from their name, the X server, cache files beside the picture). Named by coder module and
// by format name alike.
bool isUnsafeCoder(const char* name) {
    static const char* const kUnsafe[] = {
        // vector drawings, scripts and page descriptions
        "SVG",
        "SVGZ",
        "MSVG",
        "RSVG",
        "MVG",
        "MSL",
        "PS",
        "PS2",
        "PS3",
        "EPS",
        "EPI",
        "EPSF",
        "EPSI",
        "EPT",
        "EPT2",
        "EPT3",
        "PDF",
        "EPDF",
        "PDFA",
        "AI",
        "POCKETMOD",
        "XPS",
        "PCL",
        "WMF",
        "WMZ",
        "EMF",
        "WPG",
        "PES",
        "CGM",
        "FIG",
        "HPGL",
        "HPG",
        "DVI",
        "DOT",
        "GV",
        // text and fonts
        "TXT",
        "TEXT",
        "LABEL",
        "CAPTION",
        "PANGO",
        "TTF",
        "TTC",
        "OTF",
        "PFA",
        "PFB",
        "DFONT",
        "HTML",
        "HTM",
        "SHTML",
        "JSON",
        "INFO",
        "BRAILLE",
        // outside programs
        "VIDEO",
        "MPEG",
        "MPG",
        "MP4",
        "M2V",
        "M4V",
        "MOV",
        "MKV",
        "WEBM",
        "WMV",
        "AVI",
        "3GP",
        "3G2",
        "APNG",
        "DNG",
        "URL",
        "HTTP",
        "HTTPS",
        "FTP",
        "FILE",
        // pseudo-formats and coders that read other files or devices
        "XC",
        "CANVAS",
        "GRADIENT",
        "RADIAL-GRADIENT",
        "PLASMA",
        "FRACTAL",
        "PATTERN",
        "MAGICK",
        "HALD",
        "INLINE",
        "DATA",
        "X",
        "VID",
        "STEGANO",
        "TILE",
        "MPC",
        "CACHE",
        "MPR",
        "MPRI",
        "EPHEMERAL",
        "NULL",
        "CLIP",
        "MASK",
        "MATTE",
        "PREVIEW",
        "HISTOGRAM",
        "THUMBNAIL",
        "SCREENSHOT",
        "CLIPBOARD",
        "SHOW",
        "WIN",
        "PRINT",
        "LAUNCH",
        "BROWSE",
        "EDIT",
    };
    if (!name || !*name) return false;
    for (const char* unsafe : kUnsafe) {
        if (std::strcmp(name, unsafe) == 0) return true;
    }
    return false;
}

// The library's record of a format, when it has one that reads pictures.
const MagickInfo* readableCoder(const char* format, ExceptionInfo* exception) {
    const MagickInfo* coder = format && *format ? g_api.GetMagickInfo(format, exception) : nullptr;
    return coder && coder->decoder ? coder : nullptr;
}

bool coderIsUnsafe(const char* format, const MagickInfo* coder) {
    return isUnsafeCoder(format) ||
           (coder && (isUnsafeCoder(coder->name) || isUnsafeCoder(coder->magick_module)));
}

constexpr const char* kTooLarge = "The picture is too large.";

void takeReason(ExceptionInfo* exception, const char* fallback, std::string* reason) {
    if (!reason) return;
    // The library's own wording is not shown to the animator; running into its limits is the
    // one failure that says something the animator can act on.
    const bool limited = exception && (exception->severity == ResourceLimitError ||
                                       (exception->severity == CacheError && exception->reason &&
                                        std::strstr(exception->reason, "exhausted") != nullptr));
    *reason = limited ? kTooLarge : fallback;
}

// The library's limits lowered to a caller's for one decode: its pixels and buffers in memory
// only, never in memory-mapped or disk caches, whose pages count against the program as much as
// memory does and which would turn a refusal into a long wait. The limits it had come back when
// the decode ends, so that writing a picture later is not held to what one reading had left.
class LimitedDecode {
public:
    explicit LimitedDecode(const DecodeLimits& limits) {
        for (int i = 0; i < kCount; ++i) saved_[i] = g_api.GetMagickResourceLimit(kTypes[i]);
        const MagickSizeType side =
            limits.maxSide > 0 ? static_cast<MagickSizeType>(limits.maxSide) : 0;
        const MagickSizeType wanted[kCount] = {limits.memoryBytes, 0, 0, side, side};
        for (int i = 0; i < kCount; ++i) g_api.SetMagickResourceLimit(kTypes[i], wanted[i]);
        // The system's policy may hold a side lower still.
        const MagickSizeType width = g_api.GetMagickResourceLimit(WidthResource);
        const MagickSizeType height = g_api.GetMagickResourceLimit(HeightResource);
        maxWidth = static_cast<int64_t>(width < side ? width : side);
        maxHeight = static_cast<int64_t>(height < side ? height : side);
    }
    ~LimitedDecode() {
        for (int i = 0; i < kCount; ++i) g_api.SetMagickResourceLimit(kTypes[i], saved_[i]);
    }
    LimitedDecode(const LimitedDecode&) = delete;
    LimitedDecode& operator=(const LimitedDecode&) = delete;

    // The largest width and height the library takes meanwhile.
    int64_t maxWidth = 0;
    int64_t maxHeight = 0;

private:
    static constexpr int kCount = 5;
    static constexpr ResourceType kTypes[kCount] = {MemoryResource, MapResource, DiskResource,
                                                    WidthResource, HeightResource};
    MagickSizeType saved_[kCount] = {};
};

constexpr const char* kCutShort = "The picture is cut short.";

// Whether the text of a decoder's warning or error says that the data ended before the picture
// did ("Premature end of JPEG file", "unexpected end-of-file", "insufficient image data").
bool speaksOfEarlyEnd(const char* text) {
    if (!text) return false;
    static const char* const kWords[] = {"premature end", "unexpected end", "end-of-file",
                                         "end of file", "insufficient image data"};
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : kWords)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// Whether the decoder recorded, with the picture it returned, that its data ended early: the
// rest of such a picture is the decoder's filling (a JPEG cut short comes back whole, grey past
// the cut), not the file's. Decoders record into the call's exception and into the picture's
// own. Any other warning leaves a whole picture.
bool endedEarly(ExceptionInfo* exception, Image* image) {
    ExceptionInfo* const records[] = {exception, image ? &image->exception : nullptr};
    for (ExceptionInfo* record : records) {
        if (!record) continue;
        if (record->severity != UndefinedException &&
            (speaksOfEarlyEnd(record->reason) || speaksOfEarlyEnd(record->description)))
            return true;
        auto* list = static_cast<LinkedListInfo*>(record->exceptions);
        if (!list) continue;
        g_api.ResetLinkedListIterator(list);
        while (auto* p = static_cast<const ExceptionInfo*>(g_api.GetNextValueInLinkedList(list)))
            if (speaksOfEarlyEnd(p->reason) || speaksOfEarlyEnd(p->description)) return true;
    }
    return false;
}

bool sizeFits(int64_t w, int64_t h, int64_t maxWidth, int64_t maxHeight, int64_t maxPixels) {
    return w >= 1 && h >= 1 && w <= maxWidth && h <= maxHeight && w * h <= maxPixels;
}

}  // namespace

void stopImageLibrary() {
    std::lock_guard<std::mutex> lock(g_libraryLock);
    if (g_started && !g_stopped) g_api.MagickCoreTerminus();
    g_stopped = true;
}

ImageKind identifyImage(const uint8_t* data, size_t size, std::string* format,
                        std::string* reason) {
    format->clear();
    if (!data || size == 0) return ImageKind::Unknown;
    LibraryCall call;
    if (!call.open("", reason)) return ImageKind::Unavailable;
    ImageInfo* info = call.info;
    if (!info) {
        if (reason) *reason = "The picture cannot be read.";
        return ImageKind::Unavailable;
    }
    // No name and no format: the library looks at the bytes alone.
    info->affirm = MagickFalse;
    info->magick[0] = '\0';
    info->filename[0] = '\0';
    g_api.SetImageInfoBlob(info, data, size);
    g_api.SetImageInfo(info, 0, call.exception);
    g_api.SetImageInfoBlob(info, nullptr, 0);
    const std::string found(info->magick);
    if (found.empty()) return ImageKind::Unknown;
    const MagickInfo* coder = readableCoder(found.c_str(), call.exception);
    if (coderIsUnsafe(found.c_str(), coder)) {
        *format = found;
        return ImageKind::Unsafe;
    }
    if (!coder) return ImageKind::Unknown;
    *format = found;
    return ImageKind::Raster;
}

bool decodeImage(const uint8_t* data, size_t size, const char* format, const DecodeLimits& limits,
                 DecodedImage* out, std::string* reason) {
    *out = DecodedImage{};
    if (!data || size == 0 || !format) {
        if (reason) *reason = "The picture is empty.";
        return false;
    }
    LibraryCall call;
    if (!call.open(format, reason)) return false;
    ExceptionInfo* exception = call.exception;
    ImageInfo* info = call.info;
    if (coderIsUnsafe(format, readableCoder(format, exception))) {
        if (reason) *reason = "This is not a picture the desk can read.";
        return false;
    }
    const LimitedDecode limited(limits);
    const int64_t maxWidth = limited.maxWidth, maxHeight = limited.maxHeight;
    // A size the header gave is refused before the library reads it: the library's own check
    // would only say that the file cannot be read.
    if (limits.width > 0 && limits.height > 0 &&
        !sizeFits(limits.width, limits.height, maxWidth, maxHeight, limits.maxPixels)) {
        if (reason) *reason = kTooLarge;
        return false;
    }
    bool ok = false;
    // The size first, from the header alone.
    Image* pinged = info ? g_api.PingBlob(info, data, size, exception) : nullptr;
    if (!pinged) {
        takeReason(exception, "The picture cannot be read.", reason);
    } else {
        const int64_t w = static_cast<int64_t>(pinged->columns);
        const int64_t h = static_cast<int64_t>(pinged->rows);
        g_api.DestroyImageList(pinged);
        if (!sizeFits(w, h, maxWidth, maxHeight, limits.maxPixels)) {
            if (reason) *reason = kTooLarge;
        } else {
            g_api.CopyMagickString(info->magick, format, MaxTextExtent);
            info->filename[0] = '\0';
            Image* image = g_api.BlobToImage(info, data, size, exception);
            if (!image) {
                takeReason(
                    exception,
                    endedEarly(exception, nullptr) ? kCutShort : "The picture cannot be read.",
                    reason);
            } else if (endedEarly(exception, image)) {
                if (reason) *reason = kCutShort;
                g_api.DestroyImageList(image);
            } else if (static_cast<int64_t>(image->columns) != w ||
                       static_cast<int64_t>(image->rows) != h) {
                if (reason) *reason = "The picture cannot be read.";
                g_api.DestroyImageList(image);
            } else {
                // Colours as the animator sees them: CMYK and other spaces become sRGB, and so do
                // the linear light of OpenEXR and Radiance pictures (or a PNG of gamma 1), which
                // would otherwise come out too dark.
                if (image->colorspace != sRGBColorspace && image->colorspace != GRAYColorspace) {
                    g_api.TransformImageColorspace(image, sRGBColorspace);
                }
                // A picture with transparency keeps its alpha for the caller to lay it on paper.
                const bool alpha = image->matte != MagickFalse;
                const int channels = alpha ? 4 : 3;
                const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * channels;
                uint8_t* pixels = static_cast<uint8_t*>(std::malloc(bytes));
                if (!pixels) {
                    if (reason) *reason = "There is not enough memory for the picture.";
                } else if (g_api.ExportImagePixels(image, 0, 0, static_cast<size_t>(w),
                                                   static_cast<size_t>(h), alpha ? "RGBA" : "RGB",
                                                   CharPixel, pixels, exception) == MagickFalse) {
                    std::free(pixels);
                    takeReason(exception, "The picture cannot be read.", reason);
                } else {
                    out->pixels = pixels;
                    out->width = static_cast<int32_t>(w);
                    out->height = static_cast<int32_t>(h);
                    out->channels = channels;
                    ok = true;
                }
                g_api.DestroyImageList(image);
            }
        }
    }
    return ok;
}

bool encodeImage(const uint8_t* bgr, int32_t width, int32_t height, const char* format,
                 bool runLength, std::vector<uint8_t>* out, std::string* reason) {
    out->clear();
    if (!bgr || width < 1 || height < 1 || !format) {
        if (reason) *reason = "The picture is empty.";
        return false;
    }
    LibraryCall call;
    if (!call.open(format, reason)) return false;
    ExceptionInfo* exception = call.exception;
    ImageInfo* info = call.info;
    bool ok = false;
    Image* image =
        info ? g_api.ConstituteImage(static_cast<size_t>(width), static_cast<size_t>(height), "BGR",
                                     CharPixel, bgr, exception)
             : nullptr;
    if (!image) {
        takeReason(exception, "The picture cannot be encoded.", reason);
    } else {
        g_api.CopyMagickString(image->magick, format, MaxTextExtent);
        image->filename[0] = '\0';
        image->depth = 8;
        if (runLength) {
            image->compression = RLECompression;
            info->compression = RLECompression;
        }
        size_t length = 0;
        void* blob = g_api.ImageToBlob(info, image, &length, exception);
        if (!blob || length == 0) {
            takeReason(exception, "The picture cannot be encoded.", reason);
        } else {
            const uint8_t* bytes = static_cast<const uint8_t*>(blob);
            out->assign(bytes, bytes + length);
            ok = true;
        }
        if (blob) g_api.RelinquishMagickMemory(blob);
        g_api.DestroyImageList(image);
    }
    return ok;
}

}  // namespace host
