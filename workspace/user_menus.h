#pragma once
// The floating user menus: up to four grids of command icons over the canvas, each under a
// title bar with a close box. Where they stand and what they hold are the app's settings; the
// menus keep which are shown, their redraw marks and the pen's press on them: the menu dragged
// by its title bar, the close box pressed and the press on a cell.

#include <cstdint>

#include "app/desk_context.h"
#include "engine/press_rules.h"
#include "engine/user_menu.h"

class DeskPanels;
class ScreenContext;

class UserMenus {
public:
    // The shown menus, drawn every pass that shows them.
    void draw(DeskContext& desk, const DeskPanels& panels);
    // The pen on the top bar's menu buttons (not while the interface is hidden) and on the
    // shown menus, once a desk step.
    void update(DeskContext& desk, DeskPanels& panels);
    bool shown(int menu) const { return shown_[menu]; }
    void setShown(int menu, bool shown) { shown_[menu] = shown; }
    // Menu i shown or hidden, its window queued for repaint in both of the canvas's lists.
    void toggle(DeskContext& desk, int i);
    // The canvas was repainted over screen x left..right, y top..bottom: the shown menus (as
    // the settings place them) that it overlaps are drawn again.
    void paintedOver(const UserMenu* menus, int left, int top, int right, int bottom);
    // Every menu drawn again, its two passes.
    void redrawAll() {
        for (int32_t& mark : redraw_) mark = 2;
    }
    int32_t redrawMark(int menu) const { return redraw_[menu]; }
    // All hidden, each to be drawn twice when it shows.
    void reset();
    // Every shown menu hidden as its close box would hide it, a drag or close on it ended.
    void hideAll(DeskContext& desk);

    // The menu dragged by its title bar, and the one whose close box is pressed; kNoUserMenu
    // when none.
    int32_t moving() const { return moving_; }
    int32_t closing() const { return closing_; }

private:
    void takePen(DeskContext& desk, DeskPanels& panels);
    // Menu i has the pen inside its window: its title bar, close box or cells.
    void takeMenuPen(DeskContext& desk, DeskPanels& panels, int i, PenEdge edge);

    bool shown_[kUserMenuCount] = {};
    // The passes left to draw a shown menu whatever else happens: 2 when it shows, when its
    // place on the canvas was repainted and after new settings.
    int32_t redraw_[kUserMenuCount] = {2, 2, 2, 2};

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
