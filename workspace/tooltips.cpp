#include "workspace/tooltips.h"

#include <algorithm>

#include "engine/command_table.h"
#include "engine/user_menu.h"
#include "platform/picture.h"
#include "workspace/desk.h"

namespace {

constexpr int kColumnX = 768;
constexpr int kIconsTop = 140;
constexpr int kColumnBottom = 587;  // the last row of the column
constexpr int kArrowsTop = 556;     // the arrows, when the column scrolls
constexpr int kRowsWithoutArrows = 14;
constexpr int kIconSize = 32;
constexpr int kTitleBar = 16;
constexpr int kColumnAnchorX = 788;
constexpr int kCanvasX = 48;
constexpr int kCanvasY = 12;

// The balloon's end with the tail towards the anchor: the body and the text start past it.
constexpr int kTailWidth = 19, kTailHeight = 16;

}  // namespace

int32_t Tooltips::commandAt(DeskContext& desk, const DeskPanels& panels, int x, int y, int* anchorX,
                            int* anchorY) const {
    // Hidden panels explain nothing.
    if (panels.interfaceHidden) return CmdNone;
    if (x >= kColumnX && kIconsTop <= y && y <= kColumnBottom) {
        // The arrows of a scrolling column are no command.
        if (desk.toolColumnCount() > kRowsWithoutArrows && y >= kArrowsTop) return CmdNone;
        const int row = (y - kIconsTop) / kIconSize;
        *anchorX = kColumnAnchorX;
        *anchorY = kIconsTop + row * kIconSize + kIconSize / 2;
        return panels.toolColumn.entry(desk, row);
    }
    // The first shown user menu whose cells hold the point, in the order 0 to 3.
    for (int m = 0; m < kUserMenuCount; ++m) {
        if (!panels.userMenus.shown(m)) continue;
        const UserMenu& menu = desk.userMenu(m);
        const int left = menu.x;
        const int top = menu.y + kTitleBar;
        if (x < left || x >= left + menu.columns * kIconSize || y < top ||
            y >= top + menu.rows * kIconSize)
            continue;
        const int column = (x - left) / kIconSize;
        const int row = (y - top) / kIconSize;
        if (column >= kUserMenuMaxColumns || row >= kUserMenuMaxRows) return CmdNone;
        *anchorX = left + column * kIconSize + kIconSize / 2;
        *anchorY = top + row * kIconSize + kIconSize / 2;
        return menu.cells[row][column];
    }
    return CmdNone;
}

void Tooltips::update(DeskContext& desk, DeskPanels& panels) {
    int anchorX = 0, anchorY = 0;
    // Hover: the command where the pen rests names itself on the status line. Ids without a
    // row in the command table have no name to show.
    if (desk.penOverCanvas()) {
        hoverActive_ = false;
    } else {
        const int32_t command = commandAt(desk, panels, stillX_, stillY_, &anchorX, &anchorY);
        hoverActive_ = command != CmdNone && commandInfo(command) != nullptr;
        hoveredCommand_ = command;
    }

    // The balloon, drawn every step while it is wanted.
    if (visible_) {
        const int32_t command = commandAt(desk, panels, stillX_, stillY_, &anchorX, &anchorY);
        const CommandInfo* info = command != CmdNone ? commandInfo(command) : nullptr;
        if (info == nullptr) {
            visible_ = false;
            stillFrames_ = 0;
        } else {
            drawBalloon(desk, info->name, anchorX, anchorY);
        }
    }

    // A balloon no longer wanted is erased by the repaint of its place.
    if (!visible_ && balloon_.drawn != 0) {
        const Balloon& shown = balloon_;
        const int top = shown.anchorY - kTailHeight;
        desk.markDirty(shown.left - kCanvasX, shown.anchorY < kCanvasY ? 0 : top - kCanvasY,
                       shown.slices + 32, kTailHeight);
        // The part over the tool column is the column's to paint again.
        if (shown.left + shown.slices + 32 > kColumnX) panels.toolColumn.invalidateIcons();
        balloon_.drawn = 0;
    }

    // Stillness: the pen up at the same spot for more than kTooltipDelay steps wants the
    // balloon; any move starts the count again where the pen is now.
    if (desk.penX() == stillX_ && desk.penY() == stillY_ && desk.input().button == 0) {
        if (++stillFrames_ > kTooltipDelay) visible_ = true;
    } else {
        visible_ = false;
        stillFrames_ = 0;
        stillX_ = desk.penX();
        stillY_ = desk.penY();
    }
}

void Tooltips::drawBalloon(DeskContext& desk, const char* name, int anchorX, int anchorY) {
    if (desk.skin() == nullptr) return;
    const int f = desk.textWidth(name);
    const int n = std::max(f - 2, 0);
    const int top = anchorY < kTailHeight ? 0 : anchorY - kTailHeight;
    const int textY = anchorY < 14 ? 2 : anchorY - 14;
    Picture& atlas = *desk.skin();
    auto piece = [&](AtlasPiece source, int x) {
        atlas.setPosition(x, top);
        atlas.drawPart(atlasRect(source));
    };
    int left;
    int textX;
    if (anchorX < 400) {
        // To the right of the anchor.
        left = anchorX;
        piece(AtlasBalloonRightTail, anchorX);
        for (int i = 0; i < n; ++i) piece(AtlasBalloonRightSlice, anchorX + kTailWidth + i);
        piece(AtlasBalloonRightEnd, anchorX + f + 17);
        textX = anchorX + kTailWidth;
    } else {
        // To the left of it.
        left = anchorX - f - 30;
        piece(AtlasBalloonLeftEnd, left);
        piece(AtlasBalloonLeftTail, anchorX - kTailWidth);
        for (int i = 0; i < n; ++i) piece(AtlasBalloonLeftSlice, anchorX - f - 17 + i);
        textX = anchorX - n - 19;
    }
    desk.drawText(name, textX, textY);
    balloon_ = Balloon{1, left, anchorY, n};
}
