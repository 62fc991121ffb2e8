// The interface setup screen's step. Each step: the snapshot when the screen has just opened,
// the queued repaints, the two areas while their countdowns last, the top buttons, the switches
// and the pointer; then the pen of this step: a fresh press carries, the list keys scroll, a
// held pen drives the switches, tabs and arrows, a released pen acts on them; last the top
// buttons, which may end the screen.

#include "workspace/interface_setup_screen.h"

#include <algorithm>
#include <string>

#include "app/desk_settings.h"
#include "app/screen_context.h"
#include "engine/command_table.h"
#include "engine/input_record.h"
#include "engine/key_codes.h"
#include "engine/setup_command_list.h"
#include "platform/keyboard.h"

namespace {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

bool onTabStrip(int x, int y) {
    return kSetupTabX <= x && x < kSetupTabStripRight && kSetupTabY <= y &&
           y < kSetupTabY + kSetupTabHeight;
}

bool onSwitch(int which, int x, int y) {
    return kSetupSwitchX <= x && x < kSetupSwitchX + 16 && kSetupSwitchY[which] <= y &&
           y < kSetupSwitchY[which] + 16;
}

bool shiftHeld(const KeyState& keys) {
    return keys.down[KeyLeftShift] != 0 || keys.down[KeyRightShift] != 0;
}

}  // namespace

InterfaceSetupScreen::InterfaceSetupScreen(SetupContext& owner, const InputRecord& input)
    : GuiScreen(kScreenW, kScreenH), context(owner), penX(input.x), penY(input.y) {}

void InterfaceSetupScreen::open(const InputRecord& input) {
    // A screen left for the exit dialog took no new snapshot and may still carry: every opening
    // starts from the settings of this moment, with empty hands.
    snapshotPending = 1;
    carry = SetupCarry{};
    clearDirtyRects();
    addDirtyRect(0, 0, kScreenW, kScreenH, true);
    redrawAreas();
    // The press that opened the screen (the top bar's button, a user-menu cell) is not one of
    // the screen's.
    penX = input.x;
    penY = input.y;
    penWasDown = input.button;
    topButtonPress.cancel();
    switchState[0] = switchState[1] = kSwitchIdle;
    pointedTab = kSetupNoTab;
    for (int32_t& held : arrowHeld) held = 0;
}

int32_t* InterfaceSetupScreen::slotCommand(const SetupSlot& slot) {
    switch (slot.kind) {
        case SetupSlotKind::MenuCell:
            return &context.settings().userMenus[tab].cells[slot.first][slot.second];
        case SetupSlotKind::ListRow:
            listScratch_ = setupListCommand(slot.first);
            return &listScratch_;
        case SetupSlotKind::ToolColumn:
            return slot.first < 256 ? &context.settings().toolColumn[slot.first] : nullptr;
        case SetupSlotKind::MarkingMenu:
            return &context.settings().markingMenus[slot.first][slot.second];
        case SetupSlotKind::SingleFunction:
            return &context.settings().singleFunctions[slot.first];
        case SetupSlotKind::None:
            break;
    }
    return nullptr;
}

int32_t InterfaceSetupScreen::run(InputRecord& input) {
    // The settings as the screen found them, for Revert and Cancel.
    if (snapshotPending != 0) {
        addDirtyRect(0, 0, kScreenW, kScreenH, true);
        snapshotPending = 0;
        context.saveSnapshot();
    }
    if (fullRedrawPending != 0) {
        fullRedrawPending = 0;
        addDirtyRect(0, 0, kScreenW, kScreenH, true);
        redrawAreas();
    }
    processWidgets(false);
    // The left and right areas, while their countdowns run.
    if (rightCountdown > 0) {
        drawRightArea();
        --rightCountdown;
    }
    if (leftCountdown > 0) {
        drawLeftArea();
        --leftCountdown;
    }
    // The areas under the pointer are drawn again over what its repaint takes away.
    if (penX < 264) leftCountdown = 2;
    if (penX > 207) rightCountdown = 2;
    // The top buttons and the switches.
    for (int32_t b = 0; b < kSetupTopButtonCount; ++b) {
        const SetupTopButtonLook& look = g_setupTopButtons[b];
        drawTopButton(look.x1, look.x2, look.text, topButtonPress.target == b);
    }
    drawSwitches();
    drawPointer(input);

    // The pen, and F1 to F4 choose the tab.
    penX = input.x;
    penY = input.y;
    const int32_t tabBefore = tab;
    for (int32_t t = 0; t < 4; ++t) {
        if (input.keys.down[KeyF1 + t] != 0) tab = t;
    }
    const PenEdge edge = takePenEdge(input.button, penWasDown);

    // A press on a switch, a tab or a slot.
    if (edge == PenEdge::Pressed) {
        for (int which = 0; which < 2; ++which) {
            if (onSwitch(which, penX, penY)) switchState[which] = kSwitchPressedOn;
        }
        if (onTabStrip(penX, penY)) pointedTab = (penX - kSetupTabX) / 32;
        pressSlot(shiftHeld(input.keys));
    }
    scrollListByKeys(input.keys);
    // Pen down: the pressed switches and tab follow the pen, held arrows scroll. Pen up: the
    // release.
    if (isPenDown(edge)) {
        for (int which = 0; which < 2; ++which) {
            if (switchState[which] != kSwitchIdle)
                switchState[which] =
                    onSwitch(which, penX, penY) ? kSwitchPressedOn : kSwitchPressedOff;
        }
        if (pointedTab != kSetupNoTab && !onTabStrip(penX, penY)) pointedTab = kSetupNoTab;
        holdArrows();
    } else {
        releasePen();
    }
    // A new tab redraws its area.
    if (tab != tabBefore) {
        addDirtyRect(232, 201, 496, 390, true);
        redrawAreas();
    }
    // The top buttons; one of them may end the screen.
    return runTopButtons(edge, input) ? 1 : 0;
}

void InterfaceSetupScreen::pressSlot(bool copy) {
    const SetupSlot slot = setupSlotAt(penX, penY, listScroll, columnScroll);
    int32_t* command = slotCommand(slot);
    if (command == nullptr) {
        // A press on no slot lets the carried command go.
        pressOffSetupSlots(carry);
        return;
    }
    pressSetupSlot(carry, *command, copy);
    addDirtyRect(penX - 32, penY - 32, 64, 64, true);
    leftCountdown = 2;
}

void InterfaceSetupScreen::scrollListByKeys(KeyState& keys) {
    static constexpr struct {
        int key;
        SetupListKey move;
    } kKeys[] = {
        {KeyUp, SetupListKey::Up},
        {KeyDown, SetupListKey::Down},
        {KeyPageUp, SetupListKey::PageUp},
        {KeyPageDown, SetupListKey::PageDown},
    };
    for (const auto& k : kKeys) {
        if (keys.down[k.key] == 0) continue;
        keys.down[k.key] = 0;
        listScroll = scrollSetupList(listScroll, k.move);
        addDirtyRect(kSetupListIconX, kSetupRowsTop, 220, 570, true);
        redrawAreas();
    }
}

void InterfaceSetupScreen::holdArrows() {
    const bool upRow = kSetupArrowUpY <= penY && penY < kSetupArrowDownY;
    const bool downRow = kSetupArrowDownY <= penY && penY < kSetupArrowBottom;
    if (!upRow && !downRow) return;
    const bool onList = kSetupListIconX <= penX && penX < kSetupListIconX + 32;
    const bool onColumn = kSetupToolColumnX <= penX && penX < kSetupToolColumnX + 32;
    if (!onList && !onColumn) return;
    const Arrow arrow = onList ? (upRow ? ListUp : ListDown) : (upRow ? ColumnUp : ColumnDown);
    const bool first = arrowHeld[arrow] == 0;
    arrowHeld[arrow] = 1;
    if (!setupArrowRepeats(first, arrowCountdown)) return;
    const int32_t move = upRow ? -1 : 1;
    if (onList) {
        listScroll = std::clamp(listScroll + move, 0, kSetupListScrollMax);
        addDirtyRect(kSetupListIconX, kSetupRowsTop, 220, 570, true);
        redrawAreas();
    } else {
        columnScroll = std::clamp(columnScroll + move, 0, kSetupColumnScrollMax);
        addDirtyRect(kSetupToolColumnX, kSetupRowsTop, 32, 570, true);
        rightCountdown = 2;
    }
}

void InterfaceSetupScreen::releasePen() {
    for (int which = 0; which < 2; ++which) {
        if (switchState[which] == kSwitchPressedOn && onSwitch(which, penX, penY))
            flipSetupMode(which, context.settings().markingMenusOn,
                          context.settings().singleFunctionsOn);
        // A press that slid off and came up elsewhere is over too: it must not flip the switch
        // when a later press drags across it.
        switchState[which] = kSwitchIdle;
    }
    if (context.settings().markingMenusOn != 0 && context.settings().singleFunctionsOn != 0)
        context.settings().markingMenusOn = context.settings().singleFunctionsOn = 0;
    bool anyHeld = false;
    for (int32_t& held : arrowHeld) {
        anyHeld = anyHeld || held != 0;
        held = 0;
    }
    if (anyHeld) redrawAreas();
    if (pointedTab != kSetupNoTab && onTabStrip(penX, penY)) tab = pointedTab;
    pointedTab = kSetupNoTab;
}

bool InterfaceSetupScreen::runTopButtons(PenEdge edge, InputRecord& input) {
    const int32_t acted = topButtonPress.update(edge, setupTopButtonAt(penX, penY), true);
    if (input.keys.down[KeyEsc] != 0) {
        input.keys.down[KeyEsc] = 0;
        snapshotPending = 1;
        context.redrawCanvas();
        redrawAreas();
        context.restoreSnapshot();
        end();
        return false;
    }
    switch (acted) {
        case SetupFactoryConfig:
            addDirtyRect(0, 0, kScreenW, kScreenH, true);
            redrawAreas();
            context.loadFactorySettings();
            return true;
        case SetupRevert:
            revertSettings();
            return true;
        case SetupSaveAs:
            saveAs(input.keys);
            return true;
        case SetupUse:
            context.redrawCanvas();
            useSettings();
            context.discardSnapshot();
            end();
            return false;
        case SetupSaveAndUse: {
            context.redrawCanvas();
            redrawAreas();
            useSettings();
            context.writeSettings();
            context.discardSnapshot();
            end();
            return false;
        }
        case SetupCancel:
            context.redrawCanvas();
            redrawAreas();
            context.restoreSnapshot();
            end();
            return false;
        default:
            return true;
    }
}

void InterfaceSetupScreen::useSettings() {
    for (UserMenu& menu : context.settings().userMenus)
        usedMenuExtent(menu.cells, &menu.columns, &menu.rows);
}

void InterfaceSetupScreen::revertSettings() {
    // Every cell, slot and entry may change: the whole screen is painted again, so that a slot
    // the snapshot empties does not go on showing its icon.
    addDirtyRect(0, 0, kScreenW, kScreenH, true);
    redrawAreas();
    context.revertToSnapshot();
}

void InterfaceSetupScreen::saveAs(KeyState& keys) {
    redrawAreas();
    flushKeyQueue(keys);
    context.openConfigRequester();
}

void InterfaceSetupScreen::end() {
    snapshotPending = 1;
    carry = SetupCarry{};
    topButtonPress.cancel();
}
