#include "storage/requester_disk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/folder_scan.h"
#include "platform/host/paths.h"

char DirListerSource::currentDrive() { return lister_.currentDrive(); }

bool DirListerSource::currentDirectory(char* buffer, int size) {
    return lister_.currentDirectory(buffer, size) != nullptr;
}

bool DirListerSource::setDrive(char letter) { return lister_.setDrive(letter); }

void DirListerSource::changeDirectory(const char* path) { lister_.changeDirectory(path); }

namespace {

// The listing pattern of a folder: the folder, a backslash unless it ends with a separator, and
// "*.*"; false for a folder too long for it.
bool listingPattern(const char* folder, char (&pattern)[kTreePathSize + 4]) {
    const size_t length = std::strlen(folder);
    const bool separated = length > 0 && (folder[length - 1] == '\\' || folder[length - 1] == '/');
    if (length + 5 > sizeof pattern) return false;
    std::snprintf(pattern, sizeof pattern, "%s%s*.*", folder, separated ? "" : "\\");
    return true;
}

bool isDotName(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// A folder's subdirectories, then its files, from a lister of its own as far as they are asked
// for.
class ListerListing final : public FolderListing {
public:
    explicit ListerListing(const char* folder) { valid_ = listingPattern(folder, pattern_); }

    bool readSome(int count, std::vector<ListedName>* folders,
                  std::vector<ListedName>* files) override {
        while (count > 0 && valid_ && phase_ != Phase::Done) {
            const bool directories = phase_ == Phase::Folders;
            const char* name = started_
                                   ? (directories ? lister_.nextDirectory() : lister_.nextFile())
                                   : (directories ? lister_.firstDirectory(pattern_)
                                                  : lister_.firstFile(pattern_));
            started_ = true;
            if (name == nullptr) {
                phase_ = directories ? Phase::Files : Phase::Done;
                started_ = false;
                continue;
            }
            if (isDotName(name)) continue;
            (directories ? folders : files)
                ->push_back(ListedName{name, lister_.foundTime(), lister_.foundSize()});
            --count;
        }
        return valid_ && phase_ != Phase::Done;
    }

private:
    enum class Phase { Folders, Files, Done };
    DirLister lister_;
    char pattern_[kTreePathSize + 4] = {};
    bool valid_ = false;
    bool started_ = false;
    Phase phase_ = Phase::Folders;
};

// A folder listed on the host's thread, its names taken as they come. Each part waits a
// moment for names when none have come yet, so that a step that has nothing else to do gives
// the thread its time rather than spinning.
class ScanListing final : public FolderListing {
public:
    explicit ScanListing(const char* folder) : scan_(folder) {}

    bool readSome(int count, std::vector<ListedName>* folders,
                  std::vector<ListedName>* files) override {
        entries_.clear();
        const bool more = scan_.take(&entries_, static_cast<size_t>(count > 0 ? count : 0), 2);
        for (host::FolderScan::Entry& e : entries_)
            (e.directory ? folders : files)
                ->push_back(ListedName{std::move(e.name), e.writeTime, e.size});
        return more;
    }

private:
    host::FolderScan scan_;
    std::vector<host::FolderScan::Entry> entries_;
};

}  // namespace

void DirListerSource::listFolder(const char* folder, bool directories,
                                 std::vector<ListedName>* out) {
    // A folder too long for the pattern lists nothing. One pass over the listing: the names go
    // straight into a growing array, where the lister of old counted them in a first pass to
    // size the array.
    char pattern[kTreePathSize + 4];
    if (!listingPattern(folder, pattern)) return;
    for (const char* name = directories ? lister_.firstDirectory(pattern)
                                        : lister_.firstFile(pattern);
         name != nullptr; name = directories ? lister_.nextDirectory() : lister_.nextFile()) {
        if (isDotName(name)) continue;
        out->push_back(ListedName{name, lister_.foundTime(), lister_.foundSize()});
    }
}

std::unique_ptr<FolderListing> DirListerSource::startListing(const char* folder, ReadMode mode) {
    if (mode == ReadMode::InSteps) return std::unique_ptr<FolderListing>(new ScanListing(folder));
    return std::unique_ptr<FolderListing>(new ListerListing(folder));
}

namespace {

// What a probe reads at most: a header and the largest preview, and some to spare.
constexpr size_t kProbeHead = 8192;

// Splits a file's program path into its folder and name; false without a folder.
bool splitPath(const char* path, std::string* folder, const char** name) {
    const char* cut = path != nullptr ? std::strrchr(path, '\\') : nullptr;
    if (cut == nullptr || cut == path) return false;
    // A drive's root keeps its separator: "c:" alone would be the drive's current folder.
    const bool root = cut == path + 2 && path[1] == ':';
    folder->assign(path, static_cast<size_t>(cut - path) + (root ? 1 : 0));
    *name = cut + 1;
    return true;
}

// A file's head read ahead, and the file itself for whatever lies beyond the head.
class HeadReader final : public ByteReader {
public:
    HeadReader(std::vector<uint8_t> head, uint64_t size, const char* path)
        : head_(std::move(head)), size_(size), path_(path) {}
    ~HeadReader() override {
        if (rest_ != nullptr) std::fclose(rest_);
    }
    HeadReader(const HeadReader&) = delete;
    HeadReader& operator=(const HeadReader&) = delete;

    size_t read(void* dst, size_t size) override {
        uint8_t* out = static_cast<uint8_t*>(dst);
        size_t done = 0;
        if (position_ < head_.size()) {
            done = std::min(size, head_.size() - static_cast<size_t>(position_));
            std::memcpy(out, head_.data() + position_, done);
        }
        if (done < size && position_ + done < size_)
            done += readRest(out + done, size - done, position_ + done);
        position_ += done;
        return done;
    }
    uint64_t remaining() const override { return position_ < size_ ? size_ - position_ : 0; }

private:
    // Past the head: the file itself, opened when it is first wanted.
    size_t readRest(uint8_t* out, size_t size, uint64_t at) {
        if (rest_ == nullptr) {
            rest_ = host::openFile(path_.c_str(), "rb");
            if (rest_ == nullptr) return 0;
        }
        if (std::fseek(rest_, static_cast<long>(at), SEEK_SET) != 0) return 0;
        return std::fread(out, 1, size, rest_);
    }

    std::vector<uint8_t> head_;
    uint64_t size_;
    uint64_t position_ = 0;
    std::string path_;
    FILE* rest_ = nullptr;
};

// A head as the workers hold it, for a probe run on their thread: nothing past the head is read
// there, and a probe that wants more is run again on the program's thread.
class WorkerHeadReader final : public ByteReader {
public:
    WorkerHeadReader(const uint8_t* head, size_t length, uint64_t size)
        : head_(head), length_(length), size_(size) {}
    size_t read(void* dst, size_t size) override {
        const size_t n = std::min(size, length_ - position_);
        std::memcpy(dst, head_ + position_, n);
        position_ += n;
        if (n < size && position_ < size_) wantedMore = true;
        return n;
    }
    uint64_t remaining() const override { return position_ < size_ ? size_ - position_ : 0; }
    bool wantedMore = false;

private:
    const uint8_t* head_;
    size_t length_;
    uint64_t size_;
    size_t position_ = 0;
};

// What a probe found on a worker, for the program's thread to take.
struct ProbeRun {
    RequesterEntry entry;
    bool found = false;
    bool complete = false;
};

}  // namespace

HostProbeFiles::HostProbeFiles() : heads_(kProbeHead) {}

void HostProbeFiles::expect(const char* path, HeadProbe probe) {
    if (heads_.asked(path)) return;
    std::string folder;
    const char* name = nullptr;
    if (!splitPath(path, &folder, &name) || !folder_.select(folder.c_str())) return;
    host::FileHeads::Digest digest;
    if (probe != nullptr) {
        digest = [probe](const uint8_t* head, size_t length, uint64_t size) {
            std::shared_ptr<ProbeRun> run = std::make_shared<ProbeRun>();
            WorkerHeadReader in(head, length, size);
            run->found = probe(run->entry, in);
            run->complete = !in.wantedMore;
            return std::shared_ptr<void>(run);
        };
    }
    heads_.ask(path, folder_.nativeFolder() + "/" + name, std::move(digest));
}

bool HostProbeFiles::takeProbed(const char* path, RequesterEntry& entry, bool* found) {
    const host::FileHeads::Taken taken = heads_.take(path);
    const std::shared_ptr<ProbeRun> run = std::static_pointer_cast<ProbeRun>(taken.digested);
    if (taken.result != host::FileHeads::Result::Ready || run == nullptr || !run->complete)
        return false;
    entry.adoptProbe(std::move(run->entry));
    *found = run->found;
    return true;
}

std::unique_ptr<ByteReader> HostProbeFiles::open(const char* path) {
    // The probes name their files by the full path of the node; the folder part is the same
    // for a whole folder of them. The host layer opens regular files only, and a FIFO without
    // waiting for a writer.
    std::string folder;
    const char* name = nullptr;
    if (!splitPath(path, &folder, &name)) return nullptr;
    host::FileHeads::Taken taken = heads_.take(path);
    if (taken.result == host::FileHeads::Result::Ready && taken.digested == nullptr)
        return std::unique_ptr<ByteReader>(new HeadReader(std::move(taken.head), taken.size, path));
    // Not read ahead, or not found as listed (another case of the name): read now.
    return folder_.open(folder.c_str(), name);
}
