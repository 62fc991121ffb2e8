#pragma once
// The bottom bar's number fields: a tap on one of the five numbers of the bar (the frame rate,
// the frame count, the range's start and end, the current frame) opens a small text field over
// it, in which the animator types the new value (screen mode 6, the app's).

#include <cstdint>

#include "app/desk_context.h"

class DeskPanels;

class NumberFields {
public:
    // Once a desk step after the drawing tool: a press arms the field under it, the release
    // over it opens it. True when a field opened: the rest of the bar's taps then wait for the
    // next step.
    bool handleTaps(DeskContext& desk, const DeskPanels& panels);

private:
    int32_t armed_[kBarFieldCount] = {};
    int32_t penWasDown_ = 0;
};
