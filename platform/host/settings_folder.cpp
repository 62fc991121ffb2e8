/*
 * Finds the user's settings folder ($XDG_CONFIG_HOME/lumivane, else ~/.config/lumivane), maps the
 * bare settings names to files in it, tells whether it can take a file, moves an unreadable
 * settings file aside, and reads whole regular files. A name goes through settingsFileNamed, which
 * matches it without regard to case, then settingsFilePath, which joins the matched name to
 * settingsFolder. setAsideSettingsFile renames the file without ever replacing another, then
 * keepLinkOffTheNewFile follows any link it moved, with parentOf and samePlace, so that the link
 * can never reach the file written next. readWholeFile goes through translatePath.
 */
#include "platform/host/settings_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/environment.h"
#include "platform/host/paths.h"

namespace host {

namespace {

// The lowercase names a settings path may match; callers get these entries back, so the name used
// on disk has this exact case.
const char* const kSettingsFiles[] = {"lmv.cfg", "projects_path.cfg"};

// Only `a` is folded to lowercase, so `b` must already be lowercase, as each entry of
// kSettingsFiles is: "LMV.CFG" against "lmv.cfg" matches.
bool sameIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        if (x != *b) return false;
    }
    return *a == '\0' && *b == '\0';
}

// "name" gives ".", "/name" gives "/", and "/home/u/name" gives "/home/u".
std::string parentOf(const std::string& native) {
    const size_t cut = native.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? std::string("/") : native.substr(0, cut);
}

std::string reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Whether two native paths name the same place: the same name in the same folder, however
// each folder is reached.
bool samePlace(const std::string& a, const std::string& b) {
    const size_t cutA = a.find_last_of('/');
    const size_t cutB = b.find_last_of('/');
    const std::string nameA = cutA == std::string::npos ? a : a.substr(cutA + 1);
    const std::string nameB = cutB == std::string::npos ? b : b.substr(cutB + 1);
    // An empty name, "." or ".." is no file inside a folder, so it never counts as the same place.
    // Folders are compared after realpath, which resolves their links.
    if (nameA != nameB || nameA.empty() || nameA == "." || nameA == "..") return false;
    char folderA[PATH_MAX], folderB[PATH_MAX];
    return realpath(parentOf(a).c_str(), folderA) != nullptr &&
           realpath(parentOf(b).c_str(), folderB) != nullptr && std::strcmp(folderA, folderB) == 0;
}

// A settings file set aside that is a link whose way leads back through the name it was moved
// from (a link to itself, say) would lead to the new settings once they are written there. Such
// a link is made to lead to itself instead, a loop as before, which reaches no settings.
void keepLinkOffTheNewFile(const std::string& vacated, const std::string& aside) {
    std::string current = aside;
    bool leadsBack = false;
    // At most 40 links are followed, so a loop that never passes the vacated name ends here. A
    // relative target is taken from the folder of the link that holds it.
    for (int hop = 0; hop < 40 && !leadsBack; ++hop) {
        struct stat st;
        // The chain ends at something that is no link, or at nothing: it never led back, so the
        // link is left as it is.
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return;
        char target[PATH_MAX];
        // One byte is held back because readlink writes no terminator.
        const ssize_t n = readlink(current.c_str(), target, sizeof target - 1);
        if (n <= 0) return;
        target[n] = '\0';
        current = target[0] == '/' ? std::string(target) : parentOf(current) + "/" + target;
        leadsBack = samePlace(current, vacated);
    }
    if (!leadsBack) return;
    const size_t cut = aside.find_last_of('/');
    const std::string ownName = aside.substr(cut + 1);
    // The new link is made under a name of its own and renamed over `aside`, so `aside` is always
    // either the old link or the new one. Any earlier link of that name left by this process is
    // removed first.
    const std::string fresh = aside + ".link-" + std::to_string(getpid());
    unlink(fresh.c_str());
    // The target is the link's own bare name, so the link leads to itself. When the rename fails,
    // the extra link is removed and the old link stays.
    if (symlink(ownName.c_str(), fresh.c_str()) == 0 && rename(fresh.c_str(), aside.c_str()) != 0)
        unlink(fresh.c_str());
}

}  // namespace

std::string settingsFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored. A home of "/" gives "/.config/lumivane", not
    // "//.config/lumivane".
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/lumivane";
    const std::string home = homeFolder();
    if (!home.empty()) return (home == "/" ? std::string() : home) + "/.config/lumivane";
    return std::string();
}

namespace {

// The settings file a path names, or null.
const char* settingsFileNamed(const char* path) {
    if (path == nullptr) return nullptr;
    const char* name = path;
    // One leading "./" or ".\" is skipped.
    if (name[0] == '.' && (name[1] == '\\' || name[1] == '/')) name += 2;
    for (const char* file : kSettingsFiles) {
        if (sameIgnoringCase(name, file)) return file;
    }
    return nullptr;
}

}  // namespace

bool isSettingsName(const char* path) { return settingsFileNamed(path) != nullptr; }

bool settingsFilePath(const char* path, std::string* native) {
    const char* file = settingsFileNamed(path);
    if (file == nullptr) return false;
    const std::string folder = settingsFolder();
    if (folder.empty()) return false;
    *native = folder + "/" + file;
    return true;
}

bool settingsFolderWritable(std::string* why) {
    const std::string folder = settingsFolder();
    if (folder.empty()) {
        *why = "XDG_CONFIG_HOME names no folder, and there is no home folder: " + whyNoHomeFolder();
        return false;
    }
    // The nearest folder that exists decides: the settings folder itself, or the one it would be
    // made in.
    std::string existing = folder;
    struct stat st;
    // Climbs while a folder is missing. For example, with ~/.config present and ~/.config/lumivane
    // missing, `existing` ends as ~/.config. Any other stat error ends the check.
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
        // The probe is a real file made and removed. The pid and the counter keep its names apart
        // between processes and between calls; a taken name tries the next one, up to 16 times.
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
    // A missing settings folder will be made in `existing`, which needs write and search rights
    // for that.
    if (access(existing.c_str(), W_OK | X_OK) != 0) {
        *why = reason(existing, errno);
        return false;
    }
    return true;
}

bool setAsideSettingsFile(const char* path, std::string* aside, std::string* why) {
    aside->clear();
    std::string native;
    if (!settingsFilePath(path, &native)) {
        *why = "there is no settings folder";
        return false;
    }
    struct stat st;
    // lstat, so a link counts as present even when it leads nowhere. A file already gone is
    // success with `aside` empty.
    if (lstat(native.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        *why = reason(native, errno);
        return false;
    }
    for (int n = 1; n <= 100; ++n) {
        const std::string candidate =
            native + (n == 1 ? ".unreadable" : ".unreadable-" + std::to_string(n));
        // The link itself is moved when the file is one: whatever it leads to stays where it is.
        if (renameat2(AT_FDCWD, native.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) ==
            0) {
            keepLinkOffTheNewFile(native, candidate);
            *aside = candidate;
            return true;
        }
        if (errno == EEXIST) continue;
        // EINVAL and ENOSYS mean the call or the flag is not supported here; any other error ends
        // the attempt.
        if (errno != EINVAL && errno != ENOSYS) {
            *why = reason(native, errno);
            return false;
        }
        // A file system that cannot refuse to replace: look first.
        if (lstat(candidate.c_str(), &st) == 0) continue;
        if (rename(native.c_str(), candidate.c_str()) == 0) {
            keepLinkOffTheNewFile(native, candidate);
            *aside = candidate;
            return true;
        }
        *why = reason(native, errno);
        return false;
    }
    *why = native + ": too many unreadable settings files are kept beside it";
    return false;
}

namespace {

// What a file that is no regular file is, for messages.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

}  // namespace

WholeFile readWholeFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes,
                        std::string* why) {
    std::string ignored;
    // `why` is optional; messages go to a local string when it is not given.
    if (why == nullptr) why = &ignored;
    std::string native;
    if (!translatePath(path, &native)) return WholeFile::Missing;
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer; fstat then turns a FIFO or
    // device away as Unreadable.
    const int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return WholeFile::Missing;
        *why = std::strerror(errno);
        return WholeFile::Unreadable;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        *why = std::strerror(errno);
        close(fd);
        return WholeFile::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = kindOf(st.st_mode);
        close(fd);
        return WholeFile::Unreadable;
    }
    // The size is checked before any memory is taken for the bytes.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        *why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        close(fd);
        return WholeFile::TooLarge;
    }
    // Only st_size bytes are read: bytes added after fstat are not part of the result.
    bytes->assign(static_cast<size_t>(st.st_size), 0);
    size_t got = 0;
    while (got < bytes->size()) {
        const ssize_t n = read(fd, bytes->data() + got, bytes->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *why = std::strerror(errno);
            close(fd);
            return WholeFile::Unreadable;
        }
        if (n == 0) break;  // the file shrank while it was read: what was there is what it holds
        got += static_cast<size_t>(n);
    }
    // When the file shrank, the buffer is cut down to what was actually read.
    bytes->resize(got);
    close(fd);
    return WholeFile::Read;
}

}  // namespace host
