#pragma once
// An 8-bit picture being drawn by the generator, with the few primitives the interface art is
// made of: fills, lines, bevelled boxes and small bitmaps given as text.

#include <cstdint>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height, uint8_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }

    uint8_t at(int x, int y) const;
    void set(int x, int y, uint8_t index);  // ignores points outside
    void fill(int x, int y, int w, int h, uint8_t index);
    void hline(int x, int y, int w, uint8_t index);
    void vline(int x, int y, int h, uint8_t index);
    void frame(int x, int y, int w, int h, uint8_t index);
    // A box with a lit top-left edge and a shaded bottom-right edge around a filled body.
    void bevel(int x, int y, int w, int h, uint8_t light, uint8_t body, uint8_t dark);
    void line(int x0, int y0, int x1, int y1, uint8_t index);
    void disc(int cx, int cy, int r, uint8_t index);
    void ring(int cx, int cy, int r, uint8_t index);
    // Copies a rectangle of this canvas (or another) to (x, y), skipping nothing.
    void copy(const Canvas& source, int sx, int sy, int w, int h, int x, int y);
    // Draws a bitmap given as rows of characters; each character is looked up in the legend
    // ("X14 .2" maps 'X' to 14 and '.' to 2); characters not in the legend are left alone.
    void pattern(int x, int y, const char* const* rows, int rowCount, const char* legend);
    // Replaces every pixel of one index inside the rectangle by another.
    void replace(int x, int y, int w, int h, uint8_t from, uint8_t to);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};
