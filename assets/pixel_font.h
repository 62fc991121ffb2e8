#pragma once
// The glyph bitmaps of the interface fonts, designed for this program: a bold proportional
// font 8 pixels high (capitals on rows 1..6, lower case on rows 2..6, ascenders from row 0,
// descenders on row 7, so the top and bottom rows stay sparse) and 4 x 5 digits. The same
// bitmaps paint the skin's glyph rows and the labels that the backgrounds carry.

#include <cstdint>

#include "assets/canvas.h"

// The rows of a character's glyph ('#' ink, anything else clear); codes outside 33..126 have
// no ink. Each row is at most the glyph's width minus its spacing.
const char* const* glyphRows(unsigned char c);

// Draws one glyph cell with its top-left at (x, y): ink where the bitmap has ink, and, when
// shadow is not 0, a shadow one pixel down and right that stays inside the cell. Other pixels
// are left alone. Gives the advance (the glyph's width).
int drawGlyph(Canvas& canvas, unsigned char c, int x, int y, uint8_t ink, uint8_t shadow = 0);
// A whole text; gives its width.
int drawString(Canvas& canvas, const char* text, int x, int y, uint8_t ink, uint8_t shadow = 0);
int stringWidth(const char* text);

// The 4 x 5 digit glyph of ',' '-' '.' '/' '0'..'9' ':' (null for other characters).
const char* const* digitRows(unsigned char c);
void drawDigitGlyph(Canvas& canvas, unsigned char c, int x, int y, uint8_t ink);

// A small 3 x 5 capital font for the bars' own captions, which must fit between the numbers.
int drawTinyString(Canvas& canvas, const char* text, int x, int y, uint8_t ink);
int tinyStringWidth(const char* text);
