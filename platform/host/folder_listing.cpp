// The runtime library's find functions over the drive map, and folders listed on a thread of
// their own. Both give the same entries: folders (following links) and regular files whose
// names the program can pass on, each looked at once with stat and never opened.

#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/folder_scan.h"
#include "platform/host/paths.h"
#include "platform/host/replacing_file.h"

namespace host {
namespace {

constexpr size_t kMaxComponent = 255;

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows-style wildcard match, ignoring case: '*' any run, '?' any one character.
// "*.*" matches every name, also those without a dot, as it does on Windows.
bool wildcardMatch(const char* pattern, const char* name) {
    if (std::strcmp(pattern, "*.*") == 0 || std::strcmp(pattern, "*") == 0) return true;
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || lowerAscii(*pattern) == lowerAscii(*name)) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

// Whether the program can pass on a name: no '\\' (it would split the name in a program path),
// and not longer than the program's name buffers. Any other byte goes through the program as it
// is; the requester draws the bytes its fonts have no glyph for as a placeholder.
bool isProgramName(const char* name) {
    size_t length = 0;
    for (const char* p = name; *p != '\0'; ++p, ++length) {
        if (*p == '\\') return false;
    }
    return length <= kMaxComponent;
}

// A listing reads its folder as it is asked for entries, one at a time, as the runtime library's
// find functions do: a folder of 100,000 files costs nothing until its entries are wanted, and
// each entry is looked at once.
struct Listing {
    DIR* dir = nullptr;  // null: the handle is free
    std::string pattern;
    FindKinds kinds = FindKinds::All;
};
std::vector<Listing> g_listings;

// What reading on in a listing came to.
enum class Next { Entry, End, Paused };

// Reads on to the next entry of the listing that it gives, into data. With `looks`, at most
// that many of the folder's records are looked at (each one counted off): Paused when they are
// used up before an entry is found.
Next readNext(Listing& listing, FindData* data, size_t* looks) {
    for (;;) {
        if (looks != nullptr && (*looks)-- == 0) {
            *looks = 0;
            return Next::Paused;
        }
        dirent* e = readdir(listing.dir);
        if (e == nullptr) return Next::End;
        if (!isProgramName(e->d_name)) continue;
        // A save's temporary file is no file of the animator's.
        if (isSaveTemporaryName(e->d_name)) continue;
        if (!wildcardMatch(listing.pattern.c_str(), e->d_name)) continue;
        // The folder's record tells folders from files without a stat on most file systems;
        // links and unknown types are looked at below whatever the kind.
        const bool known = e->d_type != DT_UNKNOWN && e->d_type != DT_LNK;
        if (known && listing.kinds == FindKinds::Directories && e->d_type != DT_DIR) continue;
        if (known && listing.kinds == FindKinds::Files && e->d_type != DT_REG) continue;
        // Following links, relative to the open folder: a dangling link fails here and is left
        // out, and a FIFO or a device is only looked at, never opened.
        struct stat st;
        if (fstatat(dirfd(listing.dir), e->d_name, &st, 0) != 0) continue;
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
        if (listing.kinds == FindKinds::Directories && !S_ISDIR(st.st_mode)) continue;
        if (listing.kinds == FindKinds::Files && !S_ISREG(st.st_mode)) continue;
        std::memcpy(data->name, e->d_name, std::strlen(e->d_name) + 1);  // at most 255 bytes
        data->attrib = S_ISDIR(st.st_mode) ? kAttribSubdir : 0;
        data->size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
        data->writeTime = st.st_mtime > INT32_MAX   ? INT32_MAX
                          : st.st_mtime < INT32_MIN ? INT32_MIN
                                                    : static_cast<int32_t>(st.st_mtime);
        return Next::Entry;
    }
}

// The next entry, however many records it takes; false at the folder's end.
bool nextEntry(Listing& listing, FindData* data) {
    return readNext(listing, data, nullptr) == Next::Entry;
}

}  // namespace

intptr_t findFirst(const char* pattern, FindData* data, FindKinds kinds) {
    if (pattern == nullptr || data == nullptr) return -1;
    std::string full(pattern);
    size_t cut = full.find_last_of("\\/");
    std::string folder, name;
    if (cut == std::string::npos) {
        if (full.size() >= 2 && full[1] == ':') {
            folder = full.substr(0, 2);
            name = full.substr(2);
        } else {
            folder = ".";
            name = full;
        }
    } else {
        folder = full.substr(0, cut + 1);
        name = full.substr(cut + 1);
    }
    if (name.empty()) return -1;
    std::string native;
    if (!translatePath(folder.c_str(), &native)) return -1;
    Listing listing;
    listing.dir = opendir(native.c_str());
    if (listing.dir == nullptr) return -1;
    listing.pattern = name;
    listing.kinds = kinds;
    if (!nextEntry(listing, data)) {
        closedir(listing.dir);
        return -1;
    }
    for (size_t i = 0; i < g_listings.size(); ++i) {
        if (g_listings[i].dir == nullptr) {
            g_listings[i] = std::move(listing);
            return static_cast<intptr_t>(i);
        }
    }
    g_listings.push_back(std::move(listing));
    return static_cast<intptr_t>(g_listings.size() - 1);
}

int findNext(intptr_t handle, FindData* data) {
    if (handle < 0 || static_cast<size_t>(handle) >= g_listings.size() || data == nullptr)
        return -1;
    Listing& l = g_listings[handle];
    if (l.dir == nullptr || !nextEntry(l, data)) return -1;
    return 0;
}

int findClose(intptr_t handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= g_listings.size() ||
        g_listings[handle].dir == nullptr)
        return -1;
    closedir(g_listings[handle].dir);
    g_listings[handle] = Listing();
    return 0;
}

// Where a scan is: the pass (subdirectories, then files) and the folder open for it.
struct FolderScan::Place {
    std::string native;
    Listing listing;
    bool filesPass = false;
    bool done = false;

    ~Place() {
        if (listing.dir != nullptr) closedir(listing.dir);
    }
    // Reads up to `most` more entries into out, looking at no more than `looks` of the folder's
    // records when it is given; done once both passes have ended.
    void readSome(std::vector<Entry>* out, size_t most, size_t* looks = nullptr) {
        while (!done && most > 0) {
            if (listing.dir == nullptr) {
                listing.pattern = "*.*";
                listing.kinds = filesPass ? FindKinds::Files : FindKinds::Directories;
                listing.dir = opendir(native.c_str());
                if (listing.dir == nullptr) {
                    done = true;
                    return;
                }
            }
            FindData data;
            const Next next = readNext(listing, &data, looks);
            if (next == Next::Paused) return;
            if (next == Next::End) {
                closedir(listing.dir);
                listing.dir = nullptr;
                done = filesPass;
                filesPass = true;
                continue;
            }
            if (std::strcmp(data.name, ".") == 0 || std::strcmp(data.name, "..") == 0) continue;
            out->push_back(
                Entry{data.name, (data.attrib & kAttribSubdir) != 0, data.writeTime, data.size});
            --most;
        }
    }
};

namespace {

// Records of the folder a scan looks at at once, before its thread takes over: a folder of a
// thousand entries or so is read whole where it is asked for, without a thread, and a bigger
// one is not held up there by its whole first pass.
constexpr size_t kLooksAtOnce = 2048;
// Entries the thread hands over at a time, so that the threads meet seldom.
constexpr size_t kScanBatch = 64;

}  // namespace

FolderScan::FolderScan(const char* folder) : place_(std::make_unique<Place>()) {
    if (folder == nullptr || !translatePath(folder, &place_->native)) {
        shared_.finished = true;
        return;
    }
    size_t looks = kLooksAtOnce;
    place_->readSome(&shared_.entries, kLooksAtOnce, &looks);
    if (place_->done) {
        shared_.finished = true;
        return;
    }
    thread_ = std::thread([this] { scan(); });
}

FolderScan::~FolderScan() {
    {
        std::lock_guard<std::mutex> lock(shared_.mutex);
        shared_.stopping = true;
    }
    if (thread_.joinable()) thread_.join();
}

bool FolderScan::take(std::vector<Entry>* out, size_t most, uint32_t waitMs) {
    Shared& s = shared_;
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.taken == s.entries.size() && !s.finished)
        s.listed.wait_for(lock, std::chrono::milliseconds(waitMs),
                          [&s] { return s.taken < s.entries.size() || s.finished; });
    for (; most > 0 && s.taken < s.entries.size(); --most)
        out->push_back(std::move(s.entries[s.taken++]));
    if (s.taken == s.entries.size()) {
        s.entries.clear();
        s.taken = 0;
    }
    return !(s.finished && s.entries.empty());
}

void FolderScan::scan() {
    Shared& s = shared_;
    Place& place = *place_;
    std::vector<Entry> batch;
    while (!place.done) {
        place.readSome(&batch, kScanBatch);
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.stopping) return;
        for (Entry& e : batch) s.entries.push_back(std::move(e));
        batch.clear();
        s.finished = place.done;
        s.listed.notify_all();
    }
}

}  // namespace host
