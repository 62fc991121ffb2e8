// The option popup: a press held more than 40 ticks on a command with options (in a user menu
// or the tool column) opens three labelled buttons beside the icon. The pen's direction and
// distance from the icon choose one; lifting the pen runs the command with that option.

#include "app/core/option_popup.h"

#include <algorithm>

#include "app/application.h"
#include "app/canvas_dirty_sink.h"
#include "app/core/overlays.h"
#include "app/core/press_rules.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/ticker.h"

namespace {

constexpr int kButtonWidth = 80;
// The backdrop in the menu picture, 184 x 132, for either side.
constexpr int kBackdropRightX = 342, kBackdropLeftX = 157, kBackdropY = 12;
constexpr int kBackdropWidth = 184, kBackdropHeight = 132;

// g_mouseButton as the popup's previous call saw it.
int32_t g_popupPenWasDown = 0;

}  // namespace

bool Application::beginOptionPopup(int32_t command) {
    // The set follows the held command; the argument names the command for the callers' sake.
    (void)command;
    optionPopup.set = optionSetOf(heldCommand);
    if (optionPopup.set == kNoOptionSet) return false;
    optionPopup.open = 1;
    optionPopup.choice = 1;
    return true;
}

void Application::updateOptionPopup() {
    OptionPopup& p = optionPopup;
    // The hold time, counted by the ticker from the press.
    const PenEdge edge = takePenEdge(g_mouseButton, g_popupPenWasDown);
    p.holdTicks = holdTicksAt(edge, g_ticker.tickCount);
    if (p.open == 0) return;

    const int x = g_mouseX;
    const int y = g_mouseY;
    const int ax = p.anchorX;
    const int ay = p.anchorY;
    const bool right = optionPopupOnRight(ax);
    // The choice.
    p.choice = optionChoiceAt(ax, ay, x, y);
    // The backdrop reaches over the tool column beside its anchor and the rubber band follows
    // the pen anywhere: the panels after this paint their places again, now and once more
    // after the popup closes.
    panelsShown.invalidate();
    invalidatePanel(bottomBarRepaint);

    // The release runs the choice and closes the popup.
    if (!isPenDown(edge)) {
        p.open = 0;
        if (p.set >= 0 && p.set < kOptionSetCount - 1) {
            if (p.choice != 0) executeCommand(optionSetCommand(p.set), p.choice - 1);
        } else if (p.set == kOptionSetCount - 1) {
            // Scale Cutout: the choice is the scale mode, which the modifier keys no longer set.
            scaleModeFromKeys = 0;
            if (p.choice != 0) {
                scaleMode = p.choice - 1;
                executeCommand(CmdScaleCutout, ScaleModeFromPopup);
            }
        }
        // The popup's place on the canvas; what lies off the canvas's left or top is clipped
        // by the list.
        addDirtyRect(right ? ax - 44 : ax - 220, std::max(ay - 73, 0), kBackdropWidth, 120, true);
        addDirtyRect(ax - 59, ay - 20, 64, 16, true);
        return;
    }

    // The three buttons, the backdrop over them, then the rubber band to the icon.
    static constexpr int kRightButtons[3][2] = {{48, -40}, {64, -8}, {48, 24}};
    static constexpr int kLeftButtons[3][2] = {{-96, -40}, {-112, -8}, {-96, 24}};
    const auto& buttons = right ? kRightButtons : kLeftButtons;
    for (int n = 0; n < 3; ++n)
        drawLabelButton(ax + buttons[n][0], ay + buttons[n][1], kButtonWidth,
                        optionLabel(p.set, n + 1), p.choice == n + 1 ? 1 : 0);
    if (Picture* menu = interfacePicture(PictureMenu); menu != nullptr) {
        menu->setPosition(right ? ax - 22 : ax - 132, ay - 67);
        menu->drawPart(right ? kBackdropRightX : kBackdropLeftX, kBackdropY, kBackdropWidth,
                       kBackdropHeight);
    }
    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid()) return;
    CanvasDirtySink sink(*this);
    const int endX = right ? ax + 32 : ax;
    drawOverlayLine(screen, &sink, x, y, endX, ay);
    const int nearer = y < ay ? 1 : -1;
    drawOverlayLine(screen, &sink, x, y + nearer, endX, ay + nearer);
    g_screen.releasePixels();
}
