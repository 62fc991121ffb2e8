// The glyph rows of the skin: three renderings of the proportional font and the digit font.

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"
#include "platform/glyph_metrics.h"

namespace {

void paintGlyphRow(Canvas& skin, int row, uint8_t ink, uint8_t shadow) {
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const GlyphMetrics& glyph = kGlyphMetricsTable[code];
        drawGlyph(skin, static_cast<unsigned char>(code), glyph.atlasX + kGlyphColumnOffset, row,
                  ink, shadow);
    }
}

}  // namespace

// The atlas table's cells of the fonts are where the text drawing code finds the glyphs: the
// three renderings in rows of 10, the digits below.
static_assert(atlasRect(AtlasGlyphRows).y == kGlyphRowButton &&
              kGlyphRowLabel == kGlyphRowButton + 10 && kGlyphRowText == kGlyphRowLabel + 10 &&
              atlasRect(AtlasGlyphRows).h == 30);
static_assert(atlasRect(AtlasDigitRow).y == kDigitRow &&
              atlasRect(AtlasDigitRow).h == kDigitHeight);

void paintSkinFonts(Canvas& skin) {
    {
        const AtlasRect& rows = atlasRect(AtlasGlyphRows);
        PaintingCell cell(skin, skinCell(AtlasGlyphRows));
        // Cells start clear: only ink (and the button rendering's shadow) is opaque.
        skin.fill(rows.x, rows.y, rows.w, rows.h, ui::kClear);
        paintGlyphRow(skin, kGlyphRowText, ui::kTextInk, 0);
        paintGlyphRow(skin, kGlyphRowLabel, ui::kLabelInk, 0);
        paintGlyphRow(skin, kGlyphRowButton, ui::kButtonInk, ui::kButtonShadow);
    }
    const AtlasRect& digits = atlasRect(AtlasDigitRow);
    PaintingCell cell(skin, skinCell(AtlasDigitRow));
    skin.fill(digits.x, digits.y, digits.w, digits.h, ui::kClear);
    for (int code = kDigitFirstCode; code <= kDigitLastCode; ++code) {
        drawDigitGlyph(skin, static_cast<unsigned char>(code),
                       kDigitAdvance * (code - kDigitFirstCode), kDigitRow, ui::kCharcoal);
    }
}
