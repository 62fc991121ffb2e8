#pragma once
// The directory lister of the file requester: the current drive and directory, changing them,
// and listing the subdirectories and files of a folder one entry at a time with each entry's
// size and write time. It works through the host layer's drive map (host/paths.h): drives are
// virtual, the process's working directory is never changed, and a listing reports folders and
// regular files only, so nothing a listing gives can be a FIFO, a device or a dangling link.

#include <cstdint>

// The lister's interface.
class DirListerBase {
public:
    virtual ~DirListerBase() = default;
    // Starts a listing of the folders that match the pattern ("c:\x\*.*") and gives the name
    // of the first, or null when there is none (the listing is then closed).
    virtual const char* firstDirectory(const char* pattern) = 0;
    // The next folder of that listing; null at the end, which closes it.
    virtual const char* nextDirectory() = 0;
    // The same for the files, with a listing of their own.
    virtual const char* firstFile(const char* pattern) = 0;
    virtual const char* nextFile() = 0;
    // 0 unless the second character is ':'; otherwise the backslashes from the fourth character
    // on, less one when the path ends in one ("c:\a\b" and "c:\a\b\" give 1, "c:\" gives -1).
    virtual int32_t pathDepth(const char* path) = 0;
    // Makes the drive of the letter (either case) the current one; false when there is none.
    virtual bool setDrive(char letter) = 0;
    // Makes the path the current directory; a failure is not reported.
    virtual bool changeDirectory(const char* path) = 0;
};

class DirLister final : public DirListerBase {
public:
    DirLister() = default;
    ~DirLister() override;
    DirLister(const DirLister&) = delete;
    DirLister& operator=(const DirLister&) = delete;

    const char* firstDirectory(const char* pattern) override;
    const char* nextDirectory() override;
    const char* firstFile(const char* pattern) override;
    const char* nextFile() override;
    int32_t pathDepth(const char* path) override;
    bool setDrive(char letter) override;
    bool changeDirectory(const char* path) override;

    // The letter 'A'..'Z' of the current drive.
    char currentDrive() const;
    // The current directory of the current drive ("C:\dir\sub", the root "C:\") into buffer;
    // buffer, or null when it does not fit or there is no buffer.
    char* currentDirectory(char* buffer, int size) const;
    // The write time (seconds since 1 January 1970) and size (bytes) of the entry found last,
    // by either listing.
    int32_t foundTime() const { return found_.time; }
    uint32_t foundSize() const { return found_.size; }

    static constexpr int kNameSize = 256;  // names are at most 255 characters

    // The entry found last: both listings write their names into this one buffer, so callers
    // copy a name before the next call.
    struct Found {
        char name[kNameSize];
        int32_t time;
        uint32_t size;
    };

private:
    Found found_ = {};
    intptr_t directorySearch_ = -1;
    intptr_t fileSearch_ = -1;
};

extern DirLister g_dirLister;
