// Picture formats by name and the signatures the image library does not look for (see
// picture_probe.h).

#include "formats/picture_probe.h"

#include <cstring>

#include "formats/requester_paths.h"

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

const char* extensionOf(const char* name) {
    if (!name) return nullptr;
    const char* dot = std::strrchr(name, '.');
    // A '.' inside a folder name is no extension.
    if (!dot || std::strpbrk(dot, "\\/")) return nullptr;
    return dot + 1;
}

struct ExtensionRow {
    const char* extension;
    PictureFormat format;
};

// The formats a picture is written in. Extensions such as PRINT, SHOW, HTML or MPC that make
// the image library print, open windows or spread files elsewhere are deliberately absent.
constexpr ExtensionRow kWritable[] = {
    {"TGA", PictureFormat::Targa}, {"PNG", PictureFormat::Png},   {"JPG", PictureFormat::Jpeg},
    {"JPEG", PictureFormat::Jpeg}, {"JPE", PictureFormat::Jpeg},  {"BMP", PictureFormat::Bmp},
    {"TIF", PictureFormat::Tiff},  {"TIFF", PictureFormat::Tiff}, {"GIF", PictureFormat::Gif},
    {"PSD", PictureFormat::Psd},   {"PPM", PictureFormat::Pnm},   {"PNM", PictureFormat::Pnm},
    {"WEBP", PictureFormat::WebP},
};

// The pictures read, by extension: those written above and the other raster formats the image
// library reads by their content.
constexpr const char* kReadable[] = {
    "TGA", "JPG", "JPEG", "JPE", "PNG", "GIF", "BMP", "TIF", "TIFF", "PSD", "WEBP", "PPM",
    "PGM", "PBM", "PNM",  "PCX", "ICO", "SGI", "JP2", "J2K", "XPM",  "DDS", "EXR",
};

}  // namespace

bool isPictureName(const char* name) {
    for (const char* extension : kReadable) {
        if (hasExtension(name, extension)) return true;
    }
    return false;
}

bool hasExtension(const char* name, const char* extension) {
    const char* ext = extensionOf(name);
    if (!ext) return false;
    size_t i = 0;
    for (; ext[i] && extension[i]; ++i) {
        if (upper(ext[i]) != upper(extension[i])) return false;
    }
    return ext[i] == '\0' && extension[i] == '\0';
}

bool hasIconSignature(const uint8_t* data, size_t size) {
    // A reserved 0, type 1 (icon) or 2 (cursor), at least one picture, and the whole directory
    // of 16 bytes a picture in the file.
    if (size < 6 || data[0] != 0 || data[1] != 0 || (data[2] != 1 && data[2] != 2) || data[3] != 0)
        return false;
    const size_t count = static_cast<size_t>(data[4] | (data[5] << 8));
    return count > 0 && size - 6 >= 16 * count;
}

const char* imageLibraryFormat(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return "PNG";
        case PictureFormat::Jpeg:
            return "JPEG";
        case PictureFormat::Gif:
            return "GIF";
        case PictureFormat::Bmp:
            return "BMP";
        case PictureFormat::Tiff:
            return "TIFF";
        case PictureFormat::WebP:
            return "WEBP";
        case PictureFormat::Pnm:
            return "PNM";
        case PictureFormat::Psd:
            return "PSD";
        case PictureFormat::Unknown:
        case PictureFormat::Targa:
            break;
    }
    return nullptr;
}

PictureFormat formatForExtension(const char* name) {
    for (const ExtensionRow& row : kWritable) {
        if (hasExtension(name, row.extension)) return row.format;
    }
    return PictureFormat::Unknown;
}

bool pictureFileName(char* destination, size_t capacity, const char* typed, const char* type) {
    if (typed == nullptr || type == nullptr || typed[0] == '\0' || type[0] == '\0') return false;
    if (formatForExtension(typed) != PictureFormat::Unknown)
        return copyBounded(destination, capacity, typed);
    // The type is joined as text, never used as a format.
    char extension[32] = ".";
    if (!appendBounded(extension, sizeof extension, type)) return false;
    return appendExtension(destination, capacity, typed, extension);
}
