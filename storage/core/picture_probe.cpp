// The picture probe (see picture_probe.h).

#include "storage/core/picture_probe.h"

#include <cstring>

#include "storage/core/tga_file.h"

namespace {

// True only when at least at + length bytes are present, so a short file is never read past its
// end. `at` lets a signature sit later in the file, as WebP's second tag does at byte 8.
bool startsWith(const uint8_t* data, size_t size, const char* magic, size_t length,
                size_t at = 0) {
    return size >= at + length && std::memcmp(data + at, magic, length) == 0;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

const char* extensionOf(const char* name) {
    // A null name has no extension, so hasExtension and formatForExtension treat it as no match.
    if (!name) return nullptr;
    const char* dot = std::strrchr(name, '.');
    // A '.' inside a folder name is no extension.
    if (!dot || std::strpbrk(dot, "\\/")) return nullptr;
    return dot + 1;
}

// One extension paired with the format written for it.
struct ExtensionRow {
    const char* extension;
    PictureFormat format;
};

// The formats a picture is written in. Extensions such as PRINT, SHOW, HTML or MPC that make
// the image library print, open windows or spread files elsewhere are deliberately absent.
constexpr ExtensionRow kWritable[] = {
    {"TGA", PictureFormat::Targa}, {"PNG", PictureFormat::Png},  {"JPG", PictureFormat::Jpeg},
    {"JPEG", PictureFormat::Jpeg}, {"JPE", PictureFormat::Jpeg}, {"BMP", PictureFormat::Bmp},
    {"TIF", PictureFormat::Tiff},  {"TIFF", PictureFormat::Tiff}, {"GIF", PictureFormat::Gif},
    {"PSD", PictureFormat::Psd},   {"PPM", PictureFormat::Pnm},  {"PNM", PictureFormat::Pnm},
    {"WEBP", PictureFormat::WebP},
};

}  // namespace

// Letters are compared without ASCII case, and both strings must end together: for "a.tiff"
// against "TIF" the first three letters match, but 'f' is left over, so the answer is false.
bool hasExtension(const char* name, const char* extension) {
    const char* ext = extensionOf(name);
    if (!ext) return false;
    size_t i = 0;
    for (; ext[i] && extension[i]; ++i) {
        if (upper(ext[i]) != upper(extension[i])) return false;
    }
    return ext[i] == '\0' && extension[i] == '\0';
}

// The footer test comes first because TGA has no leading signature, and the name test comes last.
// A file called "x.tga" holding PNG bytes is therefore Png, while an unsigned "x.tga" is Targa.
PictureFormat probePicture(const uint8_t* data, size_t size, const char* name) {
    if (hasTargaFooter(data, size)) return PictureFormat::Targa;
    if (startsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return PictureFormat::Png;
    if (startsWith(data, size, "\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
    if (startsWith(data, size, "GIF87a", 6) || startsWith(data, size, "GIF89a", 6)) return PictureFormat::Gif;
    // "BM" alone is not enough: a file shorter than 26 bytes falls through to the tests below.
    if (startsWith(data, size, "BM", 2) && size >= 26) return PictureFormat::Bmp;
    if (startsWith(data, size, "II*\0", 4) || startsWith(data, size, "MM\0*", 4)) return PictureFormat::Tiff;
    // Only bytes 0 to 3 and 8 to 11 are compared; the four between them are not checked.
    if (startsWith(data, size, "RIFF", 4) && startsWith(data, size, "WEBP", 4, 8)) return PictureFormat::WebP;
    // 'P', a digit from 1 to 6, then a blank, tab or line break, so "P7" or "P6x" are not Pnm.
    if (size >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6' &&
        (data[2] == ' ' || data[2] == '\n' || data[2] == '\r' || data[2] == '\t')) {
        return PictureFormat::Pnm;
    }
    if (startsWith(data, size, "8BPS", 4)) return PictureFormat::Psd;
    if (hasExtension(name, "TGA")) return PictureFormat::Targa;
    return PictureFormat::Unknown;
}

const char* imageLibraryFormat(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png: return "PNG";
        case PictureFormat::Jpeg: return "JPEG";
        case PictureFormat::Gif: return "GIF";
        case PictureFormat::Bmp: return "BMP";
        case PictureFormat::Tiff: return "TIFF";
        case PictureFormat::WebP: return "WEBP";
        case PictureFormat::Pnm: return "PNM";
        case PictureFormat::Psd: return "PSD";
        case PictureFormat::Unknown:
        case PictureFormat::Targa: break;
    }
    // Reached for Unknown, for Targa and for any value outside the enumerators.
    return nullptr;
}

// The first row whose extension matches wins. "a.jpeg" matches the JPEG row and gives Jpeg, and
// both "PPM" and "PNM" give Pnm.
PictureFormat formatForExtension(const char* name) {
    for (const ExtensionRow& row : kWritable) {
        if (hasExtension(name, row.extension)) return row.format;
    }
    return PictureFormat::Unknown;
}
