#include "storage/core/directory_tree.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "storage/core/entry_sort.h"

namespace {

unsigned char lowerByte(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Copies a text into a fixed buffer of `size` bytes; false, with the buffer empty, when it does
// not fit.
bool copyBounded(char* destination, int size, const char* text) {
    const size_t length = std::strlen(text);
    if (length + 1 > static_cast<size_t>(size)) {
        destination[0] = '\0';
        return false;
    }
    std::memcpy(destination, text, length + 1);
    return true;
}

// Whether node is root or lies below it.
bool isWithin(const EntryNode* node, const EntryNode* root) {
    for (; node != nullptr; node = node->parent)
        if (node == root) return true;
    return false;
}

}  // namespace

int compareNamesIgnoringCase(const char* a, const char* b) {
    for (size_t i = 0;; ++i) {
        const unsigned char ca = lowerByte(a[i]), cb = lowerByte(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

bool namesEqualIgnoringCase(const char* a, const char* b) {
    return compareNamesIgnoringCase(a, b) == 0;
}

DirectoryTree::DirectoryTree(FolderSource& source) : source_(source) {
    machine_ = new MachineNode;
    copyBounded(machine_->name, kEntryNameSize, "Local machine");

    // A: is always listed without being tried; B: never is.
    DriveNode* last = new DriveNode;
    copyBounded(last->name, kEntryNameSize, "A:");
    machine_->drives = last;

    savedDrive = source_.currentDrive();
    if (!source_.currentDirectory(savedDirectory, kTreePathSize)) savedDirectory[0] = '\0';
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (!source_.setDrive(letter)) continue;
        DriveNode* drive = new DriveNode;
        std::snprintf(drive->name, kEntryNameSize, "%c:", letter);
        last->next = drive;
        last = drive;
    }
    restoreSavedFolder();
}

DirectoryTree::~DirectoryTree() {
    for (EntryNode** slot : references_) *slot = nullptr;
    DriveNode* drive = machine_->drives;
    while (drive != nullptr) {
        DriveNode* next = drive->next;
        delete drive;  // with its block, which frees every node below it
        drive = next;
    }
    delete machine_;
}

void DirectoryTree::restoreSavedFolder() {
    source_.setDrive(savedDrive);
    if (savedDirectory[0] != '\0') source_.changeDirectory(savedDirectory);
}

DriveNode* DirectoryTree::findDrive(char letter) const {
    for (const MachineNode* m = machine_; m != nullptr; m = m->next) {
        if (!m->expanded) continue;
        for (DriveNode* d = m->drives; d != nullptr; d = d->next)
            if (lowerByte(d->name[0]) == lowerByte(letter)) return d;
    }
    return nullptr;
}

void DirectoryTree::addReference(EntryNode** slot) {
    if (slot != nullptr &&
        std::find(references_.begin(), references_.end(), slot) == references_.end())
        references_.push_back(slot);
}

void DirectoryTree::removeReference(EntryNode** slot) {
    references_.erase(std::remove(references_.begin(), references_.end(), slot), references_.end());
}

// Calls f with every pointer into the tree's entry nodes that the tree keeps clear of freed
// nodes: its own fields and the registered ones.
template <typename F>
static void forEachEntryReference(DirectoryTree& tree, std::vector<EntryNode**>& registered, F f) {
    EntryNode** own[] = {&tree.selectedEntry,     &tree.selectedDirectory, &tree.pressedDirectory,
                         &tree.releasedDirectory, &tree.pressedFile,       &tree.releasedFile,
                         &tree.lastClickedEntry};
    for (EntryNode** slot : own) f(*slot);
    for (EntryNode** slot : registered) f(*slot);
}

void DirectoryTree::expandDrive(DriveNode* drive) {
    if (drive == nullptr || drive->expanded || !source_.setDrive(drive->name[0])) return;
    drive->expanded = 1;
    selectedDirectory = nullptr;
    char folder[8];
    std::snprintf(folder, sizeof folder, "%c:\\", drive->name[0]);
    readFolder(drive, nullptr, folder);
}

void DirectoryTree::collapseDrive(DriveNode* drive) {
    if (drive == nullptr || !drive->expanded) return;
    drive->expanded = 0;
    // Every node of the drive knows its drive, so one pass clears every reference into it.
    forEachEntryReference(*this, references_, [drive](EntryNode*& ref) {
        if (ref != nullptr && ref->drive == drive) ref = nullptr;
    });
    drive->first = nullptr;
    drive->block.reset();
}

void DirectoryTree::expandDirectory(EntryNode* node) {
    if (node == nullptr || !node->entry.isDirectory) return;
    if (node->entry.expanded) collapseDirectory(node);
    char folder[kTreePathSize];
    // A folder whose path does not fit the requester's buffers is never read, so no path
    // below it can be too long either.
    if (!nodePath(folder, kTreePathSize, node)) return;
    node->entry.expanded = 1;
    readFolder(node->drive, node, folder);
}

void DirectoryTree::collapseDirectory(EntryNode* node) {
    if (node == nullptr || !node->entry.isDirectory || !node->entry.expanded) return;
    node->entry.expanded = 0;
    forEachEntryReference(*this, references_, [node](EntryNode*& ref) {
        if (ref != node && isWithin(ref, node)) ref = nullptr;
    });
    node->firstChild = node->lastChild = nullptr;
    node->childBlock.reset();
}

void DirectoryTree::readFolder(DriveNode* drive, EntryNode* directory, const char* folder) {
    // Folders first, then files, each in the requester's order; a name that equals an earlier
    // one ignoring case (a case-sensitive disk can hold both) is shown once, as the first.
    std::vector<ListedName> folders, files;
    source_.listFolder(folder, true, &folders);
    sortDirectoryNames(&folders);
    dropRepeatedNames(&folders, nullptr);
    source_.listFolder(folder, false, &files);
    sortFileNames(&files);
    dropRepeatedNames(&files, &folders);

    // A name that does not fit the entry is never cut: a cut name would stand for another file.
    // The lister gives none; any other source is held to the same bound.
    auto fits = [](const ListedName& n) {
        return !n.name.empty() && n.name.size() < static_cast<size_t>(kEntryNameSize);
    };
    size_t count = 0;
    for (const ListedName& n : folders) count += fits(n);
    for (const ListedName& n : files) count += fits(n);
    if (count == 0) return;

    // The slot is empty on every road here (a drive is read only while collapsed, a directory
    // after it was collapsed), so the block is the folder's only one.
    std::unique_ptr<EntryNode[]> block(new EntryNode[count]);
    size_t used = 0;
    EntryNode* last = nullptr;
    auto append = [&](const ListedName& listed, bool isDirectory) {
        if (!fits(listed)) return;
        EntryNode* node = &block[used++];
        std::memcpy(node->entry.name, listed.name.c_str(), listed.name.size() + 1);
        node->entry.isDirectory = isDirectory ? 1 : 0;
        node->entry.writeTime = listed.writeTime;
        node->entry.size = listed.size;
        node->parent = directory;
        node->drive = drive;
        node->previous = last;
        if (last != nullptr) last->next = node;
        last = node;
    };
    for (const ListedName& n : folders) append(n, true);
    for (const ListedName& n : files) append(n, false);
    if (directory != nullptr) {
        directory->firstChild = &block[0];
        directory->lastChild = last;
        directory->childBlock = std::move(block);
    } else {
        drive->first = &block[0];
        drive->block = std::move(block);
    }
}

EntryNode* DirectoryTree::findSibling(EntryNode* node, const char* name) const {
    if (node == nullptr || name == nullptr) return nullptr;
    while (node->previous != nullptr) node = node->previous;
    for (; node != nullptr; node = node->next)
        if (namesEqualIgnoringCase(node->entry.name, name)) return node;
    return nullptr;
}

EntryNode* DirectoryTree::findChild(EntryNode* node, const char* name) const {
    if (node == nullptr || name == nullptr) return nullptr;
    for (EntryNode* child = node->firstChild; child != nullptr; child = child->next)
        if (namesEqualIgnoringCase(child->entry.name, name)) return child;
    return nullptr;
}

char DirectoryTree::driveLetterOf(const EntryNode* node) const {
    if (node == nullptr || node->drive == nullptr) return 0;
    return node->drive->name[0];
}

bool DirectoryTree::nodePath(char* destination, int size, const EntryNode* node) const {
    if (destination == nullptr || size <= 0) return false;
    destination[0] = '\0';
    if (node == nullptr) return false;
    const EntryNode* levels[kMaxTreeDepth];
    int count = 0;
    for (const EntryNode* n = node; n != nullptr; n = n->parent) {
        if (count == kMaxTreeDepth) return false;
        levels[count++] = n;
    }
    const char letter = driveLetterOf(levels[count - 1]);
    size_t length = 0;
    char start[4] = {letter, ':', '\\', '\0'};
    const char* prefix = letter != 0 ? start : "\\";
    const size_t capacity = static_cast<size_t>(size);
    auto append = [&](const char* text) {
        const size_t n = std::strlen(text);
        if (length + n + 1 > capacity) return false;
        std::memcpy(destination + length, text, n + 1);
        length += n;
        return true;
    };
    bool fits = append(prefix);
    for (int i = count - 1; fits && i >= 0; --i) {
        fits = append(levels[i]->entry.name);
        if (fits && i > 0) fits = append("\\");
    }
    if (!fits) destination[0] = '\0';
    return fits;
}

bool DirectoryTree::openPath(const char* path) {
    if (path == nullptr || path[0] == '\0' || path[1] != ':') return false;
    const size_t length = std::strlen(path);
    if (length >= static_cast<size_t>(kTreePathSize)) return false;
    DriveNode* drive = findDrive(path[0]);
    if (drive == nullptr) return false;
    if (!drive->expanded) {
        expandDrive(drive);
        if (!drive->expanded) return false;
    }
    if (drive->first == nullptr) return false;
    selectedDrive = drive;
    selectedDirectory = nullptr;
    selectedEntry = nullptr;
    if (length <= 3) return true;

    // The names follow the drive's colon and separator; either separator splits them, and a
    // final or repeated one ends a name without starting another.
    const char* p = path + (isSeparator(path[2]) ? 3 : 2);
    EntryNode* node = nullptr;
    bool first = true;
    char name[kTreePathSize];
    while (*p != '\0') {
        size_t n = 0;
        while (p[n] != '\0' && !isSeparator(p[n])) ++n;
        std::memcpy(name, p, n);  // n < kTreePathSize: the whole path fits
        name[n] = '\0';
        p += n;
        while (isSeparator(*p)) ++p;
        if (n == 0) continue;
        if (first) {
            first = false;
            node = findSibling(drive->first, name);
            expandDirectory(node);
            continue;
        }
        selectedDirectory = node;
        EntryNode* child = findChild(node, name);
        if (child == nullptr) return true;  // the deepest node found stays selected
        expandDirectory(child);
        selectedDirectory = child;
        node = child;
    }
    selectedDirectory = node;
    return true;
}

void DirectoryTree::layoutRows(EntryProber& prober) {
    layoutX_ = 24;
    layoutY_ = 20;
    for (MachineNode* m = machine_; m != nullptr; m = m->next) {
        m->x = 24;
        m->y = layoutY_;
        layoutY_ += 16;
        if (!m->expanded) continue;
        layoutX_ += 16;
        for (DriveNode* d = m->drives; d != nullptr; d = d->next) {
            d->x = layoutX_;
            d->y = layoutY_;
            layoutY_ += 16;
            if (d == selectedDrive) selectedDriveBottom = layoutY_;
            layoutLevel(d->first, prober);
        }
        layoutX_ -= 16;
    }
    listHeight = layoutY_;
}

void DirectoryTree::layoutLevel(EntryNode* first, EntryProber& prober) {
    if (first == nullptr) return;
    layoutX_ += 16;
    const bool filesTakeHeight = prober.fileRowsTakeHeight();
    for (EntryNode* node = first; node != nullptr; node = node->next) {
        RequesterEntry& e = node->entry;
        e.x = layoutX_;
        e.y = layoutY_;
        e.clearProbe();
        if (e.isDirectory) {
            if (node == selectedDirectory) selectedDirectoryY = layoutY_;
            layoutY_ += 20;
        } else if (filesTakeHeight) {
            prober.probe(*this, *node);
            layoutY_ += e.isTall() ? 39 : 19;
        }
        if (e.isDirectory && e.expanded && node->firstChild != nullptr)
            layoutLevel(node->firstChild, prober);
    }
    layoutX_ -= 16;
}
