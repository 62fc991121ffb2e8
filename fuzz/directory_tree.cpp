// The drive map, the directory lister and the requester's tree over arbitrary input.
//
// The first line is read as LUMIVANE_DRIVES: every folder a drive takes must be absolute, and
// every path the map translates must stay inside its drive's folder. Then the same map, its
// folders moved into a private temporary folder, is used for real: the lines that follow build
// a small tree of folders, files, links and pipes there, and the tree of the file requester
// reads it through the lister, opens the paths the input names, expands every folder it can,
// collapses some and lays itself out with the probes of a requester purpose. Every listed node
// is a folder or a regular file whose path leads back to it through the map, siblings are
// folders first and never two of a name ignoring case, and no pointer into the tree is left on
// a freed node. The temporary tree is removed after every input.
//
// Lines after the first, each a letter and its text (paths separated by '/'; "." and ".." in
// them are dropped):
//   d path         folders          f path   an empty file       a path   an animation file
//   c path         a cutout file    g path   a configuration     p path   a named pipe
//   l path>target  a symbolic link; the target may climb with ".." no higher than the tree and
//                  then name entries below, or be "/dev/null"; any other target dangles
//   o path         open a path of the program's form in the tree ("c:\a\b")
//   s path         the same, the folder it ends in read and probed in steps of one piece of
//                  work, as the file window fills a big folder
//   x              collapse the selected folder, or else the selected drive
//   w pattern      list the files of drive C's root that match a pattern
//   q digit        the requester's purpose: load, cutouts, sound, layouts, configurations,
//                  projects
// Seeds: a project folder as the program makes it, links that loop and dangle, names that
// differ only in case, deep and long paths.

#include "formats/directory_tree.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "engine/command_table.h"
#include "engine/frame_buffer.h"
#include "engine/pixel.h"
#include "formats/animation_file.h"
#include "formats/entry_probes.h"
#include "platform/dir_lister.h"
#include "platform/host/paths.h"
#include "storage/requester_disk.h"

namespace {

constexpr int kExpansionBudget = 24;

std::string g_folder;  // the private temporary folder; the tree is built in g_folder + "/tree"

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);
    return 0;
}

void removeTree(const std::string& path) {
    nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void removeFolder() {
    if (!g_folder.empty()) removeTree(g_folder);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The components of a path to make, "", "." and ".." left out.
std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> out;
    for (const std::string& part : split(path, '/'))
        if (!part.empty() && part != "." && part != "..") out.push_back(part);
    return out;
}

std::string joined(const std::string& base, const std::vector<std::string>& parts, size_t count) {
    std::string out = base;
    for (size_t i = 0; i < count; ++i) out += "/" + parts[i];
    return out;
}

// The bytes of an animation file as the program writes it: one frame with a stroke, which its
// preview shows.
const std::vector<uint8_t>& animationBytes() {
    static std::vector<uint8_t> bytes;
    if (!bytes.empty()) return bytes;
    std::vector<uint8_t> sheet(kFrameBytes, kBlankPixel), thumb(kThumbBytes, kBlankPixel);
    for (int x = 100; x < 600; ++x) sheet[static_cast<size_t>(300) * kFrameWidth + x] = 0x90;
    FrameBuffer drawing, thumbnail;
    drawing.encode(sheet.data(), kFrameBytes);
    thumbnail.encode(thumb.data(), kThumbBytes);
    const FrameBuffer* drawings[1] = {&drawing};
    const FrameBuffer* thumbnails[1] = {&thumbnail};
    const int32_t flags[1] = {0};
    AnimationLayerView view;
    view.framesPerSecond = 25.0f;
    view.workFrame = sheet.data();
    view.layoutSheet = sheet.data();
    view.cloneFlags = flags;
    view.drawings = drawings;
    view.thumbnails = thumbnails;
    MemoryWriter out;
    if (!writeAnimation(out, view)) std::abort();
    bytes = out.bytes();
    return bytes;
}

bool writeWhole(const std::string& path, const void* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr) return false;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return true;
}

// A link's target as given, when it stays inside the tree from a link `depth` folders below the
// tree's root: climbs first, no further than the root, then names only. Otherwise a target that
// does not exist.
std::string safeTarget(const std::string& target, size_t depth) {
    if (target == "/dev/null") return target;
    if (target.empty() || target[0] == '/') return "missing";
    size_t climbs = 0;
    bool named = false;
    for (const std::string& part : split(target, '/')) {
        if (part == "..") {
            if (named || ++climbs > depth) return "missing";
        } else if (!part.empty() && part != ".") {
            named = true;
        }
    }
    return target;
}

// Makes one entry of the tree. Its folders are made on the way, but never through a link or a
// file, so that nothing is made outside the tree.
void make(char kind, const std::string& argument, const std::string& root) {
    if (std::strchr("dfacgpl", kind) == nullptr) return;
    std::string path = argument, target;
    if (kind == 'l') {
        const size_t arrow = argument.find('>');
        if (arrow == std::string::npos) return;
        path = argument.substr(0, arrow);
        target = argument.substr(arrow + 1);
    }
    const std::vector<std::string> parts = components(path);
    if (parts.empty()) return;
    const size_t folders = kind == 'd' ? parts.size() : parts.size() - 1;
    for (size_t i = 1; i <= folders; ++i) {
        const std::string folder = joined(root, parts, i);
        struct stat st;
        if (lstat(folder.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return;
        } else if (mkdir(folder.c_str(), 0755) != 0) {
            return;
        }
    }
    if (kind == 'd') return;
    const std::string full = joined(root, parts, parts.size());
    switch (kind) {
        case 'f':
            writeWhole(full, "", 0);
            break;
        case 'a':
            writeWhole(full, animationBytes().data(), animationBytes().size());
            break;
        case 'c':
            writeWhole(full, "LMCU", 4);
            break;
        case 'g':
            writeWhole(full, "LMVC", 4);
            break;
        case 'p':
            mkfifo(full.c_str(), 0644);
            break;
        case 'l':
            symlink(safeTarget(target, parts.size() - 1).c_str(), full.c_str());
            break;
        default:
            break;
    }
}

// The folder a drive takes, with trailing separators dropped as the map drops them.
std::string trimmed(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The drive folders of a map as initDrives takes them ('A'..'Z'; empty for a drive not mapped).
struct DriveRoots {
    std::string folder[26];
};

DriveRoots rootsOf(const std::vector<host::DriveMapping>& drives) {
    DriveRoots roots;
    for (const host::DriveMapping& d : drives) {
        const char letter = (d.letter >= 'a' && d.letter <= 'z')
                                ? static_cast<char>(d.letter - 'a' + 'A')
                                : d.letter;
        if (letter >= 'A' && letter <= 'Z') roots.folder[letter - 'A'] = trimmed(d.folder);
    }
    return roots;
}

// Every path with a drive that the map translates lies inside that drive's folder and is free
// of "." and "..".
void checkTranslations(const std::vector<std::string>& paths, const DriveRoots& roots) {
    for (const std::string& path : paths) {
        if (path.size() < 2 || path[1] != ':') continue;
        const char letter =
            (path[0] >= 'a' && path[0] <= 'z') ? static_cast<char>(path[0] - 'a' + 'A') : path[0];
        if (letter < 'B' || letter > 'Z') continue;
        std::string native;
        if (!host::translatePath(path.c_str(), &native)) continue;
        const std::string& root = roots.folder[letter - 'A'];
        if (root.empty()) std::abort();
        const std::string below =
            root == "/" ? native : native.substr(std::min(root.size(), native.size()));
        if (native.compare(0, root.size(), root) != 0 || (!below.empty() && below[0] != '/'))
            std::abort();
        for (const std::string& part : split(below, '/'))
            if (part == "." || part == "..") std::abort();
    }
}

// The map as the input gives it: every folder absolute under a drive letter B..Z, every drive
// it names there and no other, each item left out said so, and the paths it translates inside
// their drives' folders.
void checkDriveMap(const std::string& text, const std::vector<std::string>& paths) {
    std::vector<host::DriveMapping> drives;
    std::vector<std::string> refused;
    host::parseDriveMap(text, &drives, &refused);
    std::string accepted;
    size_t items = 0;
    for (const std::string& item : split(text, ';')) items += item.empty() ? 0 : 1;
    for (const host::DriveMapping& d : drives) {
        if (d.folder.empty() || d.folder[0] != '/') std::abort();
        if (d.letter < 'B' || d.letter > 'Z') std::abort();
        accepted += std::string(accepted.empty() ? "" : ";") + d.letter + "=" + d.folder;
    }
    if (drives.size() + refused.size() < items) std::abort();
    for (const std::string& sentence : refused)
        if (sentence.rfind("LUMIVANE_DRIVES: ", 0) != 0) std::abort();
    if (accepted.empty()) return;  // no map: the program's defaults, which are not the input's
    setenv("LUMIVANE_DRIVES", accepted.c_str(), 1);
    host::initDrives();
    const DriveRoots roots = rootsOf(drives);
    for (int drive = 2; drive <= 26; ++drive) {
        if (host::driveExists(drive) != !roots.folder[drive - 1].empty()) std::abort();
        // A drive's current folder is one of its own (when it fits the buffer).
        char folder[host::kMaxPath];
        if (host::getDcwd(drive, folder, sizeof folder) &&
            (folder[0] != 'A' + drive - 1 || std::strncmp(folder + 1, ":\\", 2) != 0))
            std::abort();
    }
    checkTranslations(paths, roots);
}

// The live nodes of the tree, checking the links between them on the way.
void collect(DirectoryTree& tree, std::set<const EntryNode*>* live) {
    for (DriveNode* drive = tree.machines()->drives; drive != nullptr; drive = drive->next) {
        if (!drive->expanded && drive->first != nullptr) std::abort();
        std::vector<EntryNode*> level = {drive->first};
        while (!level.empty()) {
            EntryNode* first = level.back();
            level.pop_back();
            const EntryNode* previous = nullptr;
            bool files = false;
            for (EntryNode* node = first; node != nullptr; node = node->next) {
                if (node->previous != previous || node->drive != drive) std::abort();
                if (previous != nullptr && node->parent != previous->parent) std::abort();
                live->insert(node);
                const RequesterEntry& e = node->entry;
                const size_t length = strnlen(e.name, sizeof e.name);
                if (length == 0 || length == sizeof e.name || !std::strcmp(e.name, ".") ||
                    !std::strcmp(e.name, ".."))
                    std::abort();
                if (std::strchr(e.name, '\\') != nullptr || std::strchr(e.name, '/') != nullptr)
                    std::abort();
                // Folders first, then files; never two of a name ignoring case.
                if (e.isDirectory && files) std::abort();
                files = files || !e.isDirectory;
                for (const EntryNode* other = first; other != node; other = other->next)
                    if (namesEqualIgnoringCase(other->entry.name, e.name)) std::abort();
                if (e.preview != nullptr && e.frames <= 0) std::abort();
                if (!e.isDirectory && (e.expanded || node->firstChild != nullptr)) std::abort();
                if (node->firstChild != nullptr) {
                    if (!e.expanded || node->firstChild->parent != node ||
                        node->firstChild->previous != nullptr)
                        std::abort();
                    level.push_back(node->firstChild);
                }
                previous = node;
            }
            if (first != nullptr && first->parent != nullptr &&
                first->parent->lastChild != previous)
                std::abort();
        }
    }
}

// Every node's path leads back to it through the map, inside the temporary tree. A top-level
// node's path typed in the other case leads to an entry of that name ignoring case.
void checkPaths(const DirectoryTree& tree, const std::set<const EntryNode*>& live,
                const std::string& root) {
    for (const EntryNode* node : live) {
        char path[kTreePathSize];
        if (!tree.nodePath(path, sizeof path, node)) continue;
        std::string native;
        if (!host::translatePath(path, &native)) std::abort();
        if (native.compare(0, root.size() + 1, root + "/") != 0) std::abort();
        struct stat st;
        if (stat(native.c_str(), &st) != 0) std::abort();
        if (node->entry.isDirectory ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) std::abort();
        if (node->parent != nullptr) continue;
        for (char* p = path + 3; *p != '\0'; ++p) {
            if (*p >= 'a' && *p <= 'z') {
                *p = static_cast<char>(*p - 'a' + 'A');
            } else if (*p >= 'A' && *p <= 'Z') {
                *p = static_cast<char>(*p - 'A' + 'a');
            }
        }
        if (!host::translatePath(path, &native) || lstat(native.c_str(), &st) != 0) std::abort();
        const char* name = native.c_str() + native.rfind('/') + 1;
        if (!namesEqualIgnoringCase(name, node->entry.name)) std::abort();
    }
}

void checkReferences(const DirectoryTree& tree, const std::set<const EntryNode*>& live) {
    const EntryNode* pointers[] = {
        tree.selectedEntry, tree.selectedDirectory, tree.pressedDirectory, tree.releasedDirectory,
        tree.pressedFile,   tree.releasedFile,      tree.lastClickedEntry};
    for (const EntryNode* p : pointers)
        if (p != nullptr && live.count(p) == 0) std::abort();
}

const int32_t kPurposes[] = {CmdLoad,       CmdLoadCutout, CmdLoadSound,
                             CmdLoadLayout, CmdLoadConfig, CmdSetProject};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // TMPDIR when it is set; else memory, where making and removing the tree is quickest.
    const char* base = std::getenv("TMPDIR");
    struct stat st;
    const char* folder =
        base != nullptr && base[0] == '/' ? base
        : stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0
            ? "/dev/shm"
            : "/tmp";
    std::string pattern = std::string(folder) + "/lmv_fuzz_tree.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) std::abort();
    g_folder = name.data();
    std::atexit(removeFolder);
    animationBytes();
    return 0;
}

// One piece of work at a time.
class OnePiece final : public WorkBudget {
public:
    bool allows() override { return !used_ && (used_ = true); }

private:
    bool used_ = false;
};

// Reads and probes what a step of the file window would, a piece at a time, until nothing is
// left; every pointer into the tree is checked after every piece.
void fillInSteps(DirectoryTree& tree, int32_t purpose, HostProbeFiles& files) {
    PurposeProber prober(purpose, files);
    const uint32_t round = tree.newProbeRound();
    for (int step = 0; step < 100000; ++step) {
        if (!tree.isReading() && !tree.probesPending() && tree.layoutCurrent()) break;
        OnePiece read, layout, probe;
        if (tree.readOn(read) || !tree.layoutCurrent()) tree.layoutRows(prober, round, layout);
        tree.probeOn(prober, round, probe, 0, 452);
        files.forget();
        std::set<const EntryNode*> live;
        collect(tree, &live);
        checkReferences(tree, live);
    }
    if (tree.isReading() || tree.probesPending()) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Environment texts end at the first NUL; so does the input.
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines = split(text, '\n');
    const std::string driveText = lines[0];
    lines.erase(lines.begin());
    std::vector<std::string> opened;
    for (const std::string& line : lines)
        if (line.size() > 1 && (line[0] == 'o' || line[0] == 's')) opened.push_back(line.substr(1));
    checkDriveMap(driveText, opened);

    const std::string root = g_folder + "/tree";
    if (mkdir(root.c_str(), 0755) != 0) std::abort();
    for (const std::string& line : lines)
        if (!line.empty()) make(line[0], line.substr(1), root);

    // The input's map with its folders moved into the tree; drive C: at the tree's root when
    // the input maps none.
    std::vector<host::DriveMapping> drives;
    std::vector<std::string> refused;
    host::parseDriveMap(driveText, &drives, &refused);
    std::string moved;
    for (const host::DriveMapping& d : drives) {
        const std::vector<std::string> parts = components(d.folder);
        moved += std::string(moved.empty() ? "" : ";") + d.letter + "=" +
                 joined(root, parts, parts.size()) + (d.folder.back() == '/' ? "/" : "");
    }
    if (moved.empty()) moved = "C=" + root;
    setenv("LUMIVANE_DRIVES", moved.c_str(), 1);
    host::initDrives();
    {
        std::vector<host::DriveMapping> movedDrives;
        host::parseDriveMap(moved, &movedDrives, &refused);
        checkTranslations(opened, rootsOf(movedDrives));
    }

    {
        static DirLister lister;
        DirListerSource source(lister);
        HostProbeFiles files;
        DirectoryTree tree(source);
        int32_t purpose = CmdLoad;
        for (const std::string& line : lines) {
            if (line.empty()) continue;
            const std::string argument = line.substr(1);
            switch (line[0]) {
                case 'o':
                    if (tree.openPath(argument.c_str()) && tree.selectedDrive == nullptr)
                        std::abort();
                    break;
                case 's':
                    if (tree.openPath(argument.c_str(), ReadMode::InSteps) &&
                        tree.selectedDrive == nullptr)
                        std::abort();
                    fillInSteps(tree, purpose, files);
                    break;
                case 'x':
                    if (tree.selectedDirectory != nullptr) {
                        tree.collapseDirectory(tree.selectedDirectory);
                    } else {
                        tree.collapseDrive(tree.selectedDrive);
                    }
                    break;
                case 'w':
                    for (const char* name = lister.firstFile(("c:\\" + argument).c_str());
                         name != nullptr; name = lister.nextFile())
                        if (name[0] == '\0') std::abort();
                    break;
                case 'q':
                    if (argument.size() == 1 && argument[0] >= '0' && argument[0] <= '5')
                        purpose = kPurposes[argument[0] - '0'];
                    break;
                default:
                    continue;  // the lines that made the tree
            }
            std::set<const EntryNode*> live;
            collect(tree, &live);
            checkReferences(tree, live);
        }

        // Every drive and as many folders as the budget allows, breadth first: links that loop
        // end where the tree's depth or its paths end.
        int expansions = 0;
        std::vector<EntryNode*> queue;
        for (DriveNode* drive = tree.machines()->drives; drive != nullptr; drive = drive->next) {
            tree.expandDrive(drive);
            for (EntryNode* node = drive->first; node != nullptr; node = node->next)
                queue.push_back(node);
        }
        for (size_t i = 0; i < queue.size() && expansions < kExpansionBudget; ++i) {
            EntryNode* node = queue[i];
            if (!node->entry.isDirectory || node->entry.expanded) continue;
            tree.expandDirectory(node);
            ++expansions;
            for (EntryNode* child = node->firstChild; child != nullptr; child = child->next)
                queue.push_back(child);
        }
        PurposeProber prober(purpose, files);
        tree.layoutRows(prober);
        std::set<const EntryNode*> live;
        collect(tree, &live);
        checkReferences(tree, live);
        checkPaths(tree, live, root);
        tree.restoreSavedFolder();
    }
    removeTree(root);
    return 0;
}
