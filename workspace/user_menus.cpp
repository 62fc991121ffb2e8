// The floating user menus: up to four grids of command icons over the canvas, each under a
// title bar with a close box. Shown and hidden by the top bar's buttons (on press) or F1 to F4,
// moved by the title bar in steps of 16 pixels, closed by the box. A tap on a cell runs its
// command on release; holding a cell with options opens the option popup (option_popup.cpp).

#include "workspace/user_menus.h"

#include <algorithm>
#include <cstdlib>

#include "app/screen_context.h"
#include "engine/atlas.h"
#include "engine/command_table.h"
#include "engine/pixel.h"
#include "platform/picture.h"
#include "workspace/desk.h"
#include "workspace/label_button.h"
#include "workspace/option_popup.h"

namespace {

constexpr int kCanvasX = 48;
constexpr int kCanvasY = 12;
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

int windowWidth(const UserMenu& m) { return m.columns * kCell; }
int windowHeight(const UserMenu& m) { return kTitleHeight + m.rows * kCell; }

// A move rounded toward zero to whole steps of 16.
int32_t wholeSteps(int32_t d) { return d / kMoveStep * kMoveStep; }

}  // namespace

// The title bar drawn with the atlas and label font of the desk or of a full screen.
template <class Drawing>
static void drawTitleBar(Drawing& desk, int x, int y, int width, const char* title,
                         int32_t closeLit, int32_t barLit) {
    if (desk.skin() == nullptr) return;
    Picture& atlas = *desk.skin();
    auto piece = [&](int at, const AtlasRect& r) {
        atlas.setPosition(at, y);
        atlas.drawPart(r);
    };
    const bool lit = barLit != 0;
    const AtlasRect& slice = atlasRect(lit ? AtlasTitleSliceLit : AtlasTitleSlice);
    const AtlasRect& end = atlasRect(lit ? AtlasTitleEndLit : AtlasTitleEnd);
    piece(x, atlasRect(closeLit != 0 ? AtlasCloseBoxLit : AtlasCloseBox));
    const int f = desk.textWidth(title);
    const int n = width - 32;
    if (n < f) {
        // The title does not fit: a bare bar.
        piece(x + 16, atlasRect(lit ? AtlasTitleStartLit : AtlasTitleStart));
        for (int i = 0; i < n; ++i) piece(x + 22 + i, slice);
        piece(x + width - end.w, end);
        return;
    }
    const AtlasRect& tab = atlasRect(lit ? AtlasTextStripLit : AtlasTextStrip);
    piece(x + 16, AtlasRect{tab.x, tab.y, f + 8, kTitleHeight});
    desk.drawLabelText(title, x + 21, y + 3);
    if (width - f - 24 > 12) {
        const AtlasRect& joint = atlasRect(lit ? AtlasTitleJointLit : AtlasTitleJoint);
        piece(x + f + 24, joint);
        for (int at = x + f + 24 + joint.w; at < x + width - 10; ++at) piece(at, slice);
        piece(x + width - end.w, end);
    }
}

void drawPaletteTitle(DeskContext& desk, int x, int y, int width, const char* title,
                      int32_t closeLit, int32_t barLit) {
    drawTitleBar(desk, x, y, width, title, closeLit, barLit);
}

void drawPaletteTitle(ScreenContext& screen, int x, int y, int width, const char* title,
                      int32_t closeLit, int32_t barLit) {
    drawTitleBar(screen, x, y, width, title, closeLit, barLit);
}

bool drawLabelButtonFrame(Picture* skin, int x, int y, int width, int32_t lit) {
    if (width < 32 || skin == nullptr) return false;
    Picture& atlas = *skin;
    const bool on = lit != 0;
    atlas.setPosition(x, y);
    atlas.drawPart(atlasRect(on ? AtlasFieldLitLeft : AtlasFieldLeft));
    const int middles = (width - 29) / 4;
    for (int i = 0; i < middles; ++i) {
        atlas.setPosition(x + 16 + 4 * i, y);
        atlas.drawPart(atlasRect(on ? AtlasFieldLitMiddle : AtlasFieldMiddle));
    }
    atlas.setPosition(x + width - 16, y);
    atlas.drawPart(atlasRect(on ? AtlasFieldLitRight : AtlasFieldRight));
    return true;
}

void UserMenus::draw(DeskContext& desk, const DeskPanels& panels) {
    const int32_t heldCommand = panels.heldCommand;
    for (int i = 0; i < kUserMenuCount; ++i) {
        if (!shown_[i]) continue;
        const UserMenu& m = desk.userMenu(i);
        if (redraw_[i] > 0) --redraw_[i];
        drawPaletteTitle(desk, m.x, m.y, windowWidth(m), g_userMenuTitles[i], closing_ == i ? 1 : 0,
                         moving_ == i ? 1 : 0);
        for (int r = 0; r < m.rows; ++r) {
            for (int c = 0; c < m.columns; ++c) {
                const int32_t command = m.cells[r][c];
                if (command == CmdNone) continue;
                drawSkinIcon(desk.skin(), command, m.x + c * kCell, m.y + kTitleHeight + r * kCell,
                             command == heldCommand ? 1 : 0, 0);
            }
        }
    }
}

void UserMenus::update(DeskContext& desk, DeskPanels& panels) {
    takePen(desk, panels);
    // A cell's press ends with the pen's release wherever that happens: nothing stays held for
    // the tool column or the next draw of the menus.
    if (desk.input().button == 0 && cellPressed_) {
        if (moving_ == kNoUserMenu && panels.heldCommand != CmdNone) panels.heldCommand = CmdNone;
        cellPressed_ = false;
    }
}

void UserMenus::takePen(DeskContext& desk, DeskPanels& panels) {
    const int x = desk.penX();
    const int y = desk.penY();
    const int32_t button = desk.input().button;
    const bool down = button != 0;
    const PenEdge edge = capturedPenEdge(button, desk.penCaptured());

    for (int i = kUserMenuCount - 1; i >= 0; --i) {
        // The top bar's button toggles on the press; a hidden bar has no buttons.
        const int buttonX = kMenuButtonX + kMenuButtonPitch * i;
        if (!panels.interfaceHidden && buttonX <= x && x < buttonX + kMenuButtonWidth &&
            y < kTopBarHeight && moving_ == kNoUserMenu && desk.penFree() &&
            edge == PenEdge::Pressed) {
            desk.setPenCaptured(1);
            toggle(desk, i);
            return;
        }
        if (!shown_[i]) continue;
        UserMenu& m = desk.userMenu(i);

        if (moving_ == i) {
            panels.heldCommand = CmdNone;
            if (!down) {
                moving_ = kNoUserMenu;
                desk.setPenCaptured(0);
                return;
            }
            // The move that keeps the window on the canvas.
            const int32_t dx =
                std::clamp(x - grabX_, kCanvasX - m.x, kCanvasRight - windowWidth(m) - m.x);
            const int32_t dy =
                std::clamp(y - grabY_, kCanvasY - m.y, kCanvasBottom - windowHeight(m) - m.y);
            const int32_t stepX = wholeSteps(dx);
            const int32_t stepY = wholeSteps(dy);
            if (stepX != 0 || stepY != 0)
                desk.markDirty(m.x - kCanvasX, m.y - kCanvasY, windowWidth(m), windowHeight(m));
            m.x += stepX;
            m.y += stepY;
            grabX_ += stepX;
            grabY_ += stepY;
            if (m.x < kCanvasX) {
                grabX_ += kCanvasX - m.x;
                m.x = kCanvasX;
            }
            if (m.y < kCanvasY) {
                grabY_ += kCanvasY - m.y;
                m.y = kCanvasY;
            }
            return;
        }

        const bool inside =
            m.x <= x && x < m.x + windowWidth(m) && m.y <= y && y < m.y + windowHeight(m);
        if (moving_ == kNoUserMenu && desk.penFree() && inside) {
            takeMenuPen(desk, panels, i, edge);
            return;
        }
        // The pen left the menu whose close box it pressed: the box is no longer pressed. Only
        // that menu's own test clears it, so another shown menu cannot cancel its close.
        if (closing_ == i) closing_ = kNoUserMenu;
    }
}

void UserMenus::takeMenuPen(DeskContext& desk, DeskPanels& panels, int i, PenEdge edge) {
    OptionPopup& popup = panels.optionPopup;
    const UserMenu& m = desk.userMenu(i);
    const int x = desk.penX();
    const int y = desk.penY();
    if (y < m.y + kTitleHeight) {
        if (edge == PenEdge::Pressed) {
            if (x >= m.x + kCloseBoxWidth) {
                moving_ = i;
                grabX_ = x;
                grabY_ = y;
            } else {
                closing_ = i;
            }
            desk.setPenCaptured(1);
        } else if (edge == PenEdge::Released && x < m.x + kCloseBoxWidth) {
            if (closing_ == i) {
                desk.setPenCaptured(0);
                toggle(desk, i);
                closing_ = kNoUserMenu;
            }
        }
        // A cell's press that slides onto the title bar runs nothing any more.
        if (cellPressed_) panels.heldCommand = CmdNone;
        return;
    }
    const int row = (y - m.y - kTitleHeight) / kCell;
    const int column = (x - m.x) / kCell;
    const int32_t command = m.cells[row][column];
    const int32_t heldCommand = panels.heldCommand;
    switch (edge) {
        case PenEdge::Pressed:
            panels.heldCommand = command;
            cellPressed_ = true;
            desk.setPenCaptured(1);
            popup.anchorX = m.x + column * kCell;
            popup.anchorY = m.y + (row + 1) * kCell;
            desk.endCutoutEdit();
            break;
        case PenEdge::Held:
            if (command != heldCommand) {
                // Slid onto another cell: the press runs nothing, even back on its own cell.
                panels.heldCommand = CmdNone;
                popup.holdTicks = 0;
            } else if (heldCommand != CmdNone && isLongPress(popup.holdTicks) && popup.open == 0 &&
                       popup.begin(heldCommand)) {
                panels.heldCommand = CmdNone;  // the popup takes the press over
            }
            break;
        case PenEdge::Released: {
            panels.heldCommand = CmdNone;
            cellPressed_ = false;
            desk.setPenCaptured(0);
            desk.executeCommand(heldCommand, 0);
            break;
        }
        case PenEdge::Up:
            break;
    }
}

void UserMenus::toggle(DeskContext& desk, int i) {
    if (i < 0 || i >= kUserMenuCount) return;
    const UserMenu& m = desk.userMenu(i);
    shown_[i] = !shown_[i];
    redraw_[i] = 2;
    // In canvas terms; a part off the canvas's top or left is clipped by the list, not dropped.
    desk.markDirty(m.x - kCanvasX, m.y - kCanvasY, m.columns * 32, 16 + m.rows * 32);
}

void UserMenus::paintedOver(const UserMenu* menus, int left, int top, int right, int bottom) {
    for (int i = 0; i < kUserMenuCount; ++i) {
        if (!shown_[i] || redraw_[i] >= 2) continue;
        const UserMenu& m = menus[i];
        const int x1 = m.x, y1 = m.y, x2 = m.x + m.columns * 32, y2 = m.y + 16 + m.rows * 32;
        if (left < x2 && right >= x1 && top < y2 && bottom >= y1) redraw_[i] = 2;
    }
}

void UserMenus::hideAll(DeskContext& desk) {
    for (int i = 0; i < kUserMenuCount; ++i)
        if (shown_[i]) toggle(desk, i);
    moving_ = kNoUserMenu;
    closing_ = kNoUserMenu;
}

void UserMenus::reset() {
    for (int i = 0; i < kUserMenuCount; ++i) {
        shown_[i] = false;
        redraw_[i] = 2;
    }
}
