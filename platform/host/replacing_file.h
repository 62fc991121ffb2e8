#pragma once
// A file saved without ever destroying the one it replaces. The bytes go to a temporary file in
// the target's folder, and only when every write, the flush, the sync and the close succeeded
// is that file put in the target's place, in one step. A save that fails or is abandoned
// removes its own temporary file and nothing else; the previous file stays as it was.
//
// The temporary file has no name while it is written where the file system allows it
// (O_TMPFILE): a process killed in the middle of a save then leaves nothing behind. Elsewhere
// it has a name the program knows as its own (".lumivane-saving-" and twelve hex digits), and
// it is locked for as long as it is written; a save, and the start of the program for the
// settings folder, remove the unlocked ones that a killed save left in the folder. The
// directory listing never shows them.
//
// A target that is a symbolic link stays one: the file the link leads to is replaced.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/byte_io.h"

namespace host {

// Whether commit waits for the bytes to reach the disk before the rename. Unsynced suits files
// written by the hundred (exported pictures), where a sync each would cost more than the write:
// a failed save still never replaces the target. Such saves also clear a folder of stale
// temporary files only the first time this run saves into it.
enum class Durability { Synced, Unsynced };

// Why a save failed, in the terms the program tells the animator (describeSaveFault).
enum class SaveFault {
    None,
    NoPlace,           // the path leads to no drive
    PathTooLong,       // the path, or the folder a drive stands for, is too long
    NameTooLong,       // a name in the path is longer than a name may be
    NoFolder,          // the folder is not there
    NotAllowed,        // the folder or the file may not be written
    ReadOnly,          // the disk is read-only
    IsAFolder,         // a folder has the name
    NotAFile,          // something else that is not a file (a FIFO, a device) has the name
    NotWritable,       // the file is there and the user may not write it
    LinkLoop,          // the name is a link that never reaches a file
    DiskFull,          // no room left, or the user's quota is used up
    FileTooLarge,      // the file would be larger than this system lets a program write
    DiskError,         // the disk reported an error
    NoSettingsFolder,  // there is no folder to keep the settings in
    Other,
};

// One sentence for the animator ("The disk is full."); never a system path or error text.
const char* describeSaveFault(SaveFault fault);

// What a save to a program path would meet at its target, looked at before anything is written:
// None when no file of that name is there yet (`exists` false) or when a regular file is there
// that the user may write (`exists` true); otherwise why the save would fail there (a folder or
// something else that is not a file has the name, the file may not be written, the name leads
// nowhere). The file is checked as opening it for writing would check it, on the file its links
// lead to, for the user the program runs as: root keeps root's rights.
SaveFault checkSaveTarget(const char* path, bool* exists);

class ReplacingFile final : public ByteWriter {
public:
    ReplacingFile() = default;
    // Abandons a save that was neither committed nor abandoned.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts a save to a program path (translatePath). False, with fault() saying why, when the
    // path cannot be mapped, names something other than a regular file (after links) or a file
    // the user may not write (checkSaveTarget), or no file can be made in its folder. The save
    // renames a new file over the old one, which a folder the user may write allows whatever
    // the old file's own permissions say: a write-protected file is refused here instead. A
    // settings file ("lmv.cfg") gets its folder made first (0700) and is readable by its owner
    // only; another new file gets the permissions the user's umask gives; a replaced file keeps its
    // permissions.
    bool open(const char* path, Durability durability = Durability::Synced);
    // Writes through a buffer; a failed write is remembered (fault()) and makes commit fail.
    size_t write(const void* src, size_t size) override;
    // Flushes, syncs (when Synced) and closes the temporary file, then puts it in the target's
    // place. True only when all of that succeeded after writes that all succeeded; otherwise the
    // temporary file is removed and the target left as it was.
    bool commit();
    // Closes and removes the temporary file; the target is left as it was.
    void abandon();

    bool isOpen() const { return fd_ >= 0; }
    uint64_t bytesWritten() const { return written_; }
    SaveFault fault() const { return fault_; }
    // The native file that the save replaces (the end of the links), once open succeeded; for
    // messages on standard error.
    const std::string& target() const { return target_; }

private:
    bool fail(SaveFault fault);
    bool failWithErrno(int error);
    bool flushBuffer();
    void closeAndRemove();

    int fd_ = -1;
    bool unnamed_ = false;  // an O_TMPFILE file, named only just before it replaces the target
    Durability durability_ = Durability::Synced;
    std::string folder_;
    std::string target_;
    std::string temporary_;  // the named temporary file, when there is one
    std::vector<uint8_t> buffer_;
    uint64_t written_ = 0;
    SaveFault fault_ = SaveFault::None;
};

// The whole file at once, through ReplacingFile (synced). False with the fault when it failed.
bool replaceFile(const char* path, const void* data, size_t size, SaveFault* fault);

// Whether a name is one of the program's temporary files.
bool isSaveTemporaryName(const char* name);

// Removes the temporary files that killed saves left in a native folder: only the program's own
// names, only regular files, only those that no save holds locked. Runs at every save into the
// folder and, for the settings folder, at start.
void clearStaleSaves(const std::string& nativeFolder);
// The same for the settings folder, when there is one.
void clearStaleSettingsSaves();

// A write past the file-size limit (ulimit -f) fails with EFBIG from now on, like a full disk,
// instead of ending the program with SIGXFSZ: the save that met the limit says so and the
// drawing stays. Called first thing at start.
void failWritesPastSizeLimit();

// Puts the unnamed temporary files out of use, so that the named ones are made as on a file
// system without them (tests of the named form); true gives them back.
void useUnnamedTemporaries(bool use);

}  // namespace host
