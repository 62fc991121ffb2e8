/*
 * Checks DirLister against a real temporary tree whose folders stand in as drives C:, D: and E:
 * through the LUMIVANE_DRIVES variable. The fixture fills C: with folders, sized files and entries
 * that a listing must skip. The tests then cover listing, non-matching patterns, drive and
 * directory changes, and path depth. host::initDrives is rerun after each change to the variable
 * so the drive table follows it.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dir_lister.h"
#include "platform/host/paths.h"

namespace {

// A temporary folder as drive C: (and two more as D: and E:) holding two folders, three files
// of known sizes, and everything a listing must leave out.
class DirListerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the X's in place, so the template must be a writable array.
        char tmpl[] = "/tmp/lmv_lister_XXXXXX";
        root_ = mkdtemp(tmpl);
        c_ = root_ + "/c";
        for (const char* d : {"/c", "/d", "/e", "/c/anims", "/c/misc"})
            mkdir((root_ + d).c_str(), 0755);
        // Sizes of 1, 2 and 3 bytes make each file's reported size distinct.
        std::ofstream(c_ + "/one.LMV") << "1";
        std::ofstream(c_ + "/two.cut") << "22";
        std::ofstream(c_ + "/three") << "333";
        mkfifo((c_ + "/pipe.LMV").c_str(), 0644);
        // The link resolves to a device, not a regular file.
        symlink("/dev/null", (c_ + "/device.LMV").c_str());
        // The target is never created, so this link dangles.
        symlink((c_ + "/nowhere").c_str(), (c_ + "/dangling.LMV").c_str());
        symlink((c_ + "/anims").c_str(), (c_ + "/linked").c_str());
        std::ofstream(c_ + "/caf\xC3\xA9.LMV") << "x";
        std::ofstream(c_ + "/tab\there.LMV") << "x";
        std::ofstream(c_ + "/back\\slash.LMV") << "x";
        // Binding creates a socket entry in the folder, and it remains after the socket is closed.
        int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s/sock", c_.c_str());
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        close(s);
        // The value is semicolon-separated letter=path pairs, and the final 1 overwrites any
        // existing value.
        setenv("LUMIVANE_DRIVES", ("C=" + c_ + ";D=" + root_ + "/d;E=" + root_ + "/e").c_str(), 1);
        host::initDrives();
    }
    void TearDown() override {
        unsetenv("LUMIVANE_DRIVES");
        host::initDrives();
        // The quotes keep the shell from splitting the path.
        EXPECT_EQ(0, system(("rm -rf '" + root_ + "'").c_str()));
    }
    std::string root_, c_;
};

TEST_F(DirListerTest, ListsFoldersAndRegularFilesWithSizesAndTimes) {
    DirLister lister;
    std::vector<std::string> folders, files;
    // Paths use drive letters, backslashes and wildcards, and the lister maps them onto the host
    // folders.
    for (const char* n = lister.firstDirectory("c:\\*.*"); n != nullptr; n = lister.nextDirectory())
        folders.push_back(n);
    for (const char* n = lister.firstFile("c:\\*.*"); n != nullptr; n = lister.nextFile()) {
        files.push_back(n);
        struct stat st;
        ASSERT_EQ(0, stat((c_ + "/" + n).c_str(), &st));
        EXPECT_EQ(static_cast<uint32_t>(st.st_size), lister.foundSize()) << n;
        // The time is compared as a 32-bit signed value, as foundTime returns it.
        EXPECT_EQ(static_cast<int32_t>(st.st_mtime), lister.foundTime()) << n;
    }
    // Sorting is needed because the disk gives no fixed order.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    // The folder itself and its parent come as the disk reports them; a link to a folder is a
    // folder. No FIFO, device, socket, dangling link, or name with a backslash; names outside
    // printable ASCII come as they are.
    EXPECT_EQ((std::vector<std::string>{".", "..", "anims", "linked", "misc"}), folders);
    EXPECT_EQ((std::vector<std::string>{"caf\xC3\xA9.LMV", "one.LMV", "tab\there.LMV", "three",
                                        "two.cut"}),
              files);
    EXPECT_EQ(nullptr, lister.nextFile()) << "a finished listing stays finished";
}

TEST_F(DirListerTest, PatternsThatMatchNothing) {
    DirLister lister;
    EXPECT_EQ(nullptr, lister.firstFile("c:\\*.wav"));
    EXPECT_EQ(nullptr, lister.firstDirectory("c:\\nosuch\\*.*"));
    EXPECT_EQ(nullptr, lister.firstDirectory("q:\\*.*"));
    EXPECT_EQ(nullptr, lister.firstFile("c:\\pipe.LMV\\*.*"))
        << "a FIFO is no folder, and is never opened";
    EXPECT_EQ(nullptr, lister.firstDirectory(nullptr));
    // A listing abandoned early is replaced by the next one of its kind.
    ASSERT_NE(nullptr, lister.firstFile("c:\\*.*"));
    ASSERT_NE(nullptr, lister.firstFile("c:\\*.cut"));
    EXPECT_STREQ("two.cut", lister.firstFile("c:\\*.cut"));
    EXPECT_EQ(nullptr, lister.nextFile());
}

TEST_F(DirListerTest, DrivesAndDirectories) {
    DirLister lister;
    EXPECT_TRUE(lister.setDrive('d'));
    EXPECT_EQ('D', lister.currentDrive());
    EXPECT_TRUE(lister.setDrive('D'));
    EXPECT_TRUE(lister.setDrive('e'));
    EXPECT_EQ('E', lister.currentDrive());
    EXPECT_FALSE(lister.setDrive('q'));
    EXPECT_FALSE(lister.setDrive('a'));
    EXPECT_FALSE(lister.setDrive('1'));
    EXPECT_EQ('E', lister.currentDrive());

    EXPECT_TRUE(lister.setDrive('c'));
    // The upper-case ANIMS still finds the folder, and the directory is reported with the disk's
    // spelling and an upper-case drive letter.
    EXPECT_TRUE(lister.changeDirectory("c:\\ANIMS"));
    char buffer[256];
    EXPECT_STREQ("C:\\anims", lister.currentDirectory(buffer, sizeof buffer));
    // The call returns true even though the folder is missing, and the directory stays as it was.
    EXPECT_TRUE(lister.changeDirectory("c:\\nosuch")) << "a failed change is not reported";
    EXPECT_STREQ("C:\\anims", lister.currentDirectory(buffer, sizeof buffer));
    char small[4];
    // "C:\anims" needs 9 bytes with its terminator, so a 4-byte buffer gets nullptr.
    EXPECT_EQ(nullptr, lister.currentDirectory(small, sizeof small));
}

TEST(DirLister, PathDepth) {
    DirLister lister;
    struct Case {
        const char* path;
        int depth;
    };
    // A trailing backslash adds no level, the bare root gives -1, and paths lacking a drive and
    // backslash, or lacking a drive, give 0.
    for (Case c :
         {Case{"c:\\a\\b", 1}, Case{"c:\\a\\b\\", 1}, Case{"c:\\", -1}, Case{"c:\\a", 0},
          Case{"c:", 0}, Case{"c", 0}, Case{"", 0}, Case{"\\a\\b", 0}, Case{"c:\\a\\b\\c\\d", 3}})
        EXPECT_EQ(c.depth, lister.pathDepth(c.path)) << c.path;
}

}  // namespace
