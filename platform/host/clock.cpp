/*
 * Gives the 32-bit millisecond tick from the monotonic clock, unless setClock installs another,
 * and sleeps for a whole number of milliseconds.
 */
#include "platform/host/clock.h"

#include <time.h>

namespace host {
namespace {
ClockFunction g_clock = nullptr;
}

uint32_t timeGetTime() {
    if (g_clock != nullptr) return g_clock();
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms =
        static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void sleepMs(uint32_t milliseconds) {
    timespec ts{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep writes the time still left into ts, so an interrupted sleep resumes for only the
    // remainder.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void setClock(ClockFunction clock) { g_clock = clock; }

}  // namespace host
