// The handler registry and the stdio handler, over a temporary folder mapped as drive C:.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_system.h"
#include "platform/host/paths.h"

namespace {

// Fixture that maps drive C to a fresh temporary folder for each test, holding an empty file, a
// ten-byte file "0123456789" and an empty subfolder named folder.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable array, and
        // root_ is copied from it only after the call. A null result means no folder was made, and
        // the test stops before touching the environment.
        char pattern[] = "/tmp/lmv_fs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // The variable is set before host::initDrives runs, and the third argument 1 overwrites
        // any value already in the environment.
        setenv("LUMIVANE_DRIVES", ("C=" + root_).c_str(), 1);
        host::initDrives();
        // An empty string writes a zero-byte file, which ReadWholeFile uses to tell an empty
        // buffer apart from a failure.
        writeFile("empty.bin", "");
        writeFile("data.bin", "0123456789");
        std::filesystem::create_directory(root_ + "/folder");
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        // TearDown unsets the variable and runs initDrives again, so the drive mapping from this
        // test does not carry over into the next one.
        unsetenv("LUMIVANE_DRIVES");
        host::initDrives();
    }
    void writeFile(const std::string& name, const std::string& content) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete on disk when writeFile returns.
        std::ofstream(root_ + "/" + name, std::ios::binary) << content;
    }

    std::string root_;
};

TEST_F(FileSystemTest, FindHandlerNeedsAHandlerThatCanOpenThePath) {
    FileSystem files;
    // With no handler registered, nothing is found, even for a file that exists.
    EXPECT_EQ(files.findHandler("c:\\data.bin"), nullptr);

    StdioFileHandler stdio;
    ASSERT_EQ(files.addHandler(&stdio), 1);
    EXPECT_EQ(files.findHandler(nullptr), nullptr);
    EXPECT_EQ(files.findHandler("c:\\missing.bin"), nullptr);
    // A directory counts as not openable, the same as a missing file.
    EXPECT_EQ(files.findHandler("c:\\folder"), nullptr);
    EXPECT_EQ(files.findHandler("c:\\data.bin"), &stdio);
    // The host file is named in lower case, so an upper-case drive letter and name still have to
    // reach it.
    EXPECT_EQ(files.findHandler("C:\\DATA.BIN"), &stdio);

    // The probes closed their handles: all 25 records are still free.
    for (int i = 0; i < StdioFileHandler::kMaxFiles; ++i) {
        // All kMaxFiles opens succeed only if none of the findHandler probes above left a record
        // in use.
        EXPECT_NE(stdio.open("c:\\data.bin", "rb"), nullptr) << i;
    }
}

TEST_F(FileSystemTest, AFifthHandlerIsRefused) {
    FileSystem files;
    StdioFileHandler handlers[5];
    // Each of the first four registrations returns 1. The fifth returns 0 and is not searched.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(files.addHandler(&handlers[i]), 1);
    EXPECT_EQ(files.addHandler(&handlers[4]), 0);
    // The first registered handler that opens the file is the one found.
    EXPECT_EQ(files.findHandler("c:\\data.bin"), &handlers[0]);
}

TEST_F(FileSystemTest, ReadWholeFile) {
    FileSystem files;
    StdioFileHandler stdio;
    files.addHandler(&stdio);

    // Starting at 99 proves that readWholeFile wrote 0, rather than leaving size untouched.
    size_t size = 99;
    // A null buffer with capacity 0 asks readWholeFile to allocate. The result is handed back
    // through freeBuffer, which returns 1.
    uint8_t* empty = files.readWholeFile("c:\\empty.bin", nullptr, 0, &size);
    ASSERT_NE(empty, nullptr);  // a buffer of 0 bytes, not a failure
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(files.freeBuffer(empty), 1);

    uint8_t* data = files.readWholeFile("c:\\data.bin", nullptr, 0, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "0123456789");
    files.freeBuffer(data);

    data = files.readWholeFile("c:\\data.bin");  // the size is optional
    EXPECT_NE(data, nullptr);
    files.freeBuffer(data);

    EXPECT_EQ(files.readWholeFile("c:\\missing.bin"), nullptr);
    EXPECT_EQ(files.readWholeFile("c:\\folder"), nullptr);
    EXPECT_EQ(files.readWholeFile(nullptr), nullptr);
}

TEST_F(FileSystemTest, ReadWholeFileIntoACallersBufferIsBoundedByItsCapacity) {
    FileSystem files;
    StdioFileHandler stdio;
    files.addHandler(&stdio);

    uint8_t small[9] = {};
    // The file holds 10 bytes and the buffer only 9, so the call returns null instead of a partial
    // read.
    EXPECT_EQ(files.readWholeFile("c:\\data.bin", small, sizeof small), nullptr);
    EXPECT_EQ(small[0], 0) << "nothing read into a buffer that is too small";

    uint8_t exact[10] = {};
    // When the capacity is exactly 10, the caller's own buffer comes back filled.
    EXPECT_EQ(files.readWholeFile("c:\\data.bin", exact, sizeof exact), exact);
    EXPECT_EQ(exact[9], '9');

    // Failures left nothing open.
    for (int i = 0; i < StdioFileHandler::kMaxFiles; ++i) {
        EXPECT_NE(stdio.open("c:\\data.bin", "rb"), nullptr) << i;
    }
}

TEST_F(FileSystemTest, TwentyFiveFilesAtOnceAndRecordsAreReused) {
    StdioFileHandler stdio;
    FileHandle* handles[StdioFileHandler::kMaxFiles];
    for (int i = 0; i < StdioFileHandler::kMaxFiles; ++i) {
        handles[i] = stdio.open("c:\\data.bin", "rb");
        ASSERT_NE(handles[i], nullptr) << i;
        // Records are handed out from index 0 upward, one per open, so the i-th open gets index i.
        EXPECT_EQ(handles[i]->index, i);
    }
    // A 26th open fails while all kMaxFiles records are in use.
    EXPECT_EQ(stdio.open("c:\\data.bin", "rb"), nullptr);

    EXPECT_EQ(stdio.close(handles[7]), 0);
    // Closing record 7 leaves it as the only free record, so the next open returns that same
    // record.
    EXPECT_EQ(stdio.open("c:\\data.bin", "rb"), handles[7]);
    // The handler's destruction closes the 25 files still open (the leak checker watches).
}

TEST_F(FileSystemTest, AFailedOpenLeavesTheRecordFree) {
    StdioFileHandler stdio;
    EXPECT_EQ(stdio.open("c:\\missing.bin", "rb"), nullptr);
    // Drive a is not mapped in the fixture, so the open fails before a record is used.
    EXPECT_EQ(stdio.open("a:\\data.bin", "rb"), nullptr);
    FileHandle* handle = stdio.open("c:\\data.bin", "rb");
    ASSERT_NE(handle, nullptr);
    // Neither failed open kept record 0, so the first good open still gets index 0.
    EXPECT_EQ(handle->index, 0);
}

TEST_F(FileSystemTest, OperationsOnAClosedHandleFail) {
    StdioFileHandler stdio;
    FileHandle* handle = stdio.open("c:\\data.bin", "rb");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(stdio.close(handle), 0);
    // A handle that has already been closed is refused with -1.
    EXPECT_EQ(stdio.close(handle), -1);

    char byte = 0;
    EXPECT_EQ(stdio.tell(handle), -1);
    EXPECT_EQ(stdio.seek(handle, 0, 0), -1);
    EXPECT_EQ(stdio.read(&byte, 1, 1, handle), 0u);
    EXPECT_EQ(stdio.write(&byte, 1, 1, handle), 0u);
    EXPECT_EQ(stdio.close(nullptr), -1);

    // A record of another handler is not one of this handler's handles.
    StdioFileHandler other;
    // A record's handle only works with the handler that opened it.
    FileHandle* foreign = other.open("c:\\data.bin", "rb");
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(stdio.tell(foreign), -1);
    EXPECT_EQ(stdio.close(foreign), -1);
    EXPECT_EQ(other.close(foreign), 0);
}

TEST_F(FileSystemTest, WriteSeekTellAndReadBack) {
    StdioFileHandler stdio;
    FileHandle* out = stdio.open("c:\\folder\\new.bin", "wb");
    ASSERT_NE(out, nullptr);
    const int32_t values[3] = {1, 2, 3};
    EXPECT_EQ(stdio.write(values, sizeof values[0], 3, out), 3u);
    // Three items of 4 bytes each leave the position at 12.
    EXPECT_EQ(stdio.tell(out), 12);
    EXPECT_EQ(stdio.close(out), 0);

    // The folder name is written in upper case here, yet the file written through the lower-case
    // path is still found.
    FileHandle* in = stdio.open("c:\\FOLDER\\new.bin", "rb");
    ASSERT_NE(in, nullptr);
    // With origin 0, the offset counts from the start of the file. After seeking to 4, 8 bytes
    // remain, which is two int32 values.
    EXPECT_EQ(stdio.seek(in, 4, 0), 0);
    int32_t back[3] = {};
    // Asking for three items where two remain gives the two whole items.
    EXPECT_EQ(stdio.read(back, sizeof back[0], 3, in), 2u);
    EXPECT_EQ(back[0], 2);
    EXPECT_EQ(back[1], 3);
    // With origin 2, the offset counts from the end: 12 - 4 gives position 8.
    EXPECT_EQ(stdio.seek(in, -4, 2), 0);
    EXPECT_EQ(stdio.tell(in), 8);
    // A target before the start of the file is refused with a nonzero result.
    EXPECT_NE(stdio.seek(in, -100, 0), 0);
    EXPECT_EQ(stdio.close(in), 0);
}

}  // namespace
