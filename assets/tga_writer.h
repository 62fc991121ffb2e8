#pragma once
// Writes the interface pictures: 800 x 600 colour-mapped run-length TGA files with the
// colour map, the image rows bottom first, an extension area, the scan-line table the program
// reads its rows through, and the TGA 2.0 footer.

#include <cstdint>
#include <vector>

#include "assets/canvas.h"

// The file bytes of an 800 x 600 canvas with the given palette (256 entries of R, G, B).
std::vector<uint8_t> encodeInterfacePicture(const Canvas& canvas, const uint8_t* palette);

// Run-length packets of one row: repeats of 2 or more equal bytes become repeat packets,
// everything else literal packets, each packet at most 128 pixels.
void encodeTargaRow(const uint8_t* row, int width, std::vector<uint8_t>& out);

bool writeFileBytes(const char* path, const std::vector<uint8_t>& bytes);
