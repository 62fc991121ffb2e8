#pragma once
// Turning a picture into the layout sheet and the layout sheet into a picture.

#include <cstdint>

// Places a picture (width x height pixels of three bytes, top row first) on a white 720 x 576
// canvas, each axis by itself: a smaller picture is centred, a larger one shows its middle. Its
// brightness then becomes layout ink with a contrast stretch: the darkest point of the canvas,
// or the darkest layout colour of the export palette when that is darker, becomes the darkest
// ink, and white the blank pixel. Only the largest channel of a pixel counts, so the channel
// order does not matter. `sheet` receives 720 x 576 layout pixels.
void importLayoutPicture(const uint8_t* pixels, int32_t width, int32_t height,
                         const uint8_t* exportPalette, uint8_t* sheet);

// An indexed picture (one byte a pixel, `pitch` bytes a row, top row first) in the colours of a
// 768-byte RGB palette, as RgbImage::save takes a picture: rows from the bottom up, blue, green,
// red; `out` holds width x height x 3 bytes.
void indexedToBgrBottomUp(const uint8_t* indices, int32_t pitch, int32_t width, int32_t height,
                          const uint8_t* palette, uint8_t* out);

// The sheet in the colours of `palette` (768 bytes RGB), as RgbImage::save takes a picture:
// rows from the bottom up, blue, green, red; `out` holds 720 x 576 x 3 bytes.
void exportLayoutPicture(const uint8_t* sheet, const uint8_t* palette, uint8_t* out);
