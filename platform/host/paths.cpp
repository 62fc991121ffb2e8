/*
 * Emulates drive-letter paths over the native file system: 26 drives, each mapped to a native root
 * folder with a current directory of its own below it. initDrives fills them from LUMIVANE_DRIVES,
 * or else from the home folder and '/'. translatePath is the hub: a settings name goes to
 * settingsFilePath, and a ".\gfx\..." name resolves below the program's folder. Anything else is
 * split by resolveComponents into a drive and components, which nativeBelow matches against the
 * disk ignoring case. chDir, mkDir, openFile and probeWritable build on it, while pathFault,
 * describePath and whyNotReadable retrace the same steps to say why a path failed.
 */
#include "platform/host/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/environment.h"
#include "platform/host/replacing_file.h"
#include "platform/host/settings_folder.h"

namespace host {
namespace {

// Drive numbers elsewhere are 1-based (1 is A:, 3 is C:) and index g_drives at the number minus
// one.
constexpr int kDriveCount = 26;
constexpr size_t kMaxComponent = 255;

struct DriveState {
    bool mapped = false;
    std::string root;                     // native folder of the drive's root, no trailing '/'
    std::vector<std::string> currentDir;  // current directory below the root, by component
};

DriveState g_drives[kDriveCount];
int g_currentDrive = 3;  // C:

// Folds only ASCII letters, so names with other bytes must match those bytes exactly.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// A lone "/" stays, so the root of the whole system remains usable as a root: "/home/me//" gives
// "/home/me", and "//" gives "/".
std::string trimTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Letters fold to upper case. A non-letter or an empty folder maps nothing, and mapping a drive
// again puts its current directory back at its root.
void mapDrive(char letter, const std::string& folder) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z' || folder.empty()) return;
    DriveState& d = g_drives[letter - 'A'];
    d.mapped = true;
    d.root = trimTrailingSlashes(folder);
    d.currentDir.clear();
}

// Joins a drive root and native components into one native path.
std::string joinNative(const std::string& root, const std::vector<std::string>& parts) {
    // Root "/" starts empty so that no path begins with "//". Root "/" with parts tmp and a gives
    // "/tmp/a"; with no parts at all it gives "/".
    std::string out = root == "/" ? std::string() : root;
    for (const std::string& p : parts) {
        out += '/';
        out += p;
    }
    return out.empty() ? std::string("/") : out;
}

// The entry of `folder` that is named `name`: the exact name when it exists, else the first
// entry equal to it ignoring case, else the name itself (for files about to be created).
std::string matchComponent(const std::string& folder, const std::string& name) {
    if (name == "." || name == "..") return name;
    std::string exact = (folder == "/" ? std::string() : folder) + "/" + name;
    struct stat st;
    // lstat is used, so a link that leads nowhere still counts as the exact name. Without an exact
    // name, the first readdir entry equal ignoring case wins. readdir's order is not defined, so
    // with two such entries either may be used.
    if (lstat(exact.c_str(), &st) == 0) return name;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return name;
    std::string found = name;
    while (dirent* e = readdir(dir)) {
        if (equalIgnoringCase(name, e->d_name)) {
            found = e->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// Adds the components of `p` to `out`: separators collapse, "." is dropped and ".." takes one
// back. False for ".." past the start of `out` or a component that is too long.
bool appendComponents(const char* p, std::vector<std::string>* out) {
    // Both separators count. For example, "a\.\b\..\c" added to nothing gives a, c. A ".." with
    // nothing left to take back fails, so no path climbs above the drive's root.
    std::string part;
    for (const char* q = p;; ++q) {
        if (*q == '\0' || isSeparator(*q)) {
            if (part == "..") {
                if (out->empty()) return false;
                out->pop_back();
            } else if (!part.empty() && part != ".") {
                if (part.size() > kMaxComponent) return false;
                out->push_back(part);
            }
            part.clear();
            if (*q == '\0') break;
        } else {
            part += *q;
        }
    }
    return true;
}

// Splits a program path into its drive and the components below that drive's root.
bool resolveComponents(const char* path, int* driveOut, std::vector<std::string>* parts) {
    if (path == nullptr) return false;
    size_t len = std::strlen(path);
    if (len == 0 || len >= static_cast<size_t>(kMaxPath)) return false;

    int drive = g_currentDrive;
    const char* p = path;
    // A letter and ':' choose the drive ('c' gives 3). What follows without a leading separator is
    // relative to that drive's own current directory: "D:foo" is foo below D:'s current directory,
    // and a bare "C:" is C:'s current directory itself.
    if (len >= 2 && p[1] == ':' && ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z'))) {
        drive = lowerAscii(p[0]) - 'a' + 1;
        p += 2;
    }
    if (drive < 1 || drive > kDriveCount) return false;
    const DriveState& d = g_drives[drive - 1];
    // Drive 1, A:, resolves to nothing even though it counts as mapped.
    if (!d.mapped || drive == 1) return false;

    std::vector<std::string> out;
    if (!isSeparator(*p)) out = d.currentDir;
    if (!appendComponents(p, &out)) return false;
    *driveOut = drive;
    *parts = std::move(out);
    return true;
}

// Native path of components below a native root, matching each one against the disk ignoring
// case. The matched names replace the given ones, so callers can keep the names as they are.
bool nativeBelow(const std::string& root, std::vector<std::string>* parts, std::string* native) {
    // Each name is matched inside the folder built so far, one level at a time. Once a name is not
    // found, the folders below it cannot be opened, so the rest keep the case they were given.
    std::string folder = root;
    for (std::string& part : *parts) {
        part = matchComponent(folder, part);
        folder = (folder == "/" ? std::string() : folder) + "/" + part;
    }
    *native = joinNative(root, *parts);
    return native->size() < PATH_MAX;
}

bool nativeOf(int drive, std::vector<std::string>* parts, std::string* native) {
    return nativeBelow(g_drives[drive - 1].root, parts, native);
}

std::string g_programFolder;  // empty: the executable's own folder
// Why the default drive map has no C:, the home folder; empty when it has one.
std::string g_noHomeWhy;

// The program's own files are named ".\gfx\..." and live beside the executable, wherever the
// drive map and the current directory point.
bool isProgramFile(const char* path) {
    // Accepts only a leading '.', a separator, then gfx in any case followed by a separator:
    // "./GFX/a" qualifies, while "gfx/a" and ".\gfxa" do not.
    if (path == nullptr || path[0] != '.' || !isSeparator(path[1])) return false;
    const char* p = path + 2;
    while (isSeparator(*p)) ++p;
    return lowerAscii(p[0]) == 'g' && lowerAscii(p[1]) == 'f' && lowerAscii(p[2]) == 'x' &&
           isSeparator(p[3]);
}

// A program file's components below the program's folder; false when the path is too long or
// ".." takes it out of the gfx folder.
bool programFileComponents(const char* path, std::vector<std::string>* parts) {
    // Components start after the ".\". So ".\gfx\..\x" gives x alone and fails the gfx check, and
    // ".\gfx\..\..\x" fails in appendComponents.
    if (std::strlen(path) >= static_cast<size_t>(kMaxPath)) return false;
    parts->clear();
    return appendComponents(path + 2, parts) && !parts->empty() &&
           equalIgnoringCase((*parts)[0], "gfx");
}

bool isDirectory(const std::string& native) {
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder.
    return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void parseDriveMap(const std::string& text, std::vector<DriveMapping>* drives,
                   std::vector<std::string>* refused) {
    // Items are split at ';'. The loop runs while start is at most the size, so the last item
    // needs no ';', and an empty text gives one empty item, which is skipped. For example,
    // "c=/home/me;Z=/" maps C to /home/me and Z to /.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;  // an empty item, as a final ';' leaves, maps nothing
        const char letter = item.size() >= 2 && item[1] == '=' ? item[0] : '\0';
        const char upper =
            letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        if (upper < 'A' || upper > 'Z') {
            refused->push_back("LUMIVANE_DRIVES: \"" + item +
                               "\" is left out: an entry is a drive letter, '=' and a folder, "
                               "such as C=/home/me");
        } else if (upper == 'A') {
            refused->push_back(
                "LUMIVANE_DRIVES: drive A: is left out: A: always stands for a "
                "drive that never opens");
        } else if (item.size() < 3 || item[2] != '/') {
            // A relative root would depend on wherever the program happened to be started.
            refused->push_back(std::string("LUMIVANE_DRIVES: drive ") + upper +
                               ": is left out: its folder \"" + item.substr(2) +
                               "\" is not an absolute path (it must start with /)");
        } else {
            // A repeated letter is reported but still kept: both entries are returned, and
            // initDrives maps them in order, so the later folder is the one left in place.
            for (const DriveMapping& earlier : *drives) {
                const char other = earlier.letter >= 'a' && earlier.letter <= 'z'
                                       ? static_cast<char>(earlier.letter - 'a' + 'A')
                                       : earlier.letter;
                if (other == upper)
                    refused->push_back(std::string("LUMIVANE_DRIVES: drive ") + upper +
                                       ": is given more than once: \"" + earlier.folder +
                                       "\" is left out, the later \"" + item.substr(2) +
                                       "\" is used");
            }
            drives->push_back(DriveMapping{upper, item.substr(2)});
        }
    }
}

void initDrives() {
    for (DriveState& d : g_drives) d = DriveState();
    g_noHomeWhy.clear();
    // A non-empty LUMIVANE_DRIVES replaces the default map whole: there is no home C: and no Z:
    // unless it lists them.
    const char* driveMap = std::getenv("LUMIVANE_DRIVES");
    if (driveMap != nullptr && *driveMap != '\0') {
        std::vector<DriveMapping> drives;
        std::vector<std::string> refused;
        parseDriveMap(driveMap, &drives, &refused);
        for (const std::string& sentence : refused) std::fprintf(stderr, "%s\n", sentence.c_str());
        for (const DriveMapping& d : drives) mapDrive(d.letter, d.folder);
    } else {
        // C: is the user's home folder, from HOME or else the password database; without one
        // it is left out, and whatever needs it says why.
        const std::string home = homeFolder();
        g_noHomeWhy = whyNoHomeFolder();
        if (!home.empty()) {
            const char* variable = std::getenv("HOME");
            if (variable != nullptr && variable[0] != '\0' && variable[0] != '/')
                std::fprintf(stderr,
                             "Lumivane: HOME (\"%s\") is not an absolute path; the home folder "
                             "is %s, from the password database\n",
                             variable, home.c_str());
            mapDrive('C', home);
        } else {
            std::fprintf(stderr, "Lumivane: there is no home folder for drive C: (%s)\n",
                         g_noHomeWhy.c_str());
        }
        // Z: reaches the whole file system.
        mapDrive('Z', "/");
    }
    // A: is always there for the listing and never opens.
    g_drives[0].mapped = true;
    g_drives[0].root.clear();

    // The start directory becomes the current one, on the drive whose root holds it most closely.
    char cwd[PATH_MAX];
    std::string start = getcwd(cwd, sizeof cwd) ? cwd : "/";
    int best = -1;
    size_t bestLen = 0;
    // The loop starts at 1 to leave out A:, whose root is empty.
    for (int i = 1; i < kDriveCount; ++i) {
        const DriveState& d = g_drives[i];
        if (!d.mapped) continue;
        const std::string& r = d.root;
        // A root contains the start directory when it equals it, or when the root is followed in
        // it by '/': "/home/me" contains "/home/me/work" but not "/home/meadow". With C: at
        // /home/me and Z: at /, a start in /home/me/work picks C:, the longer root, with work as
        // its current directory.
        bool inside = r == "/" || start == r ||
                      (start.compare(0, r.size(), r) == 0 && start[r.size()] == '/');
        if (inside && (best < 0 || r.size() > bestLen)) {
            best = i;
            bestLen = r.size();
        }
    }
    if (best < 0) {
        // No mapped root holds the start directory. The first mapped drive from C: on becomes
        // current, or else C: by number even if it is unmapped, with the current directory at its
        // root.
        for (int i = 2; i < kDriveCount && best < 0; ++i)
            if (g_drives[i].mapped) best = i;
        if (best < 0) best = 2;
        g_currentDrive = best + 1;
        return;
    }
    g_currentDrive = best + 1;
    // Under root "/" the whole start directory is the current one; otherwise the root's length is
    // cut off the front.
    std::string rest = g_drives[best].root == "/" ? start : start.substr(bestLen);
    std::string part;
    for (char c : rest + "/") {
        if (c == '/') {
            if (!part.empty()) g_drives[best].currentDir.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
}

bool driveExists(int drive) {
    return drive >= 1 && drive <= kDriveCount && g_drives[drive - 1].mapped;
}

// Bit i stands for letter 'A' + i; after initDrives, bit 0 is always set.
uint32_t logicalDrives() {
    uint32_t bits = 0;
    for (int i = 0; i < kDriveCount; ++i)
        if (g_drives[i].mapped) bits |= 1u << i;
    return bits;
}

int getDrive() { return g_currentDrive; }

int chDrive(int drive) {
    // A: (1) cannot become current. Returns 0 on success and -1 otherwise.
    if (drive < 2 || drive > kDriveCount || !g_drives[drive - 1].mapped) return -1;
    g_currentDrive = drive;
    return 0;
}

bool getDcwd(int drive, char* buffer, int size) {
    // Drive 0 means the current drive. C: at its root gives "C:\", and with work and sub below it
    // gives "C:\work\sub". size must leave room for the terminating zero, or nothing is written.
    if (drive == 0) drive = g_currentDrive;
    if (!driveExists(drive) || buffer == nullptr || size <= 0) return false;
    std::string out(1, static_cast<char>('A' + drive - 1));
    out += ":\\";
    const std::vector<std::string>& dir = g_drives[drive - 1].currentDir;
    for (size_t i = 0; i < dir.size(); ++i) {
        if (i) out += '\\';
        out += dir[i];
    }
    if (out.size() + 1 > static_cast<size_t>(size)) return false;
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return true;
}

int chDir(const char* path) {
    int drive;
    std::vector<std::string> parts;
    std::string native;
    if (!resolveComponents(path, &drive, &parts) || !nativeOf(drive, &parts, &native)) return -1;
    if (!isDirectory(native)) return -1;
    // The names stored are those matched on disk, so getDcwd later shows the disk's case. The
    // drive named in the path becomes current as well.
    g_drives[drive - 1].currentDir = parts;
    g_currentDrive = drive;
    return 0;
}

int mkDir(const char* path) {
    std::string native;
    if (!translatePath(path, &native)) return -1;
    // Makes one level only, with mode 0755 as reduced by the umask.
    return mkdir(native.c_str(), 0755) == 0 ? 0 : -1;
}

bool translatePath(const char* path, std::string* native) {
    int drive;
    std::vector<std::string> parts;
    // The user's settings files live in the configuration folder, whatever the current
    // directory, and nowhere when there is none.
    if (isSettingsName(path)) return settingsFilePath(path, native);
    // Program files are looked for before the drive map. They fail outright when the program's
    // folder cannot be found.
    if (isProgramFile(path)) {
        const std::string folder = programFolder();
        return programFileComponents(path, &parts) && !folder.empty() &&
               nativeBelow(folder, &parts, native);
    }
    return resolveComponents(path, &drive, &parts) && nativeOf(drive, &parts, native);
}

std::string programFolder() {
    if (!g_programFolder.empty()) return g_programFolder;
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so one is put after the n bytes it reports. An
    // executable at "/prog" gives "/".
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    buf[n] = '\0';
    std::string path(buf);
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return std::string();
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

void setProgramFolder(const std::string& folder) { g_programFolder = trimTrailingSlashes(folder); }

// Used after translatePath has failed, retracing its steps in order: settings names, then total
// length, then any name longer than 255.
PathFault pathFault(const char* path) {
    std::string native;
    if (path == nullptr || *path == '\0') return PathFault::NoPlace;
    if (translatePath(path, &native)) return PathFault::None;
    if (isSettingsName(path)) return PathFault::NoSettingsFolder;
    if (std::strlen(path) >= static_cast<size_t>(kMaxPath)) return PathFault::TooLong;
    size_t run = 0;
    for (const char* p = path; *p != '\0'; ++p) {
        // The run restarts at every separator and at a drive's ':' in second place, so "C:"
        // followed by 256 letters is NameTooLong.
        run = isSeparator(*p) || (*p == ':' && p == path + 1) ? 0 : run + 1;
        if (run > kMaxComponent) return PathFault::NameTooLong;
    }
    // Mapped, yet refused: the native path its drive gives is longer than the system takes.
    int drive;
    std::vector<std::string> parts;
    if (!isProgramFile(path) && resolveComponents(path, &drive, &parts)) return PathFault::TooLong;
    return PathFault::NoPlace;
}

std::string describePath(const char* path) {
    if (path == nullptr) return "(no path)";
    std::string native;
    if (translatePath(path, &native)) return std::string(path) + " (" + native + ")";
    switch (pathFault(path)) {
        case PathFault::TooLong:
            return std::string(path) + " (the path is too long)";
        case PathFault::NameTooLong:
            return std::string(path) + " (a name in it is longer than 255 characters)";
        case PathFault::NoSettingsFolder:
            return std::string(path) + " (there is no settings folder)";
        default:
            break;
    }
    const bool hasDrive =
        std::strlen(path) >= 2 && path[1] == ':' &&
        ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
    // The drive comes from the path's letter, or else from the current drive. C: gets its own
    // reason when the home folder was missing.
    const char letter =
        static_cast<char>(hasDrive ? lowerAscii(path[0]) - 'a' + 'A' : 'A' + g_currentDrive - 1);
    if (isProgramFile(path)) return std::string(path) + " (not in the program's folder)";
    if (letter == 'C' && !driveExists(3) && !g_noHomeWhy.empty())
        return std::string(path) +
               " (drive C: is the home folder, and there is none: " + g_noHomeWhy + ")";
    if (!driveExists(letter - 'A' + 1))
        return std::string(path) + " (drive " + letter + ": is not in the drive map)";
    return std::string(path) + " (not reachable through the drive map)";
}

FILE* openFile(const char* path, const char* mode) {
    std::string native;
    if (mode == nullptr || !translatePath(path, &native)) return nullptr;
    int flags;
    // Only the first letter and a '+' choose the flags. Created files get 0644 less the umask.
    switch (mode[0]) {
        case 'r':
            flags = std::strchr(mode, '+') ? O_RDWR : O_RDONLY;
            break;
        case 'w':
            flags = (std::strchr(mode, '+') ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags = (std::strchr(mode, '+') ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
            break;
        default:
            return nullptr;
    }
    // O_NONBLOCK keeps a FIFO from blocking the open; it is refused right after by the check.
    int fd = open(native.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    struct stat st;
    // Anything that is not a regular file is closed and refused. Then nonblocking is switched off
    // again, so that reads wait as usual.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = fdopen(fd, mode);
    if (f == nullptr) close(fd);
    return f;
}

const char* whyNotReadable(const char* path) {
    std::string native;
    if (path == nullptr || !translatePath(path, &native)) {
        switch (pathFault(path)) {
            case PathFault::TooLong:
                return "The path is too long.";
            case PathFault::NameTooLong:
                return "The name is too long.";
            default:
                return "The path leads to no drive.";
        }
    }
    struct stat st;
    if (stat(native.c_str(), &st) != 0) {
        // errno is kept before lstat can change it. A link that leads nowhere fails stat as a
        // missing file, and lstat then tells it apart from a missing name.
        const int error = errno;
        if (error == ELOOP) return "The name is a link that leads to no file.";
        if (error == EACCES) return "The file may not be read.";
        if (error == ENAMETOOLONG) return "The name is too long.";
        if (lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return "The name is a link that leads to no file.";
        return "There is no such file.";
    }
    if (S_ISDIR(st.st_mode)) return "That is a folder, not a file.";
    if (S_ISFIFO(st.st_mode)) return "That is a FIFO, not a file.";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "That is a device, not a file.";
    if (S_ISSOCK(st.st_mode)) return "That is a socket, not a file.";
    if (!S_ISREG(st.st_mode)) return "That is not a file.";
    // AT_EACCESS checks with the effective ids. A null result means the file can be read.
    if (faccessat(AT_FDCWD, native.c_str(), R_OK, AT_EACCESS) != 0)
        return "The file may not be read.";
    return nullptr;
}

}  // namespace host

namespace host {

// Creates and removes an empty file named .touch-<pid>-<n>.bin. O_EXCL never opens an existing
// file: a name clash tries the next number, up to 16 times, and any other failure means not
// writable. The counter carries on across calls.
bool probeWritable(const char* folder) {
    std::string native;
    if (!translatePath(folder, &native) || !isDirectory(native)) return false;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string probe = native + "/.touch-" + std::to_string(getpid()) + "-" +
                            std::to_string(counter++) + ".bin";
        int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            unlink(probe.c_str());
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace host
