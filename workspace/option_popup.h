#pragma once
// The option popup of a long press on a command that has options: three labelled buttons
// beside the held icon, chosen by the direction and distance of the pen from the anchor.

#include <cstdint>

#include "app/desk_context.h"
#include "engine/option_popup.h"

class OptionPopup {
public:
    int32_t open = 0;
    int32_t anchorX = 0, anchorY = 0;  // the held icon's left edge and vertical middle
    int32_t set = kNoOptionSet;        // the command's option set 0..8, kNoOptionSet when none
    int32_t holdTicks = 0;             // ticks since the pen went down; 0 while it is up
    int32_t choice = 0;                // 1..3, 0 none

    // Opens the popup of the held command at the anchor set by the caller; false when the
    // command has no options.
    bool begin(int32_t heldCommand);
    // One desk step: the hold count, and while open the choice under the pen, the buttons and
    // the line from the pen; lifting the pen runs the chosen option.
    void update(DeskContext& desk);

private:
    int32_t penWasDown_ = 0;
};
