#pragma once

// A small drawing kit for the 32 x 32 command icons: an icon layer with pixel
// primitives, shape masks that are painted with a fill and an edge colour, a
// 3 x 5 pixel font, and the motifs that several icons share (sheets, marquees,
// arrows, play triangles, bulb, pencil, eraser, scissors, folder, disk...).

#include <cstdint>
#include <initializer_list>

namespace cmdicon {

// Interface palette indices used by the icons (all opaque, identical in the
// normal and the inverse palette).
enum Colour : uint8_t {
    kWhite = 2,
    kGreenDark = 3,
    kRed = 4,
    kYellow = 5,
    kGreen = 6,
    kGrey = 7,
    kPanel = 8,
    kPale = 9,
    kPaler = 10,
    kMid = 11,
    kDim = 12,
    kDark = 13,
    kBlack = 14,
    kLime = 15,
    kRedDark = 17,
    kPink = 18,
    kRose = 19,
    kRoseDark = 20,
    kSkin = 21,
    kWood = 22,
    kWoodDark = 23,
    kCream = 24,
    kGold = 25,
    kBrown = 26,
    kSky = 27,
    kBlue = 28,
    kNavy = 29,
    kSand = 30,
    kTan = 31,
};

// The one accent of every pictogram (arrows, play triangles, plus signs).
constexpr uint8_t kAccent = kGreen;
constexpr uint8_t kAccentEdge = kGreenDark;
// Outline of objects.
constexpr uint8_t kInk = kDark;

// A set of pixels built from shapes given in pixel units; pixel (x, y) belongs
// to a shape when its centre (x + 0.5, y + 0.5) does.
struct Mask {
    uint32_t rows[32] = {};

    bool get(int x, int y) const;
    void set(int x, int y);
    Mask& rect(int x, int y, int w, int h);
    Mask& disc(float cx, float cy, float r);
    // Annulus between radii r0 and r1, limited to the angles a0..a1 (degrees,
    // counter-clockwise as seen on screen, 0 = right).
    Mask& ring(float cx, float cy, float r0, float r1, float a0 = 0, float a1 = 360);
    Mask& poly(std::initializer_list<float> xy);
    Mask& poly(const float* xy, int points);
    Mask& capsule(float x0, float y0, float x1, float y1, float r);
    Mask& add(const Mask& other);
    Mask& sub(const Mask& other);
};

// One pictogram being drawn: a 32 x 32 layer laid over the tile afterwards,
// where 0 (and 1) let the tile show through.
struct Icon {
    uint8_t px[32][32] = {};

    void dot(int x, int y, uint8_t c);
    void fill(int x, int y, int w, int h, uint8_t c);
    void box(int x, int y, int w, int h, uint8_t c);
    void hline(int x0, int x1, int y, uint8_t c);
    void vline(int x, int y0, int y1, uint8_t c);
    void line(int x0, int y0, int x1, int y1, uint8_t c);
    // Dashed rectangle outline: `on` pixels of c, `off` pixels of c2, repeating
    // around the perimeter; c2 == 0 leaves the gaps see-through.
    void dashBox(int x, int y, int w, int h, uint8_t c, uint8_t c2, int on = 2, int off = 2);
    void paint(const Mask& m, uint8_t fill, uint8_t edge);
    void text(int x, int y, const char* s, uint8_t c, int scale = 1);
    void mirrorX();
    void mirrorY();
};

int textWidth(const char* s, int scale = 1);

// ---- motifs ------------------------------------------------------------

// A drawing sheet (frame): white with a dark outline.
void sheet(Icon& ic, int x, int y, int w, int h);
// A clone frame: pale fill with a dashed outline.
void ghostSheet(Icon& ic, int x, int y, int w, int h);
// A pencil line on a sheet: a small wave, one pixel wide.
void doodle(Icon& ic, int x, int y, int w, int amp, uint8_t c);
// Marching-ants rectangle marking a cutout.
void marquee(Icon& ic, int x, int y, int w, int h);
// A stack of n sheets, the front one at (x, y), the others up and to the right.
void sheetStack(Icon& ic, int x, int y, int w, int h, int n, int step = 2);

// Straight arrow from (x0, y0) to the tip (x1, y1), shaft half width r.
void arrow(Icon& ic, float x0, float y0, float x1, float y1, float r, float headLen, float headHalf,
           uint8_t fill = kAccent, uint8_t edge = kAccentEdge);
// Double-headed arrow.
void arrow2(Icon& ic, float x0, float y0, float x1, float y1, float r, float headLen,
            float headHalf, uint8_t fill = kAccent, uint8_t edge = kAccentEdge);
// Circular arrow around (cx, cy), from angle a0 sweeping `sweep` degrees
// (positive counter-clockwise); the head sits at the end of the sweep.
void arcArrow(Icon& ic, float cx, float cy, float r, float a0, float sweep, float halfWidth,
              float headLen, float headHalf, uint8_t fill = kAccent, uint8_t edge = kAccentEdge);
// Play triangle in the box (x, y, w, h), pointing right (dir > 0) or left.
void playTriangle(Icon& ic, float x, float y, float w, float h, int dir, uint8_t fill = kAccent,
                  uint8_t edge = kAccentEdge);
// Plus sign centred at (cx, cy), arm length `arm`, with an outline.
void plusSign(Icon& ic, int cx, int cy, int arm, uint8_t fill = kAccent,
              uint8_t edge = kAccentEdge);
void checkMark(Icon& ic, int x, int y);
void crossMark(Icon& ic, int cx, int cy, int arm);
void star(Icon& ic, float cx, float cy, float r);

void bulb(Icon& ic, int cx, int cy, bool rays);
void pencil(Icon& ic, float tailX, float tailY, float tipX, float tipY, uint8_t lead = kBlack);
void eraser(Icon& ic, int x, int y);
void scissors(Icon& ic, int x, int y);
void magnifier(Icon& ic, float cx, float cy, float r);
void folder(Icon& ic, int x, int y, int w, int h);
void folderFront(Icon& ic, int x, int y, int w, int h);
void disk(Icon& ic, int x, int y, int s);
void gear(Icon& ic, float cx, float cy, float r);
void note(Icon& ic, int x, int y);
void speaker(Icon& ic, int x, int y);
void filmPiece(Icon& ic, int x, int y, int w, int h);
// Range brackets "[" (open) and "]" (close), h tall, 2 pixels thick.
void bracketOpen(Icon& ic, int x, int y, int h, uint8_t c = kInk);
void bracketClose(Icon& ic, int x, int y, int h, uint8_t c = kInk);
// The current-frame marker: a red head and a line down to y1.
void playhead(Icon& ic, int x, int y0, int y1);
void iconStroke(Icon& ic, int x, int y, int w, uint8_t c);

}  // namespace cmdicon

namespace cmdicon {

// Pictogram groups: each draws the icons of its commands into ic and returns
// false for ids it does not own.
bool drawDocumentIcon(int id, Icon& ic);  // files, frames, steps, playback
bool drawEditingIcon(int id, Icon& ic);   // cutouts, ranges, switches, presets

}  // namespace cmdicon
