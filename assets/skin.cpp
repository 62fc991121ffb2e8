// The skin atlas: every piece of the desk's interface in one 800 x 600 picture.

#include "assets/command_icons.h"
#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "engine/atlas.h"
#include "engine/command_table.h"

namespace {

void arrowButton(Canvas& c, AtlasPiece piece, bool up, bool held) {
    const AtlasRect& r = atlasRect(piece);
    const int x = r.x, y = r.y;
    look::raised(c, x, y, r.w, r.h, held ? ui::kAccentLight : ui::kPanel);
    const uint8_t ink = held ? ui::kAccentDeep : ui::kCharcoal;
    for (int i = 0; i < 5; ++i) {
        const int row = up ? y + 5 + i : y + 10 - i;
        c.hline(x + 15 - i, row, 2 + 2 * i, ink);
    }
}

}  // namespace

// Each icon goes where the command table says the desk finds it, so that the two can never
// disagree.
void paintCommandIcons(Canvas& skin) {
    for (const CommandInfo& cell : g_commandTable) {
        if (cell.iconX < 0) continue;
        for (int highlighted = 0; highlighted < 2; ++highlighted) {
            const int x = cell.iconX + kAtlasIconHighlightOffset * highlighted;
            drawCommandIcon(cell.id, highlighted != 0, skin.data() + cell.iconY * skin.width() + x,
                            skin.width());
        }
    }
}

void paintSharedIconPixels(Canvas& skin) {
    // The text caret is the top-left 2 x 8 of the Load icon.
    const AtlasRect& caret = atlasRect(AtlasCaret);
    skin.fill(caret.x, caret.y, caret.w, caret.h, ui::kBlack);
    // The tool-column arrows fill the cell of command 0's highlighted icon, which is never
    // shown; the held arrows sit beside them.
    arrowButton(skin, AtlasArrowUp, true, false);
    arrowButton(skin, AtlasArrowDown, false, false);
    arrowButton(skin, AtlasArrowUpHeld, true, true);
    arrowButton(skin, AtlasArrowDownHeld, false, true);
}

Canvas buildSkin() {
    Canvas skin(kPictureWidth, kPictureHeight, ui::kClear);
    paintCommandIcons(skin);
    paintSkinBars(skin);
    paintSkinWidgets(skin);
    paintFrameStripPieces(skin);
    paintLightSetupPieces(skin);
    paintPointerSprites(skin);
    paintFileIcons(skin);
    paintSkinFonts(skin);
    paintSharedIconPixels(skin);
    return skin;
}
