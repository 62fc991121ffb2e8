#pragma once
// A minimal PNG writer for looking at screenshots: 8-bit RGB, uncompressed deflate blocks.

#include <cstdint>
#include <string>

// Writes width x height pixels of three bytes (red, green, blue), rows top-down; false when
// the file cannot be written.
bool writePng(const std::string& path, const uint8_t* rgb, int width, int height);
