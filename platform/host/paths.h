#pragma once
// Drives, directories and paths in the program's Windows form, mapped onto the Linux file
// system. Inside the program every path keeps its Windows form ("c:\LMV_Projects\Scratch\",
// ".\gfx\gui_92.raw"); these functions are the only place where such a path becomes a native
// one, and every file operation of the program goes through them.
//
// Virtual drives: C: is the home directory (HOME, else the password database's home folder of
// the user; without either there is no C:) and Z: is "/", unless LUMIVANE_DRIVES replaces the
// map ("C=/tmp/t1;D=/media/usb"). A: is always listed and can never be opened. The current
// drive and each drive's current directory live here; the process never calls chdir.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

constexpr int kMaxPath = 260;  // longest program path, terminator included

// Rebuilds the drive map from LUMIVANE_DRIVES (or the defaults) and makes the process's start
// directory the current one. Called once at start; tests call it again after changing the map.
// A drive whose folder is not an absolute path is left out, with a message on standard error.
void initDrives();

// One drive of a drive map as LUMIVANE_DRIVES gives it: the character before '=' and the folder.
struct DriveMapping {
    char letter;
    std::string folder;
};
// Reads a LUMIVANE_DRIVES text ("C=/tmp/t1;D=/media/usb"): items separated by ';', each a drive
// letter (either case; given in upper case), '=' and a folder. An item of another form, one for
// A: (which never opens) and one whose folder is not an absolute path are left out; a drive
// given again takes the later folder. Each of these has its sentence in `refused`; empty items
// are passed over without one.
void parseDriveMap(const std::string& text, std::vector<DriveMapping>* drives,
                   std::vector<std::string>* refused);

// True when the drive (1 = A .. 26 = Z) is mapped; A: counts as present but cannot be opened.
bool driveExists(int drive);
// One bit per present drive, bit 0 = A.
uint32_t logicalDrives();

// The runtime library's drive functions: drive 1 = A .. 26 = Z.
int getDrive();
int chDrive(int drive);                           // 0 on success, -1 when no such drive
bool getDcwd(int drive, char* buffer, int size);  // "C:\dir\sub" (root "C:\"); false when too small
int chDir(const char* path);                      // 0 on success, -1 when not a directory
int mkDir(const char* path);                      // 0 on success, -1 on failure

// Turns a program path into a native path. Relative paths resolve against the current drive
// and directory, "x:name" against drive x's current directory, except the program's own files
// (".\gfx\..."), which are always found in the program's folder. Components match their exact
// case first, then the first entry equal ignoring case. Gives false when the path cannot be
// mapped: no such drive, the A: drive, a component or the whole path too long, ".." past a root.
bool translatePath(const char* path, std::string* native);

// Why translatePath refused a path.
enum class PathFault {
    None,              // it did not: the path is mapped
    NoPlace,           // no such drive, the A: drive, ".." past a root, no path at all
    TooLong,           // the program path, or the native one its drive gives, is too long
    NameTooLong,       // a name in it is longer than 255 characters
    NoSettingsFolder,  // a settings file, and there is no settings folder
};
PathFault pathFault(const char* path);

// The folder of the running executable, where its own files (the interface pictures in gfx,
// the tablet library) are; empty when it cannot be read.
std::string programFolder();
// Puts the program's own files in another folder (tests); an empty name gives back the
// executable's folder.
void setProgramFolder(const std::string& folder);

// The program path and the native one it stands for, for messages ("c:\LMV_Projects\ (/home/me/
// LMV_Projects)"); when it stands for none, the reason ("drive C: is not in the drive map", "the
// path is too long").
std::string describePath(const char* path);

// Opens a regular file (never a directory, FIFO or device) through translatePath.
FILE* openFile(const char* path, const char* mode);
// Why a program path names no file that can be read, in a sentence for the animator ("There is
// no such file.", "That is a FIFO, not a file.", "The file may not be read."); null for a
// regular file the user may read. The file is only looked at (stat and access), never opened,
// so a FIFO or a device cannot hold the program up.
const char* whyNotReadable(const char* path);

// A directory listing in the form of the runtime library's find functions. Only directories
// (following symbolic links) and regular files are reported, so a FIFO, a device, a socket or a
// dangling link never is; names the program cannot pass on (with a '\', or of more than 255
// bytes) are skipped, and so are the temporary files of saves (isSaveTemporaryName); any other
// byte is kept as it is. Entries are looked at with stat alone: nothing listed is ever opened.
constexpr unsigned kAttribSubdir = 0x10;
struct FindData {
    char name[256];
    unsigned attrib;    // kAttribSubdir for directories, 0 for files
    int32_t writeTime;  // seconds since 1970, clamped to int32
    uint32_t size;      // bytes, clamped to 32 bits
};
// Which entries a listing gives: a listing of one kind looks only at the entries that the
// folder's own record says can be of that kind, so each entry is looked at once when a folder is
// listed for its folders and then for its files.
enum class FindKinds { All, Directories, Files };
// The pattern is a directory path followed by a name pattern with '*' and '?' ("c:\x\*.*").
// Gives a handle (>= 0) and the first entry, or -1 when nothing matches. The folder is read as
// the entries are asked for and stays open until findClose.
intptr_t findFirst(const char* pattern, FindData* data, FindKinds kinds = FindKinds::All);
int findNext(intptr_t handle, FindData* data);  // 0 and the next entry, -1 at the end
int findClose(intptr_t handle);                 // 0, or -1 for a handle that is not open

}  // namespace host

namespace host {
// Whether a file can be created in the folder: a uniquely named probe file is created
// exclusively and removed again, so no file of the user's is ever truncated.
bool probeWritable(const char* folder);
}  // namespace host
