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

void paintSkinFonts(Canvas& skin) {
    // Cells start clear: only ink (and the button rendering's shadow) is opaque.
    skin.fill(0, kGlyphRowButton, 640, 30, ui::kClear);
    paintGlyphRow(skin, kGlyphRowText, ui::kTextInk, 0);
    paintGlyphRow(skin, kGlyphRowLabel, ui::kLabelInk, 0);
    paintGlyphRow(skin, kGlyphRowButton, ui::kButtonInk, ui::kButtonShadow);

    skin.fill(0, kDigitRow, 75, kDigitHeight, ui::kClear);
    for (int code = kDigitFirstCode; code <= kDigitLastCode; ++code) {
        drawDigitGlyph(skin, static_cast<unsigned char>(code),
                       kDigitAdvance * (code - kDigitFirstCode), kDigitRow, ui::kCharcoal);
    }
}
