#pragma once
// The interface setup screen (screen mode 4): the whole 800 x 600 screen, where the animator
// carries commands from a sectioned command list into the four user menus, the tool column, the
// eight directions of the two marking menus and the two single-function slots, switches the
// stylus buttons between marking menus and single functions, and leaves with six buttons along
// the top: "Factory config", "Revert to last config", "Save As", "Use", "Save & Use" and
// "Cancel" (Esc too).
//
// The screen works on the app's live settings; what it opened with is kept as the settings
// snapshot, which Revert and Cancel go back to and never to the factory settings.
//
//   interface_setup_screen.cpp   the step: carrying, keys, arrows, switches, tabs, top buttons
//   interface_setup_drawing.cpp  the background, the two areas, the buttons and the pointer
//   engine/setup_carry.h       the rules without a screen: slots, carrying, sizes, scrolling

#include <cstdint>

#include "engine/press_rules.h"
#include "engine/setup_carry.h"
#include "platform/gui_screen.h"

class SetupContext;
struct InputRecord;
struct KeyState;

class InterfaceSetupScreen : public GuiScreen {
public:
    // The pen starts where the input record has it.
    InterfaceSetupScreen(SetupContext& context, const InputRecord& input);

    void drawBackground(int x, int y, int w, int h) override;

    // The screen comes: the whole of it queued, both areas drawn, nothing carried, and the
    // snapshot taken at the first step.
    void open(const InputRecord& input);
    // One step: 1 to stay, 0 when the screen ends (the step then goes back to the desk).
    int32_t run(InputRecord& input);
    // The file requester of "Save As" gave the screen back: it is drawn again whole.
    void requestFullRedraw() { fullRedrawPending = 1; }

    // The slot's command: a cell of the edited menu, a tool-column entry, a marking direction,
    // a single function, or for a list row a scratch copy (the list never changes). Null for
    // no slot.
    int32_t* slotCommand(const SetupSlot& slot);

    SetupContext& context;
    // The carried command; carrying ends whenever the screen opens or ends.
    SetupCarry carry;
    // 1 when the next step of the screen takes the snapshot of the settings: at start, and after
    // every end of the screen.
    int32_t snapshotPending = 1;
    // The pen at the previous step, and whether it was down.
    int32_t penX = 0;
    int32_t penY = 0;
    int32_t penWasDown = 0;
    // The edited user menu (0..3), and the tab pressed on the tab strip (kSetupNoTab none).
    int32_t tab = 0;
    int32_t pointedTab = kSetupNoTab;
    int32_t listScroll = 0;    // 0..98
    int32_t columnScroll = 0;  // 0..238
    // The held flags of the four arrows (list up, list down, column up, column down) and the
    // one auto-repeat countdown they share.
    int32_t arrowHeld[4] = {};
    int32_t arrowCountdown = 0;
    // The two mode switches: kSwitchIdle, kSwitchPressedOn or kSwitchPressedOff.
    int32_t switchState[2] = {};
    // The top button armed by a press, given back at the release over it.
    TapPress topButtonPress;
    // Steps left to draw the left area (the command list) and the right area (rings, single
    // functions, tabs, the edited menu and the tool column).
    int32_t leftCountdown = 0;
    int32_t rightCountdown = 0;
    int32_t fullRedrawPending = 0;

private:
    enum Arrow { ListUp, ListDown, ColumnUp, ColumnDown };

    void pressSlot(bool copy);
    void scrollListByKeys(KeyState& keys);
    void holdArrows();
    void releasePen();
    // The top buttons' press and release; false when the screen ends in this step.
    bool runTopButtons(PenEdge edge, InputRecord& input);
    void useSettings();
    void revertSettings();
    void saveAs(KeyState& keys);
    // Leaving with Use, Save & Use or Cancel: the snapshot is taken again at the next opening.
    void end();

    void drawRightArea();
    void drawLeftArea();
    void drawTopButton(int x1, int x2, const char* text, bool lit);
    void drawSwitches();
    void drawPointer(const InputRecord& input);
    void redrawAreas() { leftCountdown = rightCountdown = 2; }

    int32_t listScratch_ = 0;
};
