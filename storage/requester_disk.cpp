#include "storage/requester_disk.h"

#include <cstdio>
#include <cstring>

#include "platform/host/paths.h"
#include "platform/host/stdio_byte_io.h"

char DirListerSource::currentDrive() { return lister_.currentDrive(); }

bool DirListerSource::currentDirectory(char* buffer, int size) {
    return lister_.currentDirectory(buffer, size) != nullptr;
}

bool DirListerSource::setDrive(char letter) { return lister_.setDrive(letter); }

void DirListerSource::changeDirectory(const char* path) { lister_.changeDirectory(path); }

void DirListerSource::listFolder(const char* folder, bool directories,
                                 std::vector<ListedName>* out) {
    // The pattern is the folder, a backslash unless it ends with a separator, and "*.*". A
    // folder too long for the pattern lists nothing.
    char pattern[kTreePathSize + 4];
    const size_t length = std::strlen(folder);
    const bool separated = length > 0 && (folder[length - 1] == '\\' || folder[length - 1] == '/');
    if (length + 5 > sizeof pattern) return;
    std::snprintf(pattern, sizeof pattern, "%s%s*.*", folder, separated ? "" : "\\");
    // One pass over the listing: the names go straight into a growing array, where the lister
    // of old counted them in a first pass to size the array.
    for (const char* name = directories ? lister_.firstDirectory(pattern)
                                        : lister_.firstFile(pattern);
         name != nullptr; name = directories ? lister_.nextDirectory() : lister_.nextFile()) {
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        out->push_back(ListedName{name, lister_.foundTime(), lister_.foundSize()});
    }
}

namespace {

// A probe's reader that owns its file and closes it when the probe is done with it.
class OwnedFileReader final : public ByteReader {
public:
    explicit OwnedFileReader(FILE* file) : file_(file), reader_(file) {}
    ~OwnedFileReader() override { std::fclose(file_); }
    OwnedFileReader(const OwnedFileReader&) = delete;
    OwnedFileReader& operator=(const OwnedFileReader&) = delete;
    size_t read(void* dst, size_t size) override { return reader_.read(dst, size); }
    uint64_t remaining() const override { return reader_.remaining(); }

private:
    FILE* file_;
    StdioReader reader_;
};

}  // namespace

std::unique_ptr<ByteReader> HostProbeFiles::open(const char* path) {
    // The host layer opens regular files only, and a FIFO without waiting for a writer.
    FILE* file = host::openFile(path, "rb");
    if (file == nullptr) return nullptr;
    return std::unique_ptr<ByteReader>(new OwnedFileReader(file));
}
