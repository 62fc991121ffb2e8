#include "formats/directory_tree.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "formats/entry_sort.h"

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

// A listed name does not fit an entry when it is empty or too long: such a name is never cut,
// as a cut name would stand for another file. The lister gives none; any other source is held
// to the same bound. Nor is a name listed whose path, the folder's and the name, would be
// longer than a path may be: every path of the program lives in kTreePathSize bytes, so such a
// file could be neither probed, loaded nor saved, and its row would only seem to be one.
bool fitsEntry(const ListedName& n, size_t nameRoom) {
    return !n.name.empty() && n.name.size() < static_cast<size_t>(kEntryNameSize) &&
           n.name.size() <= nameRoom;
}

// The longest name a folder's path leaves room for: the path, a separator unless it ends with
// one, and the name make at most kTreePathSize - 1 characters.
size_t nameRoomIn(const char* folder) {
    const size_t length = std::strlen(folder);
    const size_t used = length + (length > 0 && isSeparator(folder[length - 1]) ? 0 : 1);
    return used < static_cast<size_t>(kTreePathSize - 1) ? kTreePathSize - 1 - used : 0;
}

// Names of a listing taken in one piece of work, and the names read before a folder that is
// read in steps is first shown (a folder smaller than that shows whole at once).
constexpr int kNamesPerPiece = 64;
constexpr size_t kFirstShowing = 256;
constexpr size_t kLastShowing = 8192;
// Files announced to the prober ahead of the probe that comes to them.
constexpr size_t kProbesAhead = 4096;

}  // namespace

// A folder being read: where its nodes go, its listing, and the names read so far.
struct DirectoryTree::FolderReading {
    DriveNode* drive = nullptr;
    EntryNode* directory = nullptr;  // null: the drive's root
    size_t nameRoom = 0;             // the longest name the folder's path leaves room for
    std::unique_ptr<FolderListing> listing;
    // The names just read, and those read before, sorted into the requester's order without
    // repeats; how many of those the folder's nodes were last made from.
    std::vector<ListedName> folders, files;
    std::vector<ListedName> sortedFolders, sortedFiles;
    size_t shown = 0;
    size_t sorted() const { return sortedFolders.size() + sortedFiles.size(); }
    size_t read() const { return folders.size() + files.size() + sorted(); }
};

// What one layout carries down the levels.
struct DirectoryTree::Layout {
    EntryProber& prober;
    uint32_t round;
    WorkBudget& budget;
    bool filesTakeHeight;
};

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

void DirectoryTree::expandDrive(DriveNode* drive, ReadMode mode) {
    if (drive == nullptr || drive->expanded || !source_.setDrive(drive->name[0])) return;
    drive->expanded = 1;
    selectedDirectory = nullptr;
    char folder[8];
    std::snprintf(folder, sizeof folder, "%c:\\", drive->name[0]);
    startReading(drive, nullptr, folder, mode);
}

void DirectoryTree::collapseDrive(DriveNode* drive) {
    if (drive == nullptr || !drive->expanded) return;
    drive->expanded = 0;
    // Every node of the drive knows its drive, so one pass clears every reference into it.
    forEachEntryReference(*this, references_, [drive](EntryNode*& ref) {
        if (ref != nullptr && ref->drive == drive) ref = nullptr;
    });
    dropReadings([](const FolderReading& r, const void* d) { return r.drive == d; }, drive);
    drive->first = nullptr;
    drive->block.reset();
    drive->count = 0;
    rowsChanged();
}

void DirectoryTree::expandDirectory(EntryNode* node, ReadMode mode) {
    if (node == nullptr || !node->entry.isDirectory) return;
    if (node->entry.expanded) collapseDirectory(node);
    char folder[kTreePathSize];
    // A folder whose path does not fit the requester's buffers is never read, so no path
    // below it can be too long either.
    if (!nodePath(folder, kTreePathSize, node)) return;
    node->entry.expanded = 1;
    startReading(node->drive, node, folder, mode);
}

void DirectoryTree::collapseDirectory(EntryNode* node) {
    if (node == nullptr || !node->entry.isDirectory || !node->entry.expanded) return;
    node->entry.expanded = 0;
    forEachEntryReference(*this, references_, [node](EntryNode*& ref) {
        if (ref != node && isWithin(ref, node)) ref = nullptr;
    });
    dropReadings(
        [](const FolderReading& r, const void* n) {
            return isWithin(r.directory, static_cast<const EntryNode*>(n));
        },
        node);
    node->firstChild = node->lastChild = nullptr;
    node->childBlock.reset();
    node->childCount = 0;
    rowsChanged();
}

void DirectoryTree::rowsChanged() {
    ++rowChanges_;
    layoutStale_ = true;
    pending_.clear();
    pendingNext_ = expectedNext_ = 0;
}

void DirectoryTree::dropReadings(bool (*within)(const FolderReading&, const void*),
                                 const void* what) {
    readings_.erase(std::remove_if(readings_.begin(), readings_.end(),
                                   [within, what](const std::unique_ptr<FolderReading>& r) {
                                       return within(*r, what);
                                   }),
                    readings_.end());
}

void DirectoryTree::startReading(DriveNode* drive, EntryNode* directory, const char* folder,
                                 ReadMode mode) {
    std::unique_ptr<FolderReading> reading(new FolderReading);
    reading->drive = drive;
    reading->directory = directory;
    reading->nameRoom = nameRoomIn(folder);
    reading->listing = source_.startListing(folder, mode);
    rowsChanged();
    if (mode == ReadMode::InSteps) {
        readings_.push_back(std::move(reading));
        return;
    }
    while (reading->listing->readSome(INT_MAX, &reading->folders, &reading->files)) {
    }
    placeNames(*reading);
}

bool DirectoryTree::isBeingRead(const DriveNode* drive, const EntryNode* directory) const {
    for (const std::unique_ptr<FolderReading>& r : readings_)
        if (r->drive == drive && r->directory == directory) return true;
    return false;
}

bool DirectoryTree::readOn(WorkBudget& budget) {
    bool placed = false;
    while (!readings_.empty()) {
        FolderReading& r = *readings_.back();
        bool more = true;
        // A listing read elsewhere may have no names ready yet: the rest of the step is then
        // left to the probes.
        bool waiting = false;
        while (more && !waiting && budget.allows()) {
            const size_t before = r.read();
            more = r.listing->readSome(kNamesPerPiece, &r.folders, &r.files);
            waiting = r.read() == before;
        }
        if (!more) {
            finishReadingAt(readings_.size() - 1);
            placed = true;
            continue;
        }
        // The names are sorted in as they come, in runs of a quarter of those sorted before,
        // so that the sorting is spread over the reading (a few merges in all) and the last
        // showing has little left to sort.
        if (r.read() - r.sorted() >= std::max<size_t>(kNamesPerPiece, r.sorted() / 4)) sortIn(r);
        // What has been read shows each time it has doubled, while the list is a few screens
        // long: the rows fill as the names come, and a big folder is not made again and again
        // for rows that lie far out of view.
        if (r.shown < kLastShowing && r.read() >= 2 * r.shown + kFirstShowing) {
            placeNames(r);
            placed = true;
        }
        break;
    }
    return placed;
}

void DirectoryTree::finishReadingAt(size_t index) {
    std::unique_ptr<FolderReading> reading = std::move(readings_[index]);
    readings_.erase(readings_.begin() + static_cast<std::ptrdiff_t>(index));
    while (reading->listing->readSome(INT_MAX, &reading->folders, &reading->files)) {
    }
    placeNames(*reading);
}

void DirectoryTree::finishReading(EntryNode* directory) {
    if (directory == nullptr) return;
    for (size_t i = 0; i < readings_.size(); ++i) {
        if (readings_[i]->directory == directory) {
            finishReadingAt(i);
            return;
        }
    }
}

void DirectoryTree::finishReading(DriveNode* drive) {
    if (drive == nullptr) return;
    for (size_t i = 0; i < readings_.size(); ++i) {
        if (readings_[i]->drive == drive && readings_[i]->directory == nullptr) {
            finishReadingAt(i);
            return;
        }
    }
}

void DirectoryTree::stopReading() {
    while (!readings_.empty()) {
        const std::unique_ptr<FolderReading> r = std::move(readings_.back());
        readings_.pop_back();
        // Collapsing drops the readings below the folder too.
        if (r->directory != nullptr) {
            collapseDirectory(r->directory);
        } else {
            collapseDrive(r->drive);
        }
    }
}

namespace {

// Merges sorted names into sorted names. A name equal to one already there ignoring case is
// dropped: the one there came earlier in the listing. Names equal ignoring case are the only
// ones the orders put level.
void mergeNames(std::vector<ListedName>* placed, std::vector<ListedName>* added,
                int (*order)(const char*, const char*)) {
    if (added->empty()) return;
    if (placed->empty()) {
        placed->swap(*added);
        return;
    }
    std::vector<ListedName> merged;
    merged.reserve(placed->size() + added->size());
    auto p = placed->begin(), a = added->begin();
    while (p != placed->end() && a != added->end()) {
        const int c = order(p->name.c_str(), a->name.c_str());
        if (c <= 0) merged.push_back(std::move(*p++));
        if (c == 0) ++a;
        if (c > 0) merged.push_back(std::move(*a++));
    }
    std::move(p, placed->end(), std::back_inserter(merged));
    std::move(a, added->end(), std::back_inserter(merged));
    placed->swap(merged);
    added->clear();
}

}  // namespace

void DirectoryTree::sortIn(FolderReading& reading) {
    // Folders first, then files, each in the requester's order; a name that equals an earlier
    // one ignoring case (a case-sensitive disk can hold both) is shown once, as the first. The
    // names just read are sorted and merged into those read before; every folder is read
    // before the first file, so a file named as a folder is known as such.
    sortDirectoryNames(&reading.folders);
    dropRepeatedNames(&reading.folders, nullptr);
    mergeNames(&reading.sortedFolders, &reading.folders, compareDirectoryOrder);
    sortFileNames(&reading.files);
    dropRepeatedNames(&reading.files, &reading.sortedFolders);
    mergeNames(&reading.sortedFiles, &reading.files, compareFileOrder);
}

void DirectoryTree::placeNames(FolderReading& reading) {
    sortIn(reading);
    reading.shown = reading.sorted();
    const std::vector<ListedName>& folders = reading.sortedFolders;
    const std::vector<ListedName>& files = reading.sortedFiles;

    size_t count = 0;
    const size_t room = reading.nameRoom;
    for (const ListedName& n : folders) count += fitsEntry(n, room);
    for (const ListedName& n : files) count += fitsEntry(n, room);

    std::unique_ptr<EntryNode[]> block(count > 0 ? new EntryNode[count] : nullptr);
    size_t used = 0;
    EntryNode* last = nullptr;
    auto append = [&](const ListedName& listed, bool isDirectory) {
        if (!fitsEntry(listed, room)) return;
        EntryNode* node = &block[used++];
        std::memcpy(node->entry.name, listed.name.c_str(), listed.name.size() + 1);
        node->entry.isDirectory = isDirectory ? 1 : 0;
        node->entry.writeTime = listed.writeTime;
        node->entry.size = listed.size;
        node->parent = reading.directory;
        node->drive = reading.drive;
        node->previous = last;
        if (last != nullptr) last->next = node;
        last = node;
    };
    for (const ListedName& n : folders) append(n, true);
    for (const ListedName& n : files) append(n, false);

    EntryNode* const first = count > 0 ? &block[0] : nullptr;
    std::unique_ptr<EntryNode[]> old;
    int32_t oldCount = 0;
    if (reading.directory != nullptr) {
        EntryNode* d = reading.directory;
        old = std::move(d->childBlock);
        oldCount = d->childCount;
        d->firstChild = first;
        d->lastChild = last;
        d->childBlock = std::move(block);
        d->childCount = static_cast<int32_t>(count);
    } else {
        DriveNode* d = reading.drive;
        old = std::move(d->block);
        oldCount = d->count;
        d->first = first;
        d->block = std::move(block);
        d->count = static_cast<int32_t>(count);
    }
    if (old != nullptr) carryOver(reading, old.get(), oldCount);
    rowsChanged();
}

namespace {

// The node of a name among the nodes of a folder's block (folders, then files, each sorted);
// null when there is none.
EntryNode* sameNamed(EntryNode* block, int32_t count, const RequesterEntry& wanted) {
    EntryNode* const end = block + count;
    EntryNode* const firstFile =
        std::partition_point(block, end, [](const EntryNode& n) { return n.entry.isDirectory; });
    int (*order)(const char*, const char*) =
        wanted.isDirectory ? compareDirectoryOrder : compareFileOrder;
    EntryNode* const from = wanted.isDirectory ? block : firstFile;
    EntryNode* const to = wanted.isDirectory ? firstFile : end;
    EntryNode* n = std::partition_point(
        from, to, [&](const EntryNode& node) { return order(node.entry.name, wanted.name) < 0; });
    // Names equal ignoring case have equal keys, so they lie here side by side.
    for (; n != to && order(n->entry.name, wanted.name) == 0; ++n)
        if (namesEqualIgnoringCase(n->entry.name, wanted.name)) return n;
    return nullptr;
}

}  // namespace

void DirectoryTree::carryOver(FolderReading& reading, EntryNode* oldBlock, int32_t oldCount) {
    // The folder has been shown anew while it is read: its old nodes go, and whatever pointed
    // at one of them, or into a folder below one, follows the node of the same name (there is
    // one: a reading only adds names). An expanded folder among them hands its children over.
    EntryNode* const newBlock =
        reading.directory != nullptr ? reading.directory->firstChild : reading.drive->first;
    const int32_t newCount =
        reading.directory != nullptr ? reading.directory->childCount : reading.drive->count;
    EntryNode* const oldEnd = oldBlock + oldCount;
    auto inOld = [oldBlock, oldEnd](const EntryNode* n) {
        return std::less_equal<const EntryNode*>()(oldBlock, n) &&
               std::less<const EntryNode*>()(n, oldEnd);
    };
    // The old node of the folder's level that holds n, or null when n is not below the folder.
    auto oldTop = [&](EntryNode* n) -> EntryNode* {
        for (; n != nullptr; n = n->parent)
            if (inOld(n)) return n;
        return nullptr;
    };
    std::vector<std::pair<EntryNode**, EntryNode*>> moves;
    auto follow = [&](EntryNode*& ref) {
        EntryNode* const top = oldTop(ref);
        if (top == nullptr) return;
        EntryNode* const now =
            newBlock != nullptr ? sameNamed(newBlock, newCount, top->entry) : nullptr;
        moves.emplace_back(&ref, ref == top ? now : (now != nullptr ? ref : nullptr));
    };
    forEachEntryReference(*this, references_, follow);
    for (std::unique_ptr<FolderReading>& r : readings_) {
        EntryNode* const top = oldTop(r->directory);
        if (top == nullptr) continue;
        EntryNode* const now =
            newBlock != nullptr ? sameNamed(newBlock, newCount, top->entry) : nullptr;
        if (now == nullptr) {
            r.reset();
        } else if (r->directory == top) {
            r->directory = now;
        }
    }
    readings_.erase(std::remove(readings_.begin(), readings_.end(), nullptr), readings_.end());
    // What the probes found follows the files' names too, so that a folder is probed as it is
    // read: both blocks hold the files in the same order.
    EntryNode* const newEnd = newBlock + newCount;
    EntryNode* to = std::partition_point(newBlock, newEnd,
                                         [](const EntryNode& n) { return n.entry.isDirectory; });
    for (EntryNode* from = oldBlock; from != oldEnd; ++from) {
        RequesterEntry& old = from->entry;
        if (old.isDirectory || old.probeRound == 0) continue;
        while (to != newEnd && compareFileOrder(to->entry.name, old.name) < 0) ++to;
        if (to == newEnd || !namesEqualIgnoringCase(to->entry.name, old.name)) continue;
        const uint32_t round = old.probeRound;
        to->entry.adoptProbe(std::move(old));
        to->entry.probeRound = round;
    }
    for (EntryNode* n = oldBlock; n != oldEnd; ++n) {
        if (!n->entry.expanded) continue;
        EntryNode* const now =
            newBlock != nullptr ? sameNamed(newBlock, newCount, n->entry) : nullptr;
        if (now == nullptr) continue;
        now->entry.expanded = 1;
        now->childBlock = std::move(n->childBlock);
        now->childCount = n->childCount;
        now->firstChild = n->firstChild;
        now->lastChild = n->lastChild;
        for (EntryNode* c = now->firstChild; c != nullptr; c = c->next) c->parent = now;
    }
    for (auto& move : moves) *move.first = move.second;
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

bool DirectoryTree::openPath(const char* path, ReadMode last) {
    if (path == nullptr || path[0] == '\0' || path[1] != ':') return false;
    const size_t length = std::strlen(path);
    if (length >= static_cast<size_t>(kTreePathSize)) return false;
    DriveNode* drive = findDrive(path[0]);
    if (drive == nullptr) return false;
    if (!drive->expanded) {
        expandDrive(drive);
        if (!drive->expanded) return false;
    }
    // Its root is looked into by name: every name of it is wanted.
    finishReading(drive);
    if (drive->first == nullptr) return false;
    selectedDrive = drive;
    selectedDirectory = nullptr;
    selectedEntry = nullptr;
    if (length <= 3) return true;

    // The names follow the drive's colon and separator; either separator splits them, and a
    // final or repeated one ends a name without starting another. Every folder on the way is
    // read again, whole when a name is looked up in it, the last one as asked.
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
            continue;
        }
        expandDirectory(node);
        selectedDirectory = node;
        EntryNode* child = findChild(node, name);
        if (child == nullptr) return true;  // the deepest node found stays selected
        selectedDirectory = child;
        node = child;
    }
    expandDirectory(node, last);
    selectedDirectory = node;
    return true;
}

void DirectoryTree::layoutRows(EntryProber& prober) {
    WholeBudget whole;
    layoutRows(prober, newProbeRound(), whole);
}

void DirectoryTree::layoutRows(EntryProber& prober, uint32_t round, WorkBudget& budget) {
    pending_.clear();
    pendingNext_ = expectedNext_ = 0;
    Layout layout{prober, round, budget, prober.fileRowsTakeHeight()};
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
            layoutLevel(d->first, layout);
        }
        layoutX_ -= 16;
    }
    listHeight = layoutY_;
    layoutStale_ = false;
}

void DirectoryTree::layoutLevel(EntryNode* first, Layout& layout) {
    if (first == nullptr) return;
    layoutX_ += 16;
    for (EntryNode* node = first; node != nullptr; node = node->next) {
        RequesterEntry& e = node->entry;
        e.x = layoutX_;
        e.y = layoutY_;
        if (e.isDirectory) {
            e.clearProbe();
            if (node == selectedDirectory) selectedDirectoryY = layoutY_;
            layoutY_ += 20;
        } else if (!layout.filesTakeHeight) {
            e.clearProbe();
        } else {
            if (e.probeRound != layout.round) {
                e.clearProbe();
                e.probeRound = 0;
                if (!layout.prober.opensFile(e) || layout.budget.allows()) {
                    layout.prober.probe(*this, *node);
                    e.probeRound = layout.round;
                } else {
                    e.awaitingProbe = 1;
                    pending_.push_back(node);
                }
            }
            layoutY_ += e.isTall() ? 39 : 19;
        }
        if (e.isDirectory && e.expanded && node->firstChild != nullptr)
            layoutLevel(node->firstChild, layout);
    }
    layoutX_ -= 16;
}

namespace {

// Probes a waiting file; true when its row changed its height.
bool probeWaiting(const DirectoryTree& tree, EntryProber& prober, uint32_t round, EntryNode* file) {
    RequesterEntry& e = file->entry;
    const bool tall = e.isTall();
    e.clearProbe();
    prober.probe(tree, *file);
    e.probeRound = round;
    return e.isTall() != tall;
}

}  // namespace

void DirectoryTree::probeOn(EntryProber& prober, uint32_t round, WorkBudget& budget, int32_t top,
                            int32_t bottom) {
    if (layoutStale_) return;
    bool moved = false;
    // The rows in view first: the waiting files lie in list order, so they are found by halves.
    auto view = std::partition_point(pending_.begin() + static_cast<std::ptrdiff_t>(pendingNext_),
                                     pending_.end(),
                                     [top](const EntryNode* n) { return n->entry.y + 39 <= top; });
    for (; view != pending_.end() && (*view)->entry.y < bottom; ++view) {
        if ((*view)->entry.probeRound == round) continue;
        if (!budget.allows()) break;
        moved |= probeWaiting(*this, prober, round, *view);
    }
    // Then from the top; the files a little ahead are announced, so that a prober that reads
    // ahead has them when their turn comes.
    for (; pendingNext_ < pending_.size(); ++pendingNext_) {
        for (; expectedNext_ < pending_.size() && expectedNext_ < pendingNext_ + kProbesAhead;
             ++expectedNext_)
            if (pending_[expectedNext_]->entry.probeRound != round)
                prober.expect(*this, *pending_[expectedNext_]);
        EntryNode* const file = pending_[pendingNext_];
        if (file->entry.probeRound == round) continue;
        if (!budget.allows()) break;
        moved |= probeWaiting(*this, prober, round, file);
    }
    if (pendingNext_ == pending_.size()) {
        pending_.clear();
        pendingNext_ = expectedNext_ = 0;
    }
    if (moved) layoutStale_ = true;
}

void DirectoryTree::probeNow(EntryProber& prober, uint32_t round, EntryNode* file) {
    if (file == nullptr || file->entry.isDirectory || !file->entry.awaitingProbe ||
        file->entry.probeRound == round)
        return;
    if (probeWaiting(*this, prober, round, file)) layoutStale_ = true;
}
