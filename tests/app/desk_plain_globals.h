#pragma once
// The plain globals of the program up to its workspace: the pointer's focus, the input record,
// the key queue, the desk's press states and what the screens leave behind.

#include <vector>

#include "app/application.h"
#include "app/desk_panels.h"
#include "engine/cutout_history.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "tests/common/plain_globals.h"

inline std::vector<PlainGlobal> deskPlainGlobals() {
    return {
        // The event pump: its input record with the keyboard, and its pointer and tablet state.
        // Process-wide: the window procedure that the tablet bridge posts its packets to reaches
        // it without an object at hand.
        plain(eventPump()),
        // The desk: jobs, the board, the strip, the tool column, the pointer's presses and
        // tooltips,
        // the interface setup and the cutout.
    };
}
