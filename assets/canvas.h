#pragma once
// An 8-bit picture being drawn by the generator, with the few primitives the interface art is
// made of: fills, lines, bevelled boxes and small bitmaps given as text.

#include <cstdint>
#include <string>
#include <vector>

// Which cell of a picture each pixel was painted for, kept while a canvas records: every pixel
// is painted for the cell of the drawing that paints it (PaintingCell below), must lie inside
// that cell, and may not have been painted for another cell before. The cells themselves must
// lie apart. What breaks these rules is written down as a fault.
class CellRecord {
public:
    struct Cell {
        std::string name;
        int x, y, w, h;
    };

    CellRecord(int width, int height);

    void begin(const Cell& cell);
    void end();
    void paint(int x, int y);

    // The cells painted, each once, in the order they were first painted.
    const std::vector<Cell>& cells() const { return cells_; }
    // What broke the rules, the first of each kind for each cell; empty when nothing did.
    std::vector<std::string> faults() const;

private:
    int cellIndex(const Cell& cell);
    void fault(int kind, const std::string& text);

    int width_;
    std::vector<int32_t> owner_;  // per pixel: the cell it was painted for, -1 for none
    std::vector<Cell> cells_;
    int current_ = -1;
    std::vector<std::string> faults_;
    std::vector<std::pair<int, int>> reported_;  // (cell, kind) pairs already written down
};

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

    // From now on the pixels painted are recorded in `record` (null: not recorded).
    void setRecord(CellRecord* record) { record_ = record; }
    CellRecord* record() const { return record_; }
    // Records the rectangle as painted by what wrote its pixels straight into data().
    void touch(int x, int y, int w, int h);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    CellRecord* record_ = nullptr;
};

// The drawing in this scope paints `cell` of the canvas, when the canvas records.
class PaintingCell {
public:
    PaintingCell(Canvas& canvas, const CellRecord::Cell& cell) : record_(canvas.record()) {
        if (record_ != nullptr) record_->begin(cell);
    }
    ~PaintingCell() {
        if (record_ != nullptr) record_->end();
    }
    PaintingCell(const PaintingCell&) = delete;
    PaintingCell& operator=(const PaintingCell&) = delete;

private:
    CellRecord* record_;
};
