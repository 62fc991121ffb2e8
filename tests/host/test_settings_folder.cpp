// The user's configuration folder: where it is, the settings files' names sent there, how a
// file is replaced, and how a folder that cannot take the settings is told apart.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/environment.h"
#include "platform/host/paths.h"
#include "platform/host/replacing_file.h"
#include "platform/host/settings_folder.h"

namespace {

// The password database as the tests want it: an entry with this home folder, or none.
bool g_fakeEntry = false;
// fakeHomeLookup hands out this folder and answers with g_fakeEntry. It writes the folder even
// when it reports that there is no entry, so each row of the home-folder test sets both.
std::string g_fakeHome;
bool fakeHomeLookup(std::string* home) {
    *home = g_fakeHome;
    return g_fakeEntry;
}
// Stands for a password database that has no entry for the user and gives no home folder.
bool noHomeLookup(std::string*) { return false; }

// Each test gets a fresh folder under /tmp. XDG_CONFIG_HOME points to root_/config, which is not
// yet made, drive C: is root_/c and drive Z: is the root of the file system; TearDown puts the
// environment and the working folder back.
class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX inside the array itself, so the pattern must be a writable
        // array and not a string literal.
        char tmpl[] = "/tmp/lmv_settings_test_XXXXXX";
        root_ = mkdtemp(tmpl);
        // The variables are kept so that TearDown can put them back after tests that change or
        // unset them.
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        savedXdg_ = xdg != nullptr ? xdg : "";
        const char* home = std::getenv("HOME");
        savedHome_ = home != nullptr ? home : "";
        // One test moves into a folder of its own, and TearDown returns from it before the folder
        // is removed.
        ASSERT_NE(nullptr, getcwd(startFolder_, sizeof startFolder_));
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("LUMIVANE_DRIVES", ("C=" + root_ + "/c;Z=/").c_str(), 1);
        mkdir((root_ + "/c").c_str(), 0755);
        // Drives are built from the environment at this call, so it must come after the setenv
        // calls above.
        host::initDrives();
    }
    void TearDown() override {
        host::setHomeLookup(nullptr);
        EXPECT_EQ(0, chdir(startFolder_));
        setenv("XDG_CONFIG_HOME", savedXdg_.c_str(), 1);
        setenv("HOME", savedHome_.c_str(), 1);
        unsetenv("LUMIVANE_DRIVES");
        host::initDrives();
        // Permissions are restored first so that rm can remove any folder a test left closed.
        const std::string cmd = "chmod -R u+rwx '" + root_ + "'; rm -rf '" + root_ + "'";
        EXPECT_EQ(0, std::system(cmd.c_str()));
    }
    // Reads the whole file byte for byte; a missing file reads as an empty string.
    static std::string text(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Counts entries through the shell, trying 0 to 7 in turn; 99 means eight or more, or that no
    // count matched.
    static size_t entries(const std::string& folder) {
        const std::string cmd = "test $(ls -A '" + folder + "' | wc -l) -eq ";
        for (size_t n = 0; n < 8; ++n) {
            if (std::system((cmd + std::to_string(n)).c_str()) == 0) return n;
        }
        return 99;
    }
    std::string root_, savedXdg_, savedHome_;
    char startFolder_[4096] = {};
};

// An absolute XDG_CONFIG_HOME is used with /lumivane added. A relative one counts as unset, and
// the folder falls back to HOME/.config/lumivane. No initDrives call comes between these checks.
TEST_F(SettingsFolderTest, TheFolderFollowsXdgThenHome) {
    EXPECT_EQ(root_ + "/config/lumivane", host::settingsFolder());
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ("/home/someone/.config/lumivane", host::settingsFolder());
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ("/home/someone/.config/lumivane", host::settingsFolder());
}

// Settings names are matched without regard to case and with or without a leading ".\", and they
// land lowercased in the settings folder. The same name with a drive letter stays on that drive.
TEST_F(SettingsFolderTest, SettingsNamesGoToTheFolderOthersToTheDrives) {
    const struct {
        const char* path;
        std::string native;
    } rows[] = {
        {"lmv.cfg", root_ + "/config/lumivane/lmv.cfg"},
        {".\\LMV.CFG", root_ + "/config/lumivane/lmv.cfg"},
        {"projects_path.cfg", root_ + "/config/lumivane/projects_path.cfg"},
        {"c:\\lmv.cfg", root_ + "/c/lmv.cfg"},
    };
    for (const auto& row : rows) {
        std::string native;
        ASSERT_TRUE(host::translatePath(row.path, &native)) << row.path;
        EXPECT_EQ(row.native, native) << row.path;
    }
}

// Asking whether the folder is writable makes nothing. The first replaceFile makes the folder with
// mode 0700 and the file with mode 0600.
TEST_F(SettingsFolderTest, TheFirstWriteMakesAPrivateFolder) {
    std::string why;
    ASSERT_TRUE(host::settingsFolderWritable(&why)) << why;
    struct stat st;
    EXPECT_NE(0, stat((root_ + "/config").c_str(), &st)) << "asking makes nothing";
    ASSERT_TRUE(host::replaceFile("lmv.cfg", "abc", 3, nullptr));
    ASSERT_EQ(0, stat((root_ + "/config/lumivane").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    ASSERT_EQ(0, stat((root_ + "/config/lumivane/lmv.cfg").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_EQ("abc", text(root_ + "/config/lumivane/lmv.cfg"));
    ASSERT_TRUE(host::replaceFile("lmv.cfg", "defg", 4, nullptr));
    EXPECT_EQ("defg", text(root_ + "/config/lumivane/lmv.cfg"));
    // A second replacement leaves only lmv.cfg behind, so whatever file the write went through is
    // gone.
    EXPECT_EQ(1u, entries(root_ + "/config/lumivane")) << "no temporary file is left";
    EXPECT_TRUE(host::settingsFolderWritable(&why)) << why;

    std::vector<uint8_t> bytes;
    // The file holds 4 bytes: a limit of 100 reads it, a limit of 3 is too small, a file never
    // written is missing, and a drive root, being a folder, is unreadable.
    EXPECT_EQ(host::WholeFile::Read, host::readWholeFile("lmv.cfg", 100, &bytes));
    EXPECT_EQ(4u, bytes.size());
    EXPECT_EQ(host::WholeFile::TooLarge, host::readWholeFile("lmv.cfg", 3, &bytes));
    EXPECT_EQ(host::WholeFile::Missing, host::readWholeFile("projects_path.cfg", 100, &bytes));
    EXPECT_EQ(host::WholeFile::Unreadable, host::readWholeFile("c:\\", 100, &bytes));
}

TEST_F(SettingsFolderTest, AFailedWriteKeepsTheOldFile) {
    // The fault starts as Other so the test can show that a success sets it to None.
    host::SaveFault fault = host::SaveFault::Other;
    ASSERT_TRUE(host::replaceFile("c:\\kept.CFG", "old", 3, &fault));
    EXPECT_EQ(host::SaveFault::None, fault);
    // A folder in place of the file: refused before anything is written.
    mkdir((root_ + "/c/dir.CFG").c_str(), 0755);
    EXPECT_FALSE(host::replaceFile("c:\\dir.CFG", "new", 3, &fault));
    EXPECT_EQ(host::SaveFault::IsAFolder, fault);
    // Only kept.CFG and dir.CFG are there, so the refused write left no file of its own.
    EXPECT_EQ(2u, entries(root_ + "/c"));
    EXPECT_EQ("old", text(root_ + "/c/kept.CFG"));
    // A missing parent folder is reported as such and is not made.
    EXPECT_FALSE(host::replaceFile("c:\\missing\\x.CFG", "new", 3, &fault));
    EXPECT_EQ(host::SaveFault::NoFolder, fault);
}

TEST_F(SettingsFolderTest, AFolderThatCannotBeMadeIsToldWhy) {
    // A file where the configuration folder would be: even root cannot make a folder below it.
    std::ofstream(root_ + "/config") << "x";
    std::string why;
    EXPECT_FALSE(host::settingsFolderWritable(&why));
    // The reason names the path that stands in the way.
    EXPECT_NE(std::string::npos, why.find(root_ + "/config")) << why;
    host::SaveFault fault = host::SaveFault::None;
    EXPECT_FALSE(host::replaceFile("lmv.cfg", "abc", 3, &fault));
    EXPECT_EQ(host::SaveFault::NoFolder, fault);
    EXPECT_EQ("x", text(root_ + "/config"));
}

// With no XDG_CONFIG_HOME, no HOME and no password entry there is no settings folder. Settings
// names must then fail, and they must not fall back to the working folder, where a
// projects_path.cfg lies ready.
TEST_F(SettingsFolderTest, WithoutASettingsFolderNoSettingsFileIsReadOrWrittenAnywhere) {
    // Started from a folder of its own, with neither variable naming a folder.
    const std::string here = root_ + "/start";
    mkdir(here.c_str(), 0755);
    ASSERT_EQ(0, chdir(here.c_str()));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    host::setHomeLookup(noHomeLookup);
    // Drives are rebuilt so that C: and the settings folder reflect the emptied environment.
    host::initDrives();
    std::ofstream(here + "/projects_path.cfg") << "c:\\elsewhere\n";
    std::string native;
    EXPECT_FALSE(host::translatePath("lmv.cfg", &native)) << native;
    EXPECT_EQ(host::PathFault::NoSettingsFolder, host::pathFault("lmv.cfg"));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(host::WholeFile::Missing, host::readWholeFile("projects_path.cfg", 100, &bytes));
    host::SaveFault fault = host::SaveFault::None;
    EXPECT_FALSE(host::replaceFile("lmv.cfg", "abc", 3, &fault));
    EXPECT_EQ(host::SaveFault::NoSettingsFolder, fault);
    std::string aside;
    // The native string takes the reason here; only the false result is checked.
    EXPECT_FALSE(host::setAsideSettingsFile("lmv.cfg", &aside, &native));
    EXPECT_EQ(1u, entries(here)) << "nothing but the file that was there";
}

// Drive C: and the settings folder are in the home folder: HOME when it is an absolute path,
// else the password database's home folder of the user, as shells take it; without either there
// is no C:, and what needs it says why.
TEST_F(SettingsFolderTest, TheHomeFolderIsHomeElseThePasswordDatabases) {
    // Drives are left unset so that C: comes from the home folder under test.
    unsetenv("LUMIVANE_DRIVES");
    unsetenv("XDG_CONFIG_HOME");
    host::setHomeLookup(fakeHomeLookup);
    const struct {
        const char* home;  // HOME, or null for none
        bool entry;        // the user has an entry in the password database
        const char* entryHome;
        const char* expected;  // the home folder, empty for none
        const char* why;       // part of the reason when there is none
    } rows[] = {
        {"/home/set", true, "/home/entry", "/home/set", ""},
        {nullptr, true, "/home/entry", "/home/entry", ""},
        {"", true, "/home/entry", "/home/entry", ""},
        {"relative/home", true, "/home/entry", "/home/entry", ""},
        {nullptr, false, "", "", "HOME is not set, and the password database has no entry"},
        {nullptr, true, "", "", "gives this user no home folder"},
        {"", true, "relative", "", "HOME is empty"},
    };
    // Each row sets HOME and the fake entry, then rebuilds the drives. For example, HOME "" with
    // the entry "relative" gives no home folder, and the reason mentions the empty HOME.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.home != nullptr ? row.home : "(unset)") + " / " +
                     (row.entry ? row.entryHome : "(no entry)"));
        if (row.home != nullptr) {
            setenv("HOME", row.home, 1);
        } else {
            unsetenv("HOME");
        }
        g_fakeEntry = row.entry;
        g_fakeHome = row.entryHome;
        host::initDrives();
        const std::string expected = row.expected;
        EXPECT_EQ(expected, host::homeFolder());
        std::string native;
        // The trailing backslash adds nothing: the home /home/set maps to /home/set/LMV_Projects.
        const bool mapped = host::translatePath("c:\\LMV_Projects\\", &native);
        if (expected.empty()) {
            EXPECT_FALSE(mapped) << native;
            EXPECT_TRUE(host::settingsFolder().empty());
            const std::string why = host::whyNoHomeFolder();
            EXPECT_NE(std::string::npos, why.find(row.why)) << why;
            // The description of a path on C: tells that C: is the home folder and repeats the
            // reason there is none.
            const std::string described = host::describePath("c:\\LMV_Projects\\");
            EXPECT_NE(std::string::npos, described.find("drive C: is the home folder"))
                << described;
            EXPECT_NE(std::string::npos, described.find(why)) << described;
            std::string problem;
            EXPECT_FALSE(host::settingsFolderWritable(&problem));
            EXPECT_NE(std::string::npos, problem.find(why)) << problem;
        } else {
            ASSERT_TRUE(mapped);
            EXPECT_EQ(expected + "/LMV_Projects", native);
            EXPECT_EQ(expected + "/.config/lumivane", host::settingsFolder());
            EXPECT_TRUE(host::whyNoHomeFolder().empty());
        }
    }
}

// With no file there, setting aside succeeds and names no aside file.
TEST_F(SettingsFolderTest, AnUnreadableSettingsFileIsSetAsideNeverReplaced) {
    const std::string folder = root_ + "/config/lumivane";
    std::string aside, why;
    EXPECT_TRUE(host::setAsideSettingsFile("lmv.cfg", &aside, &why))
        << "nothing there: nothing to keep";
    EXPECT_TRUE(aside.empty());
    mkdir((root_ + "/config").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/lmv.cfg") << "damaged";
    ASSERT_TRUE(host::setAsideSettingsFile("lmv.cfg", &aside, &why)) << why;
    EXPECT_EQ(folder + "/lmv.cfg.unreadable", aside);
    EXPECT_EQ("damaged", text(aside));
    // The next one, a link that loops, does not take the first one's place.
    ASSERT_EQ(0, symlink("lmv.cfg", (folder + "/lmv.cfg").c_str()));
    ASSERT_TRUE(host::setAsideSettingsFile("lmv.cfg", &aside, &why)) << why;
    EXPECT_EQ(folder + "/lmv.cfg.unreadable-2", aside);
    struct stat st;
    // lstat, not stat, so that the check is of the link itself and not of where it leads.
    ASSERT_EQ(0, lstat(aside.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself is moved";
    EXPECT_EQ("damaged", text(folder + "/lmv.cfg.unreadable"));
    // Both aside files remain and lmv.cfg itself is gone.
    EXPECT_EQ(2u, entries(folder));
}

// A link set aside keeps leading where it led, unless its way went back through the settings
// file's own name: then it would lead to the new settings, and it is made a loop of its own.
TEST_F(SettingsFolderTest, ALinkSetAsideNeverLeadsToTheNewSettings) {
    const std::string folder = root_ + "/config/lumivane";
    mkdir((root_ + "/config").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/other.txt") << "other";
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, target
        std::string keptTarget;                                  // the aside's link text afterwards
    } rows[] = {
        {"a link to itself", {{"lmv.cfg", "lmv.cfg"}}, "lmv.cfg.unreadable"},
        {"a link to itself by a longer way",
         {{"lmv.cfg", "../lumivane/./lmv.cfg"}},
         "lmv.cfg.unreadable"},
        {"a link to itself by its full path",
         {{"lmv.cfg", folder + "/lmv.cfg"}},
         "lmv.cfg.unreadable"},
        {"a loop through another link",
         {{"hop", "lmv.cfg"}, {"lmv.cfg", "hop"}},
         "lmv.cfg.unreadable"},
        {"a link to another file", {{"lmv.cfg", "other.txt"}}, "other.txt"},
        {"a dangling link", {{"lmv.cfg", "gone.cfg"}}, "gone.cfg"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const auto& link : row.links)
            ASSERT_EQ(0, symlink(link.second.c_str(), (folder + "/" + link.first).c_str()));
        std::string aside, why;
        ASSERT_TRUE(host::setAsideSettingsFile("lmv.cfg", &aside, &why)) << why;
        // Every row removes its links and its aside file, so the first aside name is free each
        // time.
        ASSERT_EQ(folder + "/lmv.cfg.unreadable", aside);
        // New settings go in under the old name. An aside link that still led through lmv.cfg
        // would now read them.
        std::ofstream(folder + "/lmv.cfg") << "new settings";
        char target[4096] = {};
        // readlink writes no terminating zero; the zeroed buffer and the size less one leave one
        // in place.
        ASSERT_LT(0, readlink(aside.c_str(), target, sizeof target - 1));
        // A link whose way leads back to lmv.cfg, such as "../lumivane/./lmv.cfg", is made to
        // point at its own aside name. A link to another file, or one that leads nowhere, keeps
        // its text.
        EXPECT_EQ(row.keptTarget, target);
        // A looping or dangling aside reads as empty, which must not be the new settings.
        EXPECT_NE("new settings", text(aside));
        EXPECT_EQ("other", text(folder + "/other.txt"));
        // lmv.cfg is among every row's links, so this also removes the new settings file written
        // above.
        for (const auto& link : row.links) unlink((folder + "/" + link.first).c_str());
        unlink(aside.c_str());
    }
    // Only other.txt should be left.
    EXPECT_EQ(1u, entries(folder)) << "no link left over";
}

}  // namespace
