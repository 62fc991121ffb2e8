#include "platform/host/settings_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/paths.h"

namespace host {

namespace {

const char* const kSettingsFiles[] = {"lmv.cfg", "projects_path.cfg"};

bool sameIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        if (x != *b) return false;
    }
    return *a == '\0' && *b == '\0';
}

std::string parentOf(const std::string& native) {
    const size_t cut = native.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? std::string("/") : native.substr(0, cut);
}

std::string reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Makes the folder and its missing parents, each 0700 (the configuration folder's own parent
// is the user's ~/.config, which is private too).
bool makeFolders(const std::string& folder, std::string* why) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        *why = folder + ": not a folder";
        return false;
    }
    const std::string parent = parentOf(folder);
    if (parent != folder && !makeFolders(parent, why)) return false;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        *why = reason(folder, errno);
        return false;
    }
    return true;
}

bool writeAll(int fd, const void* data, size_t size) {
    errno = 0;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string settingsFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/lumivane";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/lumivane";
    return std::string();
}

bool settingsFilePath(const char* path, std::string* native) {
    if (path == nullptr) return false;
    const char* name = path;
    if (name[0] == '.' && (name[1] == '\\' || name[1] == '/')) name += 2;
    for (const char* file : kSettingsFiles) {
        if (!sameIgnoringCase(name, file)) continue;
        const std::string folder = settingsFolder();
        if (folder.empty()) return false;
        *native = folder + "/" + file;
        return true;
    }
    return false;
}

bool settingsFolderWritable(std::string* why) {
    const std::string folder = settingsFolder();
    if (folder.empty()) {
        *why = "neither XDG_CONFIG_HOME nor HOME names a folder";
        return false;
    }
    // The nearest folder that exists decides: the settings folder itself, or the one it would be
    // made in.
    std::string existing = folder;
    struct stat st;
    while (stat(existing.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            *why = reason(existing, errno);
            return false;
        }
        const std::string parent = parentOf(existing);
        if (parent == existing) break;
        existing = parent;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = existing + ": not a folder";
        return false;
    }
    if (existing == folder) {
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const std::string probe =
                folder + "/.probe-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
            const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                close(fd);
                unlink(probe.c_str());
                return true;
            }
            if (errno != EEXIST) {
                *why = reason(folder, errno);
                return false;
            }
        }
        *why = folder + ": no probe file could be made";
        return false;
    }
    if (access(existing.c_str(), W_OK | X_OK) != 0) {
        *why = reason(existing, errno);
        return false;
    }
    return true;
}

WholeFile readWholeFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes) {
    std::string native;
    if (!translatePath(path, &native)) return WholeFile::Missing;
    const int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? WholeFile::Missing : WholeFile::Unreadable;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return WholeFile::Unreadable;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        close(fd);
        return WholeFile::TooLarge;
    }
    bytes->assign(static_cast<size_t>(st.st_size), 0);
    size_t got = 0;
    while (got < bytes->size()) {
        const ssize_t n = read(fd, bytes->data() + got, bytes->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return WholeFile::Unreadable;
        }
        if (n == 0) break;  // the file shrank while it was read: what was there is what it holds
        got += static_cast<size_t>(n);
    }
    bytes->resize(got);
    close(fd);
    return WholeFile::Read;
}

bool replaceFile(const char* path, const void* data, size_t size, std::string* why) {
    std::string native;
    const bool settings = settingsFilePath(path, &native);
    if (!settings && !translatePath(path, &native)) {
        *why = describePath(path);
        return false;
    }
    const std::string folder = parentOf(native);
    if (settings && !makeFolders(folder, why)) return false;
    std::string temp = native + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        *why = reason(folder, errno);
        return false;
    }
    temp = name.data();
    // mkstemp makes the file for its owner only; an ordinary file keeps the usual permissions.
    int error = 0;
    if (!settings && fchmod(fd, 0644) != 0) error = errno;
    if (error == 0 && !writeAll(fd, data, size)) error = errno != 0 ? errno : EIO;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temp.c_str(), native.c_str()) != 0) error = errno;
    if (error == 0) return true;
    *why = reason(native, error);
    unlink(temp.c_str());
    return false;
}

}  // namespace host
