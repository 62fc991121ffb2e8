// Folders read a part at a time and files probed a part at a time, as the file window does it
// for a big folder: what shows after each step, where the pointers into the tree go when a
// folder is shown anew, and what a step's budget lets the probes do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fake_folders.h"
#include "formats/directory_tree.h"
#include "formats/entry_sort.h"

namespace {

// A budget of so many pieces of work.
class Pieces final : public WorkBudget {
public:
    explicit Pieces(int n) : left_(n) {}
    bool allows() override {
        if (left_ == 0) return false;
        --left_;
        return true;
    }

private:
    int left_;
};

std::vector<std::string> namesOf(const EntryNode* first) {
    std::vector<std::string> names;
    for (; first != nullptr; first = first->next) names.push_back(first->entry.name);
    return names;
}

bool endsWithLmv(const char* name) {
    const char* extension = nameExtension(name);
    return extension != nullptr && namesEqualIgnoringCase(extension, "lmv");
}

// Opens (so it says) every .lmv file and finds an animation in it, unless its name is in
// `plain`; counts its probes by name.
class CountingProber final : public EntryProber {
public:
    void probe(const DirectoryTree&, EntryNode& file) override {
        ++probes[file.entry.name];
        if (endsWithLmv(file.entry.name) && plain.count(file.entry.name) == 0)
            file.entry.frames = 12;
    }
    bool opensFile(const RequesterEntry& entry) const override { return endsWithLmv(entry.name); }
    void expect(const DirectoryTree&, const EntryNode& file) override {
        expected.insert(file.entry.name);
    }
    int total() const {
        int n = 0;
        for (const auto& p : probes) n += p.second;
        return n;
    }
    std::map<std::string, int> probes;
    std::set<std::string> plain;
    std::set<std::string> expected;
};

// Whether the names are in the requester's order (folders first, then files) and hold no two
// names equal ignoring case.
::testing::AssertionResult inListOrder(const EntryNode* first) {
    for (const EntryNode* n = first; n != nullptr && n->next != nullptr; n = n->next) {
        const EntryNode* m = n->next;
        const bool ordered =
            n->entry.isDirectory != m->entry.isDirectory
                ? n->entry.isDirectory != 0
                : (n->entry.isDirectory ? compareDirectoryOrder(n->entry.name, m->entry.name)
                                        : compareFileOrder(n->entry.name, m->entry.name)) < 0;
        if (!ordered)
            return ::testing::AssertionFailure() << n->entry.name << " before " << m->entry.name;
    }
    return ::testing::AssertionSuccess();
}

// Whether every name of `part` is in `whole`, in the same order.
bool isPartOf(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    auto at = whole.begin();
    for (const std::string& name : part) {
        at = std::find(at, whole.end(), name);
        if (at == whole.end()) return false;
    }
    return true;
}

// C:\big holds 1,500 entries listed in no order: folders, animations and other files, two
// names that differ only in case, and a file named as a folder ignoring case.
class FolderReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::pair<std::string, bool>> items;
        for (int i = 0; i < 20; ++i) items.push_back({"Folder" + std::to_string(i), true});
        for (int i = 0; i < 900; ++i) items.push_back({"shot" + std::to_string(i) + ".LMV", false});
        for (int i = 0; i < 576; ++i) items.push_back({"bg" + std::to_string(i) + ".tga", false});
        items.push_back({"SHOT7.lmv", false});  // equal to shot7.LMV ignoring case
        items.push_back({"folder3", false});    // equal to the folder Folder3 ignoring case
        items.push_back({"readme", false});
        items.push_back({"aaa", true});
        std::shuffle(items.begin(), items.end(), std::mt19937(7));
        for (const auto& item : items) disk.add("c:\\big", item.first, item.second);
        disk.add("c:\\big\\aaa", "inside.lmv", false);
        disk.add("c:", "big", true);

        DirectoryTree whole(disk);
        ASSERT_TRUE(whole.openPath("c:\\big"));
        expected = namesOf(whole.selectedDirectory->firstChild);
    }

    // Reads on, two pieces a step, until the tree has no reading left; calls `each` after
    // every step. The number of steps.
    template <typename Each>
    int readToTheEnd(DirectoryTree& tree, Each each) {
        int steps = 0;
        while (tree.isReading() && steps < 10000) {
            Pieces budget(2);
            tree.readOn(budget);
            ++steps;
            each();
        }
        return steps;
    }

    FakeFolders disk;
    std::vector<std::string> expected;  // the folder read whole
};

TEST_F(FolderReadingTest, AFolderReadInStepsShowsItsNamesSortedAsTheyComeAndEndsAsOneReadWhole) {
    EXPECT_EQ(21u + 1477, expected.size()) << "the repeat and the file named as a folder left out";
    EXPECT_EQ("aaa", expected.front());
    EXPECT_EQ("readme", expected[21]) << "files without an extension first";

    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\big", ReadMode::InSteps));
    EntryNode* big = tree.selectedDirectory;
    ASSERT_NE(nullptr, big);
    EXPECT_TRUE(big->entry.expanded) << "open at once, filling as it is read";
    EXPECT_TRUE(tree.isBeingRead(big->drive, big));
    EXPECT_EQ(nullptr, big->firstChild);

    std::vector<size_t> shown;
    const int steps = readToTheEnd(tree, [&] {
        const std::vector<std::string> now = namesOf(big->firstChild);
        if (shown.empty() || shown.back() != now.size()) shown.push_back(now.size());
        EXPECT_TRUE(inListOrder(big->firstChild));
        EXPECT_TRUE(isPartOf(now, expected)) << now.size() << " names shown";
        EXPECT_EQ(now.size(), static_cast<size_t>(big->childCount));
        for (const EntryNode* n = big->firstChild; n != nullptr; n = n->next)
            EXPECT_EQ(big, n->parent);
    });
    EXPECT_GT(steps, 5);
    EXPECT_GE(shown.size(), 3u) << "shown more than once before its end";
    EXPECT_EQ(expected, namesOf(big->firstChild));
    EXPECT_FALSE(tree.isReading());
    EXPECT_EQ(big->lastChild, &big->firstChild[big->childCount - 1]);
}

TEST_F(FolderReadingTest, PointersIntoAFolderFollowTheirNamesWhenItIsShownAnew) {
    DirectoryTree tree(disk);
    TreeReference page(tree);
    ASSERT_TRUE(tree.openPath("c:\\big", ReadMode::InSteps));
    EntryNode* big = tree.selectedDirectory;
    // Read until aaa and some animation show.
    EntryNode* aaa = nullptr;
    EntryNode* shot = nullptr;
    for (int i = 0; i < 1000 && (aaa == nullptr || shot == nullptr); ++i) {
        Pieces budget(1);
        tree.readOn(budget);
        aaa = tree.findChild(big, "aaa");
        for (EntryNode* n = big->firstChild; n != nullptr && shot == nullptr; n = n->next)
            if (endsWithLmv(n->entry.name)) shot = n;
    }
    ASSERT_NE(nullptr, aaa);
    ASSERT_NE(nullptr, shot);
    ASSERT_TRUE(tree.isReading());
    const std::string shotName = shot->entry.name;
    tree.expandDirectory(aaa);
    ASSERT_NE(nullptr, aaa->firstChild);
    tree.selectedEntry = shot;
    tree.pressedFile = tree.releasedFile = shot;
    tree.lastClickedEntry = aaa->firstChild;  // a node below the folder
    page.set(aaa);

    readToTheEnd(tree, [] {});
    EntryNode* const aaaNow = tree.findChild(big, "aaa");
    EntryNode* const shotNow = tree.findChild(big, shotName.c_str());
    EXPECT_EQ(shotNow, tree.selectedEntry);
    EXPECT_EQ(shotNow, tree.pressedFile);
    EXPECT_EQ(shotNow, tree.releasedFile);
    EXPECT_EQ(aaaNow, page.get());
    ASSERT_TRUE(aaaNow->entry.expanded) << "an open folder stays open with its children";
    ASSERT_NE(nullptr, aaaNow->firstChild);
    EXPECT_STREQ("inside.lmv", aaaNow->firstChild->entry.name);
    EXPECT_EQ(aaaNow, aaaNow->firstChild->parent);
    EXPECT_EQ(aaaNow->firstChild, tree.lastClickedEntry);
}

TEST_F(FolderReadingTest, AFolderBelowOneBeingReadIsReadOnWhenTheOuterIsShownAnew) {
    disk.add("c:\\big", "zzz", true);
    for (int i = 0; i < 400; ++i) disk.add("c:\\big\\aaa", "deep" + std::to_string(i), false);
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\big", ReadMode::InSteps));
    EntryNode* big = tree.selectedDirectory;
    EntryNode* aaa = nullptr;
    for (int i = 0; i < 1000 && aaa == nullptr; ++i) {
        Pieces budget(1);
        tree.readOn(budget);
        aaa = tree.findChild(big, "aaa");
    }
    ASSERT_NE(nullptr, aaa);
    // The inner folder, read in steps too, is read first (the one opened last).
    tree.expandDirectory(aaa, ReadMode::InSteps);
    readToTheEnd(tree, [] {});
    aaa = tree.findChild(big, "aaa");
    ASSERT_NE(nullptr, aaa);
    EXPECT_TRUE(aaa->entry.expanded);
    EXPECT_EQ(401, aaa->childCount);
    EXPECT_EQ(expected.size() + 1, static_cast<size_t>(big->childCount));
}

TEST_F(FolderReadingTest, StoppingCollapsingOrReadingAgainDropsTheReading) {
    struct Case {
        const char* what;
        void (*act)(DirectoryTree&, EntryNode* big);
    };
    const Case cases[] = {
        {"stop", [](DirectoryTree& t, EntryNode*) { t.stopReading(); }},
        {"collapse", [](DirectoryTree& t, EntryNode* big) { t.collapseDirectory(big); }},
        {"collapse the drive",
         [](DirectoryTree& t, EntryNode*) { t.collapseDrive(t.findDrive('C')); }},
        {"read again whole", [](DirectoryTree& t, EntryNode* big) { t.expandDirectory(big); }},
    };
    for (const Case& c : cases) {
        DirectoryTree tree(disk);
        ASSERT_TRUE(tree.openPath("c:\\big", ReadMode::InSteps));
        EntryNode* big = tree.selectedDirectory;
        for (int i = 0; i < 8; ++i) {
            Pieces budget(1);
            tree.readOn(budget);
        }
        ASSERT_NE(nullptr, big->firstChild) << c.what;
        tree.selectedEntry = big->firstChild->next;
        c.act(tree, big);
        EXPECT_FALSE(tree.isReading()) << c.what;
        EXPECT_FALSE(tree.layoutCurrent()) << c.what;
        const bool whole = std::strcmp(c.what, "read again whole") == 0;
        EXPECT_EQ(nullptr, tree.selectedEntry) << c.what;
        if (whole) {
            EXPECT_EQ(expected, namesOf(big->firstChild));
        } else if (tree.findDrive('C')->expanded) {
            EXPECT_FALSE(big->entry.expanded) << c.what << ": a half read folder is closed";
            EXPECT_EQ(nullptr, big->firstChild) << c.what;
        }
    }
}

TEST_F(FolderReadingTest, ALookUpByNameReadsTheRestAtOnce) {
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\big", ReadMode::InSteps));
    EntryNode* big = tree.selectedDirectory;
    Pieces budget(1);
    tree.readOn(budget);
    tree.finishReading(big);
    EXPECT_FALSE(tree.isReading());
    EXPECT_EQ(expected, namesOf(big->firstChild));
    EXPECT_NE(nullptr, tree.findChild(big, "bg575.tga"));

    // A drive's root read in steps is read whole before a path is opened through it.
    DirectoryTree drives(disk);
    DriveNode* c = drives.findDrive('C');
    drives.expandDrive(c, ReadMode::InSteps);
    EXPECT_TRUE(c->expanded);
    EXPECT_TRUE(drives.isBeingRead(c, nullptr));
    ASSERT_TRUE(drives.openPath("c:\\big\\aaa"));
    EXPECT_FALSE(drives.isBeingRead(c, nullptr));
    EXPECT_STREQ("aaa", drives.selectedDirectory->entry.name);
}

TEST_F(FolderReadingTest, ProbesThatOpenFilesWaitForTheBudgetLaidOutAsTall) {
    disk.add("c:\\big", "zzbroken.lmv", false);
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\big"));
    EntryNode* big = tree.selectedDirectory;
    CountingProber prober;
    prober.plain.insert("zzbroken.lmv");

    // All at once first, for the places every row ends up at.
    tree.layoutRows(prober);
    const int32_t height = tree.listHeight;
    std::vector<int32_t> places;
    for (const EntryNode* n = big->firstChild; n != nullptr; n = n->next)
        places.push_back(n->entry.y);

    prober.probes.clear();
    const uint32_t round = tree.newProbeRound();
    Pieces ten(10);
    tree.layoutRows(prober, round, ten);
    int waiting = 0;
    for (const EntryNode* n = big->firstChild; n != nullptr; n = n->next) {
        if (n->entry.isDirectory) continue;
        if (!endsWithLmv(n->entry.name)) {
            EXPECT_EQ(1, prober.probes[n->entry.name]) << "a probe of the name alone always runs";
            continue;
        }
        EXPECT_TRUE(n->entry.isTall()) << n->entry.name;
        waiting += n->entry.awaitingProbe;
    }
    EXPECT_EQ(900 + 1 - 10, waiting);
    EXPECT_TRUE(tree.probesPending());
    // zzbroken.lmv (last in the list) waits as tall, and ends short: the layout goes stale
    // when it is probed.
    EXPECT_EQ(height + 20, tree.listHeight);

    // The rows in view first: those around list y 2000.
    Pieces five(5);
    tree.probeOn(prober, round, five, 2000, 2000 + 452);
    int inView = 0;
    for (const EntryNode* n = big->firstChild; n != nullptr; n = n->next) {
        const bool probed = n->entry.probeRound == round && endsWithLmv(n->entry.name);
        if (probed && n->entry.y >= 2000 - 39 && n->entry.y < 2452) ++inView;
    }
    EXPECT_EQ(5, inView);

    WholeBudget whole;
    while (tree.probesPending()) {
        tree.probeOn(prober, round, whole, 0, 452);
        if (!tree.layoutCurrent()) tree.layoutRows(prober, round, whole);
    }
    for (const auto& p : prober.probes) EXPECT_EQ(1, p.second) << p.first << " probed once";
    EXPECT_EQ(height, tree.listHeight);
    std::vector<int32_t> now;
    for (const EntryNode* n = big->firstChild; n != nullptr; n = n->next) now.push_back(n->entry.y);
    EXPECT_EQ(places, now);
    EXPECT_EQ(0, tree.findChild(big, "zzbroken.lmv")->entry.awaitingProbe);
    EXPECT_FALSE(tree.findChild(big, "zzbroken.lmv")->entry.isTall());

    // A layout in the same round probes nothing again; a new round probes every file.
    const int before = prober.total();
    tree.layoutRows(prober, round, whole);
    EXPECT_EQ(before, prober.total());
    tree.layoutRows(prober, tree.newProbeRound(), whole);
    EXPECT_EQ(before + 1478, prober.total()) << "the files, zzbroken.lmv with them";
}

TEST_F(FolderReadingTest, WhatTheProbesFoundFollowsTheNamesWhileAFolderIsRead) {
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\big", ReadMode::InSteps));
    EntryNode* big = tree.selectedDirectory;
    CountingProber prober;
    const uint32_t round = tree.newProbeRound();
    // The file window's steps: read, lay out, probe what waits, each with a little budget.
    readToTheEnd(tree, [&] {
        Pieces budget(3);
        if (!tree.layoutCurrent()) tree.layoutRows(prober, round, budget);
        tree.probeOn(prober, round, budget, 0, 452);
    });
    WholeBudget whole;
    tree.layoutRows(prober, round, whole);
    for (const auto& p : prober.probes) EXPECT_EQ(1, p.second) << p.first << " probed once";
    int animations = 0;
    for (const EntryNode* n = big->firstChild; n != nullptr; n = n->next) {
        EXPECT_EQ(round, n->entry.isDirectory ? round : n->entry.probeRound) << n->entry.name;
        animations += n->entry.frames == 12;
    }
    EXPECT_EQ(900, animations);
    EXPECT_FALSE(prober.expected.empty()) << "the files were announced ahead of their probes";
}

}  // namespace
