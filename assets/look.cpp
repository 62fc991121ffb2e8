/*
 * Drawing recipes on a Canvas shared by the skin and the backgrounds; each fills its whole
 * rectangle first, then paints edges over it, so later strokes win where lines cross.
 */
#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"

namespace look {

// Inside a one-pixel charcoal outline, frost runs along the top and left and graphite along the
// bottom and right; graphite is drawn last, so the two corners where they meet are reset to mist.
void raised(Canvas& c, int x, int y, int w, int h, uint8_t body) {
    c.fill(x, y, w, h, body);
    c.frame(x, y, w, h, ui::kCharcoal);
    c.hline(x + 1, y + 1, w - 2, ui::kFrost);
    c.vline(x + 1, y + 1, h - 2, ui::kFrost);
    c.hline(x + 1, y + h - 2, w - 2, ui::kGraphite);
    c.vline(x + w - 2, y + 1, h - 2, ui::kGraphite);
    c.set(x + 1, y + h - 2, ui::kMist);
    c.set(x + w - 2, y + 1, ui::kMist);
}

// No outline; the mist bottom and right lines are drawn after the charcoal ones, so both shared
// corners end up mist.
void sunken(Canvas& c, int x, int y, int w, int h, uint8_t body) {
    c.fill(x, y, w, h, body);
    c.hline(x, y, w, ui::kCharcoal);
    c.vline(x, y, h, ui::kCharcoal);
    c.hline(x, y + h - 1, w, ui::kMist);
    c.vline(x + w - 1, y, h, ui::kMist);
    c.hline(x + 1, y + 1, w - 2, ui::kGraphite);
    c.vline(x + 1, y + 1, h - 2, ui::kGraphite);
}

void emptySlot(Canvas& c, int x, int y) {
    sunken(c, x, y, 32, 32, ui::kStone);
    // A faint dotted cross marks the slot as free.
    for (int i = 6; i < 26; i += 2) {
        c.set(x + i, y + 16, ui::kSlate);
        c.set(x + 16, y + i, ui::kSlate);
    }
}

void caption(Canvas& c, const char* text, int x, int y) {
    drawString(c, text, x, y, ui::kFrost, ui::kBlack);
}

void centredText(Canvas& c, const char* text, int centreX, int y, uint8_t ink, uint8_t shadow) {
    // Halving rounds down, so a 25-pixel text starts 12 pixels left of centreX.
    drawString(c, text, centreX - stringWidth(text) / 2, y, ink, shadow);
}

}  // namespace look
