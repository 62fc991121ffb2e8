#pragma once
// The interface pictures: 800 x 600 colour-mapped run-length TGA files whose rows are found
// through the scan-line table at the end of the file. Decoding works on a byte buffer, so the
// loader, the tests and the picture tools share it without a display or a file system.

#include <cstddef>
#include <cstdint>

constexpr int kInterfacePictureWidth = 800;
constexpr int kInterfacePictureHeight = 600;
constexpr size_t kTargaHeaderSize = 18;
constexpr size_t kTargaColourMapSize = 256 * 3;
constexpr size_t kTargaImageOffset = kTargaHeaderSize + kTargaColourMapSize;  // 786
// From the end of the file: the scan-line table (600 offsets), then the footer.
constexpr size_t kTargaFooterSize = 26;
constexpr size_t kTargaScanTableSize = kInterfacePictureHeight * 4;
constexpr size_t kTargaTailSize = kTargaScanTableSize + kTargaFooterSize;  // 2426

// Decodes a whole interface picture file into `pixels` (800 x 600 bytes, rows top-down) and
// `palette` (256 entries of red, green, blue). Fails, leaving the outputs in an unspecified
// state, when the file is too short or its scan-line offsets do not rise strictly inside the
// image data. A row that decodes to fewer than 800 pixels leaves the rest of its pixels 0; the
// excess of a longer row is ignored. Never reads past the row's packets nor writes past the row.
bool decodeInterfacePicture(const uint8_t* data, size_t size, uint8_t* pixels, uint8_t* palette);

// The checks decodeInterfacePicture makes before it writes a pixel: true when the file is long
// enough and its scan-line offsets rise strictly inside the image data, so decoding it cannot
// fail.
bool interfacePictureIsWhole(const uint8_t* data, size_t size);

// Decodes one row's run-length packets (data, size) into at most `width` pixels; gives the
// number of pixels written.
int decodeTargaRow(const uint8_t* data, size_t size, uint8_t* row, int width);
