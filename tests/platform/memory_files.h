/*
 * Registers itself with the global file system on construction and removes itself on destruction.
 * Opening hands out one of eight fixed slots, and each slot keeps only a name and a position.
 * Every call looks the contents up in `files` again, so a test can replace or shrink a file while
 * it is open. openCount adds up the in-use flags.
 */
#pragma once
// A file handler over files held in memory, which counts what is open: the loaders' tests see
// every file closed again, and can make a file shrink between two reads.

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

class MemoryFiles final : public FileHandler {
public:
    MemoryFiles() {
        // The index is set once here, so each handle carries its slot's index for as long as the
        // object lives.
        for (int i = 0; i < kSlots; ++i) slots_[i].handle.index = i;
        g_fileSystem.addHandler(this);
    }
    ~MemoryFiles() { g_fileSystem.removeHandler(this); }

    FileHandle* open(const char* path, const char* mode) override {
        // Only names already in `files` can be opened, and only in a mode containing 'r'.
        if (path == nullptr || std::strchr(mode, 'r') == nullptr || files.count(path) == 0)
            return nullptr;
        // Returns nullptr once all eight slots are open at the same time.
        for (Slot& s : slots_) {
            if (s.handle.inUse) continue;
            s.handle.inUse = 1;
            s.name = path;
            s.position = 0;
            return &s.handle;
        }
        return nullptr;
    }
    int close(FileHandle* h) override {
        Slot* s = slotOf(h);
        if (s == nullptr) return -1;
        s->handle.inUse = 0;
        return 0;
    }
    long tell(FileHandle* h) override {
        Slot* s = slotOf(h);
        return s != nullptr ? s->position : -1;
    }
    int seek(FileHandle* h, long offset, int whence) override {
        Slot* s = slotOf(h);
        if (s == nullptr) return -1;
        // Whence 0 is the start, 1 the current position, and anything else the end, with the
        // file's size read now. A seek past the end is allowed. Only a negative result is refused,
        // and it leaves the position as it was: at position 3, seek(-5, 1) returns -1.
        const long base = whence == 0   ? 0
                          : whence == 1 ? s->position
                                        : static_cast<long>(files[s->name].size());
        if (base + offset < 0) return -1;
        s->position = base + offset;
        return 0;
    }
    size_t read(void* buffer, size_t size, size_t count, FileHandle* h) override {
        Slot* s = slotOf(h);
        if (s == nullptr || size == 0) return 0;
        // If the name has been erased from the map, operator[] inserts an empty file, so the read
        // returns 0.
        const std::vector<uint8_t>& f = files[s->name];
        // A position past a file that shrank since the last read gives 0 bytes left rather than a
        // wrapped size.
        const size_t left = s->position < static_cast<long>(f.size())
                                ? f.size() - static_cast<size_t>(s->position)
                                : 0;
        // Only whole items are copied. With 10 bytes left, size 4 and count 5, this reads 2 items
        // (8 bytes) and the position moves by 8.
        const size_t items = std::min(count, left / size);
        std::memcpy(buffer, f.data() + s->position, items * size);
        s->position += static_cast<long>(items * size);
        return items;
    }
    size_t write(const void*, size_t, size_t, FileHandle*) override { return 0; }

    int openCount() const {
        int n = 0;
        for (const Slot& s : slots_) n += s.handle.inUse;
        return n;
    }

    std::map<std::string, std::vector<uint8_t>> files;

private:
    static constexpr int kSlots = 8;
    struct Slot {
        FileHandle handle;
        std::string name;
        long position = 0;
    };
    // Only slots in use match, so closing or reading a handle that is already closed returns the
    // failure value.
    Slot* slotOf(FileHandle* h) {
        for (Slot& s : slots_)
            if (&s.handle == h && s.handle.inUse) return &s;
        return nullptr;
    }
    Slot slots_[kSlots];
};
