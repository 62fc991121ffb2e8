// The tool column (x 768..799, y 140..587): the animator's list of commands as 32 x 32 icons,
// scrolled by two arrows when it holds more than fourteen. A tap runs the command through the
// dispatcher when the pen comes up over the icon it went down on.
//
// Painted only when what it shows changed (desk_panels.h).

#include "workspace/tool_column.h"

#include <algorithm>

#include "engine/atlas.h"
#include "engine/command_table.h"
#include "engine/overlays.h"
#include "engine/press_rules.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/desk.h"
#include "workspace/label_button.h"
#include "workspace/option_popup.h"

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

}  // namespace

int ToolColumn::rows(const DeskContext& desk) const {
    return desk.toolColumnCount() > kRowsWithoutArrows ? kRowsWithArrows : kRowsWithoutArrows;
}

int32_t ToolColumn::entry(const DeskContext& desk, int row) const {
    return toolColumnEntryAt(desk.toolColumnList(), scroll_, row);
}

void ToolColumn::refresh(DeskContext& desk, const DeskPanels& panels) {
    if (panels.interfaceHidden) {
        shown_.invalidate();
        return;
    }
    const int32_t count = desk.toolColumnCount();
    const bool arrows = count > kRowsWithoutArrows;
    if (!arrows) {
        scroll_ = 0;
    } else {
        // A scroll left from a longer list never shows rows past the end of the array.
        scroll_ = std::clamp(scroll_, 0, std::min(count, kToolColumnSize) - kRowsWithArrows);
    }
    ToolColumnSignature now;
    std::memset(&now, 0, sizeof now);
    now.rows = rows(desk);
    for (int row = 0; row < now.rows; ++row) now.entries[row] = entry(desk, row);
    now.arrows = arrows ? 1 : 0;
    now.upHeld = upHeld_ != 0 ? 1 : 0;
    now.downHeld = downHeld_ != 0 ? 1 : 0;
    now.heldCommand = panels.heldCommand;
    if (!shown_.needsPaint(now) || desk.skin() == nullptr) return;
    Picture& skin = *desk.skin();
    const bool wholeColumn = bandsRepainted_;
    if (shown_.passes == 0) bandsRepainted_ = false;

    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid()) return;
    // The pen panel's rows are its own; they get the column's fill only when something painted
    // over the whole band, so that a desk without the pen panel shows no leftovers there.
    const int fillTop = wholeColumn ? kColumnTop : kIconsTop;
    fillScreenRect(screen, kColumnX, fillTop, kColumnWidth, kColumnBottom - fillTop, kPanelFill);
    for (int row = 0; row < now.rows; ++row)
        drawSkinIcon(&skin, now.entries[row], kColumnX, kIconsTop + row * kIconSize,
                     now.entries[row] == now.heldCommand ? 1 : 0, 0);
    if (arrows) {
        skin.setPosition(kColumnX, kUpArrowY);
        skin.drawPart(atlasRect(now.upHeld != 0 ? AtlasArrowUpHeld : AtlasArrowUp));
        skin.setPosition(kColumnX, kDownArrowY);
        skin.drawPart(atlasRect(now.downHeld != 0 ? AtlasArrowDownHeld : AtlasArrowDown));
    }
    g_screen.releasePixels();
}

void ToolColumn::handleTaps(DeskContext& desk, DeskPanels& panels) {
    OptionPopup& popup = panels.optionPopup;
    const int32_t button = desk.input().button;
    const bool down = button != 0;
    const bool fresh = down && penWasDown_ == 0;
    penWasDown_ = button;
    if (panels.interfaceHidden || panels.stylusButtons.menuOpen() || !desk.panelsTakePen()) return;
    const int x = desk.penX();
    const int y = desk.penY();
    const bool arrows = desk.toolColumnCount() > kRowsWithoutArrows;
    const int rowsEnd = kIconsTop + rows(desk) * kIconSize;

    // The arrows: once at the press, again after 30 calls, then every second call.
    if (arrows) {
        auto arrow = [&](int top, int32_t& held, int direction) {
            if (down && x >= kColumnX && top <= y && y < top + kArrowHeight &&
                (fresh || held != 0)) {
                bool move = false;
                if (held == 0) {
                    repeat_ = kArrowFirstRepeat;
                    move = true;
                } else if (repeat_ == 0) {
                    repeat_ = kArrowRepeat;
                    move = true;
                }
                if (move) {
                    if (direction < 0 && scroll_ > 0) --scroll_;
                    if (direction > 0 && scroll_ <= desk.toolColumnCount() - kRowsWithoutArrows)
                        ++scroll_;
                }
                if (repeat_ > 0) --repeat_;
                held = 1;
            }
            if (!down && held != 0) {
                repeat_ = 0;
                held = 0;
            }
        };
        arrow(kUpArrowY, upHeld_, -1);
        arrow(kDownArrowY, downHeld_, +1);
    }

    const bool onIcons = x >= kColumnX && kIconsTop <= y && y < rowsEnd;
    const int row = onIcons ? (y - kIconsTop) / kIconSize : -1;
    const int32_t heldCommand = panels.heldCommand;
    // A press takes the command under it; the release over an icon of the same command runs it.
    if (fresh && heldCommand == 0 && onIcons) {
        panels.heldCommand = entry(desk, row);
        // The option popup hangs at the middle of the icon's left edge.
        popup.anchorX = kColumnX;
        popup.anchorY = (y - kIconsTop) / kIconSize * kIconSize + kIconsTop + kIconSize / 2;
        held_ = true;
        desk.endCutoutEdit();
        return;
    }
    // A long press on an icon with options hands the press over to the option popup. The press
    // stays on its icon while the pen is out on the canvas; over an icon of another command
    // the hold starts again.
    if (down && !fresh && held_) {
        const bool overOther = onIcons && entry(desk, row) != heldCommand;
        if (overOther) popup.holdTicks = 0;
        const bool onOwnIcon = x < kColumnX || (onIcons && !overOther);
        if (onOwnIcon && heldCommand != 0 && isLongPress(popup.holdTicks) && popup.open == 0 &&
            popup.begin(heldCommand)) {
            panels.heldCommand = 0;
            held_ = false;
        }
    }
    if (!down && held_) {
        held_ = false;
        panels.heldCommand = 0;
        if (heldCommand != 0 && onIcons && entry(desk, row) == heldCommand)
            desk.executeCommand(heldCommand, 0);
    }
}
