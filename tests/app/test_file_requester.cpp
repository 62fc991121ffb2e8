// The file requester in the whole program: opened by the file commands on their start pages in
// their project folders, walked through its pages, closed by Esc, Cancel or a page, and the
// faults it must not have (a worker's file changed under it, tree clicks freeing what a page
// holds, an overwrite without a question).

#include <fstream>

#include "app/core/command_table.h"
#include "tests/app/requester_fixture.h"

namespace {

using FileRequesterTest = RequesterFixture;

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
        EXPECT_EQ(c.page, g_pageGraph.currentId());
        EXPECT_STREQ(c.title, g_requesterTitle);
        // Set Project shows the selected project folder as its parent and its name.
        const char* shown = c.page == PageSetProject ? "c:\\LMV_Projects\\" : c.path;
        EXPECT_TRUE(namesEqualIgnoringCase(shown, field(4).c_str())) << field(4);
        EXPECT_TRUE(namesEqualIgnoringCase(c.path, requester().path)) << requester().path;
        stepWithKey(KeyEsc);
        EXPECT_EQ(ModeDesk, app->screenMode);
    }
}

TEST_F(FileRequesterTest, SaveAnimationHasTheNameReadyAndSaveCutoutItsPresetName) {
    std::snprintf(app->animationName, sizeof app->animationName, "%s", "walkcycle");
    openWith(CmdSaveAs);
    EXPECT_EQ("walkcycle", field(5));
    const Widget* name = requesterWidget(WidgetTextField, 5);
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(1, name->state) << "the name field has the keyboard";
    EXPECT_STREQ("walkcycle", requester().name);
    EXPECT_EQ(0, app->hasFileName);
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
    EXPECT_EQ(0, g_keyDown[KeyEsc]);
    EXPECT_EQ(1, g_requesterFirstFrame);
    char after[256];
    ASSERT_TRUE(host::getDcwd(host::getDrive(), after, sizeof after));
    EXPECT_EQ(driveBefore, host::getDrive());
    EXPECT_STREQ(before, after);
    // The next opening starts afresh on its start page.
    openWith(CmdLoadSound);
    EXPECT_EQ(PageLoadSound, g_pageGraph.currentId());
}

TEST_F(FileRequesterTest, ALoaderThatIsMissingEndsOnTheErrorPageWithItsReason) {
    openWith(CmdLoadSound);
    char* name = requester().textFieldText(5);
    ASSERT_NE(nullptr, name);
    std::snprintf(name, 512, "%s", "beat.wav");
    pressButton(103);
    // The worker took its path when it entered; its first step ends on the blank page with the
    // error on the screen, and OK closes.
    EXPECT_EQ(PageLoadSoundEnd, g_pageGraph.currentId());
    EXPECT_EQ("Error loading file!", label(1102));
    EXPECT_NE("(none)", label(1103));
    // While the blank page is current the drive's row takes no click: nothing of the tree is
    // freed.
    DriveNode* drive = requester().tree->selectedDrive;
    ASSERT_NE(nullptr, drive);
    ASSERT_EQ(1, drive->expanded);
    clickRow(drive->y);
    EXPECT_EQ(1, drive->expanded);
    EXPECT_NE(nullptr, requester().tree->selectedDirectory);
    pressButton(2);
    EXPECT_EQ(ModeDesk, app->screenMode);

    openWith(CmdLoad);
    name = requester().textFieldText(5);
    ASSERT_NE(nullptr, name);
    // A name that is not listed does nothing on Load Animation.
    std::snprintf(name, 512, "%s", "nosuch");
    pressButton(203);
    EXPECT_EQ(PageLoadAnimation, g_pageGraph.currentId());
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
    pressButton(103);
    EXPECT_EQ(PageLoadCutout, g_pageGraph.currentId());
    stepWithKey(KeyEsc);
    openWith(CmdSaveCutout);
    pressButton(103);
    EXPECT_EQ(PageSaveCutout, g_pageGraph.currentId());
}

TEST_F(FileRequesterTest, SavingOverAFileOnTheDiskAsksFirstEvenWhenItIsNotListed) {
    openWith(CmdSaveCutout);
    // Made after the folder was read: the listing does not have it, the disk does.
    writeFile("LMV_Projects/Scratch/cutouts/hand.CUT", "LMCU");
    char* name = requester().textFieldText(5);
    ASSERT_NE(nullptr, name);
    std::snprintf(name, 512, "%s", "hand");
    pressButton(103);
    EXPECT_EQ(PageSaveCutoutAlert, g_pageGraph.currentId());
    EXPECT_EQ("File exists, overwrite?", label(103));
    // No: the requester closes and the file is as it was.
    pressButton(101);
    EXPECT_EQ(ModeDesk, app->screenMode);
    std::ifstream in(root_ + "/LMV_Projects/Scratch/cutouts/hand.CUT", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("LMCU", kept);

    // A new name goes to the worker, which has no cutout to write and says so.
    openWith(CmdSaveCutout);
    name = requester().textFieldText(5);
    std::snprintf(name, 512, "%s", "other");
    pressButton(103);
    EXPECT_EQ(PageSaveCutoutAlert, g_pageGraph.currentId());
    EXPECT_EQ("Error saving file!", label(103));
    pressButton(2);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_FALSE(std::ifstream(root_ + "/LMV_Projects/Scratch/cutouts/other.CUT").good());
}

TEST_F(FileRequesterTest, TheExitDialogClosesTheRequesterThroughItsPage) {
    openWith(CmdLoad);
    stepWithKey(KeyF12);
    g_keyDown[KeyF12] = 0;
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    EXPECT_EQ(1, g_requesterFirstFrame);
    stepWithKey(KeyN);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

}  // namespace
