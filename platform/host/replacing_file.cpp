#include "platform/host/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <set>

#include "platform/host/paths.h"
#include "platform/host/settings_folder.h"

namespace host {

namespace {

constexpr char kTemporaryPrefix[] = ".lumivane-saving-";
constexpr size_t kTemporaryPrefixLength = sizeof kTemporaryPrefix - 1;
constexpr size_t kTemporaryDigits = 12;
constexpr size_t kBufferBytes = 64 * 1024;
constexpr int kMaxLinkHops = 40;  // as many as the kernel follows

bool g_unnamedTemporaries = true;
// The folders that batch saves have cleared this run.
std::set<std::string> g_clearedFolders;

std::string parentOf(const std::string& native) {
    const size_t cut = native.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? std::string("/") : native.substr(0, cut);
}

SaveFault faultOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return SaveFault::DiskFull;
        case EFBIG:
            return SaveFault::FileTooLarge;
        case EACCES:
        case EPERM:
            return SaveFault::NotAllowed;
        case EROFS:
            return SaveFault::ReadOnly;
        case ENOENT:
        case ENOTDIR:
            return SaveFault::NoFolder;
        case ENAMETOOLONG:
            return SaveFault::NameTooLong;
        case ELOOP:
            return SaveFault::LinkLoop;
        case EISDIR:
            return SaveFault::IsAFolder;
        case EIO:
            return SaveFault::DiskError;
        default:
            return SaveFault::Other;
    }
}

SaveFault faultOfPath(PathFault fault) {
    switch (fault) {
        case PathFault::TooLong:
            return SaveFault::PathTooLong;
        case PathFault::NameTooLong:
            return SaveFault::NameTooLong;
        case PathFault::NoSettingsFolder:
            return SaveFault::NoSettingsFolder;
        default:
            return SaveFault::NoPlace;
    }
}

// Twelve hex digits that no other save of this or another process is likely to pick; the
// exclusive create makes sure.
std::string temporaryName() {
    static uint64_t counter = 0;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t x = (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
                 (static_cast<uint64_t>(now.tv_sec) << 20) ^ (++counter * 0x9E3779B97F4A7C15ull);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    char digits[kTemporaryDigits + 1];
    for (size_t i = 0; i < kTemporaryDigits; ++i)
        digits[i] = "0123456789abcdef"[(x >> (4 * i)) & 15];
    digits[kTemporaryDigits] = '\0';
    return std::string(kTemporaryPrefix) + digits;
}

// The file a save replaces: the path itself, or the file its chain of symbolic links ends in.
// A chain that ends in no file gives the path where that file would be. False with errno.
bool followLinks(std::string* native) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (lstat(native->c_str(), &st) != 0) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        std::vector<char> link(PATH_MAX);
        const ssize_t n = readlink(native->c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) {
            if (n >= 0) errno = ENAMETOOLONG;
            return false;
        }
        std::string next(link.data(), static_cast<size_t>(n));
        if (next[0] != '/') {
            const std::string folder = parentOf(*native);
            next = (folder == "/" ? std::string() : folder) + "/" + next;
        }
        *native = next;
    }
    errno = ELOOP;
    return false;
}

// Makes the folder and its missing parents, each 0700 (the settings folder's own parent is the
// user's ~/.config, which is private too). False with errno.
bool makeFolders(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    const std::string parent = parentOf(folder);
    if (parent != folder && !makeFolders(parent)) return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// What is at the end of a save's links (a native path): nothing yet, or a regular file the user
// may write; otherwise the fault. `st` gets the file's status when there is one.
SaveFault examineTarget(const std::string& native, struct stat* st, bool* exists) {
    *exists = false;
    if (stat(native.c_str(), st) != 0)
        return errno == ENOENT ? SaveFault::None : faultOfErrno(errno);
    if (S_ISDIR(st->st_mode)) return SaveFault::IsAFolder;
    if (!S_ISREG(st->st_mode)) return SaveFault::NotAFile;
    *exists = true;
    // As an open for writing would decide it, for the effective user: a file without write
    // permission for him is refused, and root may write any file on a disk that is not
    // read-only.
    if (faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) == 0) return SaveFault::None;
    if (errno == EACCES || errno == EPERM) return SaveFault::NotWritable;
    return faultOfErrno(errno);
}

bool writeAll(int fd, const uint8_t* p, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Gives an unnamed file a name of its own in the folder: a new temporary name, never one that
// is there already. False with errno.
bool nameUnnamedFile(int fd, const std::string& folder, std::string* name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string candidate = folder + "/" + temporaryName();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            *name = candidate;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

}  // namespace

const char* describeSaveFault(SaveFault fault) {
    switch (fault) {
        case SaveFault::None:
            return "";
        case SaveFault::NoPlace:
            return "The path leads to no drive.";
        case SaveFault::PathTooLong:
            return "The path is too long.";
        case SaveFault::NameTooLong:
            return "The name is too long.";
        case SaveFault::NoFolder:
            return "The folder is not there.";
        case SaveFault::NotAllowed:
            return "The file or its folder may not be written.";
        case SaveFault::ReadOnly:
            return "The disk is read-only.";
        case SaveFault::IsAFolder:
            return "That is a folder, not a file.";
        case SaveFault::NotAFile:
            return "Something that is not a file has that name.";
        case SaveFault::NotWritable:
            return "The file may not be written.";
        case SaveFault::LinkLoop:
            return "The name is a link that leads to no file.";
        case SaveFault::DiskFull:
            return "The disk is full.";
        case SaveFault::FileTooLarge:
            return "The file would be larger than the system allows.";
        case SaveFault::DiskError:
            return "The disk reported an error.";
        case SaveFault::NoSettingsFolder:
            return "There is no folder to keep the settings in.";
        case SaveFault::Other:
            break;
    }
    return "The file could not be written.";
}

bool isSaveTemporaryName(const char* name) {
    if (name == nullptr || std::strncmp(name, kTemporaryPrefix, kTemporaryPrefixLength) != 0)
        return false;
    const char* digits = name + kTemporaryPrefixLength;
    for (size_t i = 0; i < kTemporaryDigits; ++i) {
        const char c = digits[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return digits[kTemporaryDigits] == '\0';
}

void clearStaleSaves(const std::string& nativeFolder) {
    DIR* dir = opendir(nativeFolder.c_str());
    if (dir == nullptr) return;
    const int dfd = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        if (!isSaveTemporaryName(e->d_name)) continue;
        // Opened without following a link and without blocking on a FIFO; only a regular file
        // that no save holds locked is one that a killed save left.
        const int fd = openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held, named;
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            unlinkat(dfd, e->d_name, 0);
        }
        close(fd);
    }
    closedir(dir);
}

void clearStaleSettingsSaves() {
    const std::string folder = settingsFolder();
    if (!folder.empty()) clearStaleSaves(folder);
}

void failWritesPastSizeLimit() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGXFSZ, &sa, nullptr);
}

void useUnnamedTemporaries(bool use) { g_unnamedTemporaries = use; }

SaveFault checkSaveTarget(const char* path, bool* exists) {
    bool there = false;
    if (exists != nullptr) *exists = false;
    std::string native;
    if (path == nullptr || !translatePath(path, &native)) return faultOfPath(pathFault(path));
    if (!followLinks(&native)) return faultOfErrno(errno);
    struct stat st;
    const SaveFault fault = examineTarget(native, &st, &there);
    if (exists != nullptr) *exists = there;
    return fault;
}

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::fail(SaveFault fault) {
    if (fault_ == SaveFault::None) fault_ = fault;
    return false;
}

bool ReplacingFile::failWithErrno(int error) { return fail(faultOfErrno(error)); }

bool ReplacingFile::open(const char* path, Durability durability) {
    abandon();
    fault_ = SaveFault::None;
    written_ = 0;
    buffer_.clear();
    durability_ = durability;
    std::string native;
    if (path == nullptr || !translatePath(path, &native)) return fail(faultOfPath(pathFault(path)));
    const bool settings = isSettingsName(path);
    if (settings && !makeFolders(parentOf(native))) return failWithErrno(errno);
    if (!followLinks(&native)) return failWithErrno(errno);
    const size_t cut = native.find_last_of('/');
    if (cut == std::string::npos || cut + 1 >= native.size()) return fail(SaveFault::NoPlace);
    const std::string folder = cut == 0 ? std::string("/") : native.substr(0, cut);

    // A replaced file keeps its permissions (and its group, where the user may give it); a new
    // one gets what the user's umask leaves, a settings file its owner's alone.
    struct stat st;
    bool replacing = false;
    const SaveFault target = examineTarget(native, &st, &replacing);
    if (target != SaveFault::None) return fail(target);
    const mode_t mode = settings ? 0600 : 0666;

    // What killed saves left here goes first. Batch saves clear a folder once a run: a save
    // in this process never leaves a file behind, so only another process could have.
    if (durability == Durability::Synced || g_clearedFolders.insert(folder).second)
        clearStaleSaves(folder);

    int fd = -1;
    unnamed_ = false;
    if (g_unnamedTemporaries) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        // Without /proc the unnamed file could never be given a name.
        if (fd >= 0 && access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) != 0) {
            close(fd);
            fd = -1;
        }
        unnamed_ = fd >= 0;
        // A file system without unnamed files says so in one of these ways; anything else is
        // the folder's own answer.
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
            return failWithErrno(errno);
    }
    if (fd < 0) {
        for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
            temporary_ = folder + "/" + temporaryName();
            fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        mode);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) {
            const int error = errno;
            temporary_.clear();
            return failWithErrno(error);
        }
    }
    // Locked for as long as the save runs, so that no other save takes it for a stale one.
    flock(fd, LOCK_EX | LOCK_NB);
    if (replacing) {
        if (fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
            // The user is not in that group: the new file keeps the folder's.
        }
        if (fchmod(fd, st.st_mode & 07777) != 0) {
            const int error = errno;
            fd_ = fd;
            closeAndRemove();
            return failWithErrno(error);
        }
    }
    fd_ = fd;
    folder_ = folder;
    target_ = native;
    buffer_.reserve(kBufferBytes);
    return true;
}

bool ReplacingFile::flushBuffer() {
    if (buffer_.empty()) return true;
    const bool ok = writeAll(fd_, buffer_.data(), buffer_.size());
    if (!ok) failWithErrno(errno);
    buffer_.clear();
    return ok;
}

size_t ReplacingFile::write(const void* src, size_t size) {
    if (fd_ < 0 || size == 0 || fault_ != SaveFault::None) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(src);
    if (buffer_.size() + size <= kBufferBytes) {
        buffer_.insert(buffer_.end(), p, p + size);
    } else {
        if (!flushBuffer()) return 0;
        if (size >= kBufferBytes) {
            if (!writeAll(fd_, p, size)) {
                failWithErrno(errno);
                return 0;
            }
        } else {
            buffer_.assign(p, p + size);
        }
    }
    written_ += size;
    return size;
}

bool ReplacingFile::commit() {
    if (fd_ < 0) return fail(SaveFault::Other);
    bool ok = fault_ == SaveFault::None && flushBuffer();
    if (ok && durability_ == Durability::Synced && fsync(fd_) != 0) ok = failWithErrno(errno);
    if (ok && unnamed_ && !nameUnnamedFile(fd_, folder_, &temporary_)) ok = failWithErrno(errno);
    // The close is checked too: it is where some file systems report a failed write.
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && ok) ok = failWithErrno(errno);
    if (ok && rename(temporary_.c_str(), target_.c_str()) != 0) ok = failWithErrno(errno);
    if (!ok) {
        if (!temporary_.empty()) unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    if (durability_ == Durability::Synced) {
        // The rename itself on the disk, so that the new file is the one found after a crash.
        const int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            fsync(dfd);
            close(dfd);
        }
    }
    return true;
}

void ReplacingFile::closeAndRemove() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
    buffer_.clear();
}

void ReplacingFile::abandon() { closeAndRemove(); }

bool replaceFile(const char* path, const void* data, size_t size, SaveFault* fault) {
    ReplacingFile file;
    const bool ok = file.open(path) && file.write(data, size) == size && file.commit();
    if (fault != nullptr) *fault = file.fault();
    return ok;
}

}  // namespace host
