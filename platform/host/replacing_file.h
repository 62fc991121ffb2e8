#pragma once
// A file saved without ever destroying the one it replaces: the bytes go to a new file with a
// unique name in the target's folder, and only when every write, the flush, the sync and the
// close succeeded is that file renamed over the target, in one step. A save that fails or is
// abandoned removes its own temporary file and nothing else; the previous file stays as it was.

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/core/byte_io.h"

namespace host {

// Whether commit waits for the bytes to reach the disk before the rename. Unsynced suits files
// written by the hundred (exported pictures), where a sync each would cost more than the write:
// a failed save still never replaces the target.
enum class Durability { Synced, Unsynced };

class ReplacingFile final : public ByteWriter {
public:
    ReplacingFile() = default;
    // Abandons a save that was neither committed nor abandoned.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts a save to a program path (translatePath). False when the path cannot be mapped,
    // names something other than a regular file, or no file can be created in its folder.
    bool open(const char* path);
    // Writes through; a short write is remembered and makes commit fail.
    size_t write(const void* src, size_t size) override;
    // Flushes, syncs and closes the temporary file, then renames it over the target. True only
    // when all of that succeeded after writes that all succeeded; otherwise the temporary file
    // is removed and the target left as it was.
    bool commit(Durability durability = Durability::Synced);
    // Closes and removes the temporary file; the target is left as it was.
    void abandon();

    bool isOpen() const { return file_ != nullptr; }
    uint64_t bytesWritten() const { return written_; }
    // The native name of the temporary file while one is open (tests).
    const std::string& temporaryName() const { return temporary_; }

private:
    FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
    uint64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace host
