// A click on each kind of row the file window lists, on every load page: a row of the page's kind
// is selected, shown selected and fills the name field; a click on a plain row changes nothing;
// a folder opens and becomes the folder of the fields.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/key_codes.h"
#include "formats/requester_scroll.h"
#include "platform/screen.h"
#include "tests/formats/animation_fixtures.h"
#include "tests/storage/requester_fixture.h"

namespace {

// Row fills (palette indices of the requester, the pointer off the row).
constexpr uint8_t kTallRow = 39;
constexpr uint8_t kSelectedTallRow = 41;
constexpr uint8_t kPlainRow = 43;
constexpr uint8_t kSelectedFolderRow = 47;

class RequesterRowClicksTest : public RequesterFixture {
protected:
    // The fill of a row on the screen, the pointer moved off the rows first (the rows hit-test
    // the pointer of the step before). A folder just opened is read and laid out first: a step
    // draws the rows before it reads on, so the screen shows the final rows only in the step
    // after the last reading.
    uint8_t rowFill(const EntryNode* node) {
        stepUntilFilled();
        stepWith(792, 300, false);
        stepWith(792, 300, false);
        const int y = node->entry.y - requester().scroll + 2;
        Surface screen = g_screen.lockSurfaceView();
        const uint8_t fill = screen.valid() && y >= 0 && y < screen.height ? screen.row(y)[700] : 0;
        g_screen.releasePixels();
        return fill;
    }
};

TEST_F(RequesterRowClicksTest, EveryKindOfRowOnEveryLoadPage) {
    const std::string scratch = "LMV_Projects/Scratch/";
    for (const char* name :
         {"sketch.jpg", "sketch.tga", "sketch.png", "loop.gif", "scan.bmp", "notes.txt"})
        writeFile(scratch + "layouts/" + name, "bytes");
    writeFile(scratch + "anims/walk.LMV", animationHeader(949, 25.0f, 9).doneAsText());
    writeFile(scratch + "anims/old.LMV", animationHeader(909, 12.5f, 9).doneAsText());
    writeFile(scratch + "anims/endless.LMV",
              animationHeader(949, std::numeric_limits<float>::infinity(), 9).doneAsText());
    writeFile(scratch + "anims/notes.txt", "notes");
    writeFile(scratch + "misc/take.wav", "RIFF");
    writeFile(scratch + "misc/notes.txt", "notes");
    writeFile(scratch + "misc/desk.CFG", "LMVC");
    writeFile(scratch + "cutouts/hand.CUT", "LMCU");
    writeFile(scratch + "cutouts/notes.txt", "notes");
    for (const char* page : {"layouts", "anims", "misc", "cutouts"})
        ASSERT_EQ(0, mkdir((root_ + "/" + scratch + page + "/refs").c_str(), 0755));

    enum class Row { OfTheKind, Plain, Folder };
    const struct {
        int command;
        const char* name;
        Row row;
    } cases[] = {
        {CmdLoadLayout, "sketch.jpg", Row::OfTheKind},
        {CmdLoadLayout, "sketch.tga", Row::OfTheKind},
        {CmdLoadLayout, "sketch.png", Row::OfTheKind},
        {CmdLoadLayout, "loop.gif", Row::OfTheKind},
        {CmdLoadLayout, "scan.bmp", Row::OfTheKind},
        {CmdLoadLayout, "notes.txt", Row::Plain},
        {CmdLoadLayout, "refs", Row::Folder},
        {CmdLoad, "walk.LMV", Row::OfTheKind},
        {CmdLoad, "old.LMV", Row::OfTheKind},
        {CmdLoad, "endless.LMV", Row::OfTheKind},
        {CmdLoad, "notes.txt", Row::Plain},
        {CmdLoad, "refs", Row::Folder},
        {CmdLoadSound, "take.wav", Row::OfTheKind},
        {CmdLoadSound, "notes.txt", Row::Plain},
        {CmdLoadSound, "refs", Row::Folder},
        {CmdLoadConfig, "desk.CFG", Row::OfTheKind},
        {CmdLoadConfig, "notes.txt", Row::Plain},
        {CmdLoadConfig, "refs", Row::Folder},
        {CmdLoadCutout, "hand.CUT", Row::OfTheKind},
        {CmdLoadCutout, "notes.txt", Row::Plain},
        {CmdLoadCutout, "refs", Row::Folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(commandInfo(c.command)->name) + ": " + c.name);
        openWith(c.command);
        DirectoryTree& tree = *requester().tree;
        EntryNode* const folder = tree.selectedDirectory;
        ASSERT_NE(nullptr, folder);
        EntryNode* const node = tree.findChild(folder, c.name);
        ASSERT_NE(nullptr, node);
        char folderPath[kTreePathSize];
        ASSERT_TRUE(tree.nodePath(folderPath, sizeof folderPath, folder));
        typeInto(5, "typed");

        clickRow(node->entry.y);
        switch (c.row) {
            case Row::OfTheKind:
                EXPECT_EQ(node, tree.selectedEntry);
                EXPECT_EQ(c.name, field(5));
                EXPECT_EQ(std::string(folderPath) + "\\", field(4));
                EXPECT_EQ(kSelectedTallRow, rowFill(node));
                break;
            case Row::Plain:
                EXPECT_EQ(nullptr, tree.selectedEntry);
                EXPECT_EQ("typed", field(5));
                EXPECT_EQ(kPlainRow, rowFill(node));
                break;
            case Row::Folder:
                // The folder opens after its blink and becomes the folder of the fields.
                for (int i = 0; i < 20 && !node->entry.expanded; ++i) stepWith(792, 300, false);
                EXPECT_TRUE(node->entry.expanded);
                EXPECT_EQ(node, tree.selectedDirectory);
                EXPECT_EQ(std::string(folderPath) + "\\refs", field(4));
                EXPECT_EQ(kSelectedFolderRow, rowFill(node));
                break;
        }
        // The other rows of the kind stay as they were.
        for (EntryNode* other = folder->firstChild; other != nullptr; other = other->next) {
            if (other == node || other->entry.isDirectory) continue;
            EXPECT_EQ(other->entry.isTall() ? kTallRow : kPlainRow, rowFill(other))
                << other->entry.name;
        }
        for (int i = 0; i < 3 && app->screenMode == ModeFileRequester; ++i) stepWithKey(KeyEsc);
        ASSERT_EQ(ModeDesk, app->screenMode);
    }
}

// A folder that the opening step gets none of (a busy machine: its names come from the disk
// after the step's time is up) fills in the steps that follow. The list is then placed as the
// whole list places it, its last row in view and taking clicks; once the animator scrolls, the
// rows that come in leave his scroll as it is.
TEST_F(RequesterRowClicksTest, AFolderReadAfterTheOpeningStepShowsAllItsRows) {
    const std::string anims = "LMV_Projects/Scratch/anims/";
    // Notes that sort before the animation, which is the last row.
    for (const char* name : {"a.doc", "b.doc", "c.doc", "d.doc", "e.doc", "f.doc"})
        writeFile(anims + name, "notes");
    writeFile(anims + "walk.LMV", animationHeader(949, 25.0f, 9).doneAsText());
    for (const bool scrolledMeanwhile : {false, true}) {
        SCOPED_TRACE(scrolledMeanwhile ? "scrolled meanwhile" : "left alone");
        requester().stepWork.pieces = 0;
        openWith(CmdLoad, false);
        DirectoryTree& tree = *requester().tree;
        ASSERT_NE(nullptr, tree.selectedDirectory);
        ASSERT_EQ(nullptr, tree.selectedDirectory->firstChild) << "nothing read yet";
        if (scrolledMeanwhile) stepWithKey(KeyHome);
        requester().stepWork.pieces = UINT32_MAX;
        stepUntilFilled();

        if (scrolledMeanwhile) {
            EXPECT_EQ(0, requester().scroll) << "where the animator put it";
        } else {
            EXPECT_LE(tree.listHeight - requester().scroll, kListAreaHeight) << "the end in view";
            EntryNode* last = tree.selectedDirectory->firstChild;
            ASSERT_NE(nullptr, last);
            while (last->next != nullptr) last = last->next;
            clickRow(last->entry.y);
            EXPECT_EQ(last, tree.selectedEntry) << last->entry.name;
        }
        stepWithKey(KeyEsc);
        ASSERT_EQ(ModeDesk, app->screenMode);
    }
}

}  // namespace
