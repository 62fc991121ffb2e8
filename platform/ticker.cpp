#include "platform/ticker.h"

#include "platform/host/clock.h"

int Ticker::start(int rate) {
    if (rate == 0) return 0;
    tickCount = 0;
    playbackClock = 0.0;
    dueTime = host::timeGetTime();
    period = 1000 / rate;
    if (period <= 0) period = 1;
    update();
    return 1;
}

void Ticker::update() {
    const uint32_t now = host::timeGetTime();
    const uint32_t step = static_cast<uint32_t>(period);
    // A clock that went back (or a due time in the future) restarts the count from now.
    if (static_cast<int32_t>(now - dueTime) < 0) dueTime = now;
    while (now - dueTime >= step) {
        dueTime += step;
        tickCount += 1;
        playbackClock += 1.0;
    }
}
