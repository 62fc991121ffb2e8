#pragma once
// Picture formats as the picture buffer names them: the formats a picture is written in, chosen
// by the extension of its name, and the one signature that the image library does not recognise
// by content although it reads the format. Which formats are read is decided by the image
// library from a file's bytes (host::identifyImage); TGA, which has no signature at all, by our
// own reader.

#include <cstddef>
#include <cstdint>

enum class PictureFormat {
    Unknown,
    Targa,  // written by our own writer
    Png,    // written by our own writer
    Jpeg,
    Gif,
    Bmp,
    Tiff,
    WebP,
    Pnm,
    Psd,
};

// Whether the bytes begin as a Windows icon or cursor file: a directory of at least one picture,
// all of it inside the data. The image library reads such files but does not know them by their
// bytes.
bool hasIconSignature(const uint8_t* data, size_t size);

// The image library's name of a format ("PNG", "JPEG"...); null for Unknown and Targa.
const char* imageLibraryFormat(PictureFormat format);

// The format a picture is written in, from the extension after the last '.' of a name
// (compared without case): "TGA" is ours, the others a short list of picture formats the image
// library encodes. Unknown for anything else, including a name without a '.'.
PictureFormat formatForExtension(const char* name);

// Whether a name is that of a picture the picture buffer reads, by its extension (compared
// without case): TGA and JPEG, and the other formats of pictures that drawing and scanning
// programs write (PNG, GIF, BMP, TIFF, PSD, WebP, PNM, PCX, ...). The file window lists such
// files as pictures, to be picked for Load Layout.
bool isPictureName(const char* name);

// True when the name's extension equals `extension` ignoring case ("TIFF" for "a.tiff").
bool hasExtension(const char* name, const char* extension);

// The name a picture typed on the Save Layout page is written under: the name as typed when its
// extension is that of a type the desk writes (sk.png is a PNG, sk.JPG a JPEG), else the name
// with "." and the page's type appended unless it ends with them (sk gives sk.TGA). False,
// destination untouched, when the name or the type is empty or the result does not fit.
bool pictureFileName(char* destination, size_t capacity, const char* typed, const char* type);
