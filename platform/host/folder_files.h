#pragma once
// The files of one folder, opened by their names for reading. The folder's program path is
// translated once and the folder kept open, so each file costs one open relative to it: the
// probes of a listing open thousands of files of one folder in a row. A name that is not in the
// folder as given is looked up as openFile does (ignoring case).
//
// The folder stays open until another folder is asked for, or forget; the caller forgets it at
// the end of each run of opens, so a folder renamed or replaced since is translated anew.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/byte_io.h"

namespace host {

class FolderFiles {
public:
    FolderFiles() = default;
    ~FolderFiles();
    FolderFiles(const FolderFiles&) = delete;
    FolderFiles& operator=(const FolderFiles&) = delete;

    // A reader of the regular file `name` in the program folder `folder` ("c:\x\anims"), at the
    // file's start; null when it cannot be opened or is no regular file (never a directory, a
    // FIFO or a device). The file is closed when the reader goes away.
    std::unique_ptr<ByteReader> open(const char* folder, const char* name);
    // Makes `folder` the open one; false when it cannot be opened. Its native path then is
    // nativeFolder().
    bool select(const char* folder);
    const std::string& nativeFolder() const { return native_; }
    void forget();

private:
    std::string folder_;
    std::string native_;
    int descriptor_ = -1;
};

}  // namespace host
