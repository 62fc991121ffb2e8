// The file requester in the whole program: opened by the file commands on their start pages in
// their project folders, walked through its pages, closed by Esc, Cancel or a page, and the
// faults it must not have (a worker's file changed under it, tree clicks freeing what a page
// holds, an overwrite without a question).

#include <fstream>

#include "app/sound_loading.h"
#include "engine/command_table.h"
#include "platform/sound_device.h"
#include "platform/sound_sample.h"
#include "tests/formats/wave_builder.h"
#include "tests/storage/requester_fixture.h"

namespace {

class FileRequesterTest : public RequesterFixture {
protected:
    void TearDown() override {
        RequesterFixture::TearDown();
        g_soundDevice.shutdown();
    }

    void writeSound(const std::string& name, const std::vector<uint8_t>& bytes) {
        writeFile("LMV_Projects/Scratch/misc/" + name, std::string(bytes.begin(), bytes.end()));
    }

    // Load Sound with a typed name, up to the step in which the Sound Loading page has entered.
    void chooseSound(const char* fileName) {
        openWith(CmdLoadSound);
        typeInto(5, fileName);
        const Widget* load = requesterWidget(WidgetIconButton, RequesterAction);
        ASSERT_NE(nullptr, load);
        stepWith(load->x + 32, load->y + 32, true);
        stepWith(load->x + 32, load->y + 32, false);
        ASSERT_EQ(PageSoundLoading, requester().pageGraph.currentId());
        EXPECT_EQ("Loading sound... Please wait...", label(RequesterProgress));
    }

    static uint8_t screenPixel(int x, int y) {
        const uint8_t* pixels = g_screen.lockPixels();
        const uint8_t value = pixels != nullptr ? pixels[y * g_screen.pitch() + x] : 0;
        g_screen.releasePixels();
        return value;
    }
};

TEST_F(FileRequesterTest, EachCommandOpensItsStartPageWithItsTitleAndFolder) {
    struct Case {
        int command;
        int32_t page;
        const char* title;
        const char* path;
    };
    const Case cases[] = {
        {CmdLoad, PageLoadAnimation, "Load Animation", "c:\\LMV_Projects\\Scratch\\anims"},
        {CmdSaveAs, PageSaveAnimation, "Save Animation", "c:\\LMV_Projects\\Scratch\\anims"},
        {CmdLoadCutout, PageLoadCutout, "Load Cutout", "c:\\LMV_Projects\\Scratch\\cutouts"},
        {CmdSaveCutout, PageSaveCutout, "Save Cutout", "c:\\LMV_Projects\\Scratch\\cutouts"},
        {CmdLoadSound, PageLoadSound, "Load Sound", "c:\\LMV_Projects\\Scratch\\misc"},
        {CmdSaveLayout, PageSaveLayout, "Save Layout", "c:\\LMV_Projects\\Scratch\\layouts"},
        {CmdLoadConfig, PageLoadConfig, "Load Configuration", "c:\\LMV_Projects\\Scratch\\misc"},
        {CmdSaveConfig, PageSaveConfig, "Save Configuration", "c:\\LMV_Projects\\Scratch\\misc"},
        {CmdLoadLayout, PageLoadLayout, "Load Layout", "c:\\LMV_Projects\\Scratch\\layouts"},
        {CmdSetProject, PageSetProject, "Set Project", "c:\\LMV_Projects\\Scratch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        openWith(c.command);
        EXPECT_EQ(c.page, requester().pageGraph.currentId());
        EXPECT_STREQ(c.title, requester().title());
        // Set Project shows the selected project folder as its parent and its name.
        const char* shown = c.page == PageSetProject ? "c:\\LMV_Projects\\" : c.path;
        EXPECT_TRUE(namesEqualIgnoringCase(shown, field(4).c_str())) << field(4);
        EXPECT_TRUE(namesEqualIgnoringCase(c.path, requester().path)) << requester().path;
        stepWithKey(KeyEsc);
        EXPECT_EQ(ModeDesk, app->screenMode);
    }
}

// A first start: drive C: holds nothing until init makes the projects root and its Scratch
// project. The requester opens in them as at every later start, the root listed on the drive.
class FirstStartTest : public RequesterFixture {
protected:
    FirstStartTest() { makeProjectsRoot_ = false; }
};

TEST_F(FirstStartTest, TheRequesterOpensInTheScratchProjectMadeAtThisStart) {
    struct Case {
        int command;
        const char* path;
    };
    const Case cases[] = {
        {CmdLoad, "c:\\LMV_Projects\\Scratch\\anims"},
        {CmdSaveAs, "c:\\LMV_Projects\\Scratch\\anims"},
        {CmdNewProject, "c:\\LMV_Projects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        openWith(c.command);
        EXPECT_TRUE(namesEqualIgnoringCase(c.path, requester().path)) << requester().path;
        EXPECT_TRUE(namesEqualIgnoringCase(c.path, field(4).c_str())) << field(4);
        for (int i = 0; i < 3 && app->screenMode != ModeDesk; ++i) stepWithKey(KeyEsc);
        ASSERT_EQ(ModeDesk, app->screenMode);
    }
}

TEST_F(FileRequesterTest, SaveAnimationHasTheNameReadyAndSaveCutoutItsPresetName) {
    std::snprintf(app->files.animationName, sizeof app->files.animationName, "%s", "walkcycle");
    openWith(CmdSaveAs);
    EXPECT_EQ("walkcycle", field(5));
    const Widget* name = requesterWidget(WidgetTextField, RequesterNameField);
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(1, name->state) << "the name field has the keyboard";
    EXPECT_STREQ("walkcycle", requester().name);
    EXPECT_EQ(0, app->files.hasFileName);
    stepWithKey(KeyEsc);
    stepWithKey(KeyEsc);
    ASSERT_EQ(ModeDesk, app->screenMode);

    openWith(CmdSaveCutout);
    EXPECT_STREQ("Untitled.CUT", requester().name);
}

TEST_F(FileRequesterTest, EscLeavesThePageAndPutsTheProcessBackOnItsFolder) {
    char before[256];
    ASSERT_TRUE(host::getDcwd(host::getDrive(), before, sizeof before));
    const int driveBefore = host::getDrive();
    openWith(CmdLoad);
    stepWithKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeyEsc]);
    EXPECT_FALSE(requester().isOpen());
    char after[256];
    ASSERT_TRUE(host::getDcwd(host::getDrive(), after, sizeof after));
    EXPECT_EQ(driveBefore, host::getDrive());
    EXPECT_STREQ(before, after);
    // The next opening starts afresh on its start page.
    openWith(CmdLoadSound);
    EXPECT_EQ(PageLoadSound, requester().pageGraph.currentId());
}

// Each requester runs its own pages: one made and dropped beside the open one leaves it on its
// page, and starts on its own with the frame numbers of a first export.
TEST_F(FileRequesterTest, ARequesterMadeAnewKeepsItsStateApartFromTheOpenOne) {
    openWith(CmdLoadSound);
    requester().frameNumbers.from = 7;
    RequesterPage* const page = requester().pageGraph.currentPage();
    {
        FileRequester other(app);
        EXPECT_EQ(7, requester().frameNumbers.from);
        EXPECT_EQ(1, other.frameNumbers.from);
        EXPECT_EQ(PageLoadBrowse, other.pageGraph.currentId());
        EXPECT_NE(page, other.pageGraph.currentPage());
    }
    EXPECT_EQ(PageLoadSound, requester().pageGraph.currentId());
    EXPECT_EQ(page, requester().pageGraph.currentPage());
    stepWithKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

TEST_F(FileRequesterTest, AFailedLoadEndsOnTheErrorPageWithItsReason) {
    ASSERT_TRUE(g_soundDevice.init());
    openWith(CmdLoadSound);
    char* name = requester().textFieldText(RequesterNameField);
    ASSERT_NE(nullptr, name);
    std::snprintf(name, 512, "%s", "beat.wav");
    pressButton(RequesterAction);
    // The worker took its path when it entered; its first step ends on the blank page with the
    // error on the screen, and OK closes.
    EXPECT_EQ(PageLoadSoundEnd, requester().pageGraph.currentId());
    EXPECT_EQ("Error loading file!", label(RequesterFailure));
    EXPECT_NE("(none)", label(RequesterFailureReason));
    // While the blank page is current the drive's row takes no click: nothing of the tree is
    // freed.
    DriveNode* drive = requester().tree->selectedDrive;
    ASSERT_NE(nullptr, drive);
    ASSERT_EQ(1, drive->expanded);
    clickRow(drive->y);
    EXPECT_EQ(1, drive->expanded);
    EXPECT_NE(nullptr, requester().tree->selectedDirectory);
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);

    openWith(CmdLoad);
    name = requester().textFieldText(RequesterNameField);
    ASSERT_NE(nullptr, name);
    // A name that is not listed says so on Load Animation too.
    std::snprintf(name, 512, "%s", "nosuch");
    pressButton(RequesterLoadAnimation);
    EXPECT_EQ(PageLoadError, requester().pageGraph.currentId());
    EXPECT_EQ("Error loading file!", label(RequesterFailure));
    EXPECT_EQ("There is no such file.", label(RequesterFailureReason));
}

// A reason longer than the room beside the OK button is broken into lines that end before the
// button and above the window's bottom; one too long even for those ends with "...".
TEST_F(FileRequesterTest, EveryReasonLineFitsBesideTheOkButton) {
    const std::string pathLike = "c:\\" + std::string(120, 'a') + "\\" + std::string(120, 'b');
    struct Case {
        std::string reason;
        size_t lines;
        bool whole;  // the lines, joined by blanks, give the reason
    };
    const Case cases[] = {
        {"bad range", 1, true},
        {"Compressed sounds (ADPCM and others) cannot be played: save the sound as 8 or 16-bit "
         "PCM.",
         2, true},
        {pathLike, 4, false},
    };
    openWith(CmdLoad);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        requester().pageGraph.setCurrent(PageLoadError);
        ASSERT_NE(nullptr, requester().pageGraph.currentPage());
        requester().pageGraph.currentPage()->enter(const_cast<char*>(c.reason.c_str()));
        EXPECT_EQ("Error loading file!", label(1102));
        std::string joined;
        size_t lines = 0;
        for (int i = 0; i < requester().widgetCount(); ++i) {
            const Widget& w = requester().widgetAt(i);
            if (w.type != WidgetLabel || w.text == nullptr) continue;
            EXPECT_LE(w.x + requester().textWidth(w.text), 736)
                << w.text << ": under the OK button";
            EXPECT_LE(w.y + 8, 600) << w.text;
            if (w.id < 1103) continue;
            ++lines;
            joined += (joined.empty() ? "" : " ") + std::string(w.text);
        }
        EXPECT_EQ(c.lines, lines);
        if (c.whole) {
            EXPECT_EQ(c.reason, joined);
        } else {
            EXPECT_EQ("...", joined.substr(joined.size() - 3));
        }
    }
    stepWithKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

// Keys are text only for the field that has the keyboard: a key pressed while no field has it
// (the O of Ctrl+O pressed again over the open requester) is never typed into the field clicked
// later, and each opening starts with the name field empty.
TEST_F(FileRequesterTest, KeysPressedWhileNoFieldHasTheKeyboardNeverTypeIntoOne) {
    auto clickName = [this] {
        const Widget* name = requesterWidget(WidgetTextField, 5);
        ASSERT_NE(nullptr, name);
        stepWith(name->x + 20, name->y + 6, true);
        stepWith(name->x + 20, name->y + 6, false);
        ASSERT_EQ(1, requesterWidget(WidgetTextField, 5)->state) << "the field has the keyboard";
    };
    // As the pump hands a key over: down for at least one step, then up.
    auto type = [this](int key) {
        applyKeyEvent(key, true);
        stepWith(790, 300, false);
        applyKeyEvent(key, false);
    };
    giveFieldsTheKeyboard();
    openWith(CmdLoad);
    EXPECT_EQ("", field(5));
    clickName();
    for (const int key : {KeyA, KeyB, KeyC}) type(key);
    EXPECT_EQ("abc", field(5));
    type(KeyEsc);
    ASSERT_EQ(ModeFileRequester, app->screenMode) << "Esc only took the keyboard from the field";
    EXPECT_EQ(0, requesterWidget(WidgetTextField, 5)->state);
    // Ctrl+O over the open requester queues its O; nothing takes it.
    input.keys.down[KeyCtrl] = 1;
    type(KeyO);
    input.keys.down[KeyCtrl] = 0;
    clickName();
    stepWith(790, 300, false);
    EXPECT_EQ("abc", field(5));

    type(KeyEsc);
    type(KeyEsc);
    ASSERT_EQ(ModeDesk, app->screenMode);
    openWith(CmdLoad);
    EXPECT_EQ("", field(5)) << "a new opening starts empty";
}

TEST_F(FileRequesterTest, AClickOnTheDriveCollapsesItOnAChooserPage) {
    openWith(CmdLoadSound);
    DriveNode* drive = requester().tree->selectedDrive;
    ASSERT_NE(nullptr, drive);
    clickRow(drive->y);
    EXPECT_EQ(0, drive->expanded);
    EXPECT_EQ(nullptr, requester().tree->selectedDirectory);
    EXPECT_EQ(nullptr, requester().tree->selectedDrive);
}

TEST_F(FileRequesterTest, AnEmptyNameNeverGoesToTheWorker) {
    openWith(CmdLoadCutout);
    pressButton(RequesterAction);
    EXPECT_EQ(PageLoadCutout, requester().pageGraph.currentId());
    stepWithKey(KeyEsc);
    openWith(CmdSaveCutout);
    pressButton(RequesterAction);
    EXPECT_EQ(PageSaveCutout, requester().pageGraph.currentId());
}

TEST_F(FileRequesterTest, SavingOverAFileOnTheDiskAsksFirstEvenWhenItIsNotListed) {
    openWith(CmdSaveCutout);
    // Made after the folder was read: the listing does not have it, the disk does.
    writeFile("LMV_Projects/Scratch/cutouts/hand.CUT", "LMCU");
    char* name = requester().textFieldText(RequesterNameField);
    ASSERT_NE(nullptr, name);
    std::snprintf(name, 512, "%s", "hand");
    pressButton(RequesterAction);
    EXPECT_EQ(PageSaveCutoutAlert, requester().pageGraph.currentId());
    EXPECT_EQ("File exists, overwrite?", label(RequesterAlertText));
    // No: the requester closes and the file is as it was.
    pressButton(RequesterAlertNo);
    EXPECT_EQ(ModeDesk, app->screenMode);
    std::ifstream in(root_ + "/LMV_Projects/Scratch/cutouts/hand.CUT", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("LMCU", kept);

    // A new name goes to the worker, which has no cutout to write and says so.
    openWith(CmdSaveCutout);
    name = requester().textFieldText(RequesterNameField);
    std::snprintf(name, 512, "%s", "other");
    pressButton(RequesterAction);
    EXPECT_EQ(PageSaveCutoutAlert, requester().pageGraph.currentId());
    EXPECT_EQ("Error saving file!", label(RequesterAlertText));
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_FALSE(std::ifstream(root_ + "/LMV_Projects/Scratch/cutouts/other.CUT").good());
}

// The Sound Loading page reads 262,144 bytes a step behind its bar and closes with the sound
// in the document: exactly one slice takes one step, a byte more two.
TEST_F(FileRequesterTest, LoadSoundReadsASliceAStepBehindTheBar) {
    ASSERT_TRUE(g_soundDevice.init());
    struct Case {
        int32_t dataBytes;
        int steps;
    };
    for (const Case c : {Case{0x40000, 1}, Case{0x40001, 2}, Case{600000, 3}}) {
        SCOPED_TRACE(c.dataBytes);
        writeSound("beat.wav", wavetest::WaveBuilder()
                                   .fmt(wavetest::pcm(8, 1, 22050))
                                   .data(std::vector<uint8_t>(c.dataBytes, 9))
                                   .build());
        chooseSound("beat.wav");
        int steps = 0;
        while (app->screenMode == ModeFileRequester && steps < 10) {
            stepOnce();
            ++steps;
            // The bar shows what was asked for before this step's slice: from the second step
            // on it reaches across its share of x 4..791 in colour 63.
            if (steps == 2) {
                const int end = static_cast<int>(int64_t{0x40000} * 792 / c.dataBytes);
                EXPECT_EQ(63, screenPixel(end - 2, 518));
                EXPECT_NE(63, screenPixel(end + 2, 518));
            }
        }
        EXPECT_EQ(c.steps, steps);
        EXPECT_EQ(ModeDesk, app->screenMode);
        ASSERT_NE(nullptr, app->sound.sample);
        EXPECT_EQ(c.dataBytes, soundRamUsage(*app));
        EXPECT_FALSE(g_soundDevice.sampleLoadInProgress());
    }
}

// Esc in the middle of a load, a refused format and a file that ends before its data all leave
// no sound and no file open; the sound loaded before is released as the load begins.
TEST_F(FileRequesterTest, AnEndedOrRefusedSoundLoadLeavesNoSound) {
    ASSERT_TRUE(g_soundDevice.init());
    writeSound("long.wav", wavetest::WaveBuilder()
                               .fmt(wavetest::pcm(16, 2, 44100))
                               .data(std::vector<uint8_t>(800000, 3))
                               .build());
    wavetest::FormatSpec floats = wavetest::pcm(32, 2, 44100);
    floats.tag = 3;
    writeSound("float.wav",
               wavetest::WaveBuilder().fmt(floats).data(std::vector<uint8_t>(64, 0)).build());
    writeSound("cut.wav", wavetest::WaveBuilder()
                              .fmt(wavetest::pcm(16, 2, 44100))
                              .chunkClaiming("data", 400000, std::vector<uint8_t>(1000, 1))
                              .build());

    chooseSound("long.wav");
    stepOnce();
    ASSERT_TRUE(g_soundDevice.sampleLoadInProgress());
    stepWithKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(nullptr, app->sound.sample);
    EXPECT_FALSE(g_soundDevice.sampleLoadInProgress());

    // The file shrinks under the load: the step that misses its bytes fails the load.
    chooseSound("long.wav");
    stepOnce();
    ASSERT_TRUE(g_soundDevice.sampleLoadInProgress());
    ASSERT_EQ(0, truncate((root_ + "/LMV_Projects/Scratch/misc/long.wav").c_str(), 300000));
    stepOnce();
    EXPECT_EQ(nullptr, app->sound.sample);
    EXPECT_FALSE(g_soundDevice.sampleLoadInProgress());
    EXPECT_EQ(PageLoadSoundEnd, requester().pageGraph.currentId());
    EXPECT_EQ("Error loading file!", label(RequesterFailure));
    pressButton(RequesterCancel);
    writeSound("long.wav", wavetest::WaveBuilder()
                               .fmt(wavetest::pcm(16, 2, 44100))
                               .data(std::vector<uint8_t>(800000, 3))
                               .build());

    for (const char* name : {"float.wav", "cut.wav"}) {
        SCOPED_TRACE(name);
        chooseSound("long.wav");
        for (int i = 0; i < 10 && app->screenMode == ModeFileRequester; ++i) stepOnce();
        ASSERT_NE(nullptr, app->sound.sample);
        chooseSound(name);
        stepOnce();
        EXPECT_EQ(nullptr, app->sound.sample);
        EXPECT_FALSE(g_soundDevice.sampleLoadInProgress());
        // The blank end page keeps the error and its reason; OK closes.
        EXPECT_EQ(PageLoadSoundEnd, requester().pageGraph.currentId());
        EXPECT_EQ("Error loading file!", label(RequesterFailure));
        EXPECT_NE("(none)", label(RequesterFailureReason));
        pressButton(RequesterCancel);
        EXPECT_EQ(ModeDesk, app->screenMode);
    }
}

TEST_F(FileRequesterTest, TheExitDialogClosesTheRequesterThroughItsPage) {
    openWith(CmdLoad);
    stepWithKey(KeyF12);
    input.keys.down[KeyF12] = 0;
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    EXPECT_FALSE(requester().isOpen());
    stepWithKey(KeyN);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

}  // namespace
