// Animations, cutouts and configurations saved and loaded through the requester's pages, as the
// animator does it: the first Save asks for a name, the file loads back into the layer behind
// the progress bar, an existing file is overwritten only after the question, and every load or
// save that fails or is cancelled leaves the document, the held cutout, the settings and the
// file that was there as they were, and says so.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "storage/animation_loading.h"
#include "storage/requester_pages.h"
#include "tests/app/test_clock.h"
#include "tests/formats/animation_fixtures.h"
#include "tests/storage/requester_fixture.h"

namespace {

class RequesterFilesTest : public RequesterFixture {
protected:
    static constexpr const char* kAnims = "LMV_Projects/Scratch/anims/";
    static constexpr const char* kCutouts = "LMV_Projects/Scratch/cutouts/";
    static constexpr const char* kMisc = "LMV_Projects/Scratch/misc/";

    // Three frames with a mark each, saved through the requester as walk.LMV; Save asks for the
    // name because the animation has none yet.
    void saveWalk() {
        growLayer(2);
        drawOn(0, 1000, 0x41);
        drawOn(1, 2000, 0x82);
        drawOn(2, 3000, 0x43);
        app->showFrame(0);
        ASSERT_EQ(0, app->files.hasFileName);
        openWith(CmdSave);
        ASSERT_EQ(PageSaveAnimation, requester().pageGraph.currentId());
        typeInto(5, "walk");
        pressButton(RequesterSaveAnimation);
        stepUntilClosed();
        ASSERT_EQ(ModeDesk, app->screenMode);
    }

    // Load Animation with a typed name; the worker's steps until the requester closes or ends
    // on a page of its own.
    void loadByName(const char* name) {
        openWith(CmdLoad);
        typeInto(5, name);
        pressButton(RequesterLoadAnimation);
    }
};

TEST_F(RequesterFilesTest, TheFirstSaveAsksForANameAndTheFileLoadsBack) {
    saveWalk();
    const std::vector<uint8_t> saved = fileBytes(std::string(kAnims) + "walk.LMV");
    ASSERT_GT(saved.size(), 40u);
    EXPECT_EQ(0, std::memcmp(saved.data(), "LMVA", 4));
    EXPECT_STREQ("walk", app->files.animationName) << "the name as typed";
    EXPECT_EQ(1, app->files.hasFileName);
    const std::string stored = app->files.filePath;
    EXPECT_EQ("walk.LMV", stored.substr(stored.size() - 8)) << stored;

    // Another drawing in place of the saved one, then the file loaded back over it.
    drawOn(1, 2000, kBlankPixel);
    loadByName("walk");
    EXPECT_EQ(PageAnimationLoading, requester().pageGraph.currentId());
    EXPECT_EQ("Loading LMV file. Please wait...", label(RequesterProgress));
    stepUntilClosed();
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0u, app->document.layer(0).first);
    EXPECT_EQ(2u, app->document.layer(0).last);
    EXPECT_EQ(0x41, storedPixel(0, 1000));
    EXPECT_EQ(0x82, storedPixel(1, 2000));
    EXPECT_EQ(0x43, storedPixel(2, 3000));
    EXPECT_STREQ("walk.LMV", app->files.animationName);
    EXPECT_EQ(0u, app->document.currentFrame());

    // From now on Save writes at once: the file changes without the requester.
    drawOn(2, 3001, 0x44);
    app->executeCommand(CmdSave);
    ASSERT_EQ(ModeProgressJob, app->screenMode);
    stepOnce();
    EXPECT_EQ(ModeDesk, app->screenMode);
    const std::vector<uint8_t> quick = fileBytes(std::string(kAnims) + "walk.LMV");
    EXPECT_NE(saved, quick);
}

TEST_F(RequesterFilesTest, AnAnimationPickedInTheListIsAppendedAfterTheLastFrame) {
    saveWalk();
    drawOn(0, 1000, 0x47);
    openWith(CmdLoad);
    EntryNode* const walk =
        requester().tree->findChild(requester().tree->selectedDirectory, "walk.LMV");
    ASSERT_NE(nullptr, walk);
    clickRow(walk->entry.y);
    ASSERT_EQ(walk, requester().tree->selectedEntry);
    // "Append", enabled by the pick.
    stepWith(308, 480, true);
    stepWith(308, 480, false);
    ASSERT_EQ(1, requester().loadOptions.append);
    pressButton(RequesterLoadAnimation);
    stepUntilClosed();
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(5u, app->document.layer(0).last);
    EXPECT_EQ(2u, app->document.layer(0).rangeEnd) << "the range stays";
    EXPECT_EQ(0x47, storedPixel(0, 1000)) << "the frames there stay";
    EXPECT_EQ(0x41, storedPixel(3, 1000));
    EXPECT_EQ(0x82, storedPixel(4, 2000));
    EXPECT_EQ(0x43, storedPixel(5, 3000));
    EXPECT_STREQ("walk", app->files.animationName) << "the document keeps its own name";
}

// A file that loading converts is never written back over by Save: the loaded animation is a
// reduced copy of it. Save asks for a name instead; a file read as it is is written back.
TEST_F(RequesterFilesTest, SaveAfterLoadingAConvertedFileAsksForANameAndKeepsTheFile) {
    // A three-frame file of a version, frame size and rate; the old versions' frames are 768
    // wide and have no thumbnails, and the 919 preview is 100 x 75.
    auto file = [](int32_t version, int32_t width, int32_t height, float fps) {
        FileBuilder b = animationHeader(version, fps, 2, width, height);
        b.chunk(
            std::vector<uint8_t>(static_cast<size_t>(width) * height, kBlankPixel));  // the layout
        if (version >= 939)
            for (int k = 0; k < 3; ++k) b.i32(0);
        for (int k = 0; k < 3; ++k) {
            std::vector<uint8_t> frame(static_cast<size_t>(width) * height, kBlankPixel);
            frame[static_cast<size_t>(k) * 97] = 0x45;
            b.chunk(frame);
        }
        if (version >= 929)
            for (int k = 0; k < 3; ++k) b.chunk(std::vector<uint8_t>(kThumbBytes, kBlankPixel));
        return b.done();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t sizeBox;  // the Load Animation page's size box ticked before Load; 0 none
        bool convertedOnLoad;
    };
    const Case cases[] = {
        {"old909", file(909, 768, 576, 12.5f), 0, true},
        {"old919", file(919, 768, 576, 12.5f), 0, true},
        {"big", file(949, 1440, 1152, 25.0f), 215, true},
        {"cropped", file(949, 1440, 1152, 25.0f), 217, true},
        {"small", file(949, 360, 288, 25.0f), 216, true},
        {"fast", file(949, 720, 576, 120.0f), 0, true},
        {"asitis", file(949, 720, 576, 25.0f), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string relative = std::string(kAnims) + c.name + ".LMV";
        writeFile(relative, std::string(c.bytes.begin(), c.bytes.end()));
        openWith(CmdLoad);
        EntryNode* const entry = requester().tree->findChild(
            requester().tree->selectedDirectory, (std::string(c.name) + ".LMV").c_str());
        ASSERT_NE(nullptr, entry);
        clickRow(entry->entry.y);
        if (c.sizeBox != 0) {
            const Widget* box = requesterWidget(WidgetCheckbox, c.sizeBox);
            ASSERT_NE(nullptr, box);
            stepWith(box->x + 8, box->y + 8, true);
            stepWith(box->x + 8, box->y + 8, false);
        }
        pressButton(203);
        stepUntilClosed();
        ASSERT_EQ(ModeDesk, app->screenMode);
        ASSERT_EQ(2u, app->document.layer(0).last) << "the file loaded";
        EXPECT_STREQ((std::string(c.name) + ".LMV").c_str(), app->files.animationName);

        drawOn(1, 4000, 0x46);
        app->executeCommand(CmdSave);
        if (c.convertedOnLoad) {
            EXPECT_EQ(ModeFileRequester, app->screenMode) << "Save asks for a name";
            stepWith(790, 300, false);
            EXPECT_EQ(PageSaveAnimation, requester().pageGraph.currentId());
            stepWithKey(KeyEsc);
            ASSERT_EQ(ModeDesk, app->screenMode);
            EXPECT_EQ(c.bytes, fileBytes(relative)) << "the file is as it was";
        } else {
            EXPECT_EQ(ModeProgressJob, app->screenMode) << "Save writes back at once";
            stepOnce();
            EXPECT_NE(c.bytes, fileBytes(relative));
        }
    }
}

// On Load Animation and Save Animation only a click on an animation fills the folder and name;
// a click on any other file leaves what the fields hold.
TEST_F(RequesterFilesTest, OnlyAClickOnAnAnimationFillsTheAnimationPagesFields) {
    saveWalk();
    writeFile(std::string(kAnims) + "notes.txt", "notes");
    struct Case {
        int command;
        const char* picked;  // the name field after a click on walk.LMV
    };
    for (const Case& c : {Case{CmdLoad, "walk.LMV"}, Case{CmdSaveAs, "walk"}}) {
        SCOPED_TRACE(c.picked);
        openWith(c.command);
        DirectoryTree& tree = *requester().tree;
        EntryNode* const notes = tree.findChild(tree.selectedDirectory, "notes.txt");
        EntryNode* const walk = tree.findChild(tree.selectedDirectory, "walk.LMV");
        ASSERT_NE(nullptr, notes);
        ASSERT_NE(nullptr, walk);
        typeInto(4, "c:\\somewhere\\");
        typeInto(5, "abc");
        clickRow(notes->entry.y);
        EXPECT_EQ("abc", field(5));
        EXPECT_EQ("c:\\somewhere\\", field(4));
        clickRow(walk->entry.y);
        EXPECT_EQ(c.picked, field(5));
        for (int i = 0; i < 3 && app->screenMode == ModeFileRequester; ++i) stepWithKey(KeyEsc);
        ASSERT_EQ(ModeDesk, app->screenMode);
    }
}

// A file whose name is not printable ASCII, in a folder whose name is not either, is listed and
// loads by a click: the row shows placeholders, the requester keeps the real name.
TEST_F(RequesterFilesTest, ANameOutsideAsciiIsListedAndLoadsByAClick) {
    saveWalk();
    const std::string folder = "d\xc3\xa9j\xc3\xa0";
    const std::string name = "caf\xc3\xa9.LMV";
    ASSERT_EQ(0, mkdir((root_ + "/" + kAnims + folder).c_str(), 0755));
    const std::vector<uint8_t> walk = fileBytes(std::string(kAnims) + "walk.LMV");
    writeFile(std::string(kAnims) + folder + "/" + name, std::string(walk.begin(), walk.end()));
    drawOn(1, 2000, 0x46);

    openWith(CmdLoad);
    DirectoryTree& tree = *requester().tree;
    EntryNode* const folderNode = tree.findChild(tree.selectedDirectory, folder.c_str());
    ASSERT_NE(nullptr, folderNode);
    clickRow(folderNode->entry.y);
    for (int i = 0; i < 20 && !folderNode->entry.expanded; ++i) stepWith(790, 300, false);
    ASSERT_TRUE(folderNode->entry.expanded) << "the folder opens";
    stepUntilFilled();
    EntryNode* const file = tree.findChild(folderNode, name.c_str());
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(3, file->entry.frames) << "listed as the animation it is";
    clickRow(file->entry.y);
    EXPECT_EQ(name, field(5));
    pressButton(203);
    stepUntilClosed();
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(name, app->files.animationName);
    EXPECT_EQ(0x82, storedPixel(1, 2000)) << "the file's frame is back";
}

// The requester steps at the display's pace, resting until input when nothing moves; a folder
// row blinks for its steps without a rest; a load or typed keys waiting for the field run
// unpaced, so that they keep their speed; a field with the keyboard follows the input.
TEST_F(RequesterFilesTest, TheRequesterFollowsTheDisplayExceptWhileItWorks) {
    growLayer(299);
    openWith(CmdSaveAs);
    typeInto(5, "long");
    pressButton(503);
    stepUntilClosed();
    ASSERT_TRUE(fileThere(std::string(kAnims) + "long.LMV"));
    ASSERT_EQ(0, mkdir((root_ + "/" + kAnims + "sub").c_str(), 0755));

    openWith(CmdLoad);
    stepWith(790, 300, false);
    EXPECT_EQ(1, app->pacing().paceToDisplay);
    EXPECT_EQ(1, app->pacing().restUntilInput) << "nothing moves";

    // A folder clicked: its row blinks for nine steps at the display's pace, then opens.
    EntryNode* const sub = requester().tree->findChild(requester().tree->selectedDirectory, "sub");
    ASSERT_NE(nullptr, sub);
    clickRow(sub->entry.y);
    int blinking = 0;
    while (requester().animating() && blinking < 20) {
        EXPECT_EQ(1, app->pacing().paceToDisplay);
        EXPECT_EQ(0, app->pacing().restUntilInput) << "the blink counts steps";
        stepWith(790, 300, false);
        ++blinking;
    }
    EXPECT_TRUE(sub->entry.expanded);
    EXPECT_GE(blinking, 5);
    // Read and laid out, the opened folder leaves nothing moving.
    stepUntilFilled();
    stepWith(790, 300, false);
    EXPECT_EQ(1, app->pacing().restUntilInput);
    stepWithKey(KeyEsc);
    ASSERT_EQ(ModeDesk, app->screenMode);

    // Keys typed faster than the steps come: the field takes one a step, without waiting.
    openWith(CmdLoad);
    giveFieldsTheKeyboard();
    const Widget* name = requesterWidget(WidgetTextField, 5);
    ASSERT_NE(nullptr, name);
    stepWith(name->x + 20, name->y + 6, true);
    stepWith(name->x + 20, name->y + 6, false);
    ASSERT_EQ(1, requesterWidget(WidgetTextField, 5)->state) << "the field has the keyboard";
    for (const int key : {KeyL, KeyO, KeyN, KeyG}) {
        applyKeyEvent(key, true);
        applyKeyEvent(key, false);
    }
    stepWith(790, 300, false);
    EXPECT_EQ(0, app->pacing().paceToDisplay) << "keys wait for the field";
    for (int i = 0; i < 3; ++i) stepWith(790, 300, false);
    EXPECT_EQ("long", field(5));
    // While the field has the keyboard the steps follow the input, and rest when none comes.
    EXPECT_EQ(0, app->pacing().paceToDisplay);
    EXPECT_EQ(1, app->pacing().idle);
    EXPECT_EQ(1, app->pacing().restUntilInput);

    // The load: every step of the worker follows the last at once. Each step's time is over at
    // its first look, so each takes the least it must and the load takes several.
    SteppingClock clock(kLoadStepMilliseconds);
    pressButton(203);
    int loading = 0;
    while (app->screenMode == ModeFileRequester &&
           requester().pageGraph.currentId() == PageAnimationLoading) {
        EXPECT_EQ(0, app->pacing().paceToDisplay);
        EXPECT_EQ(0, app->pacing().idle);
        stepWith(790, 300, false);
        ++loading;
    }
    EXPECT_GT(loading, 1);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(299u, app->document.layer(0).last);
}

TEST_F(RequesterFilesTest, AnExistingAnimationIsOverwrittenOnlyAfterYes) {
    saveWalk();
    const std::vector<uint8_t> first = fileBytes(std::string(kAnims) + "walk.LMV");
    drawOn(0, 1001, 0x45);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        openWith(CmdSaveAs);
        typeInto(5, "walk");
        pressButton(RequesterSaveAnimation);
        ASSERT_EQ(PageSaveAnimationAlert, requester().pageGraph.currentId());
        EXPECT_EQ("File exists, overwrite?", label(RequesterAlertText));
        pressButton(yes ? RequesterAlertYes : RequesterAlertNo);
        stepUntilClosed();
        ASSERT_EQ(ModeDesk, app->screenMode);
        const std::vector<uint8_t> now = fileBytes(std::string(kAnims) + "walk.LMV");
        EXPECT_EQ(!yes, now == first);
    }
}

TEST_F(RequesterFilesTest, ATypedNameGetsItsExtensionOnce) {
    struct Case {
        int command;
        int32_t action;  // the page's Save button
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {CmdSaveAs, RequesterSaveAnimation, "walk", "anims/walk.LMV"},
        {CmdSaveAs, RequesterSaveAnimation, "run.lmv", "anims/run.lmv"},
        {CmdSaveCutout, RequesterAction, "hand", "cutouts/hand.CUT"},
        {CmdSaveCutout, RequesterAction, "foot.cut", "cutouts/foot.cut"},
        {CmdSaveConfig, RequesterAction, "setup", "misc/setup.CFG"},
        {CmdSaveConfig, RequesterAction, "desk.Cfg", "misc/desk.Cfg"},
    };
    holdCutout(1, 8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        openWith(c.command);
        typeInto(5, c.typed);
        pressButton(c.action);
        stepUntilClosed();
        ASSERT_EQ(ModeDesk, app->screenMode);
        EXPECT_TRUE(fileThere(std::string("LMV_Projects/Scratch/") + c.written));
    }
    EXPECT_STREQ("run.lmv", app->files.animationName) << "the name as typed";
}

TEST_F(RequesterFilesTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheDocumentUnnamed) {
    growLayer(1);
    drawOn(1, 500, 0x50);
    openWith(CmdSaveAs);
    // A folder the path field names but which is not there.
    typeInto(4, "c:\\LMV_Projects\\Scratch\\nosuch\\");
    typeInto(5, "walk");
    pressButton(RequesterSaveAnimation);
    stepWith(790, 300, false);
    ASSERT_EQ(PageSaveAnimationAlert, requester().pageGraph.currentId());
    EXPECT_EQ("Error saving file!", label(RequesterAlertText));
    EXPECT_EQ("The folder is not there.", label(RequesterAlertReason));
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, app->files.hasFileName) << "Save must not believe the drawing is on disk";
    EXPECT_EQ(0x50, storedPixel(1, 500));
}

TEST_F(RequesterFilesTest, ADamagedOrCancelledLoadLeavesTheLayerAsItWas) {
    saveWalk();
    std::vector<uint8_t> walk = fileBytes(std::string(kAnims) + "walk.LMV");
    // A file cut in its frames: the header is good, the load starts and fails later.
    std::string cut(walk.begin(), walk.begin() + static_cast<long>(walk.size()) - 300);
    writeFile(std::string(kAnims) + "cut.LMV", cut);
    drawOn(1, 2000, 0x46);
    FrameBuffer* const kept = app->document.layer(0).drawing[1];

    loadByName("cut");
    stepUntilClosed(50);
    ASSERT_EQ(PageLoadError, requester().pageGraph.currentId());
    EXPECT_EQ("Error loading file!", label(RequesterFailure));
    EXPECT_NE("(none)", label(RequesterFailureReason)) << "the reason is given";
    pressButton(RequesterCancel);
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(kept, app->document.layer(0).drawing[1]);
    EXPECT_EQ(2u, app->document.layer(0).last);
    EXPECT_STREQ("walk", app->files.animationName);

    // A long file is cancelled after its first step: nothing of it reaches the layer.
    growLayer(299);
    app->files.filePath[0] = '\0';
    openWith(CmdSaveAs);
    typeInto(5, "long");
    pressButton(RequesterSaveAnimation);
    stepUntilClosed();
    ASSERT_TRUE(fileThere(std::string(kAnims) + "long.LMV"));
    app->document.layer(0).last = app->document.layer(0).rangeEnd = 2;
    for (uint32_t i = 3; i < 300; ++i) {
        delete app->document.layer(0).drawing[i];
        delete app->document.layer(0).thumbnail[i];
        app->document.layer(0).drawing[i] = app->document.layer(0).thumbnail[i] = nullptr;
    }
    FrameBuffer* const first = app->document.layer(0).drawing[0];
    // Each step's time is over at its first look: the first step leaves most of the file. (The
    // list is filled before: on such a clock the window would read none of the folder.)
    openWith(CmdLoad);
    typeInto(5, "long");
    SteppingClock clock(kLoadStepMilliseconds);
    pressButton(RequesterLoadAnimation);
    stepWith(790, 300, false);
    ASSERT_EQ(PageAnimationLoading, requester().pageGraph.currentId());
    stepWithKey(KeyEsc);
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(2u, app->document.layer(0).last);
    EXPECT_EQ(first, app->document.layer(0).drawing[0]);
    EXPECT_EQ(nullptr, app->document.layer(0).drawing[3]);
}

TEST_F(RequesterFilesTest, ACutoutSavesAndLoadsBackThroughItsPages) {
    holdCutout(3, 120, 80);
    openWith(CmdSaveCutout);
    typeInto(5, "hand");
    pressButton(RequesterAction);
    ASSERT_EQ(PageCutoutSaving, requester().pageGraph.currentId());
    EXPECT_EQ("Saving Cutout... Please wait...", label(RequesterProgress));
    stepUntilClosed();
    ASSERT_EQ(ModeDesk, app->screenMode);
    const std::vector<uint8_t> file = fileBytes(std::string(kCutouts) + "hand.CUT");
    ASSERT_GE(file.size(), 36u);
    EXPECT_EQ(0, std::memcmp(file.data(), "LMCU", 4));

    holdCutout(1, 10, 10);
    openWith(CmdLoadCutout);
    typeInto(5, "hand");
    pressButton(RequesterAction);
    stepUntilClosed();
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(ToolCutoutHeld, app->tool.state);
    EXPECT_EQ(3u, app->cutout.frameCount);
    EXPECT_EQ(120u, app->cutout.width);
    EXPECT_EQ(80u, app->cutout.height);
    EXPECT_EQ(0u, app->cutout.frame);
}

TEST_F(RequesterFilesTest, ARefusedCutoutKeepsTheHeldOneAndSaysWhy) {
    struct Case {
        const char* name;
        std::string bytes;  // none: the file is not there
    };
    const Case cases[] = {
        {"animation", std::string("LMVA") + std::string(60, '\0')},
        {"short", std::string("LMCU\0\0\0\0\2\0\0\0", 12)},
        {"missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdCutout(2, 30, 20);
        FrameBuffer* const kept = app->cutout.frames[0];
        if (!c.bytes.empty()) writeFile(std::string(kCutouts) + c.name + ".CUT", c.bytes);
        openWith(CmdLoadCutout);
        typeInto(5, c.name);
        pressButton(RequesterAction);
        stepWith(790, 300, false);
        EXPECT_EQ(PageLoadCutoutEnd, requester().pageGraph.currentId());
        EXPECT_EQ("Error loading file!", label(RequesterFailure));
        EXPECT_NE("(none)", label(RequesterFailureReason));
        pressButton(RequesterCancel);
        ASSERT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(kept, app->cutout.frames[0]);
        EXPECT_EQ(2u, app->cutout.frameCount);
        EXPECT_EQ(ToolCutoutHeld, app->tool.state);
    }
}

TEST_F(RequesterFilesTest, ASettingsFileSavesAndLoadsBack) {
    app->view.setInverseDisplay(1);
    openWith(CmdSaveConfig);
    typeInto(5, "setup");
    pressButton(RequesterAction);
    stepUntilClosed();
    ASSERT_EQ(ModeDesk, app->screenMode);
    const std::vector<uint8_t> file = fileBytes(std::string(kMisc) + "setup.CFG");
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(0, std::memcmp(file.data(), "LMVC", 4));

    app->view.setInverseDisplay(0);
    openWith(CmdLoadConfig);
    typeInto(5, "setup");
    pressButton(RequesterAction);
    stepUntilClosed();
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(1, app->view.inverseDisplay());
}

TEST_F(RequesterFilesTest, SettingsThatCannotBeReadOrWrittenStayAsTheyAreAndSayWhy) {
    // A file that is not there and one that is no settings file: the settings stay (no factory
    // settings in their place) and the blank end page shows why.
    writeFile(std::string(kMisc) + "cutout.CFG", "LMCU and more");
    app->view.setInverseDisplay(1);
    for (const char* name : {"nosuch", "cutout"}) {
        SCOPED_TRACE(name);
        openWith(CmdLoadConfig);
        typeInto(5, name);
        pressButton(RequesterAction);
        stepWith(790, 300, false);
        EXPECT_EQ(PageLoadConfigEnd, requester().pageGraph.currentId());
        EXPECT_EQ("Error loading file!", label(RequesterFailure));
        EXPECT_NE("(none)", label(RequesterFailureReason));
        pressButton(RequesterCancel);
        ASSERT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(1, app->view.inverseDisplay());
    }

    // A folder that is not there: the save says so instead of closing as if it had worked.
    openWith(CmdSaveConfig);
    typeInto(4, "c:\\LMV_Projects\\Scratch\\nosuch\\");
    typeInto(5, "setup");
    pressButton(RequesterAction);
    stepWith(790, 300, false);
    EXPECT_EQ(PageSaveConfigAlert, requester().pageGraph.currentId());
    EXPECT_EQ("Error saving file!", label(RequesterAlertText));
    EXPECT_EQ("The folder is not there.", label(RequesterAlertReason))
        << "the program's words, as on the other pages";
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

TEST_F(RequesterFilesTest, AFailedLoadSaysWhatIsWrong) {
    const std::string longName(254, 'n');
    std::string tooLarge = "LMVC";
    tooLarge.resize((1 << 20) + 1, '\0');
    // A version-949 header of ten frames at a rate, of a frame height, with its preview.
    const auto header = [](float rate, int32_t height) {
        return animationHeader(949, rate, 9, kFrameWidth, height).doneAsText();
    };
    const struct {
        const char* what;
        int32_t command;
        std::string file;  // written into misc before, when not empty
        std::string bytes;
        std::string typed;
        int32_t page;
        int32_t label;
        const char* reason;
    } rows[] = {
        {"an empty animation", CmdLoad, "anims/empty.LMV", "", "empty", PageLoadError, 1103,
         "the file is empty"},
        {"an animation of its magic alone", CmdLoad, "anims/four.LMV", "LMVA", "four",
         PageLoadError, 1103, "the file is too short to be an animation"},
        {"an animation of frames 0 high", CmdLoad, "anims/flat.LMV", header(25.0f, 0), "flat",
         PageLoadError, 1103, "bad frame size"},
        {"an animation of frames -5 high", CmdLoad, "anims/below.LMV", header(25.0f, -5), "below",
         PageLoadError, 1103, "bad frame size"},
        {"an animation of an infinite rate", CmdLoad, "anims/endless.LMV",
         header(std::numeric_limits<float>::infinity(), kFrameHeight), "endless", PageLoadError,
         1103, "bad frame rate"},
        {"a cutout name longer than a file name", CmdLoadCutout, "", "", longName,
         PageLoadCutoutEnd, 1103, "The name is too long."},
        {"a configuration name longer than a file name", CmdLoadConfig, "", "", longName,
         PageLoadConfigEnd, 1103, "The name is too long."},
        {"a configuration too large to be one", CmdLoadConfig, "misc/large.CFG", tooLarge, "large",
         PageLoadConfigEnd, 1103, "The file is too large to be a configuration file."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.file.empty())
            writeFile(std::string("LMV_Projects/Scratch/") + row.file, row.bytes);
        openWith(row.command);
        typeInto(5, row.typed.c_str());
        pressButton(row.command == CmdLoad ? 203 : 103);
        stepWith(790, 300, false);
        stepWith(790, 300, false);
        EXPECT_EQ(row.page, requester().pageGraph.currentId());
        EXPECT_EQ(row.reason, label(row.label));
        pressButton(2);
        ASSERT_EQ(ModeDesk, app->screenMode);
    }
}

}  // namespace
