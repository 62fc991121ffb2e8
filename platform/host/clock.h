#pragma once
// The system's millisecond clock, cut to 32 bits as the multimedia timer gives it; compare
// its values with unsigned differences so the 49.7-day wrap is harmless.

#include <cstdint>

namespace host {

uint32_t timeGetTime();
void sleepMs(uint32_t milliseconds);

// Replaces the clock (tests); null restores the monotonic system clock.
using ClockFunction = uint32_t (*)();
void setClock(ClockFunction clock);

}  // namespace host
