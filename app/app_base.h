#pragma once
// The abstract application the entry function drives: init once, one step per pass of the
// main loop, shutdown once.

struct InputRecord;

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

    // Set while a step runs, so that no step starts inside another.
    int stepGuard = 0;

    // The program path that init could not use (an interface picture, the projects root), for
    // the fatal message; empty when the failure had no path.
    char initFailedPath[260] = {};
};
