// Replacing a file: through symbolic links, with the permissions a new and a replaced file
// get, under a file-size limit, with the reasons a save gives, and the temporary files that a
// killed save leaves: never listed, cleared by the next save or start. Each case runs with
// unnamed temporary files and with the named ones of file systems that lack them.

#include <dirent.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/paths.h"
#include "platform/host/replacing_file.h"
#include "platform/host/settings_folder.h"

namespace {

// Each test runs twice, with GetParam() true for unnamed temporary files and false for named ones,
// in a fresh temporary root where drive C: is root/c, Z: is the whole file system and the settings
// file "lmv.cfg" lands in root/config/lumivane.
class ReplacingFileTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lmv_replacing_test_XXXXXX";
        root_ = mkdtemp(tmpl);
        // The caller's XDG_CONFIG_HOME is kept so TearDown can set it back; pointing it below the
        // root keeps every settings save inside the temporary folder.
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        savedXdg_ = xdg != nullptr ? xdg : "";
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("LUMIVANE_DRIVES", ("C=" + root_ + "/c;Z=/").c_str(), 1);
        mkdir((root_ + "/c").c_str(), 0755);
        mkdir((root_ + "/c/other").c_str(), 0755);
        host::initDrives();
        // The temporary-file mode is chosen before any save, so every replaceFile and
        // ReplacingFile in the test uses it.
        host::useUnnamedTemporaries(GetParam());
    }
    void TearDown() override {
        host::useUnnamedTemporaries(true);
        setenv("XDG_CONFIG_HOME", savedXdg_.c_str(), 1);
        unsetenv("LUMIVANE_DRIVES");
        host::initDrives();
        // Owner rights are given back first so that a file or folder a test made read-only or
        // handed to another user cannot stop the removal.
        const std::string cmd = "chmod -R u+rwx '" + root_ + "'; rm -rf '" + root_ + "'";
        EXPECT_EQ(0, std::system(cmd.c_str()));
    }
    // Reads the whole file as bytes; a missing file gives "", since the failed stream yields
    // nothing.
    static std::string text(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Lists the folder straight from the system, not through the drive map, so leftover temporary
    // files show up here even where the window hides them; sorted so results compare as vectors.
    static std::vector<std::string> names(const std::string& folder) {
        std::vector<std::string> out;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d)) {
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    out.push_back(e->d_name);
            }
            closedir(d);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // What the file window's listing of a program folder gives, files and folders.
    static std::vector<std::string> listed(const char* pattern) {
        std::vector<std::string> out;
        host::FindData data;
        const intptr_t h = host::findFirst(pattern, &data);
        if (h < 0) return out;
        do {
            if (std::strcmp(data.name, ".") != 0 && std::strcmp(data.name, "..") != 0)
                out.push_back(data.name);
        } while (host::findNext(h, &data) == 0);
        host::findClose(h);
        std::sort(out.begin(), out.end());
        return out;
    }
    // readlink does not end the text with a NUL, so its count n bounds the string; an error gives
    // "".
    static std::string linkOf(const std::string& path) {
        char target[4096];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
    }
    std::string root_, savedXdg_;
};

// Rows run in order and depend on it: "chain.TGA" leads to "rel.CUT", which the row before made,
// so both links are followed to other/rel-target.CUT, with relative targets read from the link's
// own folder.
TEST_P(ReplacingFileTest, ASaveThroughALinkReplacesTheFileTheLinkLeadsTo) {
    const std::string c = root_ + "/c";
    const struct {
        const char* what;
        const char* path;    // the program path saved to
        std::string link;    // the link in its folder
        std::string to;      // what the link says
        std::string target;  // the file that must change
    } rows[] = {
        {"an absolute link", "c:\\abs.LMV", c + "/abs.LMV", c + "/other/abs-target.LMV",
         c + "/other/abs-target.LMV"},
        {"a relative link", "c:\\rel.CUT", c + "/rel.CUT", "other/rel-target.CUT",
         c + "/other/rel-target.CUT"},
        {"a link to a link", "c:\\chain.TGA", c + "/chain.TGA", "rel.CUT",
         c + "/other/rel-target.CUT"},
        {"a link to no file yet", "c:\\new.CFG", c + "/new.CFG", "other/new-target.CFG",
         c + "/other/new-target.CFG"},
        {"the settings file", "lmv.cfg", root_ + "/config/lumivane/lmv.cfg",
         c + "/other/lmv-target.cfg", c + "/other/lmv-target.cfg"},
    };
    // The settings folder must exist before the settings row puts its link there.
    mkdir((root_ + "/config").c_str(), 0700);
    mkdir((root_ + "/config/lumivane").c_str(), 0700);
    for (const auto& row : rows) {
        // Only the "no file yet" row starts without a target, so the save must create the file the
        // link names.
        if (row.target.find("new-target") == std::string::npos)
            std::ofstream(row.target) << "old drawing";
        ASSERT_EQ(0, symlink(row.to.c_str(), row.link.c_str())) << row.what;
        // Seeded with Other so a success has to overwrite it with None.
        host::SaveFault fault = host::SaveFault::Other;
        ASSERT_TRUE(host::replaceFile(row.path, "new drawing", 11, &fault)) << row.what;
        EXPECT_EQ(host::SaveFault::None, fault) << row.what;
        struct stat st;
        ASSERT_EQ(0, lstat(row.link.c_str(), &st)) << row.what;
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << row.what << ": the link stays a link";
        EXPECT_EQ(row.to, linkOf(row.link)) << row.what;
        EXPECT_EQ("new drawing", text(row.target)) << row.what;
    }
    // Only the links and the targets are left: no temporary file remains and no link was turned
    // into a plain file.
    EXPECT_EQ((std::vector<std::string>{"abs.LMV", "chain.TGA", "new.CFG", "other", "rel.CUT"}),
              names(c));
    EXPECT_EQ((std::vector<std::string>{"abs-target.LMV", "lmv-target.cfg", "new-target.CFG",
                                        "rel-target.CUT"}),
              names(c + "/other"));

    // A link that leads round in a circle is no file: nothing is written, the link stays.
    ASSERT_EQ(0, symlink("loop.LMV", (c + "/loop.LMV").c_str()));
    // Seeded with None so the failed call has to set LinkLoop itself.
    host::SaveFault fault = host::SaveFault::None;
    EXPECT_FALSE(host::replaceFile("c:\\loop.LMV", "x", 1, &fault));
    EXPECT_EQ(host::SaveFault::LinkLoop, fault);
    EXPECT_EQ("loop.LMV", linkOf(c + "/loop.LMV"));
}

TEST_P(ReplacingFileTest, NewFilesFollowTheUmaskAndReplacedOnesKeepTheirPermissions) {
    // With umask 022 a new file gets 0666 & ~022 = 0644; with 077 it gets 0600.
    const mode_t saved = umask(022);
    ASSERT_TRUE(host::replaceFile("c:\\open.LMV", "a", 1, nullptr));
    umask(077);
    ASSERT_TRUE(host::replaceFile("c:\\private.LMV", "a", 1, nullptr));
    ASSERT_TRUE(host::replaceFile("lmv.cfg", "a", 1, nullptr));
    // The mode is changed to 0640 before the second save under umask 077: a replace that took the
    // umask would give 0600, so 0640 after it shows the old permissions were kept.
    ASSERT_EQ(0, chmod((root_ + "/c/open.LMV").c_str(), 0640));
    ASSERT_TRUE(host::replaceFile("c:\\open.LMV", "b", 1, nullptr));
    umask(saved);
    const struct {
        std::string path;
        mode_t mode;
    } rows[] = {
        {root_ + "/c/open.LMV", 0640},
        {root_ + "/c/private.LMV", 0600},
        {root_ + "/config/lumivane/lmv.cfg", 0600},
    };
    for (const auto& row : rows) {
        struct stat st;
        ASSERT_EQ(0, stat(row.path.c_str(), &st)) << row.path;
        EXPECT_EQ(row.mode, st.st_mode & 07777) << row.path;
    }
    EXPECT_EQ("b", text(root_ + "/c/open.LMV"));
    umask(022);
    // A new file in a subfolder follows the umask too: 0666 & ~022 = 0644.
    ASSERT_TRUE(host::replaceFile("c:\\other\\shared.LMV", "a", 1, nullptr));
    umask(saved);
    struct stat st;
    ASSERT_EQ(0, stat((root_ + "/c/other/shared.LMV").c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 07777);
}

TEST_P(ReplacingFileTest, EachFailureIsToldInTheProgramsWords) {
    mkdir((root_ + "/c/dir.LMV").c_str(), 0755);
    ASSERT_EQ(0, mkfifo((root_ + "/c/pipe.LMV").c_str(), 0644));
    ASSERT_EQ(0, symlink("loop.LMV", (root_ + "/c/loop.LMV").c_str()));
    const std::string longName = "c:\\" + std::string(256, 'a');
    const struct {
        const char* path;
        host::SaveFault fault;
    } rows[] = {
        {"c:\\missing\\walk.LMV", host::SaveFault::NoFolder},
        {"c:\\dir.LMV", host::SaveFault::IsAFolder},
        {"c:\\pipe.LMV", host::SaveFault::NotAFile},
        {"c:\\loop.LMV", host::SaveFault::LinkLoop},
        {longName.c_str(), host::SaveFault::NameTooLong},
        {"q:\\walk.LMV", host::SaveFault::NoPlace},
    };
    for (const auto& row : rows) {
        host::ReplacingFile file;
        // Every row fails at open, before anything is written; the fault names the cause and the
        // file stays closed.
        EXPECT_FALSE(file.open(row.path)) << row.path;
        EXPECT_EQ(row.fault, file.fault()) << row.path;
        const std::string words = host::describeSaveFault(file.fault());
        EXPECT_FALSE(words.empty()) << row.path;
        // The words for a fault carry no native path, checked by the absence of '/'.
        EXPECT_EQ(std::string::npos, words.find('/')) << words;
        EXPECT_FALSE(file.isOpen());
    }
    // Failed opens leave nothing behind: only what the test made is there.
    EXPECT_EQ((std::vector<std::string>{"dir.LMV", "loop.LMV", "other", "pipe.LMV"}),
              names(root_ + "/c"));
}

// A file the user may not write is never replaced, although its folder would let a new file
// take its name: the save is refused before anything is written, and says why. The check is
// that of an open for writing, for the user the program runs as: under root, who may write any
// file, the save runs in a child that has become a user of its own; root itself keeps root's
// rights.
TEST_P(ReplacingFileTest, AFileTheUserMayNotWriteIsNeverReplaced) {
    const std::string locked = root_ + "/c/locked.LMV";
    std::ofstream(locked) << "the old drawing";
    ASSERT_EQ(0, chmod(locked.c_str(), 0444));
    struct stat before;
    ASSERT_EQ(0, stat(locked.c_str(), &before));
    // Under root a write check would always pass, so an unused uid from 61000 upward is found and
    // given the folders and the file, letting that user create files in c but not write the 0444
    // file.
    const bool root = geteuid() == 0;
    uid_t user = geteuid();
    if (root) {
        for (user = 61000; getpwuid(user) != nullptr; ++user) {
        }
        for (const std::string& path : {root_, root_ + "/c", root_ + "/c/other", locked})
            ASSERT_EQ(0, chown(path.c_str(), user, user)) << path;
    }
    // The check runs in a child so that dropping privileges leaves this process alone; it exits 0
    // when all holds, 1 when a result differs and 2 when it could not become the user.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        // The group ids are changed first, since after giving up root the process could no longer
        // change them.
        if (root && (setresgid(user, user, user) != 0 || setresuid(user, user, user) != 0))
            _exit(2);
        bool exists = false;
        const host::SaveFault checked = host::checkSaveTarget("c:\\locked.LMV", &exists);
        host::SaveFault fault = host::SaveFault::None;
        const bool replaced = host::replaceFile("c:\\locked.LMV", "new", 3, &fault);
        // A new file beside it is written as ever.
        const bool beside = host::replaceFile("c:\\fresh.LMV", "new", 3, nullptr);
        _exit(checked == host::SaveFault::NotWritable && exists && !replaced &&
                      fault == host::SaveFault::NotWritable && beside
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "refused as the user, the new file beside it written";
    struct stat after;
    ASSERT_EQ(0, stat(locked.c_str(), &after));
    // An unchanged inode shows the file was neither renamed over nor rewritten in place.
    EXPECT_EQ(before.st_ino, after.st_ino) << "the same file";
    EXPECT_EQ(0444u, after.st_mode & 07777);
    EXPECT_EQ("the old drawing", text(locked));
    EXPECT_EQ((std::vector<std::string>{"fresh.LMV", "locked.LMV", "other"}), names(root_ + "/c"));
    EXPECT_STREQ("The file may not be written.",
                 host::describeSaveFault(host::SaveFault::NotWritable));
    // The rest needs root: root may open the file for writing, so the save goes through.
    if (!root) return;
    // Root may write it, as an open for writing would let him; the file keeps its permissions.
    bool exists = false;
    EXPECT_EQ(host::SaveFault::None, host::checkSaveTarget("c:\\locked.LMV", &exists));
    EXPECT_TRUE(exists);
    EXPECT_TRUE(host::replaceFile("c:\\locked.LMV", "root's", 6, nullptr));
    EXPECT_EQ("root's", text(locked));
    ASSERT_EQ(0, stat(locked.c_str(), &after));
    // The replaced file keeps its 0444 permissions even though root wrote it.
    EXPECT_EQ(0444u, after.st_mode & 07777);
}

// The size limit and the write handling change the whole process, so they are set in a child;
// crossing RLIMIT_FSIZE sends SIGXFSZ, which ends a process by default, and the WIFEXITED check
// would catch that.
TEST_P(ReplacingFileTest, AFileSizeLimitFailsTheWriteAndTheProgramGoesOn) {
    std::ofstream(root_ + "/c/big.LMV") << "the old drawing";
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        host::failWritesPastSizeLimit();
        struct rlimit limit = {1000, 1000};
        // A limit of 1000 bytes against a 5000-byte save makes the write cross it part way.
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::vector<uint8_t> bytes(5000, 0x41);
        host::SaveFault fault = host::SaveFault::None;
        const bool written = host::replaceFile("c:\\big.LMV", bytes.data(), bytes.size(), &fault);
        _exit(!written && fault == host::SaveFault::FileTooLarge ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status))
        << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the save fails with the file-size fault";
    // The old content stays and no temporary file is left in the folder.
    EXPECT_EQ("the old drawing", text(root_ + "/c/big.LMV"));
    EXPECT_EQ((std::vector<std::string>{"big.LMV", "other"}), names(root_ + "/c"));
}

TEST_P(ReplacingFileTest, WhatAKilledSaveLeavesIsNeverListedAndGoesAtTheNextSaveOrStart) {
    const bool unnamed = GetParam();
    mkdir((root_ + "/config").c_str(), 0700);
    mkdir((root_ + "/config/lumivane").c_str(), 0700);
    const std::string c = root_ + "/c";
    const std::string settings = root_ + "/config/lumivane";
    std::ofstream(c + "/walk.LMV") << "the old drawing";
    // Children that start a save (a drawing, the settings), write part of it, say so, and
    // are killed.
    for (const char* path : {"c:\\walk.LMV", "lmv.cfg"}) {
        // The pipe tells the parent that 100000 bytes were written, so the kill falls in the
        // middle of a save; SIGKILL cannot be caught, so the child cleans nothing up.
        int ready[2];
        ASSERT_EQ(0, pipe(ready));
        pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            host::ReplacingFile file;
            const std::vector<uint8_t> part(100000, 0x42);
            const bool started =
                file.open(path) && file.write(part.data(), part.size()) == part.size();
            const char sign = started ? 1 : 0;
            if (write(ready[1], &sign, 1) != 1) _exit(1);
            // The child waits here until the parent kills it.
            for (;;) pause();
        }
        char sign = 0;
        ASSERT_EQ(1, read(ready[0], &sign, 1));
        ASSERT_EQ(1, sign) << path;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(ready[0]);
        close(ready[1]);
    }
    EXPECT_EQ("the old drawing", text(c + "/walk.LMV"));
    // A named temporary file stays behind in each folder after a kill; an unnamed one leaves
    // nothing, so c holds "other" and walk.LMV plus that count.
    const size_t left = unnamed ? 0 : 1;
    EXPECT_EQ(2 + left, names(c).size()) << "an unnamed temporary file leaves nothing";
    EXPECT_EQ(left, names(settings).size());
    EXPECT_EQ((std::vector<std::string>{"other", "walk.LMV"}), listed("c:\\*.*"))
        << "the window lists no temporary file";

    // A save that runs in this process, and names that only look like a temporary file's: kept.
    host::useUnnamedTemporaries(false);
    host::ReplacingFile running;
    ASSERT_TRUE(running.open("c:\\other\\cutout.CUT"));
    host::useUnnamedTemporaries(unnamed);
    ASSERT_EQ(1u, names(c + "/other").size());
    const std::string runningName = names(c + "/other")[0];
    EXPECT_TRUE(host::isSaveTemporaryName(runningName.c_str()));
    // Both names only look like a temporary file's and must survive the clearing; afterwards the
    // window lists the first but not the second.
    std::ofstream(c + "/.lumivane-saving-notes") << "mine";
    ASSERT_EQ(0, symlink("walk.LMV", (c + "/.lumivane-saving-0123456789ab").c_str()));

    // The next save into the folder clears it; the start clears the settings folder.
    ASSERT_TRUE(host::replaceFile("c:\\walk.LMV", "new", 3, nullptr));
    // The running save's file must be spared even though its name is a temporary one, since the
    // save is still open in this process.
    host::clearStaleSaves(c + "/other");
    host::clearStaleSettingsSaves();
    EXPECT_EQ((std::vector<std::string>{".lumivane-saving-0123456789ab", ".lumivane-saving-notes",
                                        "other", "walk.LMV"}),
              names(c));
    EXPECT_TRUE(names(settings).empty());
    EXPECT_EQ((std::vector<std::string>{runningName}), names(c + "/other"))
        << "the running save keeps its file";
    EXPECT_EQ((std::vector<std::string>{".lumivane-saving-notes", "other", "walk.LMV"}),
              listed("c:\\*.*"));
    // Commit puts the temporary file in the place of cutout.CUT, so c/other then holds only that
    // name.
    ASSERT_TRUE(running.write("cut", 3) == 3 && running.commit());
    EXPECT_EQ((std::vector<std::string>{"cutout.CUT"}), names(c + "/other"));
    EXPECT_EQ("new", text(c + "/walk.LMV"));
}

// Test names get "Unnamed" for true and "Named" for false.
INSTANTIATE_TEST_SUITE_P(Temporaries, ReplacingFileTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Unnamed" : "Named";
                         });

}  // namespace
