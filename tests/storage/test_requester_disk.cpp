// The requester's tree, lister and probes on a real folder mapped as drive C: through the host
// layer's drive map.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "formats/directory_tree.h"
#include "platform/dir_lister.h"
#include "platform/host/paths.h"
#include "storage/requester_disk.h"

namespace {

std::vector<std::string> namesOf(const EntryNode* first) {
    std::vector<std::string> names;
    for (; first != nullptr; first = first->next) names.push_back(first->entry.name);
    return names;
}

void writeAnimation(const std::string& path, int32_t last) {
    std::vector<uint8_t> b = {'L', 'M', 'V', 'A', ' ', ' ', ' ', ' '};
    auto put = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(949);
    put(0x41C80000);  // 25.0f
    put(0);
    put(static_cast<uint32_t>(last));
    put(0);
    put(static_cast<uint32_t>(last));
    put(720);
    put(576);
    b.insert(b.end(), 6480, 0x80);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

// C: holds LMV_Projects\Scratch\anims with an animation, and in anims the things a listing
// must never open: a FIFO, a link to a device, a dangling link. D: is an empty folder.
class RequesterDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lmv_requester_XXXXXX";
        root_ = mkdtemp(tmpl);
        const std::string c = root_ + "/c";
        anims_ = c + "/LMV_Projects/Scratch/anims";
        for (const std::string& d :
             {c, root_ + "/d", c + "/LMV_Projects", c + "/LMV_Projects/Scratch", anims_,
              c + "/LMV_Projects/Scratch/misc"})
            mkdir(d.c_str(), 0755);
        writeAnimation(anims_ + "/walk.LMV", 24);
        std::ofstream(anims_ + "/notes.txt") << "x";
        mkfifo((anims_ + "/pipe.LMV").c_str(), 0644);
        symlink("/dev/zero", (anims_ + "/zero.LMV").c_str());
        symlink((anims_ + "/gone.LMV").c_str(), (anims_ + "/dangling.LMV").c_str());
        setenv("LUMIVANE_DRIVES", ("C=" + c + ";D=" + root_ + "/d").c_str(), 1);
        host::initDrives();
    }
    void TearDown() override {
        unsetenv("LUMIVANE_DRIVES");
        host::initDrives();
        EXPECT_EQ(0, system(("chmod -R u+rwx '" + root_ + "'; rm -rf '" + root_ + "'").c_str()));
    }
    std::string root_, anims_;
    DirLister lister;
    DirListerSource source{lister};
};

TEST_F(RequesterDiskTest, OpensPathsThroughTheDriveMap) {
    ASSERT_TRUE(lister.changeDirectory("c:\\LMV_Projects"));
    DirectoryTree tree(source);
    struct Case {
        const char* path;
        bool result;
        const char* selected;  // path of the selected directory, "" for none
    };
    const Case cases[] = {
        {"c:\\LMV_Projects\\Scratch\\anims\\", true, "C:\\LMV_Projects\\Scratch\\anims"},
        {"C:/lmv_projects/SCRATCH/anims", true, "C:\\LMV_Projects\\Scratch\\anims"},
        {"c:\\LMV_Projects\\NoSuch\\anims", true, "C:\\LMV_Projects"},
        {"c:", true, ""},
        {"q:\\x", false, ""},
        {"a:\\", false, ""},
        {"d:\\", false, ""},  // a drive whose root holds nothing
    };
    for (const Case& c : cases) {
        tree.selectedDirectory = nullptr;
        EXPECT_EQ(c.result, tree.openPath(c.path)) << c.path;
        char path[kTreePathSize] = "";
        if (tree.selectedDirectory != nullptr)
            tree.nodePath(path, sizeof path, tree.selectedDirectory);
        EXPECT_STREQ(c.selected, path) << c.path;
    }
    // Reading drives leaves the process where the tree found it once put back.
    tree.restoreSavedFolder();
    EXPECT_EQ('C', lister.currentDrive());
    char buffer[256];
    EXPECT_STREQ("C:\\LMV_Projects", lister.currentDirectory(buffer, sizeof buffer));
}

TEST_F(RequesterDiskTest, SpecialFilesAreNeitherListedNorOpened) {
    DirectoryTree tree(source);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    EXPECT_EQ((std::vector<std::string>{"walk.LMV", "notes.txt"}),
              namesOf(tree.selectedDirectory->firstChild));

    // Layout with the animation probe: the animation shows its header, nothing blocks.
    HostProbeFiles files;
    PurposeProber prober(1, files);
    tree.layoutRows(prober);
    const RequesterEntry& walk = tree.findChild(tree.selectedDirectory, "WALK.lmv")->entry;
    EXPECT_EQ(25, walk.frames);
    ASSERT_NE(nullptr, walk.preview);
    EXPECT_EQ(128 + 0, walk.preview[0]);

    // Opened by name, they are refused at once: a FIFO without a writer would otherwise wait.
    for (const char* name : {"pipe.LMV", "zero.LMV", "dangling.LMV", "nosuch.LMV"}) {
        const std::string path = std::string("c:\\LMV_Projects\\Scratch\\anims\\") + name;
        EXPECT_EQ(nullptr, files.open(path.c_str())) << name;
        RequesterEntry e;
        std::snprintf(e.name, sizeof e.name, "%s", name);
        EXPECT_FALSE(probeAnimationFile(e, path.c_str(), files)) << name;
    }
}

TEST_F(RequesterDiskTest, AFolderThatCannotBeReadShowsNoChildren) {
    // A folder that went away after it was listed: opened, it is expanded and empty.
    DirectoryTree tree(source);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch"));
    EntryNode* misc = tree.findChild(tree.selectedDirectory, "misc");
    ASSERT_NE(nullptr, misc);
    const std::string folder = anims_ + "/../misc";
    ASSERT_EQ(0, rmdir(folder.c_str()));
    tree.expandDirectory(misc);
    EXPECT_TRUE(misc->entry.expanded);
    EXPECT_EQ(nullptr, misc->firstChild);

    // A folder without read permission, for a user who is held to permissions (the super-user
    // reads it anyway).
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/hidden.LMV") << "x";
    chmod(folder.c_str(), 0);
    tree.expandDirectory(misc);
    EXPECT_TRUE(misc->entry.expanded);
    if (access(folder.c_str(), R_OK) != 0) {
        EXPECT_EQ(nullptr, misc->firstChild);
    }
}

TEST_F(RequesterDiskTest, CollapsingTheDriveClearsEveryReference) {
    DirectoryTree tree(source);
    TreeReference worker(tree);
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims\\walk.LMV"));
    EntryNode* walk = tree.selectedDirectory;
    tree.selectedEntry = tree.lastClickedEntry = tree.pressedFile = tree.releasedFile = walk;
    tree.selectedDirectory = tree.pressedDirectory = tree.releasedDirectory = walk->parent;
    worker.set(walk);
    tree.collapseDrive(tree.findDrive('C'));
    for (EntryNode* p :
         {tree.selectedEntry, tree.lastClickedEntry, tree.pressedFile, tree.releasedFile,
          tree.selectedDirectory, tree.pressedDirectory, tree.releasedDirectory, worker.get()})
        EXPECT_EQ(nullptr, p);
    // The drive opens again from the disk.
    ASSERT_TRUE(tree.openPath("c:\\LMV_Projects\\Scratch\\anims"));
    EXPECT_NE(nullptr, tree.findChild(tree.selectedDirectory, "walk.LMV"));
}

}  // namespace
