/*
 * Provides the drawing layer for 32 x 32 command pictograms. Shapes are first collected in a Mask
 * (one 32-bit row per line, bit x for column x) by testing each pixel centre against a disc, ring,
 * polygon or capsule. Icon::paint then turns a Mask into palette indices, giving boundary pixels
 * an edge colour and interior pixels a fill colour. Icon also draws directly with dots, lines,
 * boxes and a tiny bitmap font. The motif functions build on both and can be stacked on one Icon,
 * where later drawing overwrites earlier pixels.
 */
#include "assets/command_icons_kit.h"

#include <cmath>

namespace cmdicon {

namespace {

constexpr float kPi = 3.14159265f;

// Bounds check shared by Mask and Icon: every write outside the fixed 32 x 32 grid is silently
// dropped, so shapes may overhang the icon edges.
bool inside(int x, int y) { return x >= 0 && x < 32 && y >= 0 && y < 32; }

// 3 x 5 glyphs, one byte a row, bit 2 the left column.
struct Glyph {
    char ch;
    uint8_t rows[5];
};

constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'C', {3, 4, 4, 4, 3}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'I', {7, 2, 2, 2, 7}}, {'S', {3, 4, 2, 1, 6}},
    {'X', {5, 5, 2, 5, 5}}, {'?', {6, 1, 2, 0, 2}}, {'#', {5, 7, 5, 7, 5}}, {'.', {0, 0, 0, 0, 2}},
    {'i', {2, 0, 2, 2, 2}},
};

// Linear search over the small font table; returns nullptr for characters it lacks, which text()
// then leaves blank.
const Glyph* findGlyph(char ch) {
    for (const Glyph& g : kFont)
        if (g.ch == ch) return &g;
    return nullptr;
}

// Edge-aware point-in-polygon test at a pixel centre (even-odd rule).
bool pointInPoly(const float* xy, int n, float px, float py) {
    bool in = false;
    // j trails i by one vertex, starting at the last, so each edge, including the closing edge
    // back to vertex 0, is tested once.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // The division only runs when the edge straddles py, which means yi != yj, so it never
        // divides by zero; each crossing to the right of px toggles the result.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// Distance from the point to the closest point of the segment: the projection t is clamped to
// 0..1, and a zero-length segment falls back to t = 0, the distance to (x0, y0).
float segmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// Arrow head: tip at (tx, ty), pointing along the unit vector (dx, dy).
void headTriangle(Mask& m, float tx, float ty, float dx, float dy, float len, float half) {
    // The base centre lies len back from the tip, and the two base corners sit half to each side
    // along the normal (-dy, dx).
    float bx = tx - dx * len, by = ty - dy * len;
    float nx = -dy, ny = dx;
    m.poly({tx, ty, bx + nx * half, by + ny * half, bx - nx * half, by - ny * half});
}

}  // namespace

// ---- Mask ---------------------------------------------------------------

bool Mask::get(int x, int y) const { return inside(x, y) && (rows[y] >> x & 1u); }

// Out-of-range coordinates are ignored; get() likewise reports them as unset, which paint() relies
// on to outline shapes that touch the icon border.
void Mask::set(int x, int y) {
    if (inside(x, y)) rows[y] |= 1u << x;
}

// A zero or negative w or h sets nothing.
Mask& Mask::rect(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j);
    return *this;
}

// r0 = -1 is below any distance, so the inner cut-off never applies and the ring becomes a filled
// disc.
Mask& Mask::disc(float cx, float cy, float r) { return ring(cx, cy, -1, r); }

Mask& Mask::ring(float cx, float cy, float r0, float r1, float a0, float a1) {
    // The +720 keeps fmod's argument positive for differences down to -720; e.g. a0 = -45, a1 = 45
    // gives span 90.
    float span = std::fmod(a1 - a0 + 720.0f, 360.0f);
    // A whole turn needs this flag because fmod maps a span of 360 to 0, which would keep only the
    // a0 direction.
    bool full = a1 - a0 >= 360.0f;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r1 || d < r0) continue;
            if (!full) {
                // dy is negated because screen y grows downwards, so positive angles run
                // counter-clockwise on screen.
                float a = std::atan2(-dy, dx) * 180.0f / kPi;
                // Angle measured from a0 into 0..360; with a0 = -45 and span 90, a pixel at -90
                // degrees gives rel 315 and is skipped.
                float rel = std::fmod(a - a0 + 720.0f, 360.0f);
                if (rel > span) continue;
            }
            set(x, y);
        }
    return *this;
}

Mask& Mask::poly(std::initializer_list<float> xy) {
    // Reads the list as x, y pairs; an odd trailing value is dropped by the integer division.
    return poly(xy.begin(), static_cast<int>(xy.size() / 2));
}

Mask& Mask::poly(const float* xy, int points) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (pointInPoly(xy, points, x + 0.5f, y + 0.5f)) set(x, y);
    return *this;
}

// Marks every pixel centre within r of the segment, giving a stroke with round ends.
Mask& Mask::capsule(float x0, float y0, float x1, float y1, float r) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (segmentDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1) <= r) set(x, y);
    return *this;
}

Mask& Mask::add(const Mask& o) {
    // Union and difference work a whole 32-pixel row per step.
    for (int y = 0; y < 32; ++y) rows[y] |= o.rows[y];
    return *this;
}

Mask& Mask::sub(const Mask& o) {
    for (int y = 0; y < 32; ++y) rows[y] &= ~o.rows[y];
    return *this;
}

// ---- Icon ---------------------------------------------------------------

void Icon::dot(int x, int y, uint8_t c) {
    if (inside(x, y)) px[y][x] = c;
}

void Icon::fill(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) dot(i, j, c);
}

void Icon::box(int x, int y, int w, int h, uint8_t c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

void Icon::hline(int x0, int x1, int y, uint8_t c) {
    for (int x = x0; x <= x1; ++x) dot(x, y, c);
}

void Icon::vline(int x, int y0, int y1, uint8_t c) {
    for (int y = y0; y <= y1; ++y) dot(x, y, c);
}

// Bresenham line for all directions; both endpoints are drawn, and err tracks the error of the
// next step so x, y or both advance each iteration.
void Icon::line(int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dot(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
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

// Each side covers w - 1 or h - 1 pixels, so every corner is drawn exactly once and the pattern
// counter n stays continuous; with on = 2, off = 1 the perimeter reads c, c, c2, c, c, c2 and so
// on.
void Icon::dashBox(int x, int y, int w, int h, uint8_t c, uint8_t c2, int on, int off) {
    // Walk the perimeter clockwise so the dashes run round the corners.
    int n = 0;
    auto put = [&](int i, int j) {
        uint8_t col = (n++ % (on + off)) < on ? c : c2;
        // A zero colour is skipped rather than written, so it leaves whatever is beneath.
        if (col) dot(i, j, col);
    };
    for (int i = x; i < x + w - 1; ++i) put(i, y);
    for (int j = y; j < y + h - 1; ++j) put(x + w - 1, j);
    for (int i = x + w - 1; i > x; --i) put(i, y + h - 1);
    for (int j = y + h - 1; j > y; --j) put(x, j);
}

// Overwrites only pixels in the mask; a pixel is edge when any of its four direct neighbours is
// outside the mask or off the grid.
void Icon::paint(const Mask& m, uint8_t fillColour, uint8_t edge) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!m.get(x, y)) continue;
            bool border =
                !m.get(x - 1, y) || !m.get(x + 1, y) || !m.get(x, y - 1) || !m.get(x, y + 1);
            px[y][x] = border ? edge : fillColour;
        }
}

// Each glyph is 3 columns plus a 1-column gap, the last gap dropped: "AB" at scale 1 gives 7, at
// scale 2 gives 14.
int textWidth(const char* s, int scale) {
    int n = 0;
    for (; *s; ++s) ++n;
    return n ? (4 * n - 1) * scale : 0;
}

// x advances 4 * scale per character even when no glyph is found, keeping the spacing textWidth
// reports.
void Icon::text(int x, int y, const char* s, uint8_t c, int scale) {
    for (; *s; ++s, x += 4 * scale) {
        const Glyph* g = findGlyph(*s);
        if (!g) continue;
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col)
                if (g->rows[r] >> (2 - col) & 1)
                    fill(x + col * scale, y + r * scale, scale, scale, c);
    }
}

// Swaps column x with 31 - x for the left half only; running across all 32 columns would swap
// every pair back.
void Icon::mirrorX() {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t t = px[y][x];
            px[y][x] = px[y][31 - x];
            px[y][31 - x] = t;
        }
}

void Icon::mirrorY() {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t t = px[y][x];
            px[y][x] = px[31 - y][x];
            px[31 - y][x] = t;
        }
}

// ---- motifs -------------------------------------------------------------

void sheet(Icon& ic, int x, int y, int w, int h) {
    // Fill first, then the box, so the outline sits on the sheet's outer pixels.
    ic.fill(x, y, w, h, kWhite);
    ic.box(x, y, w, h, kInk);
}

void ghostSheet(Icon& ic, int x, int y, int w, int h) {
    ic.fill(x, y, w, h, kPaler);
    ic.dashBox(x, y, w, h, kDim, kPaler, 2, 1);
}

void doodle(Icon& ic, int x, int y, int w, int amp, uint8_t c) {
    // A gentle wave, one period every 12 pixels, rising first.
    int px0 = x, py0 = y;
    // Sample i = 0 only records the start; each later sample is joined to the previous one so
    // steep parts have no gaps. With amp 2, i = 3 lands 2 pixels above y.
    for (int i = 0; i < w; ++i) {
        int py = y - static_cast<int>(std::lround(amp * std::sin(i * 2 * kPi / 12.0f)));
        if (i) ic.line(px0, py0, x + i, py, c);
        px0 = x + i;
        py0 = py;
    }
}

void marquee(Icon& ic, int x, int y, int w, int h) { ic.dashBox(x, y, w, h, kBlack, kWhite, 2, 2); }

void sheetStack(Icon& ic, int x, int y, int w, int h, int n, int step) {
    // Drawn back to front, so the front sheet at k = 0 overwrites the overlapping parts of those
    // behind it.
    for (int k = n - 1; k >= 0; --k) sheet(ic, x + k * step, y - k * step, w, h);
}

void arrow(Icon& ic, float x0, float y0, float x1, float y1, float r, float headLen, float headHalf,
           uint8_t fill, uint8_t edge) {
    // Normalised to a unit direction; the two points must differ.
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    dx /= len;
    dy /= len;
    float bx = x1 - dx * headLen, by = y1 - dy * headLen;
    float nx = -dy * r, ny = dx * r;
    Mask m;
    // The shaft quad runs from the start to the head's base, 2r wide, and is painted in the same
    // mask as the head so one outline surrounds both.
    m.poly({x0 + nx, y0 + ny, bx + nx, by + ny, bx - nx, by - ny, x0 - nx, y0 - ny});
    headTriangle(m, x1, y1, dx, dy, headLen, headHalf);
    ic.paint(m, fill, edge);
}

void arrow2(Icon& ic, float x0, float y0, float x1, float y1, float r, float headLen,
            float headHalf, uint8_t fill, uint8_t edge) {
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    dx /= len;
    dy /= len;
    // Both ends are pulled in by headLen so the shaft stops at each head's base.
    float ax = x0 + dx * headLen, ay = y0 + dy * headLen;
    float bx = x1 - dx * headLen, by = y1 - dy * headLen;
    float nx = -dy * r, ny = dx * r;
    Mask m;
    m.poly({ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny});
    headTriangle(m, x1, y1, dx, dy, headLen, headHalf);
    headTriangle(m, x0, y0, -dx, -dy, headLen, headHalf);
    ic.paint(m, fill, edge);
}

void arcArrow(Icon& ic, float cx, float cy, float r, float a0, float sweep, float halfWidth,
              float headLen, float headHalf, uint8_t fill, uint8_t edge) {
    Mask m;
    // ring() needs an ascending angle range, so a negative sweep is turned into lo = a0 + sweep,
    // hi = a0.
    float lo = sweep >= 0 ? a0 : a0 + sweep;
    float hi = sweep >= 0 ? a0 + sweep : a0;
    m.ring(cx, cy, r - halfWidth, r + halfWidth, lo, hi);
    float a = (a0 + sweep) * kPi / 180.0f;
    // End point of the sweep, with sin subtracted because screen y points down; for a0 = 0, sweep
    // = 90 it is (cx, cy - r) with tangent (-1, 0).
    float ex = cx + r * std::cos(a), ey = cy - r * std::sin(a);
    float tx = -std::sin(a), ty = -std::cos(a);  // counter-clockwise tangent on screen
    if (sweep < 0) {
        tx = -tx;
        ty = -ty;
    }
    // The head's base sits a little behind the arc's end so the two join.
    float bx = ex - tx * 1.0f, by = ey - ty * 1.0f;
    // The tip ends up headLen minus 1 beyond the arc's end along the tangent.
    headTriangle(m, bx + tx * headLen, by + ty * headLen, tx, ty, headLen, headHalf);
    ic.paint(m, fill, edge);
}

void playTriangle(Icon& ic, float x, float y, float w, float h, int dir, uint8_t fill,
                  uint8_t edge) {
    Mask m;
    // Right-pointing puts the apex at the middle of the right side; otherwise the apex is on the
    // left.
    if (dir > 0)
        m.poly({x, y, x + w, y + h / 2, x, y + h});
    else
        m.poly({x + w, y, x, y + h / 2, x + w, y + h});
    ic.paint(m, fill, edge);
}

void plusSign(Icon& ic, int cx, int cy, int arm, uint8_t fill, uint8_t edge) {
    Mask m;
    m.rect(cx - arm, cy - 1, 2 * arm + 1, 3).rect(cx - 1, cy - arm, 3, 2 * arm + 1);
    // o grows m by one pixel in every direction, including diagonals; painting it in the edge
    // colour and m over it in the fill gives a one-pixel outline around the plus.
    Mask o = m;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (m.get(x, y))
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) o.set(x + i, y + j);
    ic.paint(o, edge, edge);
    ic.paint(m, fill, fill);
}

void checkMark(Icon& ic, int x, int y) {
    Mask m;
    // A short stroke down to the vertex at (x + 4.5, y + 8.5), then a longer one up to the right.
    m.capsule(x + 1.5f, y + 5.5f, x + 4.5f, y + 8.5f, 1.3f)
        .capsule(x + 4.5f, y + 8.5f, x + 10.5f, y + 1.5f, 1.3f);
    ic.paint(m, kAccent, kAccentEdge);
}

void crossMark(Icon& ic, int cx, int cy, int arm) {
    Mask m;
    m.capsule(cx - arm, cy - arm, cx + arm, cy + arm, 1.6f)
        .capsule(cx - arm, cy + arm, cx + arm, cy - arm, 1.6f);
    ic.paint(m, kRed, kRedDark);
}

void star(Icon& ic, float cx, float cy, float r) {
    float pts[16];
    // Eight vertices alternating between r and 0.38 r, starting straight up, which yields four
    // points: up, right, down and left.
    for (int k = 0; k < 8; ++k) {
        float a = k * kPi / 4 - kPi / 2;
        float rr = (k % 2) ? r * 0.38f : r;
        pts[2 * k] = cx + rr * std::cos(a);
        pts[2 * k + 1] = cy + rr * std::sin(a);
    }
    Mask m;
    m.poly(pts, 8);
    ic.paint(m, kYellow, kBrown);
}

void bulb(Icon& ic, int cx, int cy, bool rays) {
    if (rays) {
        for (int k = 0; k < 5; ++k) {
            // Angles 200 to 340 in 35-degree steps; with screen y down, 270 is straight up, so the
            // five rays fan over the top of the bulb from radius 8.5 to 11.
            float a = (200 + k * 35) * kPi / 180.0f;
            int x0 = cx + static_cast<int>(std::lround(8.5f * std::cos(a)));
            int y0 = cy + static_cast<int>(std::lround(8.5f * std::sin(a)));
            int x1 = cx + static_cast<int>(std::lround(11.0f * std::cos(a)));
            int y1 = cy + static_cast<int>(std::lround(11.0f * std::sin(a)));
            ic.line(x0, y0, x1, y1, kGold);
        }
    }
    Mask glass;
    // The glass is a disc plus a neck quad narrowing downwards, painted as one mask so the outline
    // runs round both.
    glass.disc(cx + 0.5f, cy + 0.5f, 6.6f)
        .poly({cx - 2.6f, cy + 4.0f, cx + 3.6f, cy + 4.0f, cx + 3.1f, cy + 8.5f, cx - 2.1f,
               cy + 8.5f});
    ic.paint(glass, kYellow, kBrown);
    ic.dot(cx - 3, cy - 2, kWhite);
    ic.dot(cx - 2, cy - 3, kWhite);
    ic.dot(cx - 3, cy - 1, kCream);
    // Filament.
    ic.line(cx - 1, cy + 1, cx, cy + 3, kGold);
    ic.line(cx + 2, cy + 1, cx + 1, cy + 3, kGold);
    // Screw base.
    ic.fill(cx - 2, cy + 8, 6, 1, kGrey);
    ic.fill(cx - 2, cy + 9, 6, 1, kDim);
    ic.fill(cx - 2, cy + 10, 6, 1, kGrey);
    ic.fill(cx - 1, cy + 11, 4, 1, kDark);
}

void pencil(Icon& ic, float tailX, float tailY, float tipX, float tipY, uint8_t lead) {
    float dx = tipX - tailX, dy = tipY - tailY;
    float len = std::sqrt(dx * dx + dy * dy);
    dx /= len;
    dy /= len;
    float nx = -dy, ny = dx;
    const float half = 2.3f;
    // The pencil's axis is split into an eraser cap (3.5 from the tail), the painted body and the
    // sharpened wood (last 6 before the tip); tail and tip must differ.
    float woodX = tipX - dx * 6.0f, woodY = tipY - dy * 6.0f;
    float capX = tailX + dx * 3.5f, capY = tailY + dy * 3.5f;
    auto quad = [&](float ax, float ay, float bx, float by) {
        Mask m;
        m.poly({ax + nx * half, ay + ny * half, bx + nx * half, by + ny * half, bx - nx * half,
                by - ny * half, ax - nx * half, ay - ny * half});
        return m;
    };
    Mask cap = quad(tailX, tailY, capX, capY);
    ic.paint(cap, kRose, kRoseDark);
    Mask body = quad(capX, capY, woodX, woodY);
    ic.paint(body, kGold, kBrown);
    Mask wood;
    wood.poly(
        {woodX + nx * half, woodY + ny * half, tipX, tipY, woodX - nx * half, woodY - ny * half});
    ic.paint(wood, kSkin, kWood);
    Mask tip;
    tip.poly({tipX - dx * 2.6f + nx * 1.1f, tipY - dy * 2.6f + ny * 1.1f, tipX + dx * 0.3f,
              tipY + dy * 0.3f, tipX - dx * 2.6f - nx * 1.1f, tipY - dy * 2.6f - ny * 1.1f});
    // Painted last so the lead covers the wood's point; it reaches 0.3 past the tip.
    ic.paint(tip, lead, lead);
}

void eraser(Icon& ic, int x, int y) {
    // A tilted block, 12 wide and 7 high, lying to the lower right of (x, y).
    Mask m;
    m.poly({x + 4.0f, y + 0.0f, x + 13.0f, y + 0.0f, x + 9.0f, y + 7.0f, x + 0.0f, y + 7.0f});
    ic.paint(m, kRose, kRoseDark);
    Mask band;
    band.poly({x + 7.0f, y + 0.0f, x + 9.0f, y + 0.0f, x + 5.0f, y + 7.0f, x + 3.0f, y + 7.0f});
    ic.paint(band, kSky, kBlue);
    // A dark line along the bottom edge.
    ic.hline(x + 1, x + 8, y + 7, kDark);
}

void scissors(Icon& ic, int x, int y) {
    // Handles at the bottom, blades opening upwards; 12 x 14 box at (x, y).
    Mask blades;
    blades.capsule(x + 3.5f, y + 9.0f, x + 10.5f, y + 0.5f, 1.0f)
        .capsule(x + 8.5f, y + 9.0f, x + 1.5f, y + 0.5f, 1.0f);
    // Two crossing strokes; the dot marks their crossing point as the pivot.
    ic.paint(blades, kGrey, kDark);
    ic.dot(x + 6, y + 5, kBlack);
    Mask handles;
    handles.ring(x + 3.0f, y + 11.0f, 1.2f, 3.0f).ring(x + 9.0f, y + 11.0f, 1.2f, 3.0f);
    // Fill and edge share one colour, so the handles come out solid.
    ic.paint(handles, kRed, kRed);
}

void magnifier(Icon& ic, float cx, float cy, float r) {
    Mask handle;
    handle.capsule(cx + r * 0.7f, cy + r * 0.7f, cx + r * 0.7f + 7.0f, cy + r * 0.7f + 7.0f, 1.9f);
    // Painted first so the lens and rim overwrite where they overlap it; it runs diagonally
    // down-right from 0.7 r outside the centre.
    ic.paint(handle, kBrown, kDark);
    Mask lens;
    lens.disc(cx, cy, r - 1.0f);
    ic.paint(lens, kSky, kSky);
    Mask rim;
    // The rim overlaps the lens's outer pixel so no gap shows between them.
    rim.ring(cx, cy, r - 1.5f, r + 0.6f);
    ic.paint(rim, kDark, kDark);
    ic.dot(static_cast<int>(cx - r * 0.45f), static_cast<int>(cy - r * 0.45f), kWhite);
}

void folder(Icon& ic, int x, int y, int w, int h) {
    // The tab is drawn first; the body fill from y + 3 then covers the tab's lower outline.
    ic.fill(x + 1, y, w / 3 + 1, 3, kBrown);
    ic.box(x, y + 1, w / 3 + 3, 3, kInk);
    ic.fill(x, y + 3, w, h - 3, kBrown);
    ic.box(x, y + 3, w, h - 3, kInk);
}

void folderFront(Icon& ic, int x, int y, int w, int h) {
    // The open front flap, leaning back at the top.
    Mask m;
    m.poly({x + 3.0f, static_cast<float>(y), static_cast<float>(x + w + 1), static_cast<float>(y),
            static_cast<float>(x + w - 2), static_cast<float>(y + h), static_cast<float>(x),
            static_cast<float>(y + h)});
    ic.paint(m, kGold, kInk);
}

void disk(Icon& ic, int x, int y, int s) {
    Mask body;
    float fx = static_cast<float>(x), fy = static_cast<float>(y), fs = static_cast<float>(s);
    // A square with its top-right corner clipped by 3 pixels.
    body.poly({fx, fy, fx + fs - 3, fy, fx + fs, fy + 3, fx + fs, fy + fs, fx, fy + fs});
    ic.paint(body, kBlue, kNavy);
    // Shutter at the top, label at the bottom.
    int sw = s / 2;
    // For s = 16: a shutter of 8 x 5 at (x + 4, y + 1), a dark slot of 2 x 3 at (x + 9, y + 2),
    // and a label of 10 x 6 at (x + 3, y + 9) with lines at y + 11 and y + 13.
    ic.fill(x + (s - sw) / 2, y + 1, sw, s / 3, kGrey);
    ic.fill(x + (s - sw) / 2 + sw - 3, y + 2, 2, s / 3 - 2, kDark);
    ic.fill(x + 3, y + s / 2 + 1, s - 6, s / 2 - 2, kWhite);
    ic.hline(x + 4, x + s - 5, y + s / 2 + 3, kPaler);
    ic.hline(x + 4, x + s - 5, y + s / 2 + 5, kPaler);
}

void gear(Icon& ic, float cx, float cy, float r) {
    Mask m;
    m.disc(cx, cy, r * 0.78f);
    for (int k = 0; k < 8; ++k) {
        float a = k * kPi / 4;
        m.capsule(cx + std::cos(a) * r * 0.5f, cy + std::sin(a) * r * 0.5f,
                  cx + std::cos(a) * (r - 0.8f), cy + std::sin(a) * (r - 0.8f), 1.2f);
    }
    Mask hole;
    hole.disc(cx, cy, r * 0.3f);
    // The hole is cut out after the teeth are added, so the centre stays open.
    m.sub(hole);
    ic.paint(m, kMid, kDark);
}

void note(Icon& ic, int x, int y) {
    // Eighth note, 8 x 12 box at (x, y): head at the bottom left.
    Mask head;
    head.poly({x + 0.0f, y + 10.0f, x + 2.0f, y + 8.5f, x + 5.0f, y + 8.5f, x + 5.0f, y + 10.5f,
               x + 3.0f, y + 12.0f, x + 0.0f, y + 12.0f});
    // The stem is added to the head's mask so both get one outline, then the flag is drawn as two
    // lines and a dot.
    head.rect(x + 4, y, 1, 10);
    ic.paint(head, kBlack, kBlack);
    ic.line(x + 5, y, x + 7, y + 3, kBlack);
    ic.line(x + 5, y + 1, x + 7, y + 4, kBlack);
    ic.dot(x + 7, y + 5, kBlack);
}

void speaker(Icon& ic, int x, int y) {
    // Box of 9 x 12 at (x, y).
    Mask m;
    // A rectangle for the magnet plus a cone flaring to the right and beyond the box's top and
    // bottom.
    m.rect(x, y + 4, 4, 5)
        .poly({x + 3.0f, y + 4.0f, x + 9.0f, y - 0.5f, x + 9.0f, y + 13.5f, x + 3.0f, y + 9.0f});
    ic.paint(m, kGrey, kDark);
}

void filmPiece(Icon& ic, int x, int y, int w, int h) {
    ic.fill(x, y, w, h, kDark);
    // Sprocket holes on every second row down both sides.
    for (int j = y + 1; j < y + h - 1; j += 2) {
        ic.dot(x + 1, j, kWhite);
        ic.dot(x + w - 2, j, kWhite);
    }
    // Two frames separated by one dark row; for h = 12, fh = 4, frames span rows y + 1..y + 4 and
    // y + 6..y + 10.
    int fh = (h - 3) / 2;
    ic.fill(x + 3, y + 1, w - 6, fh, kWhite);
    ic.fill(x + 3, y + 2 + fh, w - 6, h - 3 - fh, kWhite);
}

void bracketOpen(Icon& ic, int x, int y, int h, uint8_t c) {
    // A 2-pixel bar with 2 x 2 serifs at top and bottom, pointing right; bracketClose mirrors it.
    ic.fill(x, y, 2, h, c);
    ic.fill(x + 2, y, 2, 2, c);
    ic.fill(x + 2, y + h - 2, 2, 2, c);
}

void bracketClose(Icon& ic, int x, int y, int h, uint8_t c) {
    ic.fill(x + 2, y, 2, h, c);
    ic.fill(x, y, 2, 2, c);
    ic.fill(x, y + h - 2, 2, 2, c);
}

void playhead(Icon& ic, int x, int y0, int y1) {
    ic.vline(x, y0 + 3, y1, kRed);
    // A downward-pointing head 7, 5, 3 and 1 pixels wide, the line continuing from its point.
    ic.hline(x - 3, x + 3, y0, kRedDark);
    ic.hline(x - 2, x + 2, y0 + 1, kRed);
    ic.hline(x - 1, x + 1, y0 + 2, kRed);
    ic.dot(x, y0 + 3, kRed);
}

void iconStroke(Icon& ic, int x, int y, int w, uint8_t c) {
    // Two waves one row apart give a stroke two pixels thick.
    doodle(ic, x, y, w, 2, c);
    doodle(ic, x, y + 1, w, 2, c);
}

}  // namespace cmdicon
