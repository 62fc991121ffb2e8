// The settings kept between runs on the Application: the first start's factory settings, a
// written file read back, the exit's write, files that cannot be read, "projects_path.cfg",
// the project check and the setup screen's snapshot.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "formats/config_file.h"
#include "platform/host/environment.h"
#include "tests/app/app_fixture.h"

namespace {

class ConfigTest : public AppFixture {
protected:
    // This is the settings folder where the exit writes lmv.cfg and where projects_path.cfg is
    // looked for.
    std::string settingsFile(const char* name) const { return root_ + "/config/lumivane/" + name; }

    // Reads the whole file as raw bytes. A path that cannot be opened gives an empty vector, so a
    // size check against kConfigFileBytes also fails when the file is missing.
    static std::vector<uint8_t> fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
    }
    // Binary mode keeps "\r\n" and NUL bytes exactly as given. The temporary stream is closed at
    // the end of the statement, so the file is complete before the next call reads it.
    static void writeText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // mkdir makes only one level, so the parent comes first. Errors are ignored, so calling this
    // when the folders exist is harmless. The 0700 mode matches what the exit gives the folder.
    void makeSettingsFolder() const {
        mkdir((root_ + "/config").c_str(), 0700);
        mkdir((root_ + "/config/lumivane").c_str(), 0700);
    }

    // Changes a setting of every kind the file keeps.
    void changeEverySetting() {
        app->settings.userMenus[1].x = 300;
        app->settings.userMenus[1].columns = 3;
        app->settings.userMenus[1].cells[0][2] = CmdAbout;
        app->settings.markingMenus[1][3] = CmdUndo;
        app->settings.toolColumn[20] = CmdSave;
        app->settings.singleFunctions[0] = CmdRedo;
        app->settings.singleFunctionsOn = 1;
        app->settings.markingMenusOn = 1;
        app->settings.boardArea.left = 20;
        app->settings.boardArea.bottom = 500;
        app->view.setInverseDisplay(1);
        // The four fields are set in order; the test below reads the third back as size 7 and the
        // fourth as shade 9.
        app->settings.penPresets[2] = {0, 0, 7, 9};
        app->settings.lightPresets[3].frameOffset[5] = -9;
        app->settings.lightPresets[3].fade[5] = 0.25f;
        app->settings.lightOptions[1] = 1;
        app->lightTable.layoutTint = 90;
        // The project folder must exist under the projects root, or the project check on reading
        // replaces "walk" with "scratch".
        mkdir((root_ + "/LMV_Projects/walk").c_str(), 0755);
        std::strcpy(app->files.projectName, "walk");
    }
};

// Nothing is done before these checks, so the values are what the fixture's first start left.
TEST_F(ConfigTest, FirstStartGetsTheFactorySettings) {
    EXPECT_EQ(48, app->settings.userMenus[0].x);
    EXPECT_EQ(476, app->settings.userMenus[0].y);
    EXPECT_EQ(2, app->settings.userMenus[0].columns);
    EXPECT_EQ(3, app->settings.userMenus[0].rows);
    EXPECT_EQ(CmdSaveConfig, app->settings.userMenus[2].cells[2][0]);
    EXPECT_EQ(640, app->settings.userMenus[1].x);
    EXPECT_EQ(14, app->settings.toolColumnCount);
    EXPECT_EQ(CmdToggleLight, app->settings.markingMenus[0][0]);
    for (int32_t id : app->settings.markingMenus[1]) EXPECT_EQ(CmdNone, id);
    EXPECT_EQ(CmdToggleDrawErase, app->settings.singleFunctions[0]);
    EXPECT_EQ(CmdUndo, app->settings.singleFunctions[1]);
    EXPECT_EQ(0, app->settings.singleFunctionsOn);
    EXPECT_EQ(0, app->settings.markingMenusOn);
    EXPECT_EQ(154, app->lightTable.layoutTint);
    EXPECT_STREQ("scratch", app->files.projectName);
    struct stat st;
    EXPECT_EQ(0, stat((root_ + "/LMV_Projects/Scratch/frames").c_str(), &st))
        << "the Scratch project is made";
    EXPECT_NE(0, stat(settingsFile("lmv.cfg").c_str(), &st)) << "nothing is written before the end";
}

// This is a round trip: write, reset to factory settings, read back, then write again. The two
// written files must be identical.
TEST_F(ConfigTest, WrittenSettingsComeBack) {
    changeEverySetting();
    ASSERT_TRUE(app->writeConfig("c:\\LMV_Projects\\mine.CFG"));
    const std::vector<uint8_t> written = fileBytes(root_ + "/LMV_Projects/mine.CFG");
    ASSERT_EQ(kConfigFileBytes, written.size());
    // Resetting first proves each value checked below comes from the file. The 640 check confirms
    // the reset happened.
    app->loadFactorySettings();
    EXPECT_EQ(640, app->settings.userMenus[1].x);
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\LMV_Projects\\mine.CFG"));
    app->applyConfig();
    EXPECT_EQ(300, app->settings.userMenus[1].x);
    EXPECT_EQ(3, app->settings.userMenus[1].columns);
    EXPECT_EQ(CmdAbout, app->settings.userMenus[1].cells[0][2]);
    EXPECT_EQ(CmdUndo, app->settings.markingMenus[1][3]);
    EXPECT_EQ(CmdSave, app->settings.toolColumn[20]);
    // The count is expected to follow the highest filled slot. Slot 20 was set, so the count is
    // 21, up from the factory 14.
    EXPECT_EQ(21, app->settings.toolColumnCount);
    EXPECT_EQ(CmdRedo, app->settings.singleFunctions[0]);
    EXPECT_EQ(1, app->settings.singleFunctionsOn);
    EXPECT_EQ(20, app->settings.boardArea.left);
    EXPECT_EQ(500, app->settings.boardArea.bottom);
    EXPECT_EQ(1, app->view.inverseDisplay());
    EXPECT_EQ(7, app->settings.penPresets[2].size);
    EXPECT_EQ(9, app->settings.penPresets[2].shade);
    EXPECT_EQ(-9, app->settings.lightPresets[3].frameOffset[5]);
    EXPECT_EQ(0.25f, app->settings.lightPresets[3].fade[5]);
    EXPECT_EQ(1, app->settings.lightOptions[1]);
    EXPECT_EQ(90, app->lightTable.layoutTint);
    EXPECT_STREQ("walk", app->files.projectName);
    ASSERT_TRUE(app->writeConfig("c:\\LMV_Projects\\again.CFG"));
    // Any field that is read but not kept, or kept but not written, would show up here as a byte
    // difference.
    EXPECT_EQ(written, fileBytes(root_ + "/LMV_Projects/again.CFG"))
        << "read back and written, byte for byte";
}

// By default shutdown writes lmv.cfg into the settings folder and creates that folder if needed.
TEST_F(ConfigTest, TheExitWritesTheSettingsOnlyWhenAskedTo) {
    app->settings.penPresets[0].size = 11;
    app->shutdown();
    struct stat st;
    ASSERT_EQ(0, stat((root_ + "/config/lumivane").c_str(), &st));
    // Only the permission bits are compared, so the file-type bits in st_mode do not matter.
    EXPECT_EQ(0700u, st.st_mode & 0777) << "the folder is the user's own";
    const std::vector<uint8_t> first = fileBytes(settingsFile("lmv.cfg"));
    ASSERT_EQ(kConfigFileBytes, first.size());

    // The next start reads them back; unticked, its end leaves the file as it was.
    delete app;
    app = createApplication(nullptr);
    ASSERT_EQ(1, app->init());
    EXPECT_EQ(11, app->settings.penPresets[0].size);
    app->settings.penPresets[0].size = 22;
    // With the option cleared, the changed size 22 must not reach the file. The bytes stay those
    // of the first exit, which held 11.
    app->dialogs.saveConfigOnExit = 0;
    app->shutdown();
    EXPECT_EQ(first, fileBytes(settingsFile("lmv.cfg")));
    delete app;
    // The test ends with a freshly started application in app, as it began.
    app = createApplication(nullptr);
    ASSERT_EQ(1, app->init());
}

TEST_F(ConfigTest, AFileThatCannotBeReadChangesNothing) {
    // 99 is not the factory 154, so any fallback to factory settings during a failed read would be
    // seen below.
    app->lightTable.layoutTint = 99;
    // This file has a header of another kind and a body far longer than a settings file.
    writeText(root_ + "/LMV_Projects/cutout.CFG", std::string("LMCU") + std::string(5000, '\x7f'));
    writeText(root_ + "/LMV_Projects/empty.CFG", "");
    mkdir((root_ + "/LMV_Projects/folder.CFG").c_str(), 0755);
    const struct {
        const char* path;
        Application::ConfigStatus status;
    } rows[] = {
        {"c:\\LMV_Projects\\none.CFG", Application::ConfigStatus::Missing},
        {"c:\\LMV_Projects\\cutout.CFG", Application::ConfigStatus::Refused},
        {"c:\\LMV_Projects\\empty.CFG", Application::ConfigStatus::Refused},
        {"c:\\LMV_Projects\\folder.CFG", Application::ConfigStatus::Unreadable},
    };
    // Each row reads into the same application. Every status must leave the tint at 99, so a
    // failed read changes nothing.
    for (const auto& row : rows) {
        EXPECT_EQ(row.status, app->readConfig(row.path)) << row.path;
        EXPECT_EQ(99, app->lightTable.layoutTint) << row.path << ": never the factory settings";
    }
    // The folder does not exist, so the file cannot be created, and writeConfig reports false.
    EXPECT_FALSE(app->writeConfig("c:\\no such folder\\x.CFG"));
}

TEST_F(ConfigTest, ASettingsFileThatCannotBeReadIsKeptAsideBeforeNewOnesAreWritten) {
    // The first application's exit writes a good lmv.cfg. Each row below overwrites it.
    app->shutdown();
    delete app;
    app = nullptr;
    const std::string file = settingsFile("lmv.cfg");
    const std::string aside = file + ".unreadable";
    std::string tooLarge = "LMVC";
    // This is one byte more than the largest settings file that may be accepted.
    tooLarge.resize(kConfigMaxFileBytes + 1, '\0');
    // A whole settings file with a menu of five columns, cut to 2000 of its 4908 bytes: the
    // first three menus are whole in it, the rest is gone.
    std::vector<uint8_t> full = factoryConfigBytes();
    storeU32LE(full.data() + 16 + 8, 5);
    const std::string cut(full.begin(), full.begin() + 2000);
    const struct {
        const char* what;
        std::string bytes;  // the file's bytes, or for the two that are not files:
        bool fifo;
        bool loop;
        bool cutShort;  // read as far as it goes, not the factory settings
    } rows[] = {
        {"damaged", "LMVC garbage", false, false, false}, {"too short", "LM", false, false, false},
        {"too large", tooLarge, false, false, false},     {"a FIFO", "", true, false, false},
        {"a link that loops", "", false, true, false},    {"cut short", cut, false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both the file and any earlier aside copy are removed, so each row's checks see only what
        // that row made.
        unlink(file.c_str());
        unlink(aside.c_str());
        if (row.fifo) {
            ASSERT_EQ(0, mkfifo(file.c_str(), 0600));
        } else if (row.loop) {
            // The relative target names the link itself, so opening it fails with a loop instead
            // of reaching a file.
            ASSERT_EQ(0, symlink("lmv.cfg", file.c_str()));
        } else {
            writeText(file, row.bytes);
        }
        // The messages are checked only after the second application's exit, since setting the
        // file aside and writing new settings happens then.
        testing::internal::CaptureStderr();
        app = createApplication(nullptr);
        ASSERT_EQ(1, app->init());
        if (row.cutShort) {
            EXPECT_EQ(5, app->settings.userMenus[0].columns) << "what the file holds is used";
        } else {
            EXPECT_EQ(154, app->lightTable.layoutTint) << "the factory settings";
            EXPECT_EQ(14, app->settings.toolColumnCount);
        }
        struct stat st;
        // lstat does not follow the link or open the FIFO. The entry must still be in its place
        // after init, so it is not moved while the application runs.
        ASSERT_EQ(0, lstat(file.c_str(), &st)) << "kept as it is while the desk runs";
        app->shutdown();
        delete app;
        app = nullptr;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, err.find("lmv.cfg")) << err;
        EXPECT_NE(std::string::npos, err.find("kept as " + aside + "\n")) << err;
        // If the first and last matches are at the same offset, the aside path appears only once
        // in the whole captured output.
        EXPECT_EQ(err.find(aside), err.rfind(aside)) << "said once: " << err;
        // Without the aside step, writing would fail, or would follow the link or block on the
        // FIFO.
        EXPECT_EQ(kConfigFileBytes, fileBytes(file).size()) << "new settings in its place";
        ASSERT_EQ(0, lstat(aside.c_str(), &st));
        if (row.cutShort) {
            EXPECT_NE(std::string::npos, err.find("is cut short")) << err;
        }
        if (row.fifo) {
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        } else if (row.loop) {
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            EXPECT_NE(0, stat(aside.c_str(), &st)) << "the loop set aside reaches no file";
        } else {
            const std::vector<uint8_t> kept = fileBytes(aside);
            EXPECT_TRUE(row.bytes == std::string(kept.begin(), kept.end())) << "byte for byte";
        }
    }
    // This leaves a started application in app, as at the start of the test.
    app = createApplication(nullptr);
    ASSERT_EQ(1, app->init());
}

TEST_F(ConfigTest, WithoutASettingsFolderTheExitWritesNoSettingsAnywhere) {
    // The first application must not write on exit. Otherwise root_/config would already exist,
    // and the check at the end could not tell whether the second one wrote there.
    app->dialogs.saveConfigOnExit = 0;
    app->shutdown();
    delete app;
    app = nullptr;
    // Started from a folder of its own, with neither variable naming a folder.
    char startFolder[4096];
    ASSERT_NE(nullptr, getcwd(startFolder, sizeof startFolder));
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    const std::string here = root_ + "/start";
    mkdir(here.c_str(), 0755);
    // The process runs from an empty folder of its own. A fallback to the current folder would
    // leave lmv.cfg there, which the check below would catch.
    ASSERT_EQ(0, chdir(here.c_str()));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    // Nor has the user a home folder in the password database.
    host::setHomeLookup([](std::string*) { return false; });
    host::initDrives();
    testing::internal::CaptureStderr();
    app = createApplication(nullptr);
    const int started = app->init();
    app->settings.penPresets[0].size = 11;
    app->shutdown();
    const std::string err = testing::internal::GetCapturedStderr();
    // The folder, HOME and the lookup are restored before the first ASSERT. An early return would
    // otherwise leave them changed for later tests.
    EXPECT_EQ(0, chdir(startFolder));
    setenv("HOME", savedHome.c_str(), 1);
    host::setHomeLookup(nullptr);
    ASSERT_EQ(1, started);
    EXPECT_NE(std::string::npos, err.find("cannot keep its settings: ")) << err;
    // An empty pair of parentheses would mean the message printed a folder name it did not have.
    EXPECT_EQ(std::string::npos, err.find("()")) << "no empty folder name: " << err;
    EXPECT_EQ(err.find("cannot keep"), err.rfind("cannot keep")) << "said once: " << err;
    struct stat st;
    EXPECT_NE(0, stat((here + "/lmv.cfg").c_str(), &st)) << "nothing in the start folder";
    EXPECT_NE(0, stat((root_ + "/config").c_str(), &st));
    delete app;
    app = nullptr;
}

TEST_F(ConfigTest, ProjectsPathAndTheProjectCheck) {
    makeSettingsFolder();
    mkdir((root_ + "/Elsewhere").c_str(), 0755);
    mkdir((root_ + "/Elsewhere/walk").c_str(), 0755);
    // The first line ends with a blank and a carriage return, and the expected root has neither,
    // so both are trimmed. The second line is ignored.
    writeText(settingsFile("projects_path.cfg"), "c:\\Elsewhere \r\nsecond line\n");
    std::strcpy(app->files.projectName, "walk");
    ASSERT_TRUE(app->writeConfig("c:\\walk.CFG"));
    // Setting another name before reading shows that "walk" comes back from the file, now checked
    // against the folder under c:\Elsewhere.
    std::strcpy(app->files.projectName, "scratch");
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\walk.CFG"));
    EXPECT_STREQ("c:\\Elsewhere", app->files.projectsRoot);
    EXPECT_STREQ("walk", app->files.projectName);

    // A project without a folder under the root is Scratch.
    rmdir((root_ + "/Elsewhere/walk").c_str());
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\walk.CFG"));
    EXPECT_STREQ("scratch", app->files.projectName);
}

// A "projects_path.cfg" that gives no projects folder (it cannot be read, or its first line names
// none) is left out, with one line on the standard error that says why; a FIFO never holds the
// start up. The same reason is not said again at the next reading.
TEST_F(ConfigTest, AProjectsPathFileThatGivesNoFolderIsLeftOutAndSaidSo) {
    makeSettingsFolder();
    // This file only has to be readable. The rows below vary projects_path.cfg beside it.
    ASSERT_TRUE(app->writeConfig("c:\\walk.CFG"));
    const std::string file = settingsFile("projects_path.cfg");
    const struct {
        const char* what;
        std::function<void()> make;
        const char* cause;
    } rows[] = {
        {"a FIFO", [&] { ASSERT_EQ(0, mkfifo(file.c_str(), 0600)); }, "it is a FIFO, not a file"},
        {"a device", [&] { ASSERT_EQ(0, symlink("/dev/zero", file.c_str())); },
         "it is a device, not a file"},
        {"a folder", [&] { ASSERT_EQ(0, mkdir(file.c_str(), 0700)); },
         "it is a folder, not a file"},
        {"one line of 3 MB", [&] { writeText(file, "c:\\" + std::string(3 << 20, 'x')); },
         "it is larger than 65536 bytes"},
        {"a line of 200 characters", [&] { writeText(file, "c:\\" + std::string(200, 'x')); },
         "its first line is longer than 127 characters"},
        {"an empty first line", [&] { writeText(file, "\nc:\\Elsewhere\n"); },
         "its first line is empty"},
        {"a NUL in the line", [&] { writeText(file, std::string("c:\\El\0se\n", 9)); },
         "its first line holds a NUL byte"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The previous row may have left a folder, a link, a FIFO or a file. One of these two
        // calls removes it, and the other fails harmlessly.
        rmdir(file.c_str());
        unlink(file.c_str());
        row.make();
        // The root is reset before each row, so the check afterwards shows that the left-out file
        // changed nothing.
        std::strcpy(app->files.projectsRoot, "c:\\LMV_Projects\\");
        testing::internal::CaptureStderr();
        // Reading twice tests that the reason is printed once. A FIFO that blocked the open would
        // hang here instead of failing.
        EXPECT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\walk.CFG"));
        EXPECT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\walk.CFG"));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_STREQ("c:\\LMV_Projects\\", app->files.projectsRoot);
        EXPECT_NE(std::string::npos,
                  err.find("projects_path.cfg (" + file + ") is left out: " + row.cause +
                           "; the projects folder stays "
                           "c:\\LMV_Projects\\\n"))
            << err;
        // Each row's message ends in exactly one newline, so one newline in total means one
        // message across both readings.
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << "one line, once: " << err;
    }
}

// A file whose menus and "SCLE" say one place and whose first sets ("UM08", "SC08") another.
std::vector<uint8_t> fileWithTwoPlaces() {
    // Each menu gets different positions in its own fields and in the first sets. For m = 2 that
    // is x 120, y 220 in the menu and x 520, y 320 in the set.
    ConfigSettings s = factoryConfigSettings();
    for (int m = 0; m < 4; ++m) {
        s.userMenus[m].x = 100 + 10 * m;
        s.userMenus[m].y = 200 + 10 * m;
        s.menuPositions[0][m] = 500 + 10 * m;
        s.menuPositions[0][4 + m] = 300 + 10 * m;
    }
    // These are stored in the order left, right, top and bottom, which the first check below reads
    // as left 10, right 700, top 20, bottom 550.
    const int32_t scle[4] = {10, 700, 20, 550};  // left, right, top, bottom
    // These are stored as two corners. Read through the set, they give left 30, top 40, right 600
    // and bottom 500.
    const int32_t sc08[4] = {30, 40, 600, 500};  // x1, y1, x2, y2
    std::memcpy(s.boardArea, scle, sizeof scle);
    std::memcpy(s.boardAreaSets[0], sc08, sizeof sc08);
    return writeConfigBytes(s);
}

TEST_F(ConfigTest, WithoutAProjectsPathFileTheMenusAndBoardKeepTheirOwnPlaces) {
    const std::vector<uint8_t> bytes = fileWithTwoPlaces();
    std::ofstream(root_ + "/places.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // No projects_path.cfg exists yet, so the menus and the board take the places stored in their
    // own fields.
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\places.CFG"));
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(100 + 10 * m, app->settings.userMenus[m].x) << m;
        EXPECT_EQ(200 + 10 * m, app->settings.userMenus[m].y) << m;
    }
    EXPECT_EQ(10, app->settings.boardArea.left);
    EXPECT_EQ(700, app->settings.boardArea.right);
    EXPECT_EQ(20, app->settings.boardArea.top);
    EXPECT_EQ(550, app->settings.boardArea.bottom);

    // Beside a projects root file the first sets place them.
    makeSettingsFolder();
    // Only the file's presence matters here. Its root is the default one.
    writeText(settingsFile("projects_path.cfg"), "c:\\LMV_Projects\\\n");
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\places.CFG"));
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(500 + 10 * m, app->settings.userMenus[m].x) << m;
        EXPECT_EQ(300 + 10 * m, app->settings.userMenus[m].y) << m;
    }
    EXPECT_EQ(30, app->settings.boardArea.left);
    EXPECT_EQ(40, app->settings.boardArea.top);
    EXPECT_EQ(600, app->settings.boardArea.right);
    EXPECT_EQ(500, app->settings.boardArea.bottom);
}

TEST_F(ConfigTest, LightPresetBytesComeBackAsTheFileHadThem) {
    std::vector<uint8_t> bytes = factoryConfigBytes();
    // 4188 + 8 + 96 = 4292, so the checked range is bytes 4292 to 4323.
    const size_t carried = 4188 + 8 + 96;  // the first preset's last 32 bytes in "LIP0"
    const uint32_t patterns[8] = {0x7F800001u, 0xFFFFFFFFu, 0x4B189680u, 0xFF800000u,
                                  0x00000001u, 0x6F6C6548u, 0xBF800000u, 0x7FC0BEEFu};
    // These are arbitrary 32-bit patterns, stored little-endian. Each one must survive the round
    // trip bit for bit.
    for (int i = 0; i < 8; ++i) storeU32LE(bytes.data() + carried + 4 * i, patterns[i]);
    std::ofstream(root_ + "/presets.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\presets.CFG"));
    // Using and storing the preset leaves them as they are.
    app->useLightPresetSlot(0);
    app->storeLightPresetSlot(0, app->lightTable.preset);
    ASSERT_TRUE(app->writeConfig("c:\\again.CFG"));
    const std::vector<uint8_t> again = fileBytes(root_ + "/again.CFG");
    ASSERT_EQ(bytes.size(), again.size());
    // Only the 32 patched bytes are compared. The rest of the file may be rewritten in any way.
    EXPECT_TRUE(
        std::equal(bytes.begin() + carried, bytes.begin() + carried + 32, again.begin() + carried));
}

TEST_F(ConfigTest, TheSnapshotBringsBackTheSettingsOnce) {
    // No snapshot has been taken, so the factory 154 stays in place.
    app->restoreSnapshot();  // none taken: nothing happens
    EXPECT_EQ(154, app->lightTable.layoutTint);
    app->lightTable.layoutTint = 60;
    app->restoreSnapshot();
    EXPECT_EQ(60, app->lightTable.layoutTint)
        << "no snapshot is nothing to restore, never the factory settings";

    app->saveSnapshot();
    app->lightTable.layoutTint = 70;
    app->settings.penPresets[1].size = 3;
    app->settings.userMenus[3].x = 400;
    // All three changes made after the snapshot are undone: the tint returns to 60, the pen size
    // to the factory 50, and the menu x to 48.
    app->restoreSnapshot();
    EXPECT_EQ(60, app->lightTable.layoutTint);
    EXPECT_EQ(50, app->settings.penPresets[1].size);
    EXPECT_EQ(48, app->settings.userMenus[3].x);
    app->lightTable.layoutTint = 80;
    // The first restore used up the snapshot, so this second call leaves 80 in place.
    app->restoreSnapshot();
    EXPECT_EQ(80, app->lightTable.layoutTint) << "a snapshot is restored once";

    app->saveSnapshot();
    // A discarded snapshot behaves like none taken, so the later restore keeps 90.
    app->discardSnapshot();
    app->lightTable.layoutTint = 90;
    app->restoreSnapshot();
    EXPECT_EQ(90, app->lightTable.layoutTint);
}

TEST_F(ConfigTest, FactorySettingsComeFromMemory) {
    app->lightTable.layoutTint = 10;
    // Slot 30 is set beyond the factory count of 14. The count checked below shows the reset also
    // covers the tool column.
    app->settings.toolColumn[30] = CmdSave;
    app->loadFactorySettings();
    EXPECT_EQ(154, app->lightTable.layoutTint);
    EXPECT_EQ(14, app->settings.toolColumnCount);
    struct stat st;
    // The settings folder does not exist, so neither a file nor the folder was made on the way to
    // the factory values.
    EXPECT_NE(0, stat((root_ + "/config/lumivane").c_str(), &st))
        << "no file passes through the settings folder";
}

}  // namespace
