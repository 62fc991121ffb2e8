#pragma once
// The tool column (x 768..799, y 140..587): the animator's list of commands as 32 x 32 icons,
// scrolled by two arrows when it holds more than fourteen. A tap runs the command when the pen
// comes up over the icon it went down on; a long press on a command with options opens the
// option popup.

#include <cstdint>

#include "app/desk_context.h"
#include "app/desk_panels.h"

class DeskPanels;

class ToolColumn {
public:
    // Painted only when what it shows changed, twice then, once for each display buffer.
    void refresh(DeskContext& desk, const DeskPanels& panels);
    // The pen on the arrows and the icons, once a desk step after the bar's taps.
    void handleTaps(DeskContext& desk, DeskPanels& panels);

    // The entry shown at a row; entries past the list's 256 are no command.
    int32_t entry(const DeskContext& desk, int row) const;
    int32_t scroll() const { return scroll_; }
    // The list changed: the column shows it from its top.
    void scrollToTop() { scroll_ = 0; }
    bool downArrowHeld() const { return downHeld_ != 0; }

    // Something painted over the panels' band: the column paints itself again, the pen
    // panel's rows above it included.
    void invalidate() {
        shown_.invalidate();
        bandsRepainted_ = true;
    }
    // Something painted over the icons only.
    void invalidateIcons() { shown_.invalidate(); }

private:
    int rows(const DeskContext& desk) const;

    PanelShown<ToolColumnSignature> shown_;
    bool bandsRepainted_ = true;
    int32_t scroll_ = 0;
    int32_t upHeld_ = 0;
    int32_t downHeld_ = 0;
    int32_t repeat_ = 0;  // the arrows' repeat countdown
    bool held_ = false;   // a press on an icon is in progress
    int32_t penWasDown_ = 0;
};
