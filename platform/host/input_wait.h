#pragma once
// The main loop's rest between steps.

#include <cstdint>

namespace host {

// The time of a rest that only input ends.
constexpr uint32_t kWaitWithoutEnd = UINT32_MAX;

// Returns when input may be waiting or after `milliseconds` (kWaitWithoutEnd: never),
// whichever comes first: events of the SDL window's X connection (already read or still on the
// wire), SDL events queued, a posted message (the tablet's packets) or a wake of the main loop
// (wakeMainLoop), a signal, or a later start asking this one to come to the front. Without a
// display it waits for the others and the time. True when something came (or was there
// already), false when the time ran out.
bool waitForInput(uint32_t milliseconds);

// Whether the SDL window's X connection has events that SDL has not read yet, on the wire or
// read by Xlib already: asked before SDL reads them, it tells that the window system had
// something for the program, also where SDL makes no event of its own of it.
bool windowSystemEventsWaiting();

}  // namespace host
