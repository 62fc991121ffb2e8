// What the interface setup screen draws: its background picture by rectangles, the command
// list (left area), the marking menus, single functions, tabs, edited user menu and tool column
// (right area), the six top buttons, the two mode switches and the pointer with the carried
// command.

#include "app/desk_settings.h"
#include "app/screen_context.h"
#include "engine/atlas.h"
#include "engine/command_table.h"
#include "engine/input_record.h"
#include "engine/marking_menu_geometry.h"
#include "engine/setup_command_list.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/interface_setup_screen.h"
#include "workspace/label_button.h"
#include "workspace/user_menus.h"

namespace {

// Indexed by the same `which` as drawSwitches' on[] array: 0 is the marking-menu switch, 1 the
// single-functions switch.
constexpr const char* kSwitchLabels[2] = {"Marking Menu", "Single Functions"};

// Moves the skin to screen (x, y) and draws the piece there; with no skin it draws nothing, so
// callers need not check for null.
void drawPiece(Picture* skin, const AtlasRect& piece, int x, int y) {
    if (skin == nullptr) return;
    skin->setPosition(x, y);
    skin->drawPart(piece);
}

}  // namespace

// The same rectangle is both the screen position and the source rectangle, so the background is
// restored exactly where it lies; nothing is drawn when there is no background picture.
void InterfaceSetupScreen::drawBackground(int x, int y, int w, int h) {
    Picture* background = context.background();
    if (background == nullptr) return;
    background->setPosition(x, y);
    background->drawPart(x, y, w, h);
}

void InterfaceSetupScreen::drawRightArea() {
    Picture* skin = context.skin();
    // Each marking-menu icon sits at its ring's centre plus the direction's offset; the two rings
    // share one y and differ only in x.
    for (int menu = 0; menu < 2; ++menu) {
        for (int d = 0; d < kMarkingDirectionCount; ++d) {
            const MarkingOffset& o = g_markingMenuOffsets[d];
            drawSkinIcon(context.skin(), context.settings().markingMenus[menu][d],
                         kSetupRingX[menu] + o.dx, kSetupRingY + o.dy, 0, 0);
        }
    }
    for (int slot = 0; slot < 2; ++slot)
        drawSkinIcon(context.skin(), context.settings().singleFunctions[slot], kSetupSingleX,
                     kSetupSingleY[slot], 0, 0);
    // Tabs are 32 pixels wide, so the selected tab's cell lands at kSetupTabX + 32 * tab; for
    // example, tab 2 is drawn at kSetupTabX + 64.
    drawPiece(skin, atlasCell(AtlasSetupTab, tab), kSetupTabX + 32 * tab, kSetupTabY);
    if (pointedTab != kSetupNoTab) {
        drawPiece(skin, atlasCell(AtlasSetupTabPointed, pointedTab), kSetupTabX + 32 * pointedTab,
                  kSetupTabY);
        // The whole four-tab strip (4 × 32 = 128 pixels) is queued for repaint while a tab is
        // pointed.
        addDirtyRect(kSetupTabX, kSetupTabY, 128, kSetupTabHeight, false);
    }
    drawPaletteTitle(context, kSetupGridX, kSetupGridY - 16, kSetupGridColumns * 32, "UserMenu", 0,
                     0);
    const UserMenu& menu = context.settings().userMenus[tab];
    for (int r = 0; r < kSetupGridRows; ++r) {
        for (int c = 0; c < kSetupGridColumns; ++c)
            drawSkinIcon(context.skin(), menu.cells[r][c], kSetupGridX + 32 * c,
                         kSetupGridY + 32 * r, 0, 0);
    }
    // Rows start at columnScroll and stop at entry 256, the same bound slotCommand puts on the
    // tool column; with columnScroll 250, at most six rows draw.
    for (int k = 0; k < kSetupListRows; ++k) {
        const int entry = columnScroll + k;
        if (entry >= 256) break;
        drawSkinIcon(context.skin(), context.settings().toolColumn[entry], kSetupToolColumnX,
                     kSetupRowsTop + kSetupRowHeight * k, 0, 1);
    }
    drawPiece(skin, atlasRect(arrowHeld[ColumnUp] ? AtlasArrowUpHeld : AtlasArrowUp),
              kSetupToolColumnX, kSetupArrowUpY);
    drawPiece(skin, atlasRect(arrowHeld[ColumnDown] ? AtlasArrowDownHeld : AtlasArrowDown),
              kSetupToolColumnX, kSetupArrowDownY);
}

void InterfaceSetupScreen::drawLeftArea() {
    for (int k = 0; k < kSetupListRows; ++k) {
        const int index = listScroll + k;
        if (index >= kSetupCommandListSize) break;
        const SetupListEntry& entry = g_setupCommandList[index];
        const int top = kSetupRowsTop + kSetupRowHeight * k;
        drawSkinIcon(context.skin(), entry.commandId, kSetupListIconX, top, 0, 0);
        context.drawText(entry.name, 60, top + 6);
        // An entry with a command shows its keys as label text under the name; an entry with
        // CmdNone draws its keys string as button text at the icon's x.
        if (entry.commandId != CmdNone) {
            context.drawLabelText(entry.keys, 60, top + 16);
        } else {
            context.drawButtonText(entry.keys, kSetupListIconX, top + 16);
        }
    }
    Picture* skin = context.skin();
    drawPiece(skin, atlasRect(arrowHeld[ListUp] ? AtlasArrowUpHeld : AtlasArrowUp), kSetupListIconX,
              kSetupArrowUpY);
    drawPiece(skin, atlasRect(arrowHeld[ListDown] ? AtlasArrowDownHeld : AtlasArrowDown),
              kSetupListIconX, kSetupArrowDownY);
}

void InterfaceSetupScreen::drawTopButton(int x1, int x2, const char* text, bool lit) {
    Picture* skin = context.skin();
    drawPiece(skin, atlasRect(lit ? AtlasTopButtonLitLeft : AtlasTopButtonLeft), x1, 0);
    // The left cap takes x1..x1+3, 2-pixel tiles fill up to x2-4, and the right cap starts at
    // x2-4. For x1 100 and x2 120, tiles land at 104 through 114 and the cap at 116. The text is
    // right-aligned to x2-4.
    for (int x = x1 + 4; x < x2 - 4; x += 2)
        drawPiece(skin, atlasRect(lit ? AtlasTopButtonLitTile : AtlasTopButtonTile), x, 0);
    drawPiece(skin, atlasRect(lit ? AtlasTopButtonLitRight : AtlasTopButtonRight), x2 - 4, 0);
    context.drawText(text, x2 - 4 - context.textWidth(text), 1);
}

void InterfaceSetupScreen::drawSwitches() {
    const int32_t on[2] = {context.settings().markingMenusOn, context.settings().singleFunctionsOn};
    for (int which = 0; which < 2; ++which) {
        // Only kSwitchPressedOn shows the pressed look; a press that slid off (kSwitchPressedOff)
        // shows the plain switch.
        const bool pressed = switchState[which] == kSwitchPressedOn;
        drawPiece(context.skin(),
                  atlasRect(on[which] != 0 ? (pressed ? AtlasSwitchOnPressed : AtlasSwitchOn)
                                           : (pressed ? AtlasSwitchOffPressed : AtlasSwitchOff)),
                  kSetupSwitchX, kSetupSwitchY[which]);
        context.drawText(kSwitchLabels[which], kSetupSwitchX + 20, kSetupSwitchY[which] + 4);
    }
}

// run calls this before it copies the new input into penX and penY, so the pointer and carried
// icon are drawn where the pen was at the previous step.
void InterfaceSetupScreen::drawPointer(const InputRecord& input) {
    if (input.mouseFocus == 0) return;
    // The 32-pixel carried icon is centred on the pen, under the arrow sprite.
    if (carry.carrying != 0)
        drawSkinIcon(context.skin(), carry.command, penX - 16, penY - 16, 0, 1);
    drawArrowPointer(context.skin(), penX, penY);
    // The carried icon and the sprite go with the next repaint; a rectangle reaching off the top
    // or left edge keeps its part on the screen.
    addDirtyRect(penX - 16, penY - 16, 32, 33, false);
}
