#pragma once
// The requester's tree of the disks: one machine node holding the drives; a drive, once
// expanded, holding the directories and files of its root; a directory, once expanded, holding
// its own. Read from the disk on demand and kept between openings of the requester.
//
// The tree owns every node. Everything else only points into it: the selection, the pressed
// and released rows and the last clicked entry (fields of the tree), and whatever other
// pointer a holder registers with addReference (pages that remember a folder, workers). When
// nodes are freed every one of those that pointed at a freed node is set to null, so no
// pointer into the tree is ever left dangling.
//
// A folder is read whole when it is expanded, or a part at a time (ReadMode::InSteps): then
// readOn goes on with it a budget of work at a time, between the steps of the program, and the
// names read so far are shown, sorted, each time they have doubled. The children of one reading
// of a folder are made together, in list order, in one block; when a folder still being read
// is shown anew, the pointers into it move to the nodes of the same names. Probes that open a
// file are likewise spread over the steps (layoutRows with a round and a budget, probeOn); a
// file waiting for its probe is laid out as tall.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/folder_source.h"
#include "formats/requester_entry.h"

constexpr int kTreePathSize = 256;  // paths of at most 255 characters and the terminator
constexpr int kMaxTreeDepth = 32;   // levels a path may have below its drive

struct DriveNode;

struct EntryNode {
    RequesterEntry entry;
    EntryNode* next = nullptr;
    EntryNode* previous = nullptr;
    EntryNode* firstChild = nullptr;
    EntryNode* lastChild = nullptr;
    EntryNode* parent = nullptr;  // null at the top level of a drive
    DriveNode* drive = nullptr;   // the drive that holds the node, at any depth
    // The children of one reading of a folder are made together and freed together, so they
    // live in one block that the folder owns, in list order: firstChild is its first node and
    // childCount the number of nodes in it.
    std::unique_ptr<EntryNode[]> childBlock;
    int32_t childCount = 0;
};

struct DriveNode {
    char name[kEntryNameSize] = {};  // "C:"
    int32_t x = 0, y = 0;
    uint8_t expanded = 0;        // the root has been read
    EntryNode* first = nullptr;  // the top level of the drive; null while collapsed
    DriveNode* next = nullptr;
    std::unique_ptr<EntryNode[]> block;  // the nodes of the top level, in list order
    int32_t count = 0;                   // how many
};

struct MachineNode {
    char name[kEntryNameSize] = {};  // "Local machine"
    int32_t kind = 2;                // holds a list of drives
    int32_t x = 0, y = 0;
    uint8_t expanded = 1;
    DriveNode* drives = nullptr;
    MachineNode* next = nullptr;
};

class DirectoryTree;

// Decides, at every layout, what a file is for the requester's current purpose (sets the
// entry's kind, frames, rate, size and preview), and whether file rows take height at all.
class EntryProber {
public:
    virtual ~EntryProber() = default;
    virtual void probe(const DirectoryTree& tree, EntryNode& file) = 0;
    // False for the project purposes: their file rows take no height in the layout.
    virtual bool fileRowsTakeHeight() const { return true; }
    // Whether the probe of this file opens it. Such probes are the slow ones: a layout with a
    // budget runs them while the budget allows and leaves the others waiting; a probe that
    // looks only at the name always runs.
    virtual bool opensFile(const RequesterEntry&) const { return false; }
    // The file waits for its probe, which opens it: a prober that can read files ahead may
    // start on it now.
    virtual void expect(const DirectoryTree&, const EntryNode&) {}
};

// How much work the current step may still do: reading folders and probing files go on while
// it allows and stop for the next step when it does not.
class WorkBudget {
public:
    virtual ~WorkBudget() = default;
    // Whether one more piece of work may be done: a few dozen names of a listing, or one probe.
    virtual bool allows() = 0;
};

// A budget that always allows.
class WholeBudget final : public WorkBudget {
public:
    bool allows() override { return true; }
};

// Names are compared ignoring case: 'A'..'Z' mapped to 'a'..'z', then as unsigned bytes.
int compareNamesIgnoringCase(const char* a, const char* b);
bool namesEqualIgnoringCase(const char* a, const char* b);

class DirectoryTree {
public:
    // Builds the machine node and its drive list through the source, then puts the source's
    // current drive and directory back as they were.
    explicit DirectoryTree(FolderSource& source);
    ~DirectoryTree();
    DirectoryTree(const DirectoryTree&) = delete;
    DirectoryTree& operator=(const DirectoryTree&) = delete;

    MachineNode* machines() const { return machine_; }
    // The drive of a letter (either case), or null.
    DriveNode* findDrive(char letter) const;

    // Reads the drive's root when it is collapsed and the drive can be selected; a drive that
    // cannot stays collapsed (callers look at its expanded flag). Read in steps, the drive is
    // expanded at once and its root fills as readOn reads it.
    void expandDrive(DriveNode* drive, ReadMode mode = ReadMode::AtOnce);
    void collapseDrive(DriveNode* drive);
    // (Re-)reads a directory's children; collapses it first when it is expanded, so expanding
    // an expanded directory reads it again. Nothing for null or a file. A directory whose path
    // does not fit kTreePathSize, or lies deeper than kMaxTreeDepth, stays collapsed.
    void expandDirectory(EntryNode* node, ReadMode mode = ReadMode::AtOnce);
    void collapseDirectory(EntryNode* node);

    // Goes on reading the folders that are read in steps (the one expanded last first) while
    // the budget allows. True when rows were placed or changed: the tree wants a layout.
    bool readOn(WorkBudget& budget);
    // Whether a folder is still being read in steps, and whether any is.
    bool isBeingRead(const DriveNode* drive, const EntryNode* directory) const;
    bool isReading() const { return !readings_.empty(); }
    // Reads the rest of a folder that is being read in steps at once (a look-up by name needs
    // every name); nothing for a folder that is not.
    void finishReading(EntryNode* directory);
    void finishReading(DriveNode* drive);
    // Ends every reading in steps; the folders they were reading are collapsed, as a folder
    // shown half read would pass for a whole one.
    void stopReading();

    // From the first sibling of node, the first whose name equals name ignoring case.
    EntryNode* findSibling(EntryNode* node, const char* name) const;
    // Among node's children, the first whose name equals name ignoring case.
    EntryNode* findChild(EntryNode* node, const char* name) const;
    // The letter of the drive whose top level holds the top-level node; 0 when none does.
    char driveLetterOf(const EntryNode* node) const;
    // The absolute path of a node ("c:\LMV_Projects\scratch\anims"; a directory without a final
    // backslash). False, with destination empty, when it does not fit size bytes or the node
    // lies deeper than kMaxTreeDepth.
    bool nodePath(char* destination, int size, const EntryNode* node) const;

    // Expands the tree along a typed path ("c:\a\b", "c:/a/b/", "c:") and selects what it
    // reaches: true with the deepest node found selected; false, changing nothing, without a
    // drive letter, for a drive that is not in the tree or cannot be read or has an empty root,
    // and for a path longer than kTreePathSize - 1. The folders on the way are read whole, as
    // their names are looked into; the last one as `last` says.
    bool openPath(const char* path, ReadMode last = ReadMode::AtOnce);

    // Gives every row its place and every file its probe; sets listHeight, selectedDriveBottom
    // (when the selected drive is laid out) and selectedDirectoryY (when the selected directory
    // is).
    void layoutRows(EntryProber& prober);
    // The same, with the probes spread over steps: a file probed in this round keeps what its
    // probe found; any other is probed now when its probe only looks at its name, or opens the
    // file and the budget allows; otherwise it waits (for probeOn), laid out as tall. What the
    // probes found of a folder still being read stays with the files' names when it is shown
    // anew.
    void layoutRows(EntryProber& prober, uint32_t round, WorkBudget& budget);
    // A number for a round of probes that no file has been probed in yet.
    uint32_t newProbeRound() { return ++probeRounds_; }
    // Probes waiting files while the budget allows: first those whose rows lie between the list
    // y top and bottom (the rows in view), then the others from the top. A file whose row
    // changes its height makes the layout stale.
    void probeOn(EntryProber& prober, uint32_t round, WorkBudget& budget, int32_t top,
                 int32_t bottom);
    // Probes one waiting file now (a row the animator clicked); nothing for any other node.
    void probeNow(EntryProber& prober, uint32_t round, EntryNode* file);
    bool probesPending() const { return pendingNext_ < pending_.size(); }
    // False from a change of the tree's rows until the next layout: the rows' places are
    // then not to be trusted.
    bool layoutCurrent() const { return !layoutStale_; }
    // A count of the changes of the tree's rows (folders read, expanded, collapsed, shown anew
    // while they are read): whoever looks a name up in the rows looks again when it has moved.
    uint32_t rowChanges() const { return rowChanges_; }

    // Puts the process's current drive and directory back to those of the tree's building.
    void restoreSavedFolder();

    // Registers a pointer into the tree that is to be cleared when its node is freed; the
    // holder removes it before the pointer itself goes away.
    void addReference(EntryNode** slot);
    void removeReference(EntryNode** slot);

    // The selection and the rows the pointer pressed and released (drawn and recorded by the
    // row drawing, read and cleared by the requester and its pages).
    EntryNode* selectedEntry = nullptr;
    EntryNode* selectedDirectory = nullptr;
    DriveNode* selectedDrive = nullptr;
    EntryNode* pressedDirectory = nullptr;
    EntryNode* releasedDirectory = nullptr;
    EntryNode* pressedFile = nullptr;
    EntryNode* releasedFile = nullptr;
    DriveNode* pressedDrive = nullptr;
    DriveNode* releasedDrive = nullptr;
    // The entry clicked last, for the double-click test.
    EntryNode* lastClickedEntry = nullptr;

    // The process's drive and directory when the tree was built.
    char savedDrive = 'C';
    char savedDirectory[kTreePathSize] = {};

    // Results of the last layout.
    int32_t listHeight = 452;
    int32_t selectedDriveBottom = 0;
    int32_t selectedDirectoryY = 0;

private:
    struct FolderReading;
    struct Layout;

    void startReading(DriveNode* drive, EntryNode* directory, const char* folder, ReadMode mode);
    void finishReadingAt(size_t index);
    // Sorts the names just read in with those read before.
    static void sortIn(FolderReading& reading);
    // Makes the folder's nodes from the names read so far, in place of those it had.
    void placeNames(FolderReading& reading);
    void carryOver(FolderReading& reading, EntryNode* oldBlock, int32_t oldCount);
    void dropReadings(bool (*within)(const FolderReading&, const void*), const void* what);
    void rowsChanged();
    void layoutLevel(EntryNode* first, Layout& layout);

    FolderSource& source_;
    MachineNode* machine_ = nullptr;
    std::vector<EntryNode**> references_;
    int32_t layoutX_ = 0, layoutY_ = 0;
    std::vector<std::unique_ptr<FolderReading>> readings_;
    uint32_t probeRounds_ = 0;
    // The files that wait for their probe, in list order, and the first not yet looked at.
    std::vector<EntryNode*> pending_;
    size_t pendingNext_ = 0;
    size_t expectedNext_ = 0;  // the first not yet announced to the prober
    bool layoutStale_ = true;
    uint32_t rowChanges_ = 0;
};

// A registered pointer into the tree, for holders that come and go: cleared when its node is
// freed, unregistered when it goes away.
class TreeReference {
public:
    explicit TreeReference(DirectoryTree& tree) : tree_(tree) { tree_.addReference(&node_); }
    ~TreeReference() { tree_.removeReference(&node_); }
    TreeReference(const TreeReference&) = delete;
    TreeReference& operator=(const TreeReference&) = delete;

    EntryNode* get() const { return node_; }
    void set(EntryNode* node) { node_ = node; }

private:
    DirectoryTree& tree_;
    EntryNode* node_ = nullptr;
};
