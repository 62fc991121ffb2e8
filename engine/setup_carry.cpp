/*
 * Hit-tests the setup screen's slots and top buttons and applies its carry, scroll, repeat and
 * switch rules. setupSlotAt finds the slot under a press, then pressSetupSlot or
 * pressOffSetupSlots moves the carried command. No state lives here: the carry, scrolls, countdown
 * and switch flags belong to the caller and are passed in and written back.
 */
#include "engine/setup_carry.h"

#include "engine/marking_menu_geometry.h"

namespace {

// Half-open: low is inside, high is not.
bool within(int v, int low, int high) { return low <= v && v < high; }

int32_t clampScroll(int32_t scroll, int32_t max) {
    return scroll < 0 ? 0 : scroll > max ? max : scroll;
}

}  // namespace

const SetupTopButtonLook g_setupTopButtons[kSetupTopButtonCount] = {
    {0, 135, "Factory config"}, {133, 268, "Revert to last config"},
    {266, 401, "Save As"},      {399, 534, "Use"},
    {532, 667, "Save & Use"},   {665, 800, "Cancel"},
};

SetupSlot setupSlotAt(int x, int y, int32_t listScroll, int32_t columnScroll) {
    // Rows end at 36 + 15 * 32 = 516, so a press at y 516 hits no row.
    const int rowsBottom = kSetupRowsTop + kSetupListRows * kSetupRowHeight;
    if (within(x, kSetupGridX, kSetupGridX + kSetupGridColumns * 32) &&
        within(y, kSetupGridY, kSetupGridY + kSetupGridRows * 32)) {
        // Cells are 32 pixels: a press at (300, 300) is row (300 - 267) / 32 = 1, column (300 -
        // 244) / 32 = 1.
        return {SetupSlotKind::MenuCell, (y - kSetupGridY) / 32, (x - kSetupGridX) / 32};
    }
    if (within(x, kSetupListIconX, kSetupListIconX + 32) && within(y, kSetupRowsTop, rowsBottom)) {
        // The visible row adds the scroll: screen row 2 with listScroll 10 is list index 12.
        return {SetupSlotKind::ListRow, listScroll + (y - kSetupRowsTop) / kSetupRowHeight, 0};
    }
    if (within(x, kSetupToolColumnX, kSetupToolColumnX + 32) &&
        within(y, kSetupRowsTop, rowsBottom)) {
        return {SetupSlotKind::ToolColumn, columnScroll + (y - kSetupRowsTop) / kSetupRowHeight, 0};
    }
    // Each marking menu's icon boxes lie at the shared direction offsets from that menu's origin;
    // the first box holding the press wins.
    for (int32_t menu = 0; menu < 2; ++menu) {
        for (int32_t d = 0; d < kMarkingDirectionCount; ++d) {
            const MarkingOffset& o = g_markingMenuOffsets[d];
            const int left = kSetupRingX[menu] + o.dx;
            const int top = kSetupRingY + o.dy;
            if (within(x, left, left + 32) && within(y, top, top + 32))
                return {SetupSlotKind::MarkingMenu, menu, d};
        }
    }
    for (int32_t slot = 0; slot < 2; ++slot) {
        if (within(x, kSetupSingleX, kSetupSingleX + 32) &&
            within(y, kSetupSingleY[slot], kSetupSingleY[slot] + 32))
            return {SetupSlotKind::SingleFunction, slot, 0};
    }
    return {};
}

void pressSetupSlot(SetupCarry& carry, int32_t& slot, bool copy) {
    // With 5 carried onto a slot holding 7, the slot gets 5 and 7 is carried on; onto an empty
    // slot the carry stops.
    if (carry.carrying != 0) {
        const int32_t displaced = slot;
        slot = carry.command;
        carry.command = displaced;
        if (displaced == 0) carry.carrying = 0;
        return;
    }
    carry.command = slot;
    carry.carrying = 1;
    if (!copy) slot = 0;
}

void pressOffSetupSlots(SetupCarry& carry) {
    carry.command = 0;
    carry.carrying = 0;
}

void usedMenuExtent(const int32_t (&cells)[kSetupGridRows][kSetupGridColumns], int32_t* columns,
                    int32_t* rows) {
    int32_t lastColumn = -1;
    int32_t lastRow = -1;
    for (int32_t r = 0; r < kSetupGridRows; ++r) {
        for (int32_t c = 0; c < kSetupGridColumns; ++c) {
            if (cells[r][c] == 0) continue;
            if (c > lastColumn) lastColumn = c;
            if (r > lastRow) lastRow = r;
        }
    }
    if (lastRow < 0) {
        *columns = 2;
        *rows = 1;
        return;
    }
    *columns = lastColumn + 1;
    *rows = lastRow + 1;
}

int32_t setupTopButtonAt(int x, int y) {
    if (y >= kSetupTopButtonHeight || x < 0) return kSetupNoButton;
    // Each zone ends where the next button's drawing begins, less its two-pixel overlap.
    static constexpr int kZoneEnds[kSetupTopButtonCount] = {133, 266, 399, 532, 665, 798};
    // Zones are tried left to right, so x 140 falls in zone 1 (133..265).
    for (int32_t b = 0; b < kSetupTopButtonCount; ++b) {
        if (x < kZoneEnds[b]) return b;
    }
    return kSetupNoButton;
}

int32_t scrollSetupList(int32_t scroll, SetupListKey key) {
    switch (key) {
        case SetupListKey::Up:
            return clampScroll(scroll - 1, kSetupListScrollMax);
        case SetupListKey::Down:
            return clampScroll(scroll + 1, kSetupListScrollMax);
        case SetupListKey::PageUp:
            // A page moves 16 but stops at 0: scroll 16 goes to 0, scroll 17 to 1.
            return scroll < 17 ? 0 : scroll - 16;
        case SetupListKey::PageDown:
            // Within 17 of the maximum it goes straight to the maximum, so a page never passes it.
            return scroll > kSetupListScrollMax - 17 ? kSetupListScrollMax : scroll + 16;
    }
    return scroll;
}

bool setupArrowRepeats(bool firstStepOfHold, int32_t& countdown) {
    bool moves = false;
    if (firstStepOfHold) {
        // The first step leaves 9, so the next move comes ten steps later when it reads 0; each
        // later move sets 2 and leaves 1, so moves then come every other step.
        countdown = 10;
        moves = true;
    } else if (countdown <= 0) {
        countdown = 2;
        moves = true;
    }
    --countdown;
    return moves;
}

void flipSetupMode(int which, int32_t& markingMenusOn, int32_t& singleFunctionsOn) {
    if (which == 0) {
        markingMenusOn = markingMenusOn != 0 ? 0 : 1;
        singleFunctionsOn = 0;
    } else {
        singleFunctionsOn = singleFunctionsOn != 0 ? 0 : 1;
        markingMenusOn = 0;
    }
}
