#pragma once
// What the directory tree needs of the disk: the drives, the process's current drive and
// directory, and the names in a folder. The requester's source works over the directory lister
// and the host layer's drive map; tests give the tree a folder of their own or an invented one.

#include <cstdint>
#include <string>
#include <vector>

#include "storage/core/requester_entry.h"

// A name as a folder's listing gives it. Kept small (short names live inside the string) so
// that folders of thousands of names sort and move quickly.
struct ListedName {
    std::string name;
    int32_t writeTime = 0;
    uint32_t size = 0;
};

class FolderSource {
public:
    virtual ~FolderSource() = default;
    // The current drive's letter 'A'..'Z'.
    virtual char currentDrive() = 0;
    // The current directory of the current drive ("C:\dir"); false when it does not fit.
    virtual bool currentDirectory(char* buffer, int size) = 0;
    // Makes the drive of the letter current; false when there is no such drive or it cannot be
    // read.
    virtual bool setDrive(char letter) = 0;
    virtual void changeDirectory(const char* path) = 0;
    // Appends the subdirectories (directories true) or the files of the folder ("c:\x\" or
    // "c:\x") to out, in the order the disk gives them, "." and ".." left out. A folder that
    // cannot be read adds nothing. Only folders and regular files are ever given.
    virtual void listFolder(const char* folder, bool directories, std::vector<ListedName>* out) = 0;
};
