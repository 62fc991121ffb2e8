#include "platform/dir_lister.h"

#include <cstring>

#include "platform/host/paths.h"

DirLister g_dirLister;

namespace {

// Copies the entry's name, time and size into the lister's.
const char* takeEntry(const host::FindData& data, DirLister::Found* found) {
    std::memcpy(found->name, data.name, sizeof data.name);
    found->name[DirLister::kNameSize - 1] = '\0';
    found->time = data.writeTime;
    found->size = data.size;
    return found->name;
}

// Goes on from the entry in data to the first one of the wanted kind: its name, or null at the
// end, which closes the search.
const char* firstOfKind(intptr_t* search, host::FindData* data, bool directories,
                        DirLister::Found* found) {
    for (;;) {
        if (((data->attrib & host::kAttribSubdir) != 0) == directories)
            return takeEntry(*data, found);
        if (host::findNext(*search, data) != 0) {
            host::findClose(*search);
            *search = -1;
            return nullptr;
        }
    }
}

// Starts a listing of one kind in place of any listing of that kind still open, so a listing
// abandoned before its end does not keep its handle.
const char* startListing(intptr_t* search, const char* pattern, bool directories,
                         DirLister::Found* found) {
    if (*search >= 0) host::findClose(*search);
    *search = -1;
    host::FindData data;
    const host::FindKinds kinds =
        directories ? host::FindKinds::Directories : host::FindKinds::Files;
    if (pattern == nullptr || (*search = host::findFirst(pattern, &data, kinds)) < 0) {
        *search = -1;
        return nullptr;
    }
    return firstOfKind(search, &data, directories, found);
}

const char* continueListing(intptr_t* search, bool directories, DirLister::Found* found) {
    if (*search < 0) return nullptr;
    host::FindData data;
    if (host::findNext(*search, &data) != 0) {
        host::findClose(*search);
        *search = -1;
        return nullptr;
    }
    return firstOfKind(search, &data, directories, found);
}

}  // namespace

DirLister::~DirLister() {
    if (directorySearch_ >= 0) host::findClose(directorySearch_);
    if (fileSearch_ >= 0) host::findClose(fileSearch_);
}

const char* DirLister::firstDirectory(const char* pattern) {
    return startListing(&directorySearch_, pattern, true, &found_);
}

const char* DirLister::nextDirectory() { return continueListing(&directorySearch_, true, &found_); }

const char* DirLister::firstFile(const char* pattern) {
    return startListing(&fileSearch_, pattern, false, &found_);
}

const char* DirLister::nextFile() { return continueListing(&fileSearch_, false, &found_); }

int32_t DirLister::pathDepth(const char* path) {
    if (path == nullptr || path[0] == '\0' || path[1] != ':') return 0;
    const size_t length = std::strlen(path);
    int32_t depth = 0;
    for (size_t i = 3; i < length; ++i) depth += path[i] == '\\';
    if (path[length - 1] == '\\') --depth;
    return depth;
}

bool DirLister::setDrive(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return false;
    return host::chDrive(letter - 'A' + 1) == 0;
}

bool DirLister::changeDirectory(const char* path) {
    host::chDir(path);
    return true;
}

char DirLister::currentDrive() const { return static_cast<char>('A' + host::getDrive() - 1); }

char* DirLister::currentDirectory(char* buffer, int size) const {
    return host::getDcwd(0, buffer, size) ? buffer : nullptr;
}
