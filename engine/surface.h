#pragma once
// A plain 8-bit pixel surface and the dirty-rectangle sink that drawing code reports to.
// Everything that draws pixels (codec, strokes, blends, renderer, fonts, atlas blits) takes
// these instead of a window, so it can be tested and measured without a display.

#include <cstddef>
#include <cstdint>

struct Surface {
    uint8_t* pixels = nullptr;  // first pixel of the top row
    int pitch = 0;              // bytes from one row to the next (may exceed width)
    int width = 0;
    int height = 0;

    uint8_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    bool valid() const { return pixels != nullptr && width > 0 && height > 0 && pitch >= width; }
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Receives the rectangles that a drawing operation changed, so the screen can redraw them.
class DirtySink {
public:
    virtual ~DirtySink() = default;
    virtual void addDirtyRect(int x, int y, int width, int height) = 0;
};
