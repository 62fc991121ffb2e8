#include "platform/host/folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/paths.h"

namespace host {
namespace {

// Reads an open regular file through a buffer of its own, whose first fill takes what a probe
// reads (a header and a preview) in one call. The size is measured once, when it is opened.
class DescriptorReader final : public ByteReader {
public:
    DescriptorReader(int descriptor, uint64_t size) : descriptor_(descriptor), size_(size) {}
    ~DescriptorReader() override { close(descriptor_); }
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

    size_t read(void* dst, size_t size) override {
        uint8_t* out = static_cast<uint8_t*>(dst);
        size_t done = 0;
        while (done < size) {
            if (next_ == filled_ && !fill()) break;
            const size_t n = std::min(size - done, filled_ - next_);
            std::memcpy(out + done, buffer_ + next_, n);
            next_ += n;
            done += n;
        }
        position_ += done;
        return done;
    }
    uint64_t remaining() const override { return position_ < size_ ? size_ - position_ : 0; }

private:
    bool fill() {
        ssize_t n;
        do {
            n = ::read(descriptor_, buffer_, sizeof buffer_);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        next_ = 0;
        filled_ = static_cast<size_t>(n);
        return true;
    }

    int descriptor_;
    uint64_t size_;
    uint64_t position_ = 0;
    size_t next_ = 0, filled_ = 0;
    uint8_t buffer_[8192];
};

// A regular file's reader from a descriptor opened without waiting (a FIFO put in a file's
// place opens at once and is refused here); null, with the descriptor closed, for anything else.
std::unique_ptr<ByteReader> readerOf(int descriptor) {
    if (descriptor < 0) return nullptr;
    struct stat st;
    if (fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    const uint64_t size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    return std::unique_ptr<ByteReader>(new DescriptorReader(descriptor, size));
}

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

}  // namespace

FolderFiles::~FolderFiles() { forget(); }

void FolderFiles::forget() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    folder_.clear();
    native_.clear();
}

bool FolderFiles::select(const char* folder) {
    if (folder == nullptr) return false;
    if (descriptor_ >= 0 && folder_ == folder) return true;
    forget();
    std::string native;
    if (!translatePath(folder, &native)) return false;
    descriptor_ = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) return false;
    folder_ = folder;
    native_ = native;
    return true;
}

std::unique_ptr<ByteReader> FolderFiles::open(const char* folder, const char* name) {
    if (name == nullptr || name[0] == '\0' || !select(folder)) return nullptr;
    // A listed name is the file's own; anything else (a name with a separator, one that is not
    // there as given) goes the long way, through the drive map.
    if (std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr) {
        const int descriptor = openat(descriptor_, name, kReadFlags);
        if (descriptor >= 0 || errno != ENOENT) return readerOf(descriptor);
    }
    std::string path = folder_;
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += name;
    std::string native;
    if (!translatePath(path.c_str(), &native)) return nullptr;
    return readerOf(::open(native.c_str(), kReadFlags));
}

}  // namespace host
