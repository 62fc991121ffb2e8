// The floating user menus: up to four grids of command icons over the canvas, each under a
// title bar with a close box. Shown and hidden by the top bar's buttons (on press) or F1 to F4,
// moved by the title bar in steps of 16 pixels, closed by the box. A tap on a cell runs its
// command on release; holding a cell with options opens the option popup (option_popup.cpp).

#include <algorithm>
#include <cstdlib>

#include "app/application.h"
#include "app/core/press_rules.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "workspace/desk.h"
#include "workspace/label_button.h"

namespace {

constexpr int kCell = 32;
constexpr int kTitleHeight = 16;
constexpr int kCloseBoxWidth = 16;
constexpr int kCanvasRight = kCanvasX + kFrameWidth;    // 768
constexpr int kCanvasBottom = kCanvasY + kFrameHeight;  // 588
constexpr int kMoveStep = 16;

// The top bar's buttons: menu i's at x 596 + 22i, 22 wide.
constexpr int kMenuButtonX = 596;
constexpr int kMenuButtonPitch = 22;
constexpr int kMenuButtonWidth = 22;
constexpr int kTopBarHeight = 12;

const char* const g_userMenuTitles[kUserMenuCount] = {"UserMenu", "UserMenu", "UserMenu",
                                                      "UserMenu"};

// The atlas rows of the title bar: normal and lit (dragged; the close box while pressed).
constexpr int kTitleRow = 455;
constexpr int kTitleRowLit = 471;
constexpr int kCloseBoxX = 326;
constexpr int kBareStartX = 353, kBareStartWidth = 6;
constexpr int kJointX = 357, kJointWidth = 5;
constexpr int kSliceX = 361;
constexpr int kEndX = 375, kEndWidth = 10;
// The label strip: caps and middle, lit 80 pixels to the right.
constexpr int kLabelRow = 378;
constexpr int kLabelLeftX = 234, kLabelMiddleX = 250, kLabelRightX = 298, kLabelLit = 80;

int windowWidth(const UserMenu& m) { return m.columns * kCell; }
int windowHeight(const UserMenu& m) { return kTitleHeight + m.rows * kCell; }

// A move rounded toward zero to whole steps of 16.
int32_t wholeSteps(int32_t d) { return d / kMoveStep * kMoveStep; }

}  // namespace

void Application::toggleUserMenu(int i) {
    if (i < 0 || i >= kUserMenuCount) return;
    const UserMenu& m = settings.userMenus[i];
    desk.userMenuShown[i] = desk.userMenuShown[i] == 0 ? 1 : 0;
    desk.userMenuRedraw[i] = 2;
    // In canvas terms; a part off the canvas's top or left is clipped by the list, not dropped.
    addDirtyRect(m.x - kCanvasX, m.y - kCanvasY, windowWidth(m), windowHeight(m), true);
}

void Application::drawPaletteTitle(int x, int y, int width, const char* title, int32_t closeLit,
                                   int32_t barLit) {
    if (skin() == nullptr) return;
    Picture& atlas = *skin();
    auto piece = [&](int at, int sx, int sy, int w) {
        atlas.setPosition(at, y);
        atlas.drawPart(sx, sy, w, kTitleHeight);
    };
    const int row = barLit != 0 ? kTitleRowLit : kTitleRow;
    piece(x, kCloseBoxX, closeLit != 0 ? kTitleRowLit : kTitleRow, kCloseBoxWidth);
    const int f = textWidth(title);
    const int n = width - 32;
    if (n < f) {
        // The title does not fit: a bare bar.
        piece(x + 16, kBareStartX, row, kBareStartWidth);
        for (int i = 0; i < n; ++i) piece(x + 22 + i, kSliceX, row, 1);
        piece(x + width - kEndWidth, kEndX, row, kEndWidth);
        return;
    }
    piece(x + 16, barLit != 0 ? kLabelLeftX + kLabelLit : kLabelLeftX, kLabelRow, f + 8);
    drawLabelText(title, x + 21, y + 3);
    if (width - f - 24 > 12) {
        piece(x + f + 24, kJointX, row, kJointWidth);
        for (int at = x + f + 24 + kJointWidth; at < x + width - 10; ++at)
            piece(at, kSliceX, row, 1);
        piece(x + width - kEndWidth, kEndX, row, kEndWidth);
    }
}

bool drawLabelButtonFrame(Picture* skin, int x, int y, int width, int32_t lit) {
    if (width < 32 || skin == nullptr) return false;
    Picture& atlas = *skin;
    const int shift = lit != 0 ? kLabelLit : 0;
    atlas.setPosition(x, y);
    atlas.drawPart(kLabelLeftX + shift, kLabelRow, 16, 16);
    const int middles = (width - 29) / 4;
    for (int i = 0; i < middles; ++i) {
        atlas.setPosition(x + 16 + 4 * i, y);
        atlas.drawPart(kLabelMiddleX + shift, kLabelRow, 4, 16);
    }
    atlas.setPosition(x + width - 16, y);
    atlas.drawPart(kLabelRightX + shift, kLabelRow, 16, 16);
    return true;
}

void Application::drawLabelButton(int x, int y, int width, const char* text, int32_t lit) {
    if (drawLabelButtonFrame(skin(), x, y, width, lit)) drawLabelText(text, x + 5, y + 3);
}

void Application::drawUserMenus() {
    if (desk.guiHidden) return;
    for (int i = 0; i < kUserMenuCount; ++i) {
        if (desk.userMenuShown[i] == 0) continue;
        const UserMenu& m = settings.userMenus[i];
        if (desk.userMenuRedraw[i] > 0) --desk.userMenuRedraw[i];
        drawPaletteTitle(m.x, m.y, windowWidth(m), g_userMenuTitles[i],
                         desk.userMenuClosing == i ? 1 : 0, desk.userMenuMoving == i ? 1 : 0);
        for (int r = 0; r < m.rows; ++r) {
            for (int c = 0; c < m.columns; ++c) {
                const int32_t command = m.cells[r][c];
                if (command == CmdNone) continue;
                drawSkinIcon(skin(), command, m.x + c * kCell, m.y + kTitleHeight + r * kCell,
                             command == desk.heldCommand ? 1 : 0, 0);
            }
        }
    }
}

void Application::updateUserMenus() {
    if (desk.guiHidden) return;
    takeUserMenusPen();
    // A cell's press ends with the pen's release wherever that happens: nothing stays held for
    // the tool column or the next draw of the menus.
    if (g_mouseButton == 0 && desk.userMenuCellPressed) {
        if (desk.userMenuMoving == kNoUserMenu && desk.heldCommand != CmdNone)
            desk.heldCommand = CmdNone;
        desk.userMenuCellPressed = false;
    }
}

void Application::takeUserMenusPen() {
    const int x = tool.penX;
    const int y = tool.penY;
    const bool down = g_mouseButton != 0;
    const PenEdge edge = capturedPenEdge(g_mouseButton, tool.penCaptured);

    for (int i = kUserMenuCount - 1; i >= 0; --i) {
        // The top bar's button toggles on the press.
        const int buttonX = kMenuButtonX + kMenuButtonPitch * i;
        if (buttonX <= x && x < buttonX + kMenuButtonWidth && y < kTopBarHeight &&
            desk.userMenuMoving == kNoUserMenu && isPenFree() && edge == PenEdge::Pressed) {
            tool.penCaptured = 1;
            toggleUserMenu(i);
            return;
        }
        if (desk.userMenuShown[i] == 0) continue;
        UserMenu& m = settings.userMenus[i];

        if (desk.userMenuMoving == i) {
            desk.heldCommand = CmdNone;
            if (!down) {
                desk.userMenuMoving = kNoUserMenu;
                tool.penCaptured = 0;
                return;
            }
            // The move that keeps the window on the canvas.
            const int32_t dx = std::clamp(x - desk.userMenuGrabX, kCanvasX - m.x,
                                          kCanvasRight - windowWidth(m) - m.x);
            const int32_t dy = std::clamp(y - desk.userMenuGrabY, kCanvasY - m.y,
                                          kCanvasBottom - windowHeight(m) - m.y);
            const int32_t stepX = wholeSteps(dx);
            const int32_t stepY = wholeSteps(dy);
            if (stepX != 0 || stepY != 0)
                addDirtyRect(m.x - kCanvasX, m.y - kCanvasY, windowWidth(m), windowHeight(m), true);
            m.x += stepX;
            m.y += stepY;
            desk.userMenuGrabX += stepX;
            desk.userMenuGrabY += stepY;
            if (m.x < kCanvasX) {
                desk.userMenuGrabX += kCanvasX - m.x;
                m.x = kCanvasX;
            }
            if (m.y < kCanvasY) {
                desk.userMenuGrabY += kCanvasY - m.y;
                m.y = kCanvasY;
            }
            return;
        }

        const bool inside =
            m.x <= x && x < m.x + windowWidth(m) && m.y <= y && y < m.y + windowHeight(m);
        if (desk.userMenuMoving == kNoUserMenu && isPenFree() && inside) {
            takeUserMenuPen(i, edge);
            return;
        }
        // The pen left the menu whose close box it pressed: the box is no longer pressed. Only
        // that menu's own test clears it, so another shown menu cannot cancel its close.
        if (desk.userMenuClosing == i) desk.userMenuClosing = kNoUserMenu;
    }
}

void Application::takeUserMenuPen(int i, PenEdge edge) {
    UserMenu& m = settings.userMenus[i];
    const int x = tool.penX;
    const int y = tool.penY;
    if (y < m.y + kTitleHeight) {
        if (edge == PenEdge::Pressed) {
            if (x >= m.x + kCloseBoxWidth) {
                desk.userMenuMoving = i;
                desk.userMenuGrabX = x;
                desk.userMenuGrabY = y;
            } else {
                desk.userMenuClosing = i;
            }
            tool.penCaptured = 1;
        } else if (edge == PenEdge::Released && x < m.x + kCloseBoxWidth) {
            if (desk.userMenuClosing == i) {
                tool.penCaptured = 0;
                toggleUserMenu(i);
                desk.userMenuClosing = kNoUserMenu;
            }
        }
        // A cell's press that slides onto the title bar runs nothing any more.
        if (desk.userMenuCellPressed) desk.heldCommand = CmdNone;
        return;
    }
    const int row = (y - m.y - kTitleHeight) / kCell;
    const int column = (x - m.x) / kCell;
    const int32_t command = m.cells[row][column];
    switch (edge) {
        case PenEdge::Pressed:
            desk.heldCommand = command;
            desk.userMenuCellPressed = true;
            tool.penCaptured = 1;
            deskPanels().optionPopup.anchorX = m.x + column * kCell;
            deskPanels().optionPopup.anchorY = m.y + (row + 1) * kCell;
            if (cutout.editMode != 0) cutout.editMode = 0;
            break;
        case PenEdge::Held:
            if (command != desk.heldCommand) {
                // Slid onto another cell: the press runs nothing, even back on its own cell.
                desk.heldCommand = CmdNone;
                deskPanels().optionPopup.holdTicks = 0;
            } else if (desk.heldCommand != CmdNone &&
                       isLongPress(deskPanels().optionPopup.holdTicks) &&
                       deskPanels().optionPopup.open == 0 &&
                       deskPanels().optionPopup.begin(desk.heldCommand, 0)) {
                desk.heldCommand = CmdNone;  // the popup takes the press over
            }
            break;
        case PenEdge::Released: {
            const int32_t run = desk.heldCommand;
            desk.heldCommand = CmdNone;
            desk.userMenuCellPressed = false;
            tool.penCaptured = 0;
            executeCommand(run);
            break;
        }
        case PenEdge::Up:
            break;
    }
}
