#pragma once
// The pen's two barrel buttons (the right mouse button stands for button 1) and the comma and
// full-stop keys. As single functions a click of a button runs one command; as marking menus a
// press opens a ring of eight commands around the pointer, and the release runs the one in the
// direction the pointer moved. The keys open the marking menus in either mode.

#include <cstdint>

#include "app/desk_context.h"

class StylusButtons {
public:
    // Once a desk step: single functions, or the two marking menus opened, drawn and run on
    // release.
    void update(DeskContext& desk);

    // A marking menu is open: it has the pen. 0 when closed, 1 or 2 while the menu of that
    // button is open.
    bool menuOpen() const { return menuState_ > 0; }
    int32_t menuState() const { return menuState_; }
    // The open menu's origin: the press point less 10.
    int32_t menuX() const { return menuX_; }
    int32_t menuY() const { return menuY_; }
    // Marking menu 0 or 1 opened at a press at (x, y), no direction chosen yet.
    void openMenu(int menu, int x, int y);
    // The built-in state: every menu closed at the screen's middle, no button or key down.
    void reset() { *this = StylusButtons{}; }

private:
    // One call's work for marking menu 0 or 1: open, draw and choose, run on release.
    void updateMenu(DeskContext& desk, int menu, bool active, bool wasActive);
    void drawMenu(DeskContext& desk, int menu);

    int32_t menuState_ = 0;
    int32_t menuX_ = 360, menuY_ = 288;
    int32_t direction_ = -1;  // the direction chosen, -1 none
    // The barrel buttons and the comma and full-stop keys at the previous call.
    int32_t buttonWasDown_[2] = {0, 0};
    int32_t keyWasDown_[2] = {0, 0};
    // A barrel button went down while single functions are on: its release runs the function.
    int32_t singleFunctionArmed_[2] = {0, 0};
};
