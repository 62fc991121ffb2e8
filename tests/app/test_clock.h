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
