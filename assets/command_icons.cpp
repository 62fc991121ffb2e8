#include "assets/command_icons.h"

#include "assets/command_icons_kit.h"
#include "engine/command_table.h"

namespace {

using namespace cmdicon;

// The tile under every pictogram: a raised pale button, or for the
// highlighted form a pressed, lit one.
void drawTile(bool lit, uint8_t* dst, int pitch) {
    const uint8_t fillColour = lit ? kCream : kPale;
    const uint8_t outer = lit ? kBlack : kDim;
    const uint8_t topLeft = lit ? kBrown : kWhite;
    const uint8_t bottomRight = lit ? kWhite : kMid;
    for (int y = 0; y < 32; ++y) {
        uint8_t* row = dst + y * pitch;
        for (int x = 0; x < 32; ++x) {
            uint8_t c = fillColour;
            if (x == 0 || y == 0 || x == 31 || y == 31)
                c = outer;
            else if (x == 30 || y == 30)
                c = bottomRight;
            else if (x == 1 || y == 1)
                c = topLeft;
            row[x] = c;
        }
    }
}

}  // namespace

void drawCommandIcon(int id, bool highlighted, uint8_t* dst, int pitch) {
    const CommandInfo* info = commandInfo(id);
    if (info == nullptr || info->iconX < 0 || !dst) return;
    drawTile(highlighted, dst, pitch);

    // The pictogram is the same in both forms; only the tile under it changes.
    Icon ic;
    if (!drawDocumentIcon(id, ic)) drawEditingIcon(id, ic);

    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (ic.px[y][x] > 1) dst[y * pitch + x] = ic.px[y][x];

    // The text caret of the input fields is cut from the top-left corner of the
    // Load icon, so that icon carries a dark double left border.
    if (id == CmdLoad && !highlighted)
        for (int y = 0; y < 32; ++y) dst[y * pitch] = dst[y * pitch + 1] = kBlack;
}
