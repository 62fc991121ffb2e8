#pragma once
// The program's clock: whole periods of the millisecond clock at a fixed rate (100 a
// second), counted with catch-up each time the step brings it up to date. No timers, no
// threads: playback, double clicks and press-and-hold all read these counters.

#include <cstdint>

class Ticker {
public:
    // Starts counting at `rate` ticks a second; 0 gives 0 and changes nothing.
    int start(int rate);
    // Counts every whole period passed since the due time. Unsigned differences keep the
    // count right across the wrap of the 32-bit clock.
    void update();

    uint32_t dueTime = 0;
    int32_t period = 10;
    int32_t tickCount = 0;
    double playbackClock = 0.0;
};

extern Ticker g_ticker;
