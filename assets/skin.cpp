// The skin atlas: every piece of the desk's interface in one 800 x 600 picture.

#include <string>

#include "assets/command_icons.h"
#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "engine/atlas.h"
#include "engine/command_table.h"

namespace {

void arrowButton(Canvas& c, AtlasPiece piece, bool up, bool held) {
    PaintingCell cell(c, skinCell(piece));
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

CellRecord::Cell skinCell(AtlasPiece piece) {
    const AtlasRect& r = atlasRect(piece);
    return {"piece " + std::to_string(static_cast<int>(piece)) + " (" + std::to_string(r.x) + ", " +
                std::to_string(r.y) + ")",
            r.x, r.y, r.w, r.h};
}

// Command 0's highlighted form is never shown: its half of the cell holds the tool column's
// arrows.
CellRecord::Cell iconCell(const CommandInfo& command) {
    const int forms = command.id == CmdNone ? 1 : 2;
    return {std::string("icon of ") + command.name, command.iconX, command.iconY,
            kAtlasIconSize + kAtlasIconHighlightOffset * (forms - 1), kAtlasIconSize};
}

// Each icon goes where the command table says the desk finds it, so that the two can never
// disagree. The Load icon's dark left border is the text caret (AtlasCaret).
void paintCommandIcons(Canvas& skin) {
    for (const CommandInfo& command : g_commandTable) {
        if (command.iconX < 0) continue;
        const CellRecord::Cell cell = iconCell(command);
        PaintingCell painting(skin, cell);
        for (int x = cell.x; x < cell.x + cell.w; x += kAtlasIconHighlightOffset) {
            drawCommandIcon(command.id, x != cell.x, skin.data() + cell.y * skin.width() + x,
                            skin.width());
            skin.touch(x, cell.y, kAtlasIconSize, kAtlasIconSize);
        }
    }
}

void paintSharedIconPixels(Canvas& skin) {
    // The tool-column arrows fill the cell of command 0's highlighted icon, which is never
    // shown; the held arrows sit beside them.
    arrowButton(skin, AtlasArrowUp, true, false);
    arrowButton(skin, AtlasArrowDown, false, false);
    arrowButton(skin, AtlasArrowUpHeld, true, true);
    arrowButton(skin, AtlasArrowDownHeld, false, true);
}

Canvas buildSkin() { return buildSkin(nullptr); }

Canvas buildSkin(CellRecord* record) {
    Canvas skin(kPictureWidth, kPictureHeight, ui::kClear);
    skin.setRecord(record);
    paintCommandIcons(skin);
    paintSkinBars(skin);
    paintSkinWidgets(skin);
    paintFrameStripPieces(skin);
    paintLightSetupPieces(skin);
    paintPointerSprites(skin);
    paintFileIcons(skin);
    paintSkinFonts(skin);
    paintSharedIconPixels(skin);
    skin.setRecord(nullptr);
    return skin;
}
