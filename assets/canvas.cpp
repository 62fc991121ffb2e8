/*
 * Holds an 8-bit indexed picture and a set of clipped drawing primitives, every one of which ends
 * in set(), so all pixel writes share one bounds check. CellRecord tracks which named cell each
 * painted pixel belongs to. While a record is attached, set() and touch() report each in-range
 * pixel to paint(). begin() makes a cell current, registering it and checking it against earlier
 * cells, and end() clears it, so a cell must be begun before its pixels are drawn. Rule breaks
 * become text faults, kept once per cell and kind.
 */
#include "assets/canvas.h"

#include <cstdlib>
#include <cstring>

Canvas::Canvas(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

uint8_t Canvas::at(int x, int y) const {
    // Reads outside the picture give index 0 instead of failing, so copy() from beyond a source's
    // edge writes 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::set(int x, int y, uint8_t index) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = index;
    // Only pixels that landed inside are reported, since out-of-range points already returned
    // above.
    if (record_ != nullptr) record_->paint(x, y);
}

// Marks pixels as painted without changing them, clipped to the picture like set().
void Canvas::touch(int x, int y, int w, int h) {
    if (record_ == nullptr) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < width_ && y + j < height_)
                record_->paint(x + i, y + j);
}

CellRecord::CellRecord(int width, int height)
    : width_(width), owner_(static_cast<size_t>(width) * height, -1) {}

// Cells are matched by name alone: a repeated name returns the first index even if its rectangle
// differs, and no overlap check is rerun.
int CellRecord::cellIndex(const Cell& cell) {
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].name == cell.name) return static_cast<int>(i);
    cells_.push_back(cell);
    // A new cell lies apart from every cell painted before it.
    const int index = static_cast<int>(cells_.size()) - 1;
    for (int i = 0; i < index; ++i) {
        const Cell& o = cells_[i];
        // Half-open intersection test: a cell at x 0, w 10 and one at x 10 do not overlap, because
        // 10 < 10 fails.
        if (cell.x < o.x + o.w && o.x < cell.x + cell.w && cell.y < o.y + o.h &&
            o.y < cell.y + cell.h)
            faults_.push_back("cell " + cell.name + " overlaps cell " + o.name);
    }
    return index;
}

void CellRecord::begin(const Cell& cell) { current_ = cellIndex(cell); }

void CellRecord::end() { current_ = -1; }

void CellRecord::fault(int kind, const std::string& text) {
    // Kind 0 is painting with no current cell, 1 is painting outside the cell, 2 is painting over
    // another cell; with current_ at -1, only the first stray pixel overall is reported.
    const std::pair<int, int> key{current_, kind};
    for (const auto& r : reported_)
        if (r == key) return;
    reported_.push_back(key);
    faults_.push_back(text);
}

void CellRecord::paint(int x, int y) {
    const std::string at = " at " + std::to_string(x) + ", " + std::to_string(y);
    if (current_ < 0) {
        fault(0, "a pixel painted outside every cell" + at);
        return;
    }
    const Cell& cell = cells_[current_];
    if (x < cell.x || y < cell.y || x >= cell.x + cell.w || y >= cell.y + cell.h)
        fault(1, "cell " + cell.name + " paints outside itself" + at);
    int32_t& owner = owner_[static_cast<size_t>(y) * width_ + x];
    if (owner >= 0 && owner != current_)
        fault(2, "cell " + cell.name + " paints over cell " + cells_[owner].name + at);
    // The pixel passes to the current cell even after a fault, so later checks compare against the
    // latest painter.
    owner = current_;
}

std::vector<std::string> CellRecord::faults() const { return faults_; }

void Canvas::fill(int x, int y, int w, int h, uint8_t index) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) set(x + i, y + j, index);
}

void Canvas::hline(int x, int y, int w, uint8_t index) { fill(x, y, w, 1, index); }
void Canvas::vline(int x, int y, int h, uint8_t index) { fill(x, y, 1, h, index); }

void Canvas::frame(int x, int y, int w, int h, uint8_t index) {
    hline(x, y, w, index);
    hline(x, y + h - 1, w, index);
    vline(x, y, h, index);
    vline(x + w - 1, y, h, index);
}

void Canvas::bevel(int x, int y, int w, int h, uint8_t light, uint8_t body, uint8_t dark) {
    fill(x, y, w, h, body);
    // The lit and dark strokes each stop one pixel short. For w 4, h 3 at (0, 0), the top-right
    // (3, 0) and bottom-left (0, 2) corners keep the body colour.
    hline(x, y, w - 1, light);
    vline(x, y, h - 1, light);
    hline(x + 1, y + h - 1, w - 1, dark);
    vline(x + w - 1, y + 1, h - 1, dark);
}

void Canvas::line(int x0, int y0, int x1, int y1, uint8_t index) {
    // Integer line with a combined error term; both endpoints are drawn and the loop ends exactly
    // on (x1, y1).
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, index);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::disc(int cx, int cy, int r, uint8_t index) {
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r + r) set(cx + i, cy + j, index);
}

void Canvas::ring(int cx, int cy, int r, uint8_t index) {
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i) {
            const int d = i * i + j * j;
            // Keeps what disc(r) covers but disc(r - 1) does not; for r 1 that is the 8 pixels
            // around the centre.
            if (d <= r * r + r && d > (r - 1) * (r - 1) + (r - 1)) set(cx + i, cy + j, index);
        }
}

void Canvas::copy(const Canvas& source, int sx, int sy, int w, int h, int x, int y) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) set(x + i, y + j, source.at(sx + i, sy + j));
}

void Canvas::pattern(int x, int y, const char* const* rows, int rowCount, const char* legend) {
    // -1 marks characters with no legend entry.
    int map[256];
    for (int& m : map) m = -1;
    // Legend entries: a character followed by a decimal index, separated by blanks.
    for (const char* p = legend; *p != '\0';) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const unsigned char key = static_cast<unsigned char>(*p++);
        int value = 0;
        while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
        map[key] = value;
    }
    for (int j = 0; j < rowCount; ++j) {
        const char* row = rows[j];
        for (int i = 0; row[i] != '\0'; ++i) {
            const int value = map[static_cast<unsigned char>(row[i])];
            // Unmapped characters are skipped, so they leave the pixels under them unchanged.
            if (value >= 0) set(x + i, y + j, static_cast<uint8_t>(value));
        }
    }
}

void Canvas::replace(int x, int y, int w, int h, uint8_t from, uint8_t to) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (at(x + i, y + j) == from) set(x + i, y + j, to);
}
