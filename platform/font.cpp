/*
 * Draws text from the font glyphs in the skin picture: two shared walkers work out, for each
 * character, its source rectangle in the skin and its screen x, and pass them to a drawing
 * callback. One pair of functions draws through the skin picture's own position and partial draw;
 * the other pair copies from the skin's surface onto another surface with drawSprite. measureText
 * sums the same widths the proportional walker advances by.
 */
#include "platform/font.h"

namespace {

// The glyphs of one text: calls draw(sourceX, sourceY, width, height, screenX) for each.
template <typename Draw>
void forEachGlyph(const GlyphMetrics* table, const char* text, int x, int glyphRow, int firstRow,
                  int rows, Draw draw) {
    // With no rows nothing is drawn; a null text draws as an empty one.
    if (text == nullptr || rows <= 0) return;
    int advance = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const GlyphMetrics& glyph = glyphFor(table, *p);
        // Source x is the glyph's metrics x plus the 10-column offset, source y the rendering's
        // row plus firstRow: 'A' in ordinary text with firstRow 0 comes from (208, 542).
        draw(glyph.atlasX + kGlyphColumnOffset, glyphRow + firstRow, glyph.width, rows,
             x + advance);
        advance += glyph.width;
    }
}

template <typename Draw>
void forEachDigit(const char* text, int x, Draw draw) {
    if (text == nullptr) return;
    for (int i = 0; text[i] != '\0'; ++i) {
        // Read as an unsigned byte so codes above 127 are not negative.
        const int code = static_cast<unsigned char>(text[i]);
        // A skipped character still keeps its place, because the screen x comes from the index: in
        // "a5" the '5' lands at x + 5.
        if (code < kDigitFirstCode || code > kDigitLastCode) continue;
        // '0' (code 48) comes from skin column 5 * (48 - 44) = 20 on row 562.
        draw(kDigitAdvance * (code - kDigitFirstCode), kDigitRow, kDigitWidth, kDigitHeight,
             x + kDigitAdvance * i);
    }
}

}  // namespace

const GlyphMetrics* const g_glyphTable = kGlyphMetricsTable.data();
// Both names point at the same table.
const GlyphMetrics* const g_appGlyphTable = kGlyphMetricsTable.data();

int measureText(const GlyphMetrics* table, const char* text) {
    int width = 0;
    if (text == nullptr) return 0;
    for (const char* p = text; *p != '\0'; ++p) width += glyphFor(table, *p).width;
    return width;
}

void drawGlyphText(Picture& skin, const GlyphMetrics* table, const char* text, int x, int y,
                   int glyphRow, int firstRow, int rows) {
    forEachGlyph(table, text, x, glyphRow, firstRow, rows,
                 [&](int sx, int sy, int w, int h, int at) {
                     // The skin's position is set before each part, since drawPart draws at that
                     // position.
                     skin.setPosition(at, y);
                     skin.drawPart(sx, sy, w, h);
                 });
}

void drawDigitText(Picture& skin, const char* text, int x, int y) {
    forEachDigit(text, x, [&](int sx, int sy, int w, int h, int at) {
        skin.setPosition(at, y);
        skin.drawPart(sx, sy, w, h);
    });
}

void drawGlyphTextOn(const Surface& target, const Picture& skin, const GlyphMetrics* table,
                     const char* text, int x, int y, int glyphRow, int firstRow, int rows) {
    // The skin's surface is taken once per text, and the skin's position is never changed.
    const Surface source = skin.surface();
    forEachGlyph(table, text, x, glyphRow, firstRow, rows,
                 [&](int sx, int sy, int w, int h, int at) {
                     drawSprite(target, source, sx, sy, w, h, at, y, SpriteMode::SkipZeroOne);
                 });
}

void drawDigitTextOn(const Surface& target, const Picture& skin, const char* text, int x, int y) {
    const Surface source = skin.surface();
    forEachDigit(text, x, [&](int sx, int sy, int w, int h, int at) {
        drawSprite(target, source, sx, sy, w, h, at, y, SpriteMode::SkipZeroOne);
    });
}
