#pragma once
// The floating user menus: up to four grids of command icons over the canvas, each under a
// title bar with a close box. Which are shown and where they stand are the app's; the menus
// keep the pen's press on them: the menu dragged by its title bar, the close box pressed and
// the press on a cell.

#include <cstdint>

#include "engine/press_rules.h"
#include "engine/user_menu.h"
#include "workspace/desk_context.h"

class OptionPopup;
class ScreenContext;

class UserMenus {
public:
    // The shown menus, drawn every pass that shows them.
    void draw(DeskContext& desk);
    // The pen on the top bar's menu buttons and on the shown menus, once a desk step.
    void update(DeskContext& desk, OptionPopup& popup);

    // The menu dragged by its title bar, and the one whose close box is pressed; kNoUserMenu
    // when none.
    int32_t moving() const { return moving_; }
    int32_t closing() const { return closing_; }

private:
    void takePen(DeskContext& desk, OptionPopup& popup);
    // Menu i has the pen inside its window: its title bar, close box or cells.
    void takeMenuPen(DeskContext& desk, OptionPopup& popup, int i, PenEdge edge);

    int32_t moving_ = kNoUserMenu;
    int32_t closing_ = kNoUserMenu;
    int32_t grabX_ = 0, grabY_ = 0;  // the pen's point of the title bar being dragged
    // A press went down on a menu cell and the pen is not yet up.
    bool cellPressed_ = false;
};

// A title bar of width `width`: the close box at (x, y), the title in a label tile.
void drawPaletteTitle(DeskContext& desk, int x, int y, int width, const char* title,
                      int32_t closeLit, int32_t barLit);
void drawPaletteTitle(ScreenContext& screen, int x, int y, int width, const char* title,
                      int32_t closeLit, int32_t barLit);
