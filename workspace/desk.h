#pragma once
// The desk: which of its elements run in which screen mode, and in what order.

#include "app/desk_context.h"
#include "workspace/board_area.h"
#include "workspace/bottom_bar.h"
#include "workspace/frame_strip.h"
#include "workspace/option_popup.h"
#include "workspace/pen_panel.h"
#include "workspace/stylus_buttons.h"
#include "workspace/tool_column.h"
#include "workspace/tooltips.h"
#include "workspace/top_bar.h"
#include "workspace/user_menus.h"

// The desk of one Application: its panels and elements, each with the state it keeps between
// steps, and what several of them share.
class DeskPanels {
public:
    PenPanel penPanel;
    BottomBar bottomBar;
    BoardArea boardArea;
    OptionPopup optionPopup;
    ToolColumn toolColumn;
    TopBar topBar;
    UserMenus userMenus;
    FrameStrip frameStrip;
    StylusButtons stylusButtons;
    Tooltips tooltips;

    // The command a press on a user-menu cell or a tool-column icon holds, 0 when none.
    int32_t heldCommand = 0;
    // Toggle GUI hides the bars, the frame strip, the panels and the menus: those elements draw
    // nothing and take no taps while it is set, and their places show the desk's background.
    // The way back stays open: F1 to F4 show the user menus over the hidden desk, and they, the
    // marking menus and the stylus buttons run commands, Toggle GUI among them.
    bool interfaceHidden = false;
    // Hides the interface, the user menus shown put away with it, or shows it again.
    void toggleInterfaceHidden(DeskContext& desk);

    // Something painted over the panels' places: they paint themselves again.
    void invalidate() {
        penPanel.invalidate();
        toolColumn.invalidate();
        topBar.invalidate();
        frameStrip.invalidate();
    }
    // The desk interface's built-in state: nothing held, the user menus hidden, the marking
    // menus closed, the setup button up and the tooltip's rest counted afresh.
    void reset() {
        heldCommand = 0;
        userMenus.reset();
        stylusButtons.reset();
        topBar.releaseSetupButton();
        tooltips.reset();
    }
};

// One pass of the desk's elements for the given mode: the panels drawn and handled, and the
// app's own elements called back through its view, in the desk's one order.
void runDeskPass(DeskPanels& panels, DeskContext& context, DeskPass pass);
