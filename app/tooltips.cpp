// The icons explain themselves: while the pen rests over an icon of the tool column or of a
// shown user menu, the status line names its command and gives its help; after a longer rest
// a balloon beside the icon shows the name. Run last of the desk's elements, so that the
// balloon lies over everything else.

#include <algorithm>

#include "app/application.h"
#include "app/desk_pointer.h"
#include "app/desk_workspace.h"
#include "engine/command_table.h"
#include "platform/input.h"
#include "platform/picture.h"

int32_t g_tooltipStillFrames = 0;
int32_t g_tooltipVisible = 0;
int32_t g_tooltipStillX = 0, g_tooltipStillY = 0;
BalloonShown g_balloonShown = {};

namespace {

constexpr int kColumnX = 768;
constexpr int kIconsTop = 140;
constexpr int kColumnBottom = 587;  // the last row of the column
constexpr int kArrowsTop = 556;     // the arrows, when the column scrolls
constexpr int kRowsWithoutArrows = 14;
constexpr int kIconSize = 32;
constexpr int kTitleBar = 16;
constexpr int kColumnAnchorX = 788;

// The balloon's end with the tail towards the anchor: the body and the text start past it.
constexpr int kTailWidth = 19, kTailHeight = 16;

}  // namespace

void resetDeskPointerState() {
    g_singleFunctionArmed[0] = g_singleFunctionArmed[1] = 0;
    g_markingKeyWasDown[0] = g_markingKeyWasDown[1] = 0;
    g_tooltipStillFrames = 0;
    g_tooltipVisible = 0;
    g_tooltipStillX = g_tooltipStillY = 0;
    g_balloonShown = BalloonShown{};
}

int32_t Application::commandAt(int x, int y, int* anchorX, int* anchorY) const {
    // Hidden panels explain nothing.
    if (desk.guiHidden != 0) return CmdNone;
    if (x >= kColumnX && kIconsTop <= y && y <= kColumnBottom) {
        // The arrows of a scrolling column are no command.
        if (settings.toolColumnCount > kRowsWithoutArrows && y >= kArrowsTop) return CmdNone;
        const int row = (y - kIconsTop) / kIconSize;
        *anchorX = kColumnAnchorX;
        *anchorY = kIconsTop + row * kIconSize + kIconSize / 2;
        return toolColumnEntry(row);
    }
    // The first shown user menu whose cells hold the point, in the order 0 to 3.
    for (int m = 0; m < kUserMenuCount; ++m) {
        const UserMenu& menu = settings.userMenus[m];
        if (desk.userMenuShown[m] == 0) continue;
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

void Application::updateTooltip() {
    int anchorX = 0, anchorY = 0;
    // Hover: the command where the pen rests names itself on the status line. Ids without a
    // row in the command table have no name to show.
    if (tool.penOverCanvas != 0) {
        desk.hoverActive = 0;
    } else {
        const int32_t command = commandAt(g_tooltipStillX, g_tooltipStillY, &anchorX, &anchorY);
        desk.hoverActive = command != CmdNone && commandInfo(command) != nullptr ? 1 : 0;
        desk.hoveredCommand = command;
    }

    // The balloon, drawn every step while it is wanted.
    if (g_tooltipVisible != 0) {
        const int32_t command = commandAt(g_tooltipStillX, g_tooltipStillY, &anchorX, &anchorY);
        const CommandInfo* info = command != CmdNone ? commandInfo(command) : nullptr;
        if (info == nullptr) {
            g_tooltipVisible = 0;
            g_tooltipStillFrames = 0;
        } else {
            drawBalloon(info->name, anchorX, anchorY);
        }
    }

    // A balloon no longer wanted is erased by the repaint of its place.
    if (g_tooltipVisible == 0 && g_balloonShown.drawn != 0) {
        const BalloonShown& shown = g_balloonShown;
        const int top = shown.anchorY - kTailHeight;
        addDirtyRect(shown.left - kCanvasX, shown.anchorY < kCanvasY ? 0 : top - kCanvasY,
                     shown.slices + 32, kTailHeight, true);
        // The part over the tool column is the column's to paint again.
        if (shown.left + shown.slices + 32 > kColumnX)
            deskWorkspace().invalidatePanels(deskPanels(), DeskPanelGroup::ToolColumnIcons);
        g_balloonShown.drawn = 0;
    }

    // Stillness: the pen up at the same spot for more than kTooltipDelay steps wants the
    // balloon; any move starts the count again where the pen is now.
    if (tool.penX == g_tooltipStillX && tool.penY == g_tooltipStillY && input().button == 0) {
        if (++g_tooltipStillFrames > kTooltipDelay) g_tooltipVisible = 1;
    } else {
        g_tooltipVisible = 0;
        g_tooltipStillFrames = 0;
        g_tooltipStillX = tool.penX;
        g_tooltipStillY = tool.penY;
    }
}

void Application::drawBalloon(const char* name, int anchorX, int anchorY) {
    if (skin() == nullptr) return;
    const int f = textWidth(name);
    const int n = std::max(f - 2, 0);
    const int top = anchorY < kTailHeight ? 0 : anchorY - kTailHeight;
    const int textY = anchorY < 14 ? 2 : anchorY - 14;
    Picture& atlas = *skin();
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
    drawText(name, textX, textY);
    g_balloonShown = BalloonShown{1, left, anchorY, n};
}
