#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_folders.h"
#include "formats/directory_tree.h"

namespace {

std::string pathOf(const DirectoryTree& tree, const EntryNode* node) {
    char path[kTreePathSize];
    return tree.nodePath(path, sizeof path, node) ? path : "(refused)";
}

std::vector<std::string> namesOf(const EntryNode* first) {
    std::vector<std::string> names;
    for (; first != nullptr; first = first->next) names.push_back(first->entry.name);
    return names;
}

std::vector<std::string> driveNames(const DirectoryTree& tree) {
    std::vector<std::string> names;
    for (const DriveNode* d = tree.machines()->drives; d != nullptr; d = d->next)
        names.push_back(d->name);
    return names;
}

// C: holds LMV_Projects\Scratch\anims with two animations, a notes file and a folder tmp; D:
// is present but empty.
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        disk.drives = "CD";  // Q: is not a drive
        disk.addPath("c:\\LMV_Projects\\Scratch\\anims\\walk.LMV");
        disk.addPath("c:\\LMV_Projects\\Scratch\\anims\\run.LMV");
        disk.addPath("c:\\LMV_Projects\\Scratch\\cutouts", true);
        disk.addPath("c:\\notes.txt");
        disk.addPath("c:\\tmp", true);
    }
    FakeFolders disk;
};

TEST_F(TreeTest, ListsDrivesFromCAfterAAndPutsTheProcessFolderBack) {
    disk.current = 'D';
    disk.currentDir = "D:\\work";
    DirectoryTree tree(disk);
    EXPECT_EQ((std::vector<std::string>{"A:", "C:", "D:"}), driveNames(tree));
    EXPECT_EQ('D', disk.current);
    EXPECT_EQ("D:\\work", disk.currentDir);
    EXPECT_EQ('D', tree.savedDrive);
    EXPECT_STREQ("D:\\work", tree.savedDirectory);
    EXPECT_STREQ("Local machine", tree.machines()->name);
}

TEST_F(TreeTest, OpeningPaths) {
    struct Case {
        const char* path;
        bool result;
        const char* drive;      // selected drive afterwards ("" none)
        const char* directory;  // path of the selected directory ("" none)
    };
    const Case cases[] = {
        {"c:\\LMV_Projects\\Scratch\\anims\\", true, "C:", "C:\\LMV_Projects\\Scratch\\anims"},
        {"c:\\LMV_Projects\\Scratch\\anims", true, "C:", "C:\\LMV_Projects\\Scratch\\anims"},
        {"C:/lmv_projects/scratch/ANIMS/", true, "C:", "C:\\LMV_Projects\\Scratch\\anims"},
        {"c:\\\\LMV_Projects\\\\Scratch", true, "C:", "C:\\LMV_Projects\\Scratch"},
        // A missing middle folder selects the deepest folder found.
        {"c:\\LMV_Projects\\NoSuch\\anims", true, "C:", "C:\\LMV_Projects"},
        {"c:\\NoSuch\\anims", true, "C:", ""},
        // A name that matches a file selects the file's node.
        {"c:\\LMV_Projects\\Scratch\\anims\\walk.lmv", true,
         "C:", "C:\\LMV_Projects\\Scratch\\anims\\walk.LMV"},
        // A bare drive selects the drive and no directory.
        {"c:", true, "C:", ""},
        {"c:\\", true, "C:", ""},
        // No drive letter, a drive not in the tree, a drive that cannot be read, an empty drive.
        {"LMV_Projects\\Scratch", false, "", ""},
        {"q:\\x", false, "", ""},
        {"a:\\x", false, "", ""},
        {"d:\\x", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        DirectoryTree tree(disk);
        EXPECT_EQ(c.result, tree.openPath(c.path)) << c.path;
        EXPECT_EQ(std::string(c.drive), tree.selectedDrive ? tree.selectedDrive->name : "")
            << c.path;
        EXPECT_EQ(std::string(c.directory),
                  tree.selectedDirectory ? pathOf(tree, tree.selectedDirectory) : "")
            << c.path;
        EXPECT_EQ(nullptr, tree.selectedEntry) << c.path;
    }
}

TEST_F(TreeTest, AFailedOpeningChangesNothing) {
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch"));
    EntryNode* scratch = tree.selectedDirectory;
    for (const char* path : {"q:\\x", "x", "a:\\"}) {
        EXPECT_FALSE(tree.openPath(path)) << path;
        EXPECT_EQ(scratch, tree.selectedDirectory) << path;
        EXPECT_STREQ("C:", tree.selectedDrive->name) << path;
    }
    EXPECT_FALSE(tree.findDrive('A')->expanded);
}

TEST_F(TreeTest, TooLongPathsAndDeepNodesAreRefused) {
    // 40 nested folders of 3 letters: the path fits, but a node below 32 levels has none.
    std::string path = "c:";
    for (int i = 0; i < 40; ++i) {
        path += "\\d";
        path += static_cast<char>('a' + i % 26);
        path += static_cast<char>('a' + i / 26);
        disk.addPath(path, true);
    }
    DirectoryTree tree(disk);
    EXPECT_TRUE(tree.openPath(path.c_str()));
    ASSERT_NE(nullptr, tree.selectedDirectory);
    int depth = 0;
    for (EntryNode* n = tree.selectedDirectory; n != nullptr; n = n->parent) ++depth;
    EXPECT_EQ(kMaxTreeDepth + 1, depth) << "the 32nd level is read, its children are not expanded";
    char buffer[kTreePathSize] = "x";
    EXPECT_FALSE(tree.nodePath(buffer, sizeof buffer, tree.selectedDirectory));
    EXPECT_STREQ("", buffer);
    EXPECT_FALSE(tree.selectedDirectory->entry.expanded);

    // A path longer than the requester's buffers is refused before anything is read.
    const int before = disk.listings;
    EXPECT_FALSE(tree.openPath(("c:\\" + std::string(300, 'x')).c_str()));
    EXPECT_EQ(before, disk.listings);

    // A node path that does not fit the destination gives an empty text, never a cut one.
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    char small[12] = "x";
    EXPECT_FALSE(tree.nodePath(small, sizeof small, tree.selectedDirectory));
    EXPECT_STREQ("", small);
}

TEST_F(TreeTest, ExpandingAnExpandedDirectoryReadsItAgain) {
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    EntryNode* anims = tree.selectedDirectory;
    EXPECT_EQ((std::vector<std::string>{"run.LMV", "walk.LMV"}), namesOf(anims->firstChild));
    disk.add("c:\\LMV_Projects\\Scratch\\anims", "jump.LMV", false);
    tree.expandDirectory(anims);
    EXPECT_EQ((std::vector<std::string>{"jump.LMV", "run.LMV", "walk.LMV"}),
              namesOf(anims->firstChild));
    EXPECT_EQ(anims, anims->firstChild->parent);
    EXPECT_EQ("run.LMV", std::string(anims->lastChild->previous->entry.name));
    tree.collapseDirectory(anims);
    EXPECT_EQ(nullptr, anims->firstChild);
    EXPECT_EQ(nullptr, anims->lastChild);
    EXPECT_FALSE(anims->entry.expanded);
}

TEST_F(TreeTest, FolderThatCannotBeListedIsExpandedAndEmpty) {
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\tmp"));
    EXPECT_TRUE(tree.selectedDirectory->entry.expanded);
    EXPECT_EQ(nullptr, tree.selectedDirectory->firstChild);
}

TEST_F(TreeTest, FindAndPaths) {
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    DriveNode* c = tree.findDrive('c');
    EntryNode* projects = tree.findSibling(c->first->next, "lmv_PROJECTS");
    ASSERT_NE(nullptr, projects);
    EXPECT_EQ(projects, tree.findSibling(c->first, "LMV_Projects"));
    EXPECT_EQ(nullptr, tree.findSibling(nullptr, "x"));
    EXPECT_EQ(nullptr, tree.findChild(projects, "anims")) << "only children, not grandchildren";
    EntryNode* scratch = tree.findChild(projects, "SCRATCH");
    ASSERT_NE(nullptr, scratch);
    EXPECT_EQ('C', tree.driveLetterOf(projects));
    EXPECT_EQ("C:\\LMV_Projects", pathOf(tree, projects));
    EXPECT_EQ("C:\\LMV_Projects\\Scratch\\anims\\walk.LMV",
              pathOf(tree, tree.findChild(tree.selectedDirectory, "walk.lmv")));
    EXPECT_EQ("C:\\notes.txt", pathOf(tree, tree.findSibling(c->first, "NOTES.TXT")));
}

// Everything that can point into the tree, set to nodes inside one subtree, to see that
// freeing it clears them all and leaves the rest alone. Run under ASan: a pointer left behind
// would be read after it was freed by the next use.
struct PointersInto {
    explicit PointersInto(DirectoryTree& t) : tree(t), page(t), worker(t) {
        tree.addReference(&plain);
    }
    ~PointersInto() { tree.removeReference(&plain); }
    void pointAll(EntryNode* a, EntryNode* b) {
        tree.selectedEntry = a;
        tree.selectedDirectory = b;
        tree.pressedDirectory = tree.releasedDirectory = b;
        tree.pressedFile = tree.releasedFile = a;
        tree.lastClickedEntry = a;
        page.set(b);
        worker.set(a);
        plain = a;
    }
    std::vector<EntryNode*> all() const {
        return {tree.selectedEntry,    tree.selectedDirectory,
                tree.pressedDirectory, tree.releasedDirectory,
                tree.pressedFile,      tree.releasedFile,
                tree.lastClickedEntry, page.get(),
                worker.get(),          plain};
    }
    DirectoryTree& tree;
    TreeReference page;
    TreeReference worker;
    EntryNode* plain = nullptr;
};

TEST_F(TreeTest, CollapsingAFolderThatHoldsTheSelectionClearsEveryReference) {
    DirectoryTree tree(disk);
    PointersInto refs(tree);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    EntryNode* anims = tree.selectedDirectory;
    EntryNode* scratch = anims->parent;
    EntryNode* projects = scratch->parent;
    EntryNode* walk = tree.findChild(anims, "walk.LMV");

    refs.pointAll(walk, anims);
    tree.collapseDirectory(projects);
    for (EntryNode* p : refs.all()) EXPECT_EQ(nullptr, p);

    // Collapsing a directory keeps the pointers to itself and to what lies elsewhere.
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    anims = tree.selectedDirectory;
    walk = tree.findChild(anims, "walk.LMV");
    EntryNode* notes = tree.findSibling(tree.findDrive('C')->first, "notes.txt");
    refs.pointAll(notes, anims);
    tree.collapseDirectory(anims);
    for (EntryNode* p : refs.all()) EXPECT_TRUE(p == notes || p == anims);
    EXPECT_STREQ("notes.txt", tree.selectedEntry->entry.name);

    // Reading a directory again frees its children: pointers to them are cleared.
    tree.expandDirectory(anims);
    refs.pointAll(tree.findChild(anims, "run.LMV"), tree.findChild(anims, "walk.LMV"));
    tree.expandDirectory(anims);
    for (EntryNode* p : refs.all()) EXPECT_EQ(nullptr, p);

    // Collapsing the drive clears everything on it; the drives stay selected.
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims\\walk.LMV"));
    refs.pointAll(tree.selectedDirectory, tree.selectedDirectory->parent);
    tree.collapseDrive(tree.findDrive('C'));
    for (EntryNode* p : refs.all()) EXPECT_EQ(nullptr, p);
    EXPECT_EQ(nullptr, tree.findDrive('C')->first);
    EXPECT_FALSE(tree.findDrive('C')->expanded);
    EXPECT_STREQ("C:", tree.selectedDrive->name);
}

TEST_F(TreeTest, AReferenceThatGoesAwayIsForgotten) {
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    EntryNode* anims = tree.selectedDirectory;
    {
        TreeReference gone(tree);
        gone.set(anims->firstChild);
    }
    // The reference's storage is gone; freeing the node must not write to it (ASan sees it).
    tree.collapseDirectory(anims);
    SUCCEED();
}

TEST_F(TreeTest, LayoutPlacesRowsByLevelAndHeight) {
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    PlainProber prober;
    tree.layoutRows(prober);
    // Machine 20, A: 36, C: 52, then LMV_Projects 68, Scratch 88, anims 108, run 128, walk 147,
    // cutouts 166, tmp 186, notes 206, D: 225.
    const MachineNode* m = tree.machines();
    EXPECT_EQ(24, m->x);
    EXPECT_EQ(20, m->y);
    DriveNode* c = tree.findDrive('C');
    EXPECT_EQ(40, c->x);
    EXPECT_EQ(52, c->y);
    EXPECT_EQ(68, tree.selectedDriveBottom);
    EntryNode* anims = tree.selectedDirectory;
    EXPECT_EQ(88, anims->entry.x);
    EXPECT_EQ(108, anims->entry.y);
    EXPECT_EQ(108, tree.selectedDirectoryY);
    EXPECT_EQ(104, anims->firstChild->entry.x);
    EXPECT_EQ(147, anims->lastChild->entry.y);
    EXPECT_EQ(225, tree.findDrive('D')->y);
    EXPECT_EQ(241, tree.listHeight);
    EXPECT_EQ(3, prober.probes);

    // The project purposes: no probes, and file rows take no height.
    PlainProber projects(false);
    tree.layoutRows(projects);
    EXPECT_EQ(0, projects.probes);
    EXPECT_EQ(128, anims->firstChild->entry.y);
    EXPECT_EQ(128, anims->lastChild->entry.y);
    EXPECT_EQ(128, anims->parent->lastChild->entry.y) << "cutouts follows anims' file rows";
    EXPECT_EQ(241 - 3 * 19, tree.listHeight);
}

TEST_F(TreeTest, TopLevelIsFoldersThenFilesEachSortedWithoutRepeats) {
    disk.add("c:", "Beta", true);
    disk.add("c:", "alpha", true);
    disk.add("c:", "_old", true);
    disk.add("c:", "ALPHA", true);  // a second folder of the same name ignoring case
    disk.add("c:", "b.LMV", false);
    disk.add("c:", "readme", false);
    disk.add("c:", "Tmp", false);  // a file named like a folder
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:"));
    EXPECT_EQ((std::vector<std::string>{"_old", "alpha", "Beta", "LMV_Projects", "tmp", "readme",
                                        "b.LMV", "notes.txt"}),
              namesOf(tree.findDrive('C')->first));
    for (const EntryNode* n = tree.findDrive('C')->first; n != nullptr; n = n->next) {
        EXPECT_EQ(nullptr, n->parent);
        EXPECT_EQ(tree.findDrive('C'), n->drive);
        if (n->next != nullptr) {
            EXPECT_EQ(n, n->next->previous);
        }
    }
}

// A name is listed only when the path it makes with its folder's fits the program's paths (255
// characters): every row the list shows can then be probed, loaded and saved by its path. A
// name too long for that, or for an entry, is left out, never cut into another file's name.
TEST_F(TreeTest, NamesWhosePathDoesNotFitAreLeftOutNeverCut) {
    // "c:\" and 252 characters make 255; "c:\LMV_Projects\" and 239 do.
    const std::string longest(252, 'n'), folderLongest(239, 'f');
    disk.add("c:", std::string(256, 'm'), false);
    disk.add("c:", std::string(253, 'o'), true);
    disk.add("c:", longest, true);
    disk.add("c:", "", false);
    disk.add("c:\\LMV_Projects", folderLongest, false);
    disk.add("c:\\LMV_Projects", std::string(240, 'g'), false);
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:"));
    EXPECT_EQ((std::vector<std::string>{"LMV_Projects", longest, "tmp", "notes.txt"}),
              namesOf(tree.findDrive('C')->first));
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects"));
    EXPECT_EQ((std::vector<std::string>{"Scratch", folderLongest}),
              namesOf(tree.selectedDirectory->firstChild));
    char path[kTreePathSize];
    for (const EntryNode* n = tree.selectedDirectory->firstChild; n != nullptr; n = n->next)
        EXPECT_TRUE(tree.nodePath(path, sizeof path, n)) << n->entry.name;
    // The folder whose own path just fits is read, and holds nothing whose path would fit.
    EntryNode* deep = tree.findSibling(tree.findDrive('C')->first, longest.c_str());
    ASSERT_NE(nullptr, deep);
    disk.add("c:\\" + longest, "x", false);
    tree.expandDirectory(deep);
    EXPECT_TRUE(deep->entry.expanded);
    EXPECT_EQ(nullptr, deep->firstChild);
    // A path longer than that is refused whole.
    EXPECT_FALSE(tree.openPath(("c:\\" + std::string(253, 'o')).c_str()));
}

}  // namespace
