#pragma once
// The desk: which of its elements run in which screen mode, and in what order.

#include "workspace/board_area.h"
#include "workspace/bottom_bar.h"
#include "workspace/desk_context.h"
#include "workspace/frame_strip.h"
#include "workspace/option_popup.h"
#include "workspace/pen_panel.h"
#include "workspace/tool_column.h"
#include "workspace/top_bar.h"
#include "workspace/user_menus.h"

// The desk's panels of one Application, each with the state it keeps between steps.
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

    // Something painted over the panels' places: they paint themselves again.
    void invalidate() {
        penPanel.invalidate();
        toolColumn.invalidate();
        topBar.invalidate();
        frameStrip.invalidate();
    }
};

// One pass of the desk's elements for the given mode: the panels drawn and handled, and the
// app's own elements called back through its view, in the desk's one order.
void runDeskPass(DeskPanels& panels, DeskContext& context, DeskPass pass);
