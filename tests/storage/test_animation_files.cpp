// Animation and cutout files on a whole Application: Save (Ctrl+S) writes the layer and it
// loads back; a save that fails or is killed leaves the previous file; a file that is refused,
// damaged or cancelled leaves the document as it was.

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "platform/host/paths.h"
#include "platform/host/replacing_file.h"
#include "storage/animation_loading.h"
#include "storage/animation_saving.h"
#include "storage/cutout_jobs.h"
#include "tests/app/test_step_fixture.h"

namespace {

constexpr const char* kWalk = "c:\\LMV_Projects\\Scratch\\anims\\walk.LMV";

class AnimationFileTest : public StepFixture {
protected:
    void SetUp() override {
        StepFixture::SetUp();
        mkdir((root_ + "/LMV_Projects/Scratch").c_str(), 0755);
        mkdir(folder().c_str(), 0755);
    }

    std::string folder() const { return root_ + "/LMV_Projects/Scratch/anims"; }
    std::string walkPath() const { return folder() + "/walk.LMV"; }

    static std::vector<uint8_t> fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
    }
    static void putBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // Names in the folder other than the files the test made: left-over temporary files.
    std::vector<std::string> strayFiles(const std::vector<std::string>& known) const {
        std::vector<std::string> stray;
        DIR* d = opendir(folder().c_str());
        if (d == nullptr) return stray;
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            bool isKnown = false;
            for (const std::string& k : known) isKnown = isKnown || k == name;
            if (!isKnown) stray.push_back(name);
        }
        closedir(d);
        return stray;
    }

    void quickSave() {
        app->executeCommand(CmdSave);
        ASSERT_EQ(ModeProgressJob, app->screenMode);
        stepOnce();
    }

    AnimationLoadJob::Status loadWhole(const char* path, LoadMode mode) {
        AnimationLoadJob job;
        if (!job.start(*app, path, mode)) return AnimationLoadJob::Status::Failed;
        for (int i = 0; i < 100000; ++i) {
            AnimationLoadJob::Status s = job.step(*app);
            if (s != AnimationLoadJob::Status::Busy) return s;
        }
        return AnimationLoadJob::Status::Failed;
    }

    // What a load must leave alone when it fails.
    struct Snapshot {
        std::vector<FrameBuffer*> drawings;
        std::vector<int32_t> flags;
        uint32_t first, last, rangeStart, rangeEnd, currentFrame;
        float fps;
        std::vector<uint8_t> layout, work;
        std::string name, path;
        int32_t hasFileName;
        UndoRecord* undo;
    };
    Snapshot snapshot() {
        const LayerRecord& l = app->document.layer(0);
        Snapshot s;
        for (uint32_t i = 0; i <= l.last; ++i) {
            s.drawings.push_back(l.drawing[i]);
            s.flags.push_back(l.cloneFlag[i]);
        }
        s.first = l.first;
        s.last = l.last;
        s.rangeStart = l.rangeStart;
        s.rangeEnd = l.rangeEnd;
        s.currentFrame = app->document.currentFrame();
        s.fps = app->playback.framesPerSecond();
        s.layout.assign(app->document.layoutSheet(), app->document.layoutSheet() + kFrameBytes);
        s.work.assign(app->document.workFrame(), app->document.workFrame() + kFrameBytes);
        s.name = app->files.animationName;
        s.path = app->files.filePath;
        s.hasFileName = app->files.hasFileName;
        s.undo = app->undoHistory.undoList;
        return s;
    }
    void expectUnchanged(const Snapshot& s, const std::string& what) {
        Snapshot now = snapshot();
        EXPECT_EQ(s.drawings, now.drawings) << what;
        EXPECT_EQ(s.flags, now.flags) << what;
        EXPECT_EQ(s.first, now.first) << what;
        EXPECT_EQ(s.last, now.last) << what;
        EXPECT_EQ(s.rangeStart, now.rangeStart) << what;
        EXPECT_EQ(s.rangeEnd, now.rangeEnd) << what;
        EXPECT_EQ(s.currentFrame, now.currentFrame) << what;
        EXPECT_EQ(s.fps, now.fps) << what;
        EXPECT_TRUE(s.layout == now.layout) << what;
        EXPECT_TRUE(s.work == now.work) << what;
        EXPECT_EQ(s.name, now.name) << what;
        EXPECT_EQ(s.path, now.path) << what;
        EXPECT_EQ(s.hasFileName, now.hasFileName) << what;
        EXPECT_EQ(s.undo, now.undo) << what;
    }

    // Three frames with drawings, the fourth a clone of the third; saved as walk.LMV.
    void saveThreeDrawings() {
        growLayer(3);
        drawOn(0, 1000, 0x41);
        drawOn(1, 2000, 0x82);
        drawOn(2, 3000, 0x43);
        makeClone(3);
        app->document.layoutSheet()[4000] = 0xC5;
        app->playback.setFramesPerSecond(15.0f);
        app->files.hasFileName = 1;
        std::snprintf(app->files.filePath, sizeof app->files.filePath, "%s", kWalk);
        quickSave();
    }
};

TEST_F(AnimationFileTest, CtrlSWritesTheLayerAndItLoadsBack) {
    saveThreeDrawings();
    EXPECT_EQ(ModeDesk, app->screenMode);
    std::vector<uint8_t> file = fileBytes(walkPath());
    ASSERT_GT(file.size(), 40u);
    EXPECT_EQ(0, std::memcmp(file.data(), "LMVA", 4));
    EXPECT_EQ(file.size(), loadU32LE(&file[4]));
    EXPECT_EQ(949u, loadU32LE(&file[8]));
    EXPECT_TRUE(strayFiles({"walk.LMV"}).empty()) << "no temporary file is left";

    // Another document in its place, then the file again.
    drawOn(1, 2000, 0x7F);
    app->document.layoutSheet()[4000] = kBlankPixel;
    app->playback.setFramesPerSecond(30.0f);
    ASSERT_EQ(AnimationLoadJob::Status::Done, loadWhole(kWalk, LoadMode::Replace));
    const LayerRecord& l = app->document.layer(0);
    EXPECT_EQ(0u, l.first);
    EXPECT_EQ(3u, l.last);
    EXPECT_EQ(15.0f, app->playback.framesPerSecond());
    EXPECT_EQ(0x41, storedPixel(0, 1000));
    EXPECT_EQ(0x82, storedPixel(1, 2000));
    EXPECT_EQ(0x43, storedPixel(2, 3000));
    EXPECT_EQ(0x43, storedPixel(3, 3000)) << "the clone's drawing";
    EXPECT_EQ(0, l.cloneFlag[3]) << "a loaded animation holds no clones";
    EXPECT_NE(l.drawing[2], l.drawing[3]);
    EXPECT_EQ(0xC5, app->document.layoutSheet()[4000]);
    EXPECT_STREQ("walk.LMV", app->files.animationName);
    EXPECT_EQ(1, app->files.hasFileName);
    EXPECT_STREQ(kWalk, app->files.filePath);
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(0x41, app->document.workFrame()[1000]) << "the first frame is shown";

    // A change and Ctrl+S again: the file follows at once.
    drawOn(2, 3001, 0x44);
    quickSave();
    EXPECT_EQ(ModeDesk, app->screenMode);
    std::vector<uint8_t> changed = fileBytes(walkPath());
    EXPECT_NE(file, changed);
    ASSERT_EQ(AnimationLoadJob::Status::Done, loadWhole(kWalk, LoadMode::Replace));
    EXPECT_EQ(0x44, storedPixel(2, 3001));
    // Saving what was loaded, on the frame it was saved from, gives the same bytes.
    app->showFrame(2);
    quickSave();
    EXPECT_EQ(changed, fileBytes(walkPath()));
}

TEST_F(AnimationFileTest, SaveIntoAFolderThatDoesNotExistShowsTheMessage) {
    growLayer(2);
    app->files.hasFileName = 1;
    std::snprintf(app->files.filePath, sizeof app->files.filePath, "%s",
                  "c:\\LMV_Projects\\Nowhere\\walk.LMV");
    quickSave();
    EXPECT_EQ(ModeMessage, app->screenMode);
    EXPECT_STREQ("Error saving file!", app->dialogs.messageText);
    struct stat st;
    EXPECT_NE(0, stat((root_ + "/LMV_Projects/Nowhere").c_str(), &st));
    // OK (or Space) closes it.
    input.keys.down[KeySpace] = 1;
    stepOnce();
    EXPECT_EQ(ModeDesk, app->screenMode);
}

TEST_F(AnimationFileTest, AFileSizeLimitFailsCtrlSAndTheDeskGoesOn) {
    saveThreeDrawings();
    const std::vector<uint8_t> before = fileBytes(walkPath());
    ASSERT_FALSE(before.empty());
    // A bigger document, saved with Ctrl+S by a child process that may not write files past
    // 20,000 bytes, as the program runs: the limit's signal put aside at its start.
    growLayer(40);
    for (uint32_t f = 0; f <= 40; ++f) {
        app->showFrame(f);
        for (int i = 0; i < 300; ++i)
            app->document.workFrame()[(i * 7919 + static_cast<int>(f) * 131) % kFrameBytes] = 0x45;
        app->document.setFrameDirty(1);
        app->document.commitFrame();
    }
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        host::failWritesPastSizeLimit();
        struct rlimit limit = {20000, 20000};
        setrlimit(RLIMIT_FSIZE, &limit);
        app->executeCommand(CmdSave);
        stepOnce();
        // The message with its reason, and the drawing still there.
        const bool told = app->screenMode == ModeMessage &&
                          std::strcmp(app->dialogs.messageText, "Error saving file!") == 0 &&
                          std::strcmp(app->dialogs.messageDetail,
                                      host::describeSaveFault(host::SaveFault::FileTooLarge)) == 0;
        _exit(told && app->document.layer(0).last == 40 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status))
        << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the save says why it failed and the desk goes on";
    EXPECT_EQ(before, fileBytes(walkPath())) << "the previous file, byte for byte";
    EXPECT_TRUE(strayFiles({"walk.LMV"}).empty()) << "the temporary file is removed";
}

// The temporary files of a save that is killed: unnamed ones vanish with the process; named
// ones (on file systems without unnamed files) are never listed and go at the next save.
class KilledSaveTest : public AnimationFileTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        host::useUnnamedTemporaries(true);
        AnimationFileTest::TearDown();
    }
    // Whether the process holds a file of the folder that has no name there.
    bool holdsUnnamedFile(pid_t pid) const {
        const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
        DIR* d = opendir(fds.c_str());
        if (d == nullptr) return false;
        bool found = false;
        while (dirent* e = readdir(d)) {
            char target[4096];
            const ssize_t n = readlink((fds + "/" + e->d_name).c_str(), target, sizeof target - 1);
            if (n <= 0) continue;
            target[n] = '\0';
            const std::string t = target;
            found = found ||
                    (t.rfind(folder() + "/", 0) == 0 && t.find("(deleted)") != std::string::npos);
        }
        closedir(d);
        return found;
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        host::FindData data;
        const intptr_t h =
            host::findFirst("c:\\LMV_Projects\\Scratch\\anims\\*.*", &data, host::FindKinds::Files);
        if (h < 0) return names;
        do names.push_back(data.name);
        while (host::findNext(h, &data) == 0);
        host::findClose(h);
        return names;
    }
};

TEST_P(KilledSaveTest, LeavesThePreviousFileAndNothingAfterTheNextSave) {
    const bool unnamed = GetParam();
    host::useUnnamedTemporaries(unnamed);
    saveThreeDrawings();
    const std::vector<uint8_t> before = fileBytes(walkPath());
    // Frames of noise, so that a save takes a while to write.
    growLayer(60);
    for (uint32_t f = 0; f <= 60; ++f) {
        app->showFrame(f);
        for (int i = 0; i < kFrameBytes; ++i)
            app->document.workFrame()[i] = static_cast<uint8_t>(0x40 + (i * 31 + f * 7) % 61);
        app->document.setFrameDirty(1);
        app->document.commitFrame();
    }
    // A child saves again and again; it is killed as soon as its temporary file shows (named),
    // or as soon as it holds one (unnamed). Most kills land in the middle of a write: then the
    // target must be the previous file byte for byte. A kill that lands between two saves finds
    // a complete new file, never a part of one.
    bool killedMidWrite = false;
    for (int attempt = 0; attempt < 5 && !killedMidWrite; ++attempt) {
        putBytes(walkPath(), before);
        // What earlier kills left is no sign of this child's save.
        std::vector<std::string> known = strayFiles({});
        pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            for (;;) saveAnimationFile(*app, kWalk);
        }
        bool seen = false;
        for (long i = 0; i < 10000000 && !seen; ++i)
            seen = unnamed ? holdsUnnamedFile(child) : !strayFiles(known).empty();
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(seen) << "the writer never started a save";
        const std::vector<uint8_t> after = fileBytes(walkPath());
        if (after == before) {
            killedMidWrite = true;
        } else {
            ASSERT_GT(after.size(), 8u);
            EXPECT_EQ(after.size(), loadU32LE(&after[4])) << "a complete file";
        }
        if (unnamed) {
            EXPECT_TRUE(strayFiles({"walk.LMV"}).empty())
                << "an unnamed temporary file leaves nothing";
        }
        EXPECT_EQ(std::vector<std::string>{"walk.LMV"}, listed())
            << "the file window lists no temporary file";
    }
    EXPECT_TRUE(killedMidWrite);
    // The next save clears what the killed ones left.
    ASSERT_TRUE(saveAnimationFile(*app, kWalk));
    EXPECT_TRUE(strayFiles({"walk.LMV"}).empty());
}

INSTANTIATE_TEST_SUITE_P(Temporaries, KilledSaveTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Unnamed" : "Named";
                         });

TEST_F(AnimationFileTest, DamagedAndRefusedFilesLeaveTheDocument) {
    saveThreeDrawings();
    const std::vector<uint8_t> good = fileBytes(walkPath());
    // Another document, with undo history, on frame 1.
    growLayer(5);
    drawOn(4, 10, 0x41);
    app->snapshotForUndo();
    app->showFrame(1);
    app->document.workFrame()[5] = 0x55;
    app->document.setFrameDirty(1);
    app->files.hasFileName = 0;
    app->files.filePath[0] = '\0';
    const Snapshot before = snapshot();

    const std::string bad = folder() + "/bad.LMV";
    const char* badPath = "c:\\LMV_Projects\\Scratch\\anims\\bad.LMV";
    std::vector<std::vector<uint8_t>> files;
    for (size_t cut = 0; cut < good.size(); cut += 97)
        files.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    const size_t flags = 40 + 6480 + 8 + loadU32LE(&good[40 + 6480 + 4]);
    // The size of the last thumbnail's chunk spoiled: a failure in the load's last step.
    size_t last = flags + 4 * 4;
    for (size_t at = last; at + 8 <= good.size(); at += 8 + loadU32LE(&good[at + 4])) last = at;
    std::vector<uint8_t> lastChunk = good;
    storeU32LE(&lastChunk[last + 4], 0x7FFFFFFF);
    files.push_back(lastChunk);
    std::vector<uint8_t> flag2 = good;
    storeU32LE(&flag2[flags + 8], 2);
    files.push_back(flag2);
    for (size_t i = 0; i < files.size(); ++i) {
        putBytes(bad, files[i]);
        EXPECT_EQ(AnimationLoadJob::Status::Failed, loadWhole(badPath, LoadMode::Replace)) << i;
        expectUnchanged(before, "file " + std::to_string(i));
        EXPECT_EQ(AnimationLoadJob::Status::Failed, loadWhole(badPath, LoadMode::Append)) << i;
        expectUnchanged(before, "appended file " + std::to_string(i));
    }
    EXPECT_EQ(AnimationLoadJob::Status::Failed,
              loadWhole("c:\\LMV_Projects\\Scratch\\anims\\none.LMV", LoadMode::Replace));
    expectUnchanged(before, "a file that is not there");

    // A load cancelled half-way.
    AnimationLoadJob job(1);
    ASSERT_TRUE(job.start(*app, kWalk, LoadMode::Replace));
    EXPECT_EQ(AnimationLoadJob::Status::Busy, job.step(*app));
    job.cancel();
    EXPECT_FALSE(job.running());
    expectUnchanged(before, "cancelled");
}

// A loading step takes frames, then thumbnails, while its time lasts, and never fewer than
// the job's framesPerTick(): with time to spare a file loads in one step; with none, the steps keep
// the old pace and the progress bar moves at each. Clones get their copies as they come. The loaded
// layer is the same whatever the clock.
TEST_F(AnimationFileTest, ALoadingStepTakesWhatItsTimeAllows) {
    constexpr uint32_t kFrames = 120;  // long enough to keep the pace of the load before it
    growLayer(kFrames - 1);
    for (uint32_t k = 0; k < kFrames; k += 11) {
        drawOn(k, 500 + static_cast<int>(k), 0x48);
        if (k + 2 < kFrames) {  // two clones of each marked frame
            makeClone(k + 1);
            makeClone(k + 2);
        }
    }
    app->files.hasFileName = 1;
    std::snprintf(app->files.filePath, sizeof app->files.filePath, "%s", kWalk);
    quickSave();

    static uint32_t now = 0, perLook = 0;
    const TimeSlice::Clock clock = [] { return now += perLook; };
    struct Case {
        const char* what;
        uint32_t perLook;
    };
    const Case cases[] = {{"a clock that stands still", 0},
                          {"a clock past the slice at every look", kLoadStepMilliseconds},
                          {"a clock that ticks", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        perLook = c.perLook;
        AnimationLoadJob job(5);
        ASSERT_TRUE(job.start(*app, kWalk, LoadMode::Replace));
        std::vector<uint32_t> taken;  // the items of each step but the last
        AnimationLoadJob::Status status;
        while ((status = job.step(*app, TimeSlice(clock, kLoadStepMilliseconds))) ==
               AnimationLoadJob::Status::Busy) {
            const uint32_t before = taken.empty() ? 0 : taken.back();
            taken.push_back(job.itemsDone());
            ASSERT_GT(job.itemsDone(), before) << "every step moves the bar";
            ASSERT_LT(taken.size(), 2 * kFrames);
        }
        ASSERT_EQ(AnimationLoadJob::Status::Done, status);
        if (c.perLook == 0) {
            EXPECT_TRUE(taken.empty()) << "one step";
        }
        // The least a step takes: 5 frames or 5 thumbnails, and the step that reads the last
        // frames reads the first thumbnails too.
        constexpr size_t kLeastSteps = 2 * kFrames / 5 - 2;
        if (c.perLook == kLoadStepMilliseconds) {
            EXPECT_EQ(kLeastSteps, taken.size());
            for (size_t i = 0; i < taken.size(); ++i) {
                const uint32_t items = taken[i] - (i > 0 ? taken[i - 1] : 0);
                EXPECT_TRUE(items == 5 || (items == 10 && taken[i] > kFrames)) << i;
            }
        }
        if (c.perLook == 1) {
            EXPECT_GT(taken.size(), 0u);
            EXPECT_GT(taken.front(), 5u) << "more than the least while time is left";
            EXPECT_LT(taken.size(), kLeastSteps);
        }
        const LayerRecord& layer = app->document.layer(0);
        EXPECT_EQ(kFrames - 1, layer.last);
        for (uint32_t k = 0; k < kFrames; k += 11) {
            for (uint32_t c = k; c < k + 3 && c < kFrames; ++c) {
                EXPECT_EQ(0x48, storedPixel(c, 500 + static_cast<int>(k))) << c;
                EXPECT_EQ(0, layer.cloneFlag[c]) << c;
                if (c > k) {
                    EXPECT_NE(layer.drawing[c], layer.drawing[c - 1]) << "a copy of its own";
                }
            }
        }
    }
}

TEST_F(AnimationFileTest, ALayerThatStartsLaterComesBackOnItsFirstFrame) {
    saveThreeDrawings();
    // The same four frames as slots 2..5.
    std::vector<uint8_t> file = fileBytes(walkPath());
    storeU32LE(&file[16], 2);
    storeU32LE(&file[20], 5);
    storeU32LE(&file[24], 2);
    storeU32LE(&file[28], 5);
    putBytes(walkPath(), file);
    ASSERT_EQ(AnimationLoadJob::Status::Done, loadWhole(kWalk, LoadMode::Replace));
    EXPECT_EQ(2u, app->document.layer(0).first);
    EXPECT_EQ(5u, app->document.layer(0).last);
    // The requester closes: the desk shows the layer's first frame.
    app->screenMode = ModeFileRequester;
    app->endFileRequester();
    EXPECT_EQ(2u, app->document.currentFrame());
    EXPECT_EQ(0x41, app->document.workFrame()[1000]);
    app->document.workFrame()[7] = 0x50;
    app->document.setFrameDirty(1);
    app->document.commitFrame();
    EXPECT_EQ(0x50, storedPixel(2, 7));
}

TEST_F(AnimationFileTest, AppendPutsTheFramesAfterTheLastAndKeepsTheRest) {
    saveThreeDrawings();  // frames 0..3
    growLayer(4);         // a 5-frame layer 0..4
    app->document.layer(0).rangeStart = 1;
    app->document.layer(0).rangeEnd = 2;
    app->playback.setFramesPerSecond(8.0f);
    app->document.layoutSheet()[4000] = 0xC9;
    std::snprintf(app->files.animationName, sizeof app->files.animationName, "%s", "run");
    FrameBuffer* frame4 = app->document.layer(0).drawing[4];
    ASSERT_EQ(AnimationLoadJob::Status::Done, loadWhole(kWalk, LoadMode::Append));
    const LayerRecord& l = app->document.layer(0);
    EXPECT_EQ(8u, l.last);
    EXPECT_EQ(frame4, l.drawing[4]);
    EXPECT_EQ(0x41, storedPixel(5, 1000));
    EXPECT_EQ(0x43, storedPixel(8, 3000));
    EXPECT_EQ(1u, l.rangeStart);
    EXPECT_EQ(2u, l.rangeEnd);
    EXPECT_EQ(8.0f, app->playback.framesPerSecond());
    EXPECT_EQ(0xC9, app->document.layoutSheet()[4000]);
    EXPECT_STREQ("run", app->files.animationName) << "the document keeps its own name";
}

// Frames appended after the current, last frame come into the light table's view at once: the
// desk looks as it does after a step away and back.
TEST_F(AnimationFileTest, AnAppendShowsOnTheLightTableAsAFreshDrawWould) {
    saveThreeDrawings();  // frames 0..3
    for (int32_t& option : app->settings.lightOptions) option = 0;
    app->settings.lightOptions[2] = 1;  // "LIG2": neighbours outside the range too
    app->settings.lightOptions[3] = 1;  // "LIG3": every frame counts
    app->lightTable.on = 1;
    app->showFrame(3);
    auto settle = [this] {
        for (int i = 0; i < 4; ++i) stepOnce();
    };
    settle();
    ASSERT_EQ(AnimationLoadJob::Status::Done, loadWhole(kWalk, LoadMode::Append));
    settle();
    const std::vector<uint8_t> loaded = screenCopy();
    app->gotoFrame(2);
    settle();
    app->gotoFrame(3);
    settle();
    EXPECT_EQ("", screenDifference(screenCopy(), loaded));
}

TEST_F(AnimationFileTest, AnAppendPastTheLastSlotIsRefused) {
    saveThreeDrawings();  // four frames
    // 9997 frames, clones of the fourth: room for two more only.
    LayerRecord& l = app->document.layer(0);
    for (uint32_t i = 4; i <= 9996; ++i) {
        l.drawing[i] = l.drawing[3];
        l.thumbnail[i] = l.thumbnail[3];
        l.cloneFlag[i] = 1;
    }
    l.last = l.rangeEnd = 9996;
    const Snapshot before = snapshot();
    EXPECT_EQ(AnimationLoadJob::Status::Failed, loadWhole(kWalk, LoadMode::Append));
    expectUnchanged(before, "no room");
}

// ---- cutouts ----

class CutoutFileTest : public AnimationFileTest {
protected:
    // A held cutout of count frames of w x h, each with its own marks, flipping back and forth.
    void holdCutout(uint32_t count, uint32_t w, uint32_t h) {
        StepFixture::holdCutout(count, w, h);
        app->cutout.flipMode = FlipOscillateForward;
    }
    bool saveCutout(const char* path) {
        CutoutSaveJob job;
        if (!job.start(*app, path)) return false;
        for (;;) {
            CutoutSaveJob::Status s = job.step(*app);
            if (s != CutoutSaveJob::Status::Busy) return s == CutoutSaveJob::Status::Done;
        }
    }
    bool loadCutout(const char* path) {
        CutoutLoadJob job;
        if (!job.start(path)) return false;
        for (;;) {
            CutoutLoadJob::Status s = job.step(*app);
            if (s != CutoutLoadJob::Status::Busy) return s == CutoutLoadJob::Status::Done;
        }
    }
};

constexpr const char* kHand = "c:\\LMV_Projects\\Scratch\\anims\\hand.CUT";

TEST_F(CutoutFileTest, ACutoutSavesAndLoadsBackAsTheHeldOne) {
    holdCutout(3, 120, 80);
    app->cutout.frame = 2;
    ASSERT_TRUE(saveCutout(kHand));
    EXPECT_EQ(0u, app->cutout.frame) << "the cutout starts again from its first frame";
    const std::vector<uint8_t> file = fileBytes(folder() + "/hand.CUT");
    uint64_t expected = 36;
    for (int k = 0; k < 3; ++k)
        expected += 8 + static_cast<uint64_t>(app->cutout.frames[k]->packedSize);
    EXPECT_EQ(expected, file.size());
    EXPECT_EQ(expected, loadU32LE(&file[4]));

    holdCutout(1, 10, 10);
    app->cutout.flipMode = FlipForward;
    app->cutout.frame = 0;
    ASSERT_TRUE(loadCutout(kHand));
    EXPECT_EQ(ToolCutoutHeld, app->tool.state);
    EXPECT_EQ(3u, app->cutout.frameCount);
    EXPECT_EQ(120u, app->cutout.width);
    EXPECT_EQ(80u, app->cutout.height);
    EXPECT_EQ(60, app->cutout.sourceGrabHandle.x);
    EXPECT_EQ(40, app->cutout.sourceGrabHandle.y);
    EXPECT_EQ(FlipOscillateForward, app->cutout.flipMode);
    EXPECT_EQ(0u, app->cutout.frame);
    EXPECT_EQ(nullptr, app->cutout.frames[3]);
    std::vector<uint8_t> p(120 * 80, 0);
    app->cutout.frames[2]->decode(p.data(), 120 * 80);
    EXPECT_EQ(0x42, p[0]);
    EXPECT_EQ(0x42, p[7]);
    EXPECT_EQ(kBlankPixel, p[1]);
    // Saved again: the same bytes.
    ASSERT_TRUE(saveCutout(kHand));
    EXPECT_EQ(file, fileBytes(folder() + "/hand.CUT"));
}

TEST_F(CutoutFileTest, ARefusedCutoutLeavesTheHeldOne) {
    holdCutout(3, 120, 80);
    ASSERT_TRUE(saveCutout(kHand));
    const std::vector<uint8_t> good = fileBytes(folder() + "/hand.CUT");
    holdCutout(2, 30, 20);
    FrameBuffer* held0 = app->cutout.frames[0];
    const char* badPath = "c:\\LMV_Projects\\Scratch\\anims\\bad.CUT";
    std::vector<std::vector<uint8_t>> files;
    for (size_t cut = 0; cut < good.size(); cut += 97)
        files.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    std::vector<uint8_t> count = good;
    storeU32LE(&count[12], 810373973u);
    files.push_back(count);
    std::vector<uint8_t> flip = good;
    storeU32LE(&flip[32], 9);
    files.push_back(flip);
    std::vector<uint8_t> lateChunk = good;
    const size_t second = 36 + 8 + loadU32LE(&good[40]);
    storeU32LE(&lateChunk[second + 4], 0x7FFFFFFF);
    files.push_back(lateChunk);
    for (size_t i = 0; i < files.size(); ++i) {
        putBytes(folder() + "/bad.CUT", files[i]);
        EXPECT_FALSE(loadCutout(badPath)) << i;
        EXPECT_EQ(ToolCutoutHeld, app->tool.state) << i;
        EXPECT_EQ(held0, app->cutout.frames[0]) << i;
        EXPECT_EQ(2u, app->cutout.frameCount) << i;
        EXPECT_EQ(30u, app->cutout.width) << i;
        EXPECT_EQ(FlipOscillateForward, app->cutout.flipMode) << i;
    }
}

TEST_F(CutoutFileTest, ACutoutSaveThatCannotFinishLeavesThePreviousFile) {
    holdCutout(3, 120, 80);
    ASSERT_TRUE(saveCutout(kHand));
    const std::vector<uint8_t> before = fileBytes(folder() + "/hand.CUT");
    holdCutout(4, 200, 100);
    CutoutSaveJob job;
    ASSERT_TRUE(job.start(*app, kHand));
    EXPECT_EQ(CutoutSaveJob::Status::Busy, job.step(*app));
    job.cancel();
    EXPECT_EQ(before, fileBytes(folder() + "/hand.CUT"));
    EXPECT_TRUE(strayFiles({"hand.CUT", "walk.LMV"}).empty());
}

}  // namespace
