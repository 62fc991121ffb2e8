#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/paths.h"

namespace {

// A temporary folder mapped as drive C:, with a second folder as D:, holding
// C:\LMV_Projects\Scratch\anims\walk.LMV and C:\notes.txt.
class DriveMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lmv_paths_XXXXXX";
        root_ = mkdtemp(tmpl);
        c_ = root_ + "/c";
        d_ = root_ + "/d";
        mkdir(c_.c_str(), 0755);
        mkdir(d_.c_str(), 0755);
        mkdir((c_ + "/LMV_Projects").c_str(), 0755);
        mkdir((c_ + "/LMV_Projects/Scratch").c_str(), 0755);
        mkdir((c_ + "/LMV_Projects/Scratch/anims").c_str(), 0755);
        std::ofstream(c_ + "/LMV_Projects/Scratch/anims/walk.LMV") << "x";
        std::ofstream(c_ + "/notes.txt") << "hello";
        setenv("LUMIVANE_DRIVES", ("C=" + c_ + ";D=" + d_ + "/").c_str(), 1);
        host::initDrives();
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + root_ + "'";
        EXPECT_EQ(0, system(cmd.c_str()));
        unsetenv("LUMIVANE_DRIVES");
        host::initDrives();
    }
    std::string root_, c_, d_;
};

TEST_F(DriveMapTest, TranslatesWindowsPaths) {
    struct Case {
        const char* path;
        bool ok;
        const char* native;  // below the temporary root
    };
    std::string longName(300, 'a');
    std::string longPath = "c:\\" + std::string(100, 'b') + "\\" + std::string(100, 'c') + "\\" +
                           std::string(100, 'd');
    const Case cases[] = {
        {"c:\\LMV_Projects\\Scratch\\anims\\", true, "/c/LMV_Projects/Scratch/anims"},
        {"C:\\lmv_projects\\scratch\\ANIMS\\WALK.lmv", true,
         "/c/LMV_Projects/Scratch/anims/walk.LMV"},
        {"c:\\\\LMV_Projects\\\\Scratch", true, "/c/LMV_Projects/Scratch"},
        {"c:/LMV_Projects/Scratch///", true, "/c/LMV_Projects/Scratch"},
        {"c:\\LMV_Projects\\Scratch\\..\\..\\notes.txt", true, "/c/notes.txt"},
        {"c:\\LMV_Projects\\.\\Scratch\\new.lmv", true, "/c/LMV_Projects/Scratch/new.lmv"},
        {"c:\\", true, "/c"},
        {"d:\\x", true, "/d/x"},
        {"c:\\..", false, ""},
        {"e:\\anything", false, ""},
        {"a:\\", false, ""},
        {"", false, ""},
        {nullptr, false, ""},
    };
    for (const Case& c : cases) {
        std::string native;
        bool ok = host::translatePath(c.path, &native);
        EXPECT_EQ(c.ok, ok) << (c.path ? c.path : "(null)");
        if (c.ok && ok) {
            EXPECT_EQ(root_ + c.native, native) << c.path;
        }
    }
    std::string native;
    EXPECT_FALSE(host::translatePath(("c:\\" + longName).c_str(), &native)) << "component too long";
    EXPECT_FALSE(host::translatePath((longPath).c_str(), &native)) << "path too long";
}

TEST_F(DriveMapTest, CurrentDriveAndDirectories) {
    ASSERT_EQ(0, host::chDir("c:\\lmv_projects\\scratch"));
    EXPECT_EQ(3, host::getDrive());
    char buf[host::kMaxPath];
    ASSERT_TRUE(host::getDcwd(3, buf, sizeof buf));
    EXPECT_STREQ("C:\\LMV_Projects\\Scratch", buf) << "the names as they are on disk";

    std::string native;
    ASSERT_TRUE(host::translatePath("anims\\walk.lmv", &native));
    EXPECT_EQ(c_ + "/LMV_Projects/Scratch/anims/walk.LMV", native);
    ASSERT_TRUE(host::translatePath("\\notes.txt", &native));
    EXPECT_EQ(c_ + "/notes.txt", native);

    ASSERT_EQ(0, host::chDrive(4));
    ASSERT_TRUE(host::getDcwd(4, buf, sizeof buf));
    EXPECT_STREQ("D:\\", buf);
    ASSERT_TRUE(host::translatePath("c:anims", &native))
        << "drive-relative keeps C:'s own directory";
    EXPECT_EQ(c_ + "/LMV_Projects/Scratch/anims", native);

    EXPECT_EQ(-1, host::chDrive(5));
    EXPECT_EQ(-1, host::chDrive(1)) << "A: is listed but never usable";
    EXPECT_EQ(-1, host::chDir("c:\\notes.txt"));
    EXPECT_FALSE(host::getDcwd(3, buf, 4));
    EXPECT_TRUE(host::driveExists(1));
    EXPECT_EQ((1u << 0) | (1u << 2) | (1u << 3), host::logicalDrives());
}

TEST_F(DriveMapTest, FilesAndListings) {
    FILE* f = host::openFile("C:\\NOTES.TXT", "rb");
    ASSERT_NE(nullptr, f);
    fclose(f);
    EXPECT_EQ(nullptr, host::openFile("c:\\LMV_Projects", "rb")) << "directories are not files";
    ASSERT_EQ(0, mkfifo((c_ + "/pipe").c_str(), 0600));
    EXPECT_EQ(nullptr, host::openFile("c:\\pipe", "rb")) << "a FIFO neither opens nor blocks";

    EXPECT_EQ(0, host::mkDir("c:\\LMV_Projects\\Other"));
    EXPECT_EQ(-1, host::mkDir("c:\\LMV_Projects\\Other"));

    host::FindData fd;
    intptr_t h = host::findFirst("c:\\*.*", &fd);
    ASSERT_GE(h, 0);
    int dirs = 0, files = 0;
    bool sawNotes = false;
    do {
        if (fd.attrib & host::kAttribSubdir) {
            ++dirs;
        } else {
            ++files;
            if (std::string(fd.name) == "notes.txt") {
                sawNotes = true;
                EXPECT_EQ(5u, fd.size);
            }
        }
        EXPECT_STRNE("pipe", fd.name);
    } while (host::findNext(h, &fd) == 0);
    EXPECT_EQ(0, host::findClose(h));
    EXPECT_EQ(-1, host::findClose(h));
    EXPECT_TRUE(sawNotes);
    EXPECT_EQ(1, files);
    EXPECT_EQ(3, dirs) << ". .. and LMV_Projects";

    ASSERT_GE(h = host::findFirst("c:\\lmv_projects\\scratch\\anims\\*.LMV", &fd), 0);
    EXPECT_STREQ("walk.LMV", fd.name);
    host::findClose(h);
    EXPECT_EQ(-1, host::findFirst("c:\\*.cut", &fd));
    EXPECT_EQ(-1, host::findFirst("q:\\*.*", &fd));
}

// Why a name names no file to read, as the load pages say it: each looked at without being
// opened, so that a FIFO or a device never holds the program up.
TEST_F(DriveMapTest, WhyANameNamesNoFileToRead) {
    ASSERT_EQ(0, mkfifo((c_ + "/pipe").c_str(), 0600));
    ASSERT_EQ(0, symlink("/dev/zero", (c_ + "/zero").c_str()));
    ASSERT_EQ(0, symlink("loop", (c_ + "/loop").c_str()));
    ASSERT_EQ(0, symlink("gone", (c_ + "/dangling").c_str()));
    const std::string longName = "c:\\" + std::string(256, 'a');
    const struct {
        std::string path;
        const char* why;  // null: a file to read
    } cases[] = {
        {"c:\\notes.txt", nullptr},
        {"C:\\NOTES.TXT", nullptr},
        {"c:\\nothing", "There is no such file."},
        {"c:\\nowhere\\walk.LMV", "There is no such file."},
        {"c:\\notes.txt\\walk.LMV", "There is no such file."},
        {"c:\\LMV_Projects", "That is a folder, not a file."},
        {"c:\\pipe", "That is a FIFO, not a file."},
        {"c:\\zero", "That is a device, not a file."},
        {"c:\\loop", "The name is a link that leads to no file."},
        {"c:\\dangling", "The name is a link that leads to no file."},
        {longName, "The name is too long."},
        {"q:\\walk.LMV", "The path leads to no drive."},
    };
    for (const auto& c : cases) {
        const char* why = host::whyNotReadable(c.path.c_str());
        if (c.why == nullptr) {
            EXPECT_EQ(nullptr, why) << c.path << ": " << why;
        } else {
            EXPECT_STREQ(c.why, why) << c.path;
        }
    }
}

// Every name a folder holds is listed with its bytes as they are, whatever they are (UTF-8,
// Latin-1, a control character), and opens by that name; only a name with a '\', which would
// split it in a program path, is left out.
TEST_F(DriveMapTest, NamesOutsidePrintableAsciiAreListedAndOpen) {
    const std::string folder = c_ + "/LMV_Projects/Scratch/anims/";
    const std::string listed[] = {"caf\xc3\xa9.LMV", "\xe9t\xe9.txt", "tab\tname", "\x7f"};
    for (const std::string& name : listed) std::ofstream(folder + name) << "x";
    std::ofstream(folder + "back\\slash") << "x";

    std::vector<std::string> names;
    host::FindData fd;
    const intptr_t h =
        host::findFirst("c:\\LMV_Projects\\Scratch\\anims\\*.*", &fd, host::FindKinds::Files);
    ASSERT_GE(h, 0);
    do names.push_back(fd.name);
    while (host::findNext(h, &fd) == 0);
    host::findClose(h);
    for (const std::string& name : listed) {
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << name;
        FILE* f = host::openFile(("c:\\LMV_Projects\\Scratch\\anims\\" + name).c_str(), "rb");
        EXPECT_NE(nullptr, f) << name;
        if (f != nullptr) fclose(f);
    }
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "back\\slash"));
}

// The program's own files are found beside the program wherever the drive map and the
// current directory point: here the program's folder lies outside every drive, as a program
// outside C: does with the map "C=/home/me;D=/media/usb".
TEST_F(DriveMapTest, ProgramFilesComeFromTheProgramsFolder) {
    const std::string program = root_ + "/opt/lumivane";
    ASSERT_EQ(0, system(("mkdir -p '" + program + "/gfx'").c_str()));
    std::ofstream(program + "/gfx/gui_92.raw") << "x";
    host::setProgramFolder(program + "/");
    ASSERT_EQ(0, host::chDir("c:\\LMV_Projects"));
    struct Case {
        const char* path;
        bool ok;
        std::string native;
    };
    const Case cases[] = {
        {".\\gfx\\gui_92.raw", true, program + "/gfx/gui_92.raw"},
        {".\\GFX\\Gui_92.RAW", true, program + "/gfx/gui_92.raw"},
        {"./gfx/lmvalpha.bmp", true, program + "/gfx/lmvalpha.bmp"},
        {".\\gfx\\..\\gfx\\gui_92.raw", true, program + "/gfx/gui_92.raw"},
        {".\\gfx\\..\\..\\secret", false, ""},
        {".\\gfx\\..\\lmv.cfg", false, ""},
        // Other relative names keep resolving against the current directory.
        {"gfx\\gui_92.raw", true, c_ + "/LMV_Projects/gfx/gui_92.raw"},
        {".\\gfxold\\a", true, c_ + "/LMV_Projects/gfxold/a"},
    };
    for (const Case& c : cases) {
        std::string native;
        EXPECT_EQ(c.ok, host::translatePath(c.path, &native)) << c.path;
        if (c.ok) {
            EXPECT_EQ(c.native, native) << c.path;
        }
    }
    FILE* f = host::openFile(".\\gfx\\gui_92.raw", "rb");
    EXPECT_NE(nullptr, f);
    if (f != nullptr) fclose(f);

    // Without a folder of its own the program's folder is the executable's.
    host::setProgramFolder("");
    const std::string own = host::programFolder();
    EXPECT_EQ(0, access((own + "/" + program_invocation_short_name).c_str(), X_OK)) << own;
}

// Fatal messages name the path that could not be used and what it stands for.
TEST_F(DriveMapTest, DescribesPathsForMessages) {
    EXPECT_EQ("c:\\LMV_Projects\\ (" + c_ + "/LMV_Projects)",
              host::describePath("c:\\LMV_Projects\\"));
    EXPECT_EQ("q:\\LMV_Projects\\ (drive Q: is not in the drive map)",
              host::describePath("q:\\LMV_Projects\\"));
    EXPECT_EQ("c:\\..\\x (not reachable through the drive map)", host::describePath("c:\\..\\x"));
    const std::string longName = "c:\\" + std::string(256, 'n');
    EXPECT_EQ(longName + " (a name in it is longer than 255 characters)",
              host::describePath(longName.c_str()));
    EXPECT_EQ(host::PathFault::NameTooLong, host::pathFault(longName.c_str()));
    const std::string longPath = "c:\\" + std::string(300, 'p');
    EXPECT_EQ(host::PathFault::TooLong, host::pathFault(longPath.c_str()));
    EXPECT_EQ(host::PathFault::None, host::pathFault("c:\\LMV_Projects\\"));
    EXPECT_EQ(host::PathFault::NoPlace, host::pathFault("q:\\x"));
}

// A drive folder must be an absolute path: a relative one would depend on wherever the
// program was started. Such a drive is left out with a message saying why; the others stay. So
// is an entry of another form, and a drive given twice says which folder it takes: one line on
// standard error for each.
TEST(DriveMapRoots, EveryEntryLeftOutIsSaidSo) {
    struct Row {
        const char* map;
        bool cMapped;
        const char* message;  // part of what standard error shows, or "" for nothing
    };
    const Row rows[] = {
        {"C=/tmp;D=/", true, ""},
        {"C=/tmp;;D=/;", true, ""},
        {"C=home/me;D=/", false,
         "drive C: is left out: its folder \"home/me\" is not an absolute path"},
        {"C=./here;D=/", false, "\"./here\""},
        {"C=~/work;D=/", false, "\"~/work\""},
        {"c=../up;D=/", false, "\"../up\""},
        {"C=;D=/", false, "drive C: is left out: its folder \"\" is not an absolute path"},
        {"C;D=/", false, "\"C\" is left out: an entry is a drive letter, '=' and a folder"},
        {"C:/tmp;D=/", false, "\"C:/tmp\" is left out"},
        {"CD=/tmp;D=/", false, "\"CD=/tmp\" is left out"},
        {"1=/tmp;D=/", false, "\"1=/tmp\" is left out"},
        {"A=/tmp;C=/tmp;D=/", true, "drive A: is left out"},
        {"C=/nowhere;c=/tmp;D=/", true,
         "drive C: is given more than once: \"/nowhere\" is left out, the later \"/tmp\" is used"},
    };
    for (const Row& row : rows) {
        setenv("LUMIVANE_DRIVES", row.map, 1);
        testing::internal::CaptureStderr();
        host::initDrives();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(row.cMapped, host::driveExists(3)) << row.map;
        EXPECT_TRUE(host::driveExists(4)) << row.map << ": the other drives stay";
        if (*row.message == '\0') {
            EXPECT_EQ("", said) << row.map;
        } else {
            EXPECT_NE(std::string::npos, said.find(row.message)) << row.map << " said: " << said;
            EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << "one line: " << said;
        }
    }
    // The later folder of a drive given twice is the one used.
    setenv("LUMIVANE_DRIVES", "C=/nowhere;C=/tmp", 1);
    testing::internal::CaptureStderr();
    host::initDrives();
    testing::internal::GetCapturedStderr();
    std::string native;
    ASSERT_TRUE(host::translatePath("c:\\x", &native));
    EXPECT_EQ("/tmp/x", native);
    unsetenv("LUMIVANE_DRIVES");
    host::initDrives();
}

}  // namespace
