#pragma once
// The pace of a display's frames for the steps of the full screens and dialogs: a loop that
// waits for each frame to show runs at most 60 steps a second, so whatever they count in steps
// (a row's blink) lasts as long as it should, and a screen that shows nothing new
// does not run thousands of steps a second to show it.
//
// Times are milliseconds of a clock that wraps at 32 bits; comparisons are wrap-safe.

#include <cstdint>

class DisplayPacer {
public:
    static constexpr uint32_t kFramesPerSecond = 60;

    // A step has ended at `now`: gives when the next step may start, the start of the next
    // frame. Frames follow one another at 1000/60 ms (16 or 17 ms, 60 in each second); a step
    // that ends after its next frame began (a slow step, or a rest of the loop) lets the next
    // start at once, and the frames count from there.
    uint32_t nextStepAt(uint32_t now);

private:
    bool started_ = false;
    uint32_t secondStart_ = 0;  // when the frames of the current second began
    uint32_t frame_ = 0;        // frames begun since secondStart_, 0..59
};
