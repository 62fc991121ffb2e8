// The host's threads that read for the file window: a folder listed on a thread of its own,
// the first bytes of files read ahead (and digested) by workers, and the files of one folder
// opened by name relative to it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/file_heads.h"
#include "platform/host/folder_files.h"
#include "platform/host/folder_scan.h"
#include "platform/host/paths.h"
#include "tests/common/thread_count.h"

namespace {

// A temporary folder mapped as drive C:, holding C:\box with folders, files, a FIFO and links.
class ReadingAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lmv_ahead_XXXXXX";
        root_ = mkdtemp(tmpl);
        box_ = root_ + "/box";
        mkdir(box_.c_str(), 0755);
        mkdir((box_ + "/Sub").c_str(), 0755);
        mkdir((box_ + "/other").c_str(), 0755);
        write("a.lmv", std::string(10000, 'a'));
        write("b.tga", "0123456789");
        write("empty", "");
        write("Mixed.LMV", "mixed");
        ASSERT_EQ(0, mkfifo((box_ + "/pipe").c_str(), 0600));
        ASSERT_EQ(0, symlink((box_ + "/Sub").c_str(), (box_ + "/linkdir").c_str()));
        ASSERT_EQ(0, symlink((box_ + "/gone").c_str(), (box_ + "/dangling").c_str()));
        setenv("LUMIVANE_DRIVES", ("C=" + root_).c_str(), 1);
        host::initDrives();
    }
    void TearDown() override {
        EXPECT_EQ(0, system(("rm -rf '" + root_ + "'").c_str()));
        unsetenv("LUMIVANE_DRIVES");
        host::initDrives();
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(box_ + "/" + name, std::ios::binary) << bytes;
    }

    std::string root_, box_;
};

struct Listed {
    std::string name;
    bool directory;
    int32_t time;
    uint32_t size;
    bool operator==(const Listed& o) const {
        return name == o.name && directory == o.directory && time == o.time && size == o.size;
    }
};

// What findFirst and findNext give, folders then files, "." and ".." left out.
std::vector<Listed> foundByFind(const char* pattern) {
    std::vector<Listed> out;
    for (host::FindKinds kinds : {host::FindKinds::Directories, host::FindKinds::Files}) {
        host::FindData fd;
        const intptr_t h = host::findFirst(pattern, &fd, kinds);
        if (h < 0) continue;
        do {
            if (std::strcmp(fd.name, ".") != 0 && std::strcmp(fd.name, "..") != 0)
                out.push_back(
                    {fd.name, (fd.attrib & host::kAttribSubdir) != 0, fd.writeTime, fd.size});
        } while (host::findNext(h, &fd) == 0);
        host::findClose(h);
    }
    return out;
}

std::vector<Listed> scanned(const char* folder) {
    host::FolderScan scan(folder);
    std::vector<host::FolderScan::Entry> entries;
    // Waits as long as it takes: a slow machine only makes it slower.
    while (scan.take(&entries, 7, 1000)) {
    }
    std::vector<Listed> out;
    for (const host::FolderScan::Entry& e : entries)
        out.push_back({e.name, e.directory, e.writeTime, e.size});
    return out;
}

TEST_F(ReadingAheadTest, AFolderScannedOnItsThreadGivesWhatTheFindFunctionsGive) {
    const std::vector<Listed> found = foundByFind("c:\\box\\*.*");
    const std::vector<Listed> scan = scanned("c:\\box");
    EXPECT_EQ(found, scan);
    ASSERT_EQ(7u, scan.size()) << "Sub, other, linkdir; a.lmv, b.tga, empty, Mixed.LMV";
    for (size_t i = 0; i < scan.size(); ++i) EXPECT_EQ(i < 3, scan[i].directory) << scan[i].name;
    for (const Listed& e : scan) {
        EXPECT_NE("pipe", e.name);
        EXPECT_NE("dangling", e.name);
        if (e.name == "a.lmv") {
            EXPECT_EQ(10000u, e.size);
        }
    }
    // A folder by another case of its name, a folder that is not there, a drive that is not.
    EXPECT_EQ(scan, scanned("C:\\BOX\\"));
    EXPECT_TRUE(scanned("c:\\nothing").empty());
    EXPECT_TRUE(scanned("q:\\box").empty());

    // A folder too big to be read at once goes on on the scan's thread, with the same result.
    const std::string many = box_ + "/many";
    mkdir(many.c_str(), 0755);
    for (int i = 0; i < 3000; ++i) std::ofstream(many + "/f" + std::to_string(i)) << i;
    for (int i = 0; i < 5; ++i) mkdir((many + "/d" + std::to_string(i)).c_str(), 0755);
    const std::vector<Listed> big = scanned("c:\\box\\many");
    EXPECT_EQ(foundByFind("c:\\box\\many\\*.*"), big);
    ASSERT_EQ(3005u, big.size());
    for (size_t i = 0; i < big.size(); ++i) EXPECT_EQ(i < 5, big[i].directory) << big[i].name;
}

TEST_F(ReadingAheadTest, AScanLetGoHalfWayEndsItsThreadWithIt) {
    const std::string many = box_ + "/many";
    mkdir(many.c_str(), 0755);
    for (int i = 0; i < 3000; ++i) std::ofstream(many + "/f" + std::to_string(i));
    const int threads = threadCount();
    for (int round = 0; round < 5; ++round) {
        std::unique_ptr<host::FolderScan> scan(new host::FolderScan("c:\\box\\many"));
        std::vector<host::FolderScan::Entry> entries;
        scan->take(&entries, 10, 1000);
        EXPECT_LE(entries.size(), 10u);
        scan.reset();
        EXPECT_EQ(threads, threadCount()) << "the scan's thread ends with the scan";
    }
}

TEST_F(ReadingAheadTest, HeadsReadAheadAreTakenOnceAndTheRestIsLeftToTheCaller) {
    host::FileHeads heads(64, 2);
    const std::string native = box_ + "/";
    heads.ask("c:\\box\\a.lmv", native + "a.lmv");
    heads.ask("c:\\box\\b.tga", native + "b.tga",
              [](const uint8_t* head, size_t length, uint64_t size) {
                  // A digest: the head's length and the file's size, as text.
                  return std::shared_ptr<void>(
                      new std::string(std::string(reinterpret_cast<const char*>(head), length) +
                                      "/" + std::to_string(size)));
              });
    heads.ask("c:\\box\\empty", native + "empty");
    heads.ask("c:\\box\\Sub", native + "Sub");
    heads.ask("c:\\box\\pipe", native + "pipe");
    heads.ask("c:\\box\\gone", native + "gone");
    EXPECT_TRUE(heads.asked("c:\\box\\a.lmv"));
    EXPECT_FALSE(heads.asked("c:\\box\\Mixed.LMV"));
    heads.flush();

    host::FileHeads::Taken t = heads.take("c:\\box\\a.lmv", 10000);
    ASSERT_EQ(host::FileHeads::Result::Ready, t.result);
    EXPECT_EQ(std::string(64, 'a'), std::string(t.head.begin(), t.head.end()));
    EXPECT_EQ(10000u, t.size);
    EXPECT_EQ(nullptr, t.digested);
    EXPECT_FALSE(heads.asked("c:\\box\\a.lmv"));
    EXPECT_EQ(host::FileHeads::Result::Absent, heads.take("c:\\box\\a.lmv", 10000).result)
        << "taken once";

    t = heads.take("c:\\box\\b.tga", 10000);
    ASSERT_EQ(host::FileHeads::Result::Ready, t.result);
    ASSERT_NE(nullptr, t.digested);
    EXPECT_EQ("0123456789/10", *std::static_pointer_cast<std::string>(t.digested));
    EXPECT_TRUE(t.head.empty()) << "the digest in place of the bytes";

    t = heads.take("c:\\box\\empty", 10000);
    EXPECT_EQ(host::FileHeads::Result::Ready, t.result);
    EXPECT_TRUE(t.head.empty());
    EXPECT_EQ(0u, t.size);
    for (const char* notAFile : {"c:\\box\\Sub", "c:\\box\\pipe", "c:\\box\\gone"})
        EXPECT_EQ(host::FileHeads::Result::Failed, heads.take(notAFile, 10000).result) << notAFile;

    // Asked and not handed over yet: given up at once, for the caller to read itself.
    heads.ask("c:\\box\\Mixed.LMV", native + "Mixed.LMV");
    EXPECT_EQ(host::FileHeads::Result::Absent, heads.take("c:\\box\\Mixed.LMV", 10000).result);
    // Cleared: everything asked for is forgotten.
    heads.ask("c:\\box\\a.lmv", native + "a.lmv");
    heads.ask("c:\\box\\b.tga", native + "b.tga");
    heads.flush();
    heads.clear();
    EXPECT_FALSE(heads.asked("c:\\box\\a.lmv"));
    EXPECT_EQ(host::FileHeads::Result::Absent, heads.take("c:\\box\\b.tga", 10000).result);
}

TEST_F(ReadingAheadTest, TheWorkersEndWithTheirOwnerAlsoWithBatchesInHand) {
    const int threads = threadCount();
    for (int round = 0; round < 3; ++round) {
        host::FileHeads heads(64, 3);
        for (int i = 0; i < 1000; ++i) heads.ask("c:\\box\\a" + std::to_string(i), box_ + "/a.lmv");
        heads.flush();
        EXPECT_EQ(host::FileHeads::Result::Ready, heads.take("c:\\box\\a0", 10000).result);
        EXPECT_GT(threadCount(), threads);
        // Gone with most of the batches still queued or in hand.
    }
    EXPECT_EQ(threads, threadCount());
}

TEST_F(ReadingAheadTest, FilesOfAFolderOpenByNameRelativeToIt) {
    host::FolderFiles files;
    auto bytesOf = [&](const char* folder, const char* name) -> std::string {
        std::unique_ptr<ByteReader> in = files.open(folder, name);
        if (in == nullptr) return "(none)";
        std::string out(static_cast<size_t>(in->remaining()), '\0');
        if (!out.empty() && in->read(&out[0], out.size()) != out.size()) return "(short)";
        return out;
    };
    EXPECT_EQ("0123456789", bytesOf("c:\\box", "b.tga"));
    EXPECT_EQ("mixed", bytesOf("c:\\box", "MIXED.lmv")) << "another case goes the long way";
    EXPECT_EQ("", bytesOf("c:\\box", "empty"));
    EXPECT_EQ(std::string(10000, 'a'), bytesOf("c:\\box", "a.lmv")) << "past the first buffer";
    EXPECT_EQ("(none)", bytesOf("c:\\box", "Sub"));
    EXPECT_EQ("(none)", bytesOf("c:\\box", "pipe")) << "a FIFO neither opens nor blocks";
    EXPECT_EQ("(none)", bytesOf("c:\\box", "dangling"));
    EXPECT_EQ("(none)", bytesOf("c:\\box", "nothing"));
    EXPECT_EQ("(none)", bytesOf("c:\\nothing", "b.tga"));
    EXPECT_EQ("(none)", bytesOf("c:\\box", ""));
    ASSERT_TRUE(files.select("c:\\box"));
    EXPECT_EQ(box_, files.nativeFolder());

    // The folder is translated anew once forgotten: a folder put in its place is the one read.
    ASSERT_EQ(0, rename(box_.c_str(), (root_ + "/old").c_str()));
    mkdir(box_.c_str(), 0755);
    write("b.tga", "new");
    EXPECT_EQ("0123456789", bytesOf("c:\\box", "b.tga")) << "the folder still open";
    files.forget();
    EXPECT_EQ("new", bytesOf("c:\\box", "b.tga"));
}

}  // namespace
