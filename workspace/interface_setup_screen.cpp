// The interface setup screen's step. Each step: the snapshot when the screen has just opened,
// the queued repaints, the two areas while their countdowns last, the top buttons, the switches
// and the pointer; then the pen of this step: a fresh press carries, the list keys scroll, a
// held pen drives the switches, tabs and arrows, a released pen acts on them; last the top
// buttons, which may end the screen.

#include "workspace/interface_setup_screen.h"

#include <algorithm>
#include <string>

#include "app/application.h"
#include "engine/command_table.h"
#include "engine/setup_command_list.h"
#include "platform/input.h"
#include "platform/keyboard.h"

SetupCarry g_setupCarry;
int32_t g_setupSnapshotPending = 1;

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

InterfaceSetupScreen::InterfaceSetupScreen(Application* owner)
    : GuiScreen(kScreenW, kScreenH), app(owner), penX(owner->input().x), penY(owner->input().y) {
    g_setupCarry = SetupCarry{};
    g_setupSnapshotPending = 1;
}

void InterfaceSetupScreen::open() {
    // A screen left for the exit dialog took no new snapshot and may still carry: every opening
    // starts from the settings of this moment, with empty hands.
    g_setupSnapshotPending = 1;
    g_setupCarry = SetupCarry{};
    clearDirtyRects();
    addDirtyRect(0, 0, kScreenW, kScreenH, true);
    redrawAreas();
    // The press that opened the screen (the top bar's button, a user-menu cell) is not one of
    // the screen's.
    penX = app->input().x;
    penY = app->input().y;
    penWasDown = app->input().button;
    topButtonPress.cancel();
    switchState[0] = switchState[1] = kSwitchIdle;
    pointedTab = kSetupNoTab;
    for (int32_t& held : arrowHeld) held = 0;
}

int32_t* InterfaceSetupScreen::slotCommand(const SetupSlot& slot) {
    switch (slot.kind) {
        case SetupSlotKind::MenuCell:
            return &app->settings.userMenus[tab].cells[slot.first][slot.second];
        case SetupSlotKind::ListRow:
            listScratch_ = setupListCommand(slot.first);
            return &listScratch_;
        case SetupSlotKind::ToolColumn:
            return slot.first < 256 ? &app->settings.toolColumn[slot.first] : nullptr;
        case SetupSlotKind::MarkingMenu:
            return &app->settings.markingMenus[slot.first][slot.second];
        case SetupSlotKind::SingleFunction:
            return &app->settings.singleFunctions[slot.first];
        case SetupSlotKind::None:
            break;
    }
    return nullptr;
}

int32_t InterfaceSetupScreen::run() {
    // The settings as the screen found them, for Revert and Cancel.
    if (g_setupSnapshotPending != 0) {
        addDirtyRect(0, 0, kScreenW, kScreenH, true);
        g_setupSnapshotPending = 0;
        app->saveSnapshot();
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
    drawPointer();

    // The pen, and F1 to F4 choose the tab.
    penX = app->input().x;
    penY = app->input().y;
    const int32_t tabBefore = tab;
    for (int32_t t = 0; t < 4; ++t) {
        if (app->input().keys.down[KeyF1 + t] != 0) tab = t;
    }
    const PenEdge edge = takePenEdge(app->input().button, penWasDown);

    // A press on a switch, a tab or a slot.
    if (edge == PenEdge::Pressed) {
        for (int which = 0; which < 2; ++which) {
            if (onSwitch(which, penX, penY)) switchState[which] = kSwitchPressedOn;
        }
        if (onTabStrip(penX, penY)) pointedTab = (penX - kSetupTabX) / 32;
        pressSlot(shiftHeld(app->input().keys));
    }
    scrollListByKeys();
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
    return runTopButtons(edge) ? 1 : 0;
}

void InterfaceSetupScreen::pressSlot(bool copy) {
    const SetupSlot slot = setupSlotAt(penX, penY, listScroll, columnScroll);
    int32_t* command = slotCommand(slot);
    if (command == nullptr) {
        // A press on no slot lets the carried command go.
        pressOffSetupSlots(g_setupCarry);
        return;
    }
    pressSetupSlot(g_setupCarry, *command, copy);
    addDirtyRect(penX - 32, penY - 32, 64, 64, true);
    leftCountdown = 2;
}

void InterfaceSetupScreen::scrollListByKeys() {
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
        if (app->input().keys.down[k.key] == 0) continue;
        app->input().keys.down[k.key] = 0;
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
            flipSetupMode(which, app->settings.markingMenusOn, app->settings.singleFunctionsOn);
        // A press that slid off and came up elsewhere is over too: it must not flip the switch
        // when a later press drags across it.
        switchState[which] = kSwitchIdle;
    }
    if (app->settings.markingMenusOn != 0 && app->settings.singleFunctionsOn != 0)
        app->settings.markingMenusOn = app->settings.singleFunctionsOn = 0;
    bool anyHeld = false;
    for (int32_t& held : arrowHeld) {
        anyHeld = anyHeld || held != 0;
        held = 0;
    }
    if (anyHeld) redrawAreas();
    if (pointedTab != kSetupNoTab && onTabStrip(penX, penY)) tab = pointedTab;
    pointedTab = kSetupNoTab;
}

bool InterfaceSetupScreen::runTopButtons(PenEdge edge) {
    const int32_t acted = topButtonPress.update(edge, setupTopButtonAt(penX, penY), true);
    if (app->input().keys.down[KeyEsc] != 0) {
        app->input().keys.down[KeyEsc] = 0;
        g_setupSnapshotPending = 1;
        app->redrawCanvas();
        redrawAreas();
        app->restoreSnapshot();
        end();
        return false;
    }
    switch (acted) {
        case SetupFactoryConfig:
            addDirtyRect(0, 0, kScreenW, kScreenH, true);
            redrawAreas();
            app->loadFactorySettings();
            return true;
        case SetupRevert:
            revertSettings();
            return true;
        case SetupSaveAs:
            saveAs();
            return true;
        case SetupUse:
            app->redrawCanvas();
            useSettings();
            app->discardSnapshot();
            end();
            return false;
        case SetupSaveAndUse: {
            app->redrawCanvas();
            redrawAreas();
            useSettings();
            app->writeSettings();
            app->discardSnapshot();
            end();
            return false;
        }
        case SetupCancel:
            app->redrawCanvas();
            redrawAreas();
            app->restoreSnapshot();
            end();
            return false;
        default:
            return true;
    }
}

void InterfaceSetupScreen::useSettings() {
    for (UserMenu& menu : app->settings.userMenus)
        usedMenuExtent(menu.cells, &menu.columns, &menu.rows);
}

void InterfaceSetupScreen::revertSettings() {
    // Every cell, slot and entry may change: the whole screen is painted again, so that a slot
    // the snapshot empties does not go on showing its icon.
    addDirtyRect(0, 0, kScreenW, kScreenH, true);
    redrawAreas();
    app->revertToSnapshot();
}

void InterfaceSetupScreen::saveAs() {
    redrawAreas();
    flushKeyQueue(app->input().keys);
    app->files.requesterPurpose = CmdSaveConfig;
    app->screenMode = ModeSetupRequester;
}

void InterfaceSetupScreen::end() {
    g_setupSnapshotPending = 1;
    g_setupCarry = SetupCarry{};
    topButtonPress.cancel();
}
