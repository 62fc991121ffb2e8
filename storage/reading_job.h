#pragma once
// The part every job that reads a file a slice per step shares: the open file, the byte stream
// over it and the format's reader, and the one way a read ends early. A job starts with open(),
// then its step reads a slice with readSlice() (a count of items) or readFor() (as many as its
// time allows) until the reader is done, takes what was read with takeLoaded() and puts it
// into the document. A read that fails, a cancel and the job's end all close the file and drop
// what was read, so the document is only ever changed by a complete read. The file is read
// ahead in large blocks: a file of thousands of small chunks costs a few hundred system calls,
// not thousands.
//
// Reader is a format reader with begin(), step(n), fault(), take() and a Status of Busy, Done
// and Failed; Fault is its fault enum, which names None, CannotOpen, NameTooLong and
// PathTooLong.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/host/paths.h"
#include "platform/host/stdio_byte_io.h"
#include "storage/job_status.h"

template <class Reader, class Fault>
class ReadingJob {
public:
    using Status = JobStatus;

    ReadingJob() = default;
    ~ReadingJob() { cancel(); }
    ReadingJob(const ReadingJob&) = delete;
    ReadingJob& operator=(const ReadingJob&) = delete;

    // Ends a read in progress: the file closed, what was read dropped, the document unchanged.
    // Harmless when nothing is being read.
    void cancel() {
        reader_ = Reader();
        stream_.reset();
        if (file_ != nullptr) {
            std::fclose(file_);
            file_ = nullptr;
        }
    }

    bool running() const { return file_ != nullptr; }
    Fault fault() const { return fault_; }

protected:
    // Drops any read in progress and opens the file to read, with the stream over it. False,
    // with the fault set and nothing open, when it cannot be opened: a path the system cannot
    // take is told apart from a file that is not there.
    bool open(const char* path) {
        cancel();
        fault_ = Fault::None;
        file_ = path != nullptr ? host::openFile(path, "rb") : nullptr;
        if (file_ == nullptr) {
            const host::PathFault why = host::pathFault(path);
            failWith(why == host::PathFault::NameTooLong ? Fault::NameTooLong
                     : why == host::PathFault::TooLong   ? Fault::PathTooLong
                                                         : Fault::CannotOpen);
            return false;
        }
        stream_.reset(new BlockFileReader(file_));
        return true;
    }

    // Reads up to `count` items. Done when the reader has read everything (takeLoaded() then
    // gives it); Failed, with the read ended, when the file is damaged or nothing is open.
    Status readSlice(uint32_t count) {
        if (file_ == nullptr) return Status::Failed;
        switch (reader_.step(count)) {
            case Reader::Status::Busy:
                return Status::Busy;
            case Reader::Status::Failed:
                return failWith(reader_.fault());
            case Reader::Status::Done:
                break;
        }
        return Status::Done;
    }

    // Reads at least `least` items (at least one), then more while the slice lasts, looking at
    // the clock every few items; gives what the last readSlice() gave.
    Status readFor(uint32_t least, const TimeSlice& slice) {
        constexpr uint32_t kItemsBetweenLooks = 8;
        if (least == 0) least = 1;
        const uint32_t between = least < kItemsBetweenLooks ? least : kItemsBetweenLooks;
        Status status = readSlice(least);
        while (status == Status::Busy && !slice.over()) status = readSlice(between);
        return status;
    }

    // What the reader read, the file closed.
    auto takeLoaded() {
        auto loaded = reader_.take();
        cancel();
        return loaded;
    }

    // Ends the read with the fault that ended it.
    Status failWith(Fault fault) {
        fault_ = fault;
        cancel();
        return Status::Failed;
    }

    FILE* file_ = nullptr;
    std::unique_ptr<ByteReader> stream_;
    Reader reader_;
    Fault fault_ = Fault::None;
};
