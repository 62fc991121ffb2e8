#pragma once
// The three display palettes. The screen runs at 8 bits per pixel and a sheet pixel is shown by
// its palette index, so every change of look (negative display, layout editing, the tint of the
// layout lines) is a palette rebuild, never a redraw of pixels.
//
// Indices 0..63 are interface colours (32..47 and 48..62 are the two clone-thumbnail ramps);
// 64..127, 128..191 and 192..255 are the black, blue and red pencil ramps indexed by lightness.
// Every real is computed in double precision and truncated toward zero.

#include <cstdint>

struct PaletteColour {
    uint8_t r = 0, g = 0, b = 0;
};
static_assert(sizeof(PaletteColour) == 3, "a palette is 768 contiguous R, G, B bytes");

inline bool operator==(PaletteColour a, PaletteColour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(PaletteColour a, PaletteColour b) { return !(a == b); }

struct Palette {
    PaletteColour colours[256];

    // R, G, B bytes from index 0, the form the screen installs.
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(colours); }
};

// The tint level of the layout lines in drawing mode before the configuration sets it.
constexpr int kDefaultLayoutTint = 128;

// The palettes the Application keeps, in this order, and the 256 tint base colours.
struct DisplayPalettes {
    Palette exportPalette;  // layout export: black at 0, drawing ramps with the red at tint 0
    Palette normal;
    Palette inverse;  // negative display
    PaletteColour tintBase[256];
};

// The base colour of the layout lines at tint level 0..255: (205, 39, 0) at 0, white at 255.
PaletteColour tintBaseColour(int level);

// The start-up build: black at 0, the interface colours, the drawing ramps in all three
// palettes, the tint bases; then the drawing-mode values with the given tint.
void buildDisplayPalettes(DisplayPalettes& palettes, int layoutTint);

// Rewrite indices 16 and 32..255 of the normal and inverse palettes for drawing mode (layout
// lines tinted by layoutTint, clamped to 0..255) or for layout editing (full red layout, the
// drawing faded to pale grey and blue). Installing the result is the caller's business.
void applyDrawingPalette(DisplayPalettes& palettes, int layoutTint);
void applyLayoutEditPalette(DisplayPalettes& palettes);

// The palette to install: the inverse one when inverseDisplay is nonzero, else the normal one.
const Palette& selectedPalette(const DisplayPalettes& palettes, int inverseDisplay);

// The complete normal drawing-mode palette, built from scratch; for tools that write pictures
// in the screen's colours without an Application.
Palette normalDrawingPalette(int layoutTint = kDefaultLayoutTint);
