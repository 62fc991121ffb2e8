// The option popup: a press held more than 40 ticks on a command with options (in a user menu
// or the tool column) opens three labelled buttons beside the icon. The pen's direction and
// distance from the icon choose one; lifting the pen runs the command with that option.

#include "workspace/option_popup.h"

#include <algorithm>

#include "engine/command_table.h"
#include "engine/overlays.h"
#include "engine/picture_pieces.h"
#include "engine/press_rules.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/ticker.h"
#include "workspace/label_button.h"

namespace {

constexpr int kButtonWidth = 80;
// The backdrop in the menu picture for the popup's side of its icon.
constexpr const AtlasRect& backdrop(bool right) {
    return menuRect(right ? MenuPopupRight : MenuPopupLeft);
}

// The line from the pen marks the canvas under it for repaint.
class ViewDirtySink final : public DirtySink {
public:
    explicit ViewDirtySink(DeskContext& desk) : desk_(desk) {}
    void addDirtyRect(int x, int y, int width, int height) override {
        desk_.markDirty(x, y, width, height);
    }

private:
    DeskContext& desk_;
};

}  // namespace

bool OptionPopup::begin(int32_t heldCommand) {
    set = optionSetOf(heldCommand);
    if (set == kNoOptionSet) return false;
    open = 1;
    choice = 1;
    return true;
}

void OptionPopup::update(DeskContext& desk) {
    const InputRecord& in = desk.input();
    // The hold time, counted by the ticker from the press.
    const PenEdge edge = takePenEdge(in.button, penWasDown_);
    holdTicks = holdTicksAt(edge, g_ticker.tickCount);
    if (open == 0) return;

    const int x = in.x;
    const int y = in.y;
    const int ax = anchorX;
    const int ay = anchorY;
    const bool right = optionPopupOnRight(ax);
    // The choice.
    choice = optionChoiceAt(ax, ay, x, y);
    // The backdrop reaches over the tool column beside its anchor and the rubber band follows
    // the pen anywhere: the panels after this paint their places again, now and once more
    // after the popup closes.
    desk.invalidatePanels();

    // The release runs the choice and closes the popup.
    if (!isPenDown(edge)) {
        open = 0;
        if (set >= 0 && set < kOptionSetCount - 1) {
            if (choice != 0) desk.executeCommand(optionSetCommand(set), choice - 1);
        } else if (set == kOptionSetCount - 1) {
            // Scale Cutout: the choice is the scale mode, which the modifier keys no longer set.
            desk.chooseCutoutScale(choice);
        }
        // The popup's place on the canvas; what lies off the canvas's left or top is clipped
        // by the list.
        desk.markDirty(right ? ax - 44 : ax - 220, std::max(ay - 73, 0), backdrop(right).w, 120);
        desk.markDirty(ax - 59, ay - 20, 64, 16);
        return;
    }

    // The three buttons, the backdrop over them, then the rubber band to the icon.
    static constexpr int kRightButtons[3][2] = {{48, -40}, {64, -8}, {48, 24}};
    static constexpr int kLeftButtons[3][2] = {{-96, -40}, {-112, -8}, {-96, 24}};
    const auto& buttons = right ? kRightButtons : kLeftButtons;
    for (int n = 0; n < 3; ++n)
        if (drawLabelButtonFrame(desk.skin(), ax + buttons[n][0], ay + buttons[n][1], kButtonWidth,
                                 choice == n + 1 ? 1 : 0))
            desk.drawLabelText(optionLabel(set, n + 1), ax + buttons[n][0] + 5,
                               ay + buttons[n][1] + 3);
    if (Picture* menu = desk.menuPicture(); menu != nullptr) {
        menu->setPosition(right ? ax - 22 : ax - 132, ay - 67);
        menu->drawPart(backdrop(right));
    }
    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid()) return;
    ViewDirtySink sink(desk);
    const int endX = right ? ax + 32 : ax;
    drawOverlayLine(screen, &sink, x, y, endX, ay);
    const int nearer = y < ay ? 1 : -1;
    drawOverlayLine(screen, &sink, x, y + nearer, endX, ay + nearer);
    g_screen.releasePixels();
}
