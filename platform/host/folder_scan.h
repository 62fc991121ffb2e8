#pragma once
// A folder listed on a thread of the host's own, the entries handed over to the program's
// thread as they come: a folder of 100,000 entries is read while the program goes on with its
// steps, and only the names cross over, never anything of the program's state.
//
// The entries are those of findFirst and findNext with "*.*": the subdirectories, every one
// before the first file, then the regular files, each in the order the disk gives them, with
// the same names left out. A folder of a thousand entries or so is read at once, where the
// scan is made, without a thread.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

class FolderScan {
public:
    struct Entry {
        std::string name;
        bool directory = false;
        int32_t writeTime = 0;  // seconds since 1970, clamped to int32
        uint32_t size = 0;      // bytes, clamped to 32 bits
    };

    // Starts listing the folder (a program path, translated here). A folder that cannot be
    // read lists nothing.
    explicit FolderScan(const char* folder);
    // Stops the listing and waits for its thread, which ends at its next hand-over (a few dozen
    // of the folder's records at most).
    ~FolderScan();
    FolderScan(const FolderScan&) = delete;
    FolderScan& operator=(const FolderScan&) = delete;

    // Moves up to `most` entries listed since the last call to the end of `out`, waiting up to
    // `waitMs` for the first when there is none yet. False once the folder is listed to its
    // end and every entry has been taken.
    bool take(std::vector<Entry>* out, size_t most, uint32_t waitMs);

private:
    // What the thread and the program's thread share, under its mutex.
    struct Shared {
        std::mutex mutex;
        std::condition_variable listed;
        std::vector<Entry> entries;  // listed, not yet taken
        size_t taken = 0;            // of those, handed over
        bool finished = false;
        bool stopping = false;
    };
    // Where the scan is in the folder: the thread's own once it has started.
    struct Place;
    void scan();

    Shared shared_;
    std::unique_ptr<Place> place_;
    std::thread thread_;  // none when the folder was read whole at once
};

}  // namespace host
