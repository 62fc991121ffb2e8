#pragma once
// What the directory tree needs of the disk: the drives, the process's current drive and
// directory, and the names in a folder. The requester's source works over the directory lister
// and the host layer's drive map; tests give the tree a folder of their own or an invented one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/requester_entry.h"

// A name as a folder's listing gives it. Kept small (short names live inside the string) so
// that folders of thousands of names sort and move quickly.
struct ListedName {
    std::string name;
    int32_t writeTime = 0;
    uint32_t size = 0;
};

// How a folder is read when it is expanded: whole before the call returns, or a part at a time
// between the steps of the program.
enum class ReadMode { AtOnce, InSteps };

// A folder read a part at a time, so that a folder of 100,000 entries can be read over many
// steps of the main loop: its subdirectories first, then its files, each in the order the disk
// gives them, "." and ".." left out, as listFolder gives them.
class FolderListing {
public:
    virtual ~FolderListing() = default;
    // Appends up to `count` more names, subdirectories to folders and files to files; every
    // subdirectory comes before the first file. False once the folder is read to its end (what
    // this call added is the last); a folder that cannot be read ends at once.
    virtual bool readSome(int count, std::vector<ListedName>* folders,
                          std::vector<ListedName>* files) = 0;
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
    // The folder read a part at a time: for a folder read in steps the source may read it
    // meanwhile, elsewhere. This one lists it whole with listFolder at the first part and
    // hands the names out in parts; a source that can read a folder as it goes gives its own.
    virtual std::unique_ptr<FolderListing> startListing(const char* folder, ReadMode mode);
};
