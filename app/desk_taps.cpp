// Taps on the desk's bars, once a desk step after the drawing tool: the bottom bar's number
// fields open their field, the top bar's setup button enters the setup screen, and then the tool
// column runs commands, scrolls and opens option popups (workspace/tool_column.cpp). Nothing here
// works while a marking menu is open or while the drawing tool has the pen.

#include "app/application.h"
#include "engine/press_rules.h"
#include "platform/input.h"

namespace {

// The setup button on the top bar.
constexpr int kSetupButtonLeft = 684;
constexpr int kSetupButtonRight = 716;
constexpr int kTopBarHeight = 12;
constexpr int32_t kSetupButton = 0;

int32_t g_setupPenWasDown = 0;
TapPress g_setupPress;

}  // namespace

bool Application::handleBarTaps() {
    // A field that opens ends the taps of this step.
    if (handleBottomBarFieldTaps()) return false;
    handleSetupButtonTaps();
    // The tool column's taps come next, on the desk.
    return screenMode == ModeDesk;
}

void Application::handleSetupButtonTaps() {
    const PenEdge edge = takePenEdge(input().button, g_setupPenWasDown);
    const bool usable = screenMode == ModeDesk && desk.markingMenuState <= 0 && panelsTakePen() &&
                        desk.guiHidden == 0;
    const bool onButton = kSetupButtonLeft <= input().x && input().x <= kSetupButtonRight &&
                          input().y < kTopBarHeight;
    const int32_t acted =
        g_setupPress.update(edge, onButton ? kSetupButton : TapPress::kNoTarget, usable);
    desk.setupButtonPressed = g_setupPress.armed() ? 1 : 0;
    // The screen repaints itself whole when it comes; the zoom view is saved for its end.
    if (acted == kSetupButton && usable) openSetupScreen();
}
