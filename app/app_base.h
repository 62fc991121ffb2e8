#pragma once
// The abstract application the entry function drives: init once, one step per pass of the
// main loop, shutdown once.

#include <cstdint>

struct InputRecord;

// What a step tells the main loop about the rest before the next step: the step writes it, the
// loop reads it and clears what it has acted on.
struct StepPacing {
    // The step had nothing to do: the loop may rest before the next step.
    uint8_t idle = 0;
    // Nothing changes until input arrives (no playback, no pen, pen button or key held): the
    // loop may rest until input rather than the next tick.
    uint8_t restUntilInput = 0;
    // Set with restUntilInput by a step that shows something new at a time of its own without
    // input (a number field's caret blinks): the rest ends at restDeadline (milliseconds of the
    // host clock) at the latest. Without it only input ends the rest.
    uint8_t restHasDeadline = 0;
    uint32_t restDeadline = 0;
    // A step of a full screen or dialog with no work in progress: the next step waits for the
    // display's next frame (60 a second), and when nothing moves (restUntilInput) the loop rests
    // until input first.
    uint8_t paceToDisplay = 0;
};

class AppBase {
public:
    virtual ~AppBase() = default;
    // 1 when the desk is ready, 0 on a fatal failure.
    virtual int init() = 0;
    // One step of the current screen mode with the input of the event pump's last pass (the
    // step clears the key entries it acts on); 0 when the program is to end.
    virtual int step(InputRecord& input) = 0;
    // Frees what init and the run allocated; 1. Also runs after a failed init.
    virtual int shutdown() = 0;

    // What the last step left the main loop to do before the next.
    StepPacing& pacing() { return pacing_; }
    const StepPacing& pacing() const { return pacing_; }

    // Set while a step runs, so that no step starts inside another.
    int stepGuard = 0;

    // The program path that init could not use (an interface picture, the projects root), for
    // the fatal message; empty when the failure had no path.
    char initFailedPath[260] = {};

protected:
    StepPacing pacing_;
};
