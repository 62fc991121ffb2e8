// The tool column (x 768..799, y 140..587): the animator's list of commands as 32 x 32 icons,
// scrolled by two arrows when it holds more than fourteen. A tap runs the command through the
// dispatcher when the pen comes up over the icon it went down on.
//
// Painted only when what it shows changed (desk_panels.h).

#include <algorithm>

#include "app/application.h"
#include "app/core/command_table.h"
#include "app/core/overlays.h"
#include "app/core/press_rules.h"
#include "app/desk_panels.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/desk.h"

uint8_t g_toolColumnHeld = 0;

namespace {

constexpr int kColumnX = 768;
constexpr int kColumnWidth = 32;
constexpr int kColumnTop = 12;
constexpr int kIconsTop = 140;  // the pen panel lies above
constexpr int kColumnBottom = 588;
constexpr int kIconSize = 32;
constexpr int kRowsWithoutArrows = 14;
constexpr int kRowsWithArrows = 13;
constexpr int kUpArrowY = 556;
constexpr int kDownArrowY = 572;
constexpr int kArrowHeight = 16;
constexpr uint8_t kPanelFill = 8;
constexpr int kArrowFirstRepeat = 30;  // calls before a held arrow repeats
constexpr int kArrowRepeat = 2;        // then every second call

// The arrows in the atlas: up and down, the held forms 32 pixels to the right.
constexpr int kArrowAtlasX = 224;
constexpr int kArrowAtlasHeldX = 256;
constexpr int kUpArrowAtlasY = 480;
constexpr int kDownArrowAtlasY = 496;

// g_mouseButton as the previous call of the taps saw it.
int32_t g_toolColumnPenWasDown = 0;

}  // namespace

void Application::countToolColumnCommands() {
    settings.toolColumnCount = 1;
    for (int i = 255; i >= 1; --i) {
        if (settings.toolColumn[i] != 0) {
            settings.toolColumnCount = i + 1;
            break;
        }
    }
}

int Application::toolColumnRows() const {
    return settings.toolColumnCount > kRowsWithoutArrows ? kRowsWithArrows : kRowsWithoutArrows;
}

int32_t Application::toolColumnEntry(int row) const {
    const int index = desk.toolColumnScroll + row;
    // Entries past the list's 256 are no command: nothing is read beyond it.
    if (row < 0 || index < 0 || index >= 256) return CmdNone;
    return settings.toolColumn[index];
}

void Application::refreshToolColumn() {
    if (desk.guiHidden) {
        desk.panelsShown.toolColumn.invalidate();
        return;
    }
    const bool arrows = settings.toolColumnCount > kRowsWithoutArrows;
    if (!arrows) {
        desk.toolColumnScroll = 0;
    } else {
        // A scroll left from a longer list never shows rows past the end of the array.
        desk.toolColumnScroll = std::clamp(
            desk.toolColumnScroll, 0, std::min(settings.toolColumnCount, 256) - kRowsWithArrows);
    }
    ToolColumnSignature now;
    std::memset(&now, 0, sizeof now);
    now.rows = toolColumnRows();
    for (int row = 0; row < now.rows; ++row) now.entries[row] = toolColumnEntry(row);
    now.arrows = arrows ? 1 : 0;
    now.upHeld = desk.toolColumnUpHeld != 0 ? 1 : 0;
    now.downHeld = desk.toolColumnDownHeld != 0 ? 1 : 0;
    now.heldCommand = desk.heldCommand;
    if (!desk.panelsShown.toolColumn.needsPaint(now) || skin() == nullptr) return;
    const bool wholeColumn = desk.panelsShown.bandsRepainted;
    if (desk.panelsShown.toolColumn.passes == 0) desk.panelsShown.bandsRepainted = false;

    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid()) return;
    // The pen panel's rows are its own; they get the column's fill only when something painted
    // over the whole band, so that a desk without the pen panel shows no leftovers there.
    const int fillTop = wholeColumn ? kColumnTop : kIconsTop;
    fillScreenRect(screen, kColumnX, fillTop, kColumnWidth, kColumnBottom - fillTop, kPanelFill);
    for (int row = 0; row < now.rows; ++row)
        drawCommandIcon(now.entries[row], kColumnX, kIconsTop + row * kIconSize,
                        now.entries[row] == desk.heldCommand ? 1 : 0, 0);
    if (arrows) {
        skin()->setPosition(kColumnX, kUpArrowY);
        skin()->drawPart(now.upHeld != 0 ? kArrowAtlasHeldX : kArrowAtlasX, kUpArrowAtlasY,
                         kColumnWidth, kArrowHeight);
        skin()->setPosition(kColumnX, kDownArrowY);
        skin()->drawPart(now.downHeld != 0 ? kArrowAtlasHeldX : kArrowAtlasX, kDownArrowAtlasY,
                         kColumnWidth, kArrowHeight);
    }
    g_screen.releasePixels();
}

void Application::handleToolColumnTaps() {
    const bool down = g_mouseButton != 0;
    const bool fresh = down && g_toolColumnPenWasDown == 0;
    g_toolColumnPenWasDown = g_mouseButton;
    if (desk.guiHidden || desk.markingMenuState > 0 || !panelsTakePen()) return;
    const int x = tool.penX;
    const int y = tool.penY;
    const bool arrows = settings.toolColumnCount > kRowsWithoutArrows;
    const int rowsEnd = kIconsTop + toolColumnRows() * kIconSize;

    // The arrows: once at the press, again after 30 calls, then every second call.
    if (arrows) {
        auto arrow = [&](int top, int32_t& held, int direction) {
            if (down && x >= kColumnX && top <= y && y < top + kArrowHeight &&
                (fresh || held != 0)) {
                bool move = false;
                if (held == 0) {
                    desk.toolColumnRepeat = kArrowFirstRepeat;
                    move = true;
                } else if (desk.toolColumnRepeat == 0) {
                    desk.toolColumnRepeat = kArrowRepeat;
                    move = true;
                }
                if (move) {
                    if (direction < 0 && desk.toolColumnScroll > 0) --desk.toolColumnScroll;
                    if (direction > 0 &&
                        desk.toolColumnScroll <= settings.toolColumnCount - kRowsWithoutArrows)
                        ++desk.toolColumnScroll;
                }
                if (desk.toolColumnRepeat > 0) --desk.toolColumnRepeat;
                held = 1;
            }
            if (!down && held != 0) {
                desk.toolColumnRepeat = 0;
                held = 0;
            }
        };
        arrow(kUpArrowY, desk.toolColumnUpHeld, -1);
        arrow(kDownArrowY, desk.toolColumnDownHeld, +1);
    }

    const bool onIcons = x >= kColumnX && kIconsTop <= y && y < rowsEnd;
    const int row = onIcons ? (y - kIconsTop) / kIconSize : -1;
    // A press takes the command under it; the release over an icon of the same command runs it.
    if (fresh && desk.heldCommand == 0 && onIcons) {
        desk.heldCommand = toolColumnEntry(row);
        // The option popup hangs at the middle of the icon's left edge.
        deskPanels().optionPopup.anchorX = kColumnX;
        deskPanels().optionPopup.anchorY =
            (y - kIconsTop) / kIconSize * kIconSize + kIconsTop + kIconSize / 2;
        g_toolColumnHeld = 1;
        if (cutout.editMode != 0) cutout.editMode = 0;
        return;
    }
    // A long press on an icon with options hands the press over to the option popup. The press
    // stays on its icon while the pen is out on the canvas; over an icon of another command
    // the hold starts again.
    if (down && !fresh && g_toolColumnHeld != 0) {
        const bool overOther = onIcons && toolColumnEntry(row) != desk.heldCommand;
        if (overOther) deskPanels().optionPopup.holdTicks = 0;
        const bool onOwnIcon = x < kColumnX || (onIcons && !overOther);
        if (onOwnIcon && desk.heldCommand != 0 && isLongPress(deskPanels().optionPopup.holdTicks) &&
            deskPanels().optionPopup.open == 0 &&
            deskPanels().optionPopup.begin(desk.heldCommand)) {
            desk.heldCommand = 0;
            g_toolColumnHeld = 0;
        }
    }
    if (!down && g_toolColumnHeld != 0) {
        g_toolColumnHeld = 0;
        const int32_t command = desk.heldCommand;
        desk.heldCommand = 0;
        if (command != 0 && onIcons && toolColumnEntry(row) == command) executeCommand(command, 0);
    }
}
