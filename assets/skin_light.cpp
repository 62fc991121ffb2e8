// Pieces of the light setup screen: the fade track, its knob, the knob's glow and the five
// "store into light preset" buttons.

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"
#include "engine/atlas.h"

namespace {

void track(Canvas& c) {
    PaintingCell cell(c, skinCell(AtlasLightTrack));
    const AtlasRect& r = atlasRect(AtlasLightTrack);
    const int x = r.x, y = r.y;
    c.fill(x, y, r.w, r.h, ui::kCharcoal);
    c.vline(x, y, 128, ui::kBlack);
    c.vline(x + 15, y, 128, ui::kGraphite);
    c.fill(x + 6, y + 2, 4, 124, ui::kBlack);
    c.vline(x + 10, y + 2, 124, ui::kGraphite);
    for (int t = 0; t <= 10; ++t) {
        const int ty = y + 4 + 13 + t * 93 / 10;
        c.hline(x + 2, ty, t % 5 == 0 ? 3 : 2, ui::kStone);
        c.hline(x + 12, ty, t % 5 == 0 ? 3 : 2, ui::kStone);
    }
}

void knob(Canvas& c, int x, int y, bool glowing) {
    const uint8_t body = glowing ? ui::kAccentLight : ui::kMist;
    c.fill(x, y, 16, 26, body);
    c.frame(x, y, 16, 26, ui::kCharcoal);
    c.hline(x + 1, y + 1, 14, ui::kFrost);
    c.vline(x + 1, y + 1, 24, ui::kFrost);
    c.hline(x + 1, y + 24, 14, glowing ? ui::kAccent : ui::kStone);
    c.vline(x + 14, y + 1, 24, glowing ? ui::kAccent : ui::kStone);
    c.hline(x + 2, y + 12, 12, glowing ? ui::kAccentDeep : ui::kAccent);
    c.hline(x + 2, y + 13, 12, glowing ? ui::kAccentDeep : ui::kAccent);
}

void glow(Canvas& c) {
    // One glow image: the knob at (299, 475), a halo three columns wide on the left and one on
    // the right (so the 20-wide crop from 296 is whole), three rows above and below.
    const AtlasRect& glowRect = atlasRect(AtlasKnobGlow);
    PaintingCell cell(c, skinCell(AtlasKnobGlow));
    c.fill(glowRect.x, glowRect.y, glowRect.w, glowRect.h, ui::kClear);
    c.fill(296, 472, 20, 32, ui::kAccent);
    c.fill(297, 473, 18, 30, ui::kAccentLight);
    knob(c, 299, 475, true);
}

void storeButton(Canvas& c, int x, int y, int number, bool pressed) {
    look::raised(c, x, y, 32, 32, pressed ? ui::kAccentLight : ui::kPanel);
    // Three stacked sheets (the light table) and an arrow into them.
    for (int k = 2; k >= 0; --k) {
        const int sx = x + 6 + 3 * k, sy = y + 14 - 3 * k;
        c.fill(sx, sy, 14, 12, k == 0 ? ui::kWhite : ui::kFrost);
        c.frame(sx, sy, 14, 12, k == 0 ? ui::kCharcoal : ui::kStone);
    }
    const uint8_t arrow = pressed ? ui::kAccentDeep : ui::kAccent;
    c.fill(x + 12, y + 17, 2, 5, arrow);
    for (int i = 0; i < 3; ++i) c.hline(x + 11 - i + 1, y + 21 - i + 2, 2 * i + 2 - 1, arrow);
    char label[2] = {static_cast<char>('0' + number), 0};
    drawString(c, label, x + 21, y + 3, pressed ? ui::kAccentDeep : ui::kCharcoal);
}

}  // namespace

void paintLightSetupPieces(Canvas& skin) {
    track(skin);
    {
        PaintingCell cell(skin, skinCell(AtlasLightKnob));
        knob(skin, atlasRect(AtlasLightKnob).x, atlasRect(AtlasLightKnob).y, false);
    }
    glow(skin);
    for (int k = 0; k < kStoreLightPresetCount; ++k) {
        const AtlasPiece piece = static_cast<AtlasPiece>(AtlasStoreLightPreset + k);
        PaintingCell cell(skin, skinCell(piece));
        const AtlasRect& store = atlasRect(piece);
        storeButton(skin, store.x, store.y, k + 1, false);
        storeButton(skin, store.x + kAtlasIconHighlightOffset, store.y, k + 1, true);
    }
}
