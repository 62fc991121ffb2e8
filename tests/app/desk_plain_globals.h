#pragma once
// The plain globals of the program up to its workspace that a test puts back before it runs.
// Everything else a test touches lives in objects the test makes anew.

#include <vector>

#include "platform/input.h"
#include "tests/common/plain_globals.h"

inline std::vector<PlainGlobal> deskPlainGlobals() {
    return {
        // The event pump: its input record with the keyboard, and its pointer and tablet state.
        // Process-wide: the window procedure that the tablet bridge posts its packets to reaches
        // it without an object at hand.
        plain(eventPump()),
    };
}
