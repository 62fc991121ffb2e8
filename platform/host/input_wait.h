#pragma once
// The main loop's rest between steps.

#include <cstdint>

namespace host {

// Returns when input may be waiting or after `milliseconds`, whichever comes first: events
// of the SDL window's X connection (already read or still on the wire), SDL events queued,
// a posted message (the tablet's packets), or a signal. Without a display it only waits for
// messages and the time.
void waitForInput(uint32_t milliseconds);

}  // namespace host
