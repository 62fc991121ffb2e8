#pragma once
// What one step of a long job gives, for the jobs that read or write a file a slice per step
// and for the requester's worker pages that drive them, and the time a step may take.

#include <cstdint>

enum class JobStatus { Busy, Done, Failed };

// The time one step of a job may take: the job goes on with its next piece of work while the
// clock (milliseconds, any origin, wrapping) has not reached the slice's end. The clock is the
// caller's: the system's in the program, a test's own in tests. A slice without a clock is
// over from the start, so a step given one does only the least it must.
struct TimeSlice {
    using Clock = uint32_t (*)();

    TimeSlice() = default;
    TimeSlice(Clock clock, uint32_t milliseconds)
        : clock_(clock), end_(clock != nullptr ? clock() + milliseconds : 0) {}

    bool over() const { return clock_ == nullptr || static_cast<int32_t>(clock_() - end_) >= 0; }

private:
    Clock clock_ = nullptr;
    uint32_t end_ = 0;
};
