#pragma once
// The bitmap fonts of the interface: a proportional font 8 pixels high in three renderings on
// three glyph rows of the skin picture, and a fixed font of 4 x 5 digits for number read-outs.
// Text is drawn glyph by glyph with Picture::setPosition and Picture::drawPart, so the glyphs'
// indices 0 and 1 are transparent. The screen's text functions and the Application's build on
// these.

#include "engine/surface.h"
#include "platform/glyph_metrics.h"
#include "platform/picture.h"

// The metrics of the screens' text functions and of the Application's (the same values). Both
// have an entry for every byte: codes outside 32..126 measure and draw as the blank.
extern const GlyphMetrics* const g_glyphTable;
extern const GlyphMetrics* const g_appGlyphTable;

// The metrics of a character, looked up as an unsigned byte.
inline const GlyphMetrics& glyphFor(const GlyphMetrics* table, char c) {
    return table[static_cast<unsigned char>(c)];
}

// The sum of the glyph widths; 0 for an empty or null text.
int measureText(const GlyphMetrics* table, const char* text);

// Draws the text with its top-left at (x, y) from the glyph rows starting at skin row
// glyphRow + firstRow, `rows` rows high (a whole glyph: firstRow 0, rows 8). Nothing for an
// empty text or no rows.
void drawGlyphText(Picture& skin, const GlyphMetrics* table, const char* text, int x, int y,
                   int glyphRow, int firstRow = 0, int rows = kGlyphHeight);
// The fixed digit font: the character at index i at (x + 5i, y); only ',' '-' '.' '/' '0'..'9'
// and ':' have glyphs, other characters draw nothing.
void drawDigitText(Picture& skin, const char* text, int x, int y);

// The same two onto a plain surface (the skin's position is left as it was).
void drawGlyphTextOn(const Surface& target, const Picture& skin, const GlyphMetrics* table,
                     const char* text, int x, int y, int glyphRow, int firstRow = 0,
                     int rows = kGlyphHeight);
void drawDigitTextOn(const Surface& target, const Picture& skin, const char* text, int x, int y);
