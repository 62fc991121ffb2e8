/*
 * Keeps a fixed table of up to kMaxHandlers file handlers that it does not own, and finds the
 * handler for a path by trying each one's open for reading, in slot order. readWholeFile runs the
 * same search but keeps the handle open, sizes the file by seeking to its end, then reads it into
 * the caller's buffer or into a malloc block that freeBuffer releases. StdioFileHandler backs each
 * handle with a record in its own fixed table and a parallel array of streams, and checks every
 * handle against that table before it touches a stream.
 */
#include "platform/file_system.h"

#include <cstdlib>

#include "platform/host/paths.h"

int FileSystem::addHandler(FileHandler* handler) {
    // Each slot is taken by reference so the empty one found is written in place; there is no
    // duplicate check, so adding one handler twice fills two slots.
    for (FileHandler*& place : handlers_) {
        if (place == nullptr) {
            place = handler;
            ++count_;
            return 1;
        }
    }
    return 0;
}

int FileSystem::removeHandler(FileHandler* handler) {
    for (FileHandler*& place : handlers_) {
        // A null handler never matches, so empty slots cannot be removed and count_ only drops for
        // a real registration; only the first slot holding the handler is cleared.
        if (handler != nullptr && place == handler) {
            place = nullptr;
            --count_;
            return 1;
        }
    }
    return 0;
}

FileHandler* FileSystem::findHandler(const char* path) {
    if (path == nullptr) return nullptr;
    for (FileHandler* handler : handlers_) {
        if (handler == nullptr) continue;
        // Opening is the only test a handler offers for whether it has the path; the handle is
        // closed at once so no record stays in use.
        FileHandle* handle = handler->open(path, "rb");
        if (handle != nullptr) {
            handler->close(handle);
            return handler;
        }
    }
    return nullptr;
}

uint8_t* FileSystem::readWholeFile(const char* path, uint8_t* buffer, size_t capacity,
                                   size_t* size) {
    if (path == nullptr) return nullptr;
    FileHandler* handler = nullptr;
    FileHandle* handle = nullptr;
    // Same search as findHandler, but the winning handle stays open so the file is not opened a
    // second time.
    for (FileHandler* candidate : handlers_) {
        if (candidate == nullptr) continue;
        handle = candidate->open(path, "rb");
        if (handle != nullptr) {
            handler = candidate;
            break;
        }
    }
    if (handler == nullptr) return nullptr;

    long end = -1;
    // Whence 2 seeks to the end, so tell gives the length: a 300-byte file gives end 300; a failed
    // seek leaves end at -1.
    if (handler->seek(handle, 0, 2) == 0) end = handler->tell(handle);
    // The read needs the position back at the start (whence 0); either failure closes the handle
    // before returning.
    if (end < 0 || handler->seek(handle, 0, 0) != 0) {
        handler->close(handle);
        return nullptr;
    }
    const size_t length = static_cast<size_t>(end);

    uint8_t* target = buffer;
    if (target == nullptr) {
        // malloc(0) may give null; an empty file must still give a buffer.
        target = static_cast<uint8_t*>(std::malloc(length > 0 ? length : 1));
    } else if (length > capacity) {
        // A caller's buffer smaller than the file fails instead of reading part of it: capacity
        // 100 and a 300-byte file give null.
        target = nullptr;
    }
    if (target == nullptr) {
        handler->close(handle);
        return nullptr;
    }

    // An empty file skips the read, so got 0 equals length 0 and the one-byte block comes back
    // with *size 0.
    const size_t got = length > 0 ? handler->read(target, 1, length, handle) : 0;
    handler->close(handle);
    if (got != length) {
        // Only a block allocated here is freed; a caller's buffer stays the caller's.
        if (buffer == nullptr) std::free(target);
        return nullptr;
    }
    if (size != nullptr) *size = length;
    return target;
}

int FileSystem::freeBuffer(uint8_t* buffer) {
    std::free(buffer);
    return 1;
}

StdioFileHandler::StdioFileHandler() {
    // Each record stores its own slot so a handle alone leads back to its stream.
    for (int i = 0; i < kMaxFiles; ++i) records_[i].index = i;
}

StdioFileHandler::~StdioFileHandler() {
    for (int i = 0; i < kMaxFiles; ++i) {
        if (records_[i].inUse != 0 && streams_[i] != nullptr) std::fclose(streams_[i]);
    }
}

FILE* StdioFileHandler::streamOf(const FileHandle* handle) const {
    if (handle == nullptr || handle->index < 0 || handle->index >= kMaxFiles) return nullptr;
    // Comparing addresses rejects a handle from another handler or a copy of a record, which the
    // index check alone would accept.
    if (&records_[handle->index] != handle || handle->inUse == 0) return nullptr;
    return streams_[handle->index];
}

FileHandle* StdioFileHandler::open(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    for (int i = 0; i < kMaxFiles; ++i) {
        if (records_[i].inUse != 0) continue;
        // Only the first free record is tried; when its open fails the record stays free and null
        // is returned.
        streams_[i] = host::openFile(path, mode);
        if (streams_[i] == nullptr) return nullptr;
        records_[i].inUse = 1;
        return &records_[i];
    }
    return nullptr;
}

int StdioFileHandler::close(FileHandle* handle) {
    FILE* stream = streamOf(handle);
    if (stream == nullptr) return -1;
    std::fclose(stream);
    // Clearing the stream and the in-use flag lets the destructor skip this record and frees it
    // for the next open.
    streams_[handle->index] = nullptr;
    handle->inUse = 0;
    return 0;
}

long StdioFileHandler::tell(FileHandle* handle) {
    FILE* stream = streamOf(handle);
    return stream != nullptr ? std::ftell(stream) : -1;
}

int StdioFileHandler::seek(FileHandle* handle, long offset, int whence) {
    FILE* stream = streamOf(handle);
    return stream != nullptr ? std::fseek(stream, offset, whence) : -1;
}

size_t StdioFileHandler::read(void* buffer, size_t size, size_t count, FileHandle* handle) {
    FILE* stream = streamOf(handle);
    return stream != nullptr ? std::fread(buffer, size, count, stream) : 0;
}

size_t StdioFileHandler::write(const void* buffer, size_t size, size_t count, FileHandle* handle) {
    FILE* stream = streamOf(handle);
    return stream != nullptr ? std::fwrite(buffer, size, count, stream) : 0;
}
