#pragma once
// The first bytes of many files, read ahead on worker threads of the host: the probes of a
// folder of thousands of animations look into every one of them, and the program's one thread
// would otherwise wait for each open and read in turn. The program's thread asks for files and
// takes what has been read between its steps; the workers touch nothing but the files, the
// batches they were handed and what a digest makes of a head, and nothing of the program's
// state.
//
// Files go to the workers in batches, so that the threads meet once for many files, not once
// for each: a batch is handed over when it is full, or by flush.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace host {

class FileHeads {
public:
    // What a worker makes of a head it has read, in place of handing the bytes over: a
    // function of the bytes alone (`size` is the file's), run on the worker's thread, so it
    // must touch nothing else.
    using Digest =
        std::function<std::shared_ptr<void>(const uint8_t* head, size_t length, uint64_t size)>;

    // headBytes: how much of each file is read; batchSize: how many files go to a worker at a
    // time.
    explicit FileHeads(size_t headBytes, size_t batchSize = 128);
    // Stops the workers and waits for them: each ends after the file it has in hand, so the
    // wait is at most one open and one read.
    ~FileHeads();
    FileHeads(const FileHeads&) = delete;
    FileHeads& operator=(const FileHeads&) = delete;

    // Reads the head of a file ahead, and digests it when a digest is given. `key` names it for
    // take (the program's path of it), `native` is the path to open. Nothing when that key is
    // asked for already.
    void ask(const std::string& key, const std::string& native, Digest digest = nullptr);
    // Whether the key has been asked for and not yet taken.
    bool asked(const std::string& key) const { return places_.count(key) != 0; }
    // Hands what has been asked for to the workers, also a batch that is not full.
    void flush();

    enum class Result {
        Absent,  // not read: the request is dropped, the caller reads the file itself
        Ready,   // read: its head (fewer bytes when the file is shorter) or its digest
        Failed,  // it could not be opened, or is no regular file
    };
    struct Taken {
        Result result = Result::Absent;
        std::vector<uint8_t> head;       // without a digest
        std::shared_ptr<void> digested;  // with one; null when the digest gave nothing
        uint64_t size = 0;               // the file's size
    };
    // The head of a file asked for. A batch the workers have is waited for, at most `waitMs`;
    // a file not yet handed over is given up, as the caller reads it sooner itself.
    Taken take(const std::string& key, uint32_t waitMs = 10);

    // Drops every request and every head not yet taken.
    void clear();

private:
    struct Head {
        std::vector<uint8_t> bytes;
        std::shared_ptr<void> digested;
        uint64_t size = 0;
        bool read = false;  // opened as a regular file
    };
    struct Batch {
        // Set before the hand-over and read by one worker; an empty path is passed over.
        std::vector<std::string> natives;
        std::vector<Digest> digests;
        std::vector<Head> heads;  // written by that worker
        bool done = false;        // under the mutex
        bool seenDone = false;    // the program's thread has seen it done
    };
    struct Place {
        std::shared_ptr<Batch> batch;
        size_t index;
    };

    // What the workers and the program's thread share, under its mutex.
    struct Shared {
        std::mutex mutex;
        std::condition_variable handed;  // a batch for the workers, or the end
        std::condition_variable done;    // a batch read
        std::deque<std::shared_ptr<Batch>> queue;
        // Set under the mutex; also read without it between two files of a batch.
        std::atomic<bool> stopping{false};
    };
    void work();

    const size_t headBytes_;
    const size_t batchSize_;
    // The program's thread only.
    std::unordered_map<std::string, Place> places_;
    std::shared_ptr<Batch> filling_;
    Shared shared_;
    // Started with the first batch: a program that never reads ahead never has them.
    std::vector<std::thread> workers_;
};

}  // namespace host
