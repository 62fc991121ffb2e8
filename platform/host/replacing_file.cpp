#include "platform/host/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/host/paths.h"

namespace host {

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::open(const char* path) {
    abandon();
    std::string native;
    if (path == nullptr || !translatePath(path, &native)) return false;
    const size_t cut = native.find_last_of('/');
    if (cut == std::string::npos || cut + 1 >= native.size()) return false;

    // A new file gets the mode the program's files are created with; a replaced one keeps its.
    mode_t mode = 0644;
    struct stat st;
    if (stat(native.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    // A hidden name beside the target, made unique by mkstemp, so two saves never share one and
    // no fixed name can be taken over by someone else.
    std::string pattern = native.substr(0, cut + 1) + "." + native.substr(cut + 1) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    temporary_ = name.data();
    if (fchmod(fd, mode) != 0 || (file_ = fdopen(fd, "wb")) == nullptr) {
        close(fd);
        unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    target_ = native;
    written_ = 0;
    failed_ = false;
    return true;
}

size_t ReplacingFile::write(const void* src, size_t size) {
    if (file_ == nullptr || size == 0) return 0;
    const size_t n = std::fwrite(src, 1, size, file_);
    if (n != size) failed_ = true;
    written_ += n;
    return n;
}

bool ReplacingFile::commit(Durability durability) {
    if (file_ == nullptr) return false;
    bool ok = !failed_ && std::fflush(file_) == 0 && std::ferror(file_) == 0 &&
              (durability == Durability::Unsynced || fsync(fileno(file_)) == 0);
    // The close is checked too: it is where some file systems report a failed write.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (ok) ok = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) unlink(temporary_.c_str());
    temporary_.clear();
    return ok;
}

void ReplacingFile::abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace host
