#pragma once
// Decides what a picture file is from its bytes, before any decoder sees it. Only formats
// named here are ever decoded: content the probe does not know (SVG, MSL, scripts, text) is
// refused whatever the file is called.

#include <cstddef>
#include <cstdint>

enum class PictureFormat {
    Unknown,
    Targa,  // read by our own reader
    Png,
    Jpeg,
    Gif,
    Bmp,
    Tiff,
    WebP,
    Pnm,
    Psd,
};

// The format of a file's bytes. TGA has no signature: a file is TGA when it ends with the TGA
// footer, or when its name ends in ".tga" (any case) and no other signature matches.
PictureFormat probePicture(const uint8_t* data, size_t size, const char* name);

// The image library's name of a format ("PNG", "JPEG"...); null for Unknown and Targa.
const char* imageLibraryFormat(PictureFormat format);

// The format a picture is written in, from the extension after the last '.' of a name
// (compared without case): "TGA" is ours, the others a short list of picture formats the image
// library encodes. Unknown for anything else, including a name without a '.'.
PictureFormat formatForExtension(const char* name);

// True when the name's extension equals `extension` ignoring case ("TIFF" for "a.tiff").
bool hasExtension(const char* name, const char* extension);
