#pragma once
// A clock that stands still until the test moves it: a fixture that holds one sees no ticks
// but those it gives, however busy the machine is. Made before the fixture's SetUp and gone
// after its TearDown, so the Application never runs on the real clock in between.

#include <cstdint>

#include "platform/host/clock.h"

class TestClock {
public:
    TestClock() {
        now() = 1000;
        host::setClock(read);
    }
    ~TestClock() { host::setClock(nullptr); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    static void advance(uint32_t milliseconds) { now() += milliseconds; }

private:
    static uint32_t& now() {
        static uint32_t milliseconds = 0;
        return milliseconds;
    }
    static uint32_t read() { return now(); }
};

// A clock that moves on by a fixed time at every look, from where the system's clock stands:
// work that goes on while its time slice lasts does the same in every run, however busy the
// machine. For fixtures that run on the system's clock, which it gives back when it goes.
class SteppingClock {
public:
    explicit SteppingClock(uint32_t perLook) {
        step() = perLook;
        now() = host::timeGetTime();
        host::setClock(read);
    }
    ~SteppingClock() { host::setClock(nullptr); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

private:
    static uint32_t& now() {
        static uint32_t milliseconds = 0;
        return milliseconds;
    }
    static uint32_t& step() {
        static uint32_t milliseconds = 0;
        return milliseconds;
    }
    static uint32_t read() { return now() += step(); }
};
