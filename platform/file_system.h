#pragma once
// The registry of file handlers through which the platform layer reads its own files (the
// interface pictures and sound files), and the one handler the program has, which works with
// the runtime library's buffered streams. The storage formats do not come through here.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// One open file of a handler. A handle points into its handler's own table, stays valid for
// the handler's lifetime and is reused after it is closed.
struct FileHandle {
    int32_t inUse = 0;  // 1 while open
    int32_t index = 0;  // the record's own place in its handler's table
};

// Opens, reads, writes, seeks and closes files behind one interface. Results follow the
// runtime library's stream functions; a handle that is not open gives the failure value.
class FileHandler {
public:
    // A handle of the opened file, or null; mode as for fopen ("rb", "wb").
    virtual FileHandle* open(const char* path, const char* mode) = 0;
    virtual int close(FileHandle* handle) = 0;  // 0, or -1 when not open
    virtual long tell(FileHandle* handle) = 0;  // the position, -1 when not open
    // 0 on success, non-zero on failure; whence 0 start, 1 current, 2 end.
    virtual int seek(FileHandle* handle, long offset, int whence) = 0;
    // The number of whole items moved, 0 when the handle is not open.
    virtual size_t read(void* buffer, size_t size, size_t count, FileHandle* handle) = 0;
    virtual size_t write(const void* buffer, size_t size, size_t count, FileHandle* handle) = 0;

protected:
    // Handlers are owned and destroyed as their own type, never through this interface.
    ~FileHandler() = default;
};

class FileSystem {
public:
    static constexpr int kMaxHandlers = 4;

    FileSystem() = default;

    // Registers a handler in the first empty place: 1, or 0 when all places are taken. The
    // file system does not own it.
    int addHandler(FileHandler* handler);
    // Forgets a handler that is about to be destroyed, so no dangling handler stays
    // registered: 1, or 0 when it was not registered.
    int removeHandler(FileHandler* handler);
    // The first handler, in place order, that can open the path for reading (the test handle
    // is closed again at once); null for a null path or when none can.
    FileHandler* findHandler(const char* path);

    // Reads the whole file. Without a buffer, a new one of the file's size is allocated (at
    // least one byte, so an empty file still gives a buffer) and the caller gives it back with
    // freeBuffer. With a buffer, capacity is its size and a larger file fails. The file's size
    // goes to *size when size is given. Null on any failure, with nothing left open.
    uint8_t* readWholeFile(const char* path, uint8_t* buffer = nullptr, size_t capacity = 0,
                           size_t* size = nullptr);
    int freeBuffer(uint8_t* buffer);  // 1

private:
    int32_t count_ = 0;
    FileHandler* handlers_[kMaxHandlers] = {};
};

extern FileSystem g_fileSystem;

// The program's handler: up to 25 files open at once through host::openFile, which takes the
// program's path form and opens regular files only.
class StdioFileHandler final : public FileHandler {
public:
    static constexpr int kMaxFiles = 25;

    StdioFileHandler();
    // Closes every file still open.
    ~StdioFileHandler();
    StdioFileHandler(const StdioFileHandler&) = delete;
    StdioFileHandler& operator=(const StdioFileHandler&) = delete;

    FileHandle* open(const char* path, const char* mode) override;
    int close(FileHandle* handle) override;
    long tell(FileHandle* handle) override;
    int seek(FileHandle* handle, long offset, int whence) override;
    size_t read(void* buffer, size_t size, size_t count, FileHandle* handle) override;
    size_t write(const void* buffer, size_t size, size_t count, FileHandle* handle) override;

private:
    // The stream of an open handle of this handler, null for anything else.
    FILE* streamOf(const FileHandle* handle) const;

    FileHandle records_[kMaxFiles];
    FILE* streams_[kMaxFiles] = {};
};
