// A big folder in the file window: it opens at once and fills over the steps that follow, and
// the window answers the keys, the clicks and Esc meanwhile. Each step's work is held to a few
// pieces here, so that the folder fills over many steps whatever the machine's speed.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "engine/command_table.h"
#include "engine/key_codes.h"
#include "formats/requester_scroll.h"
#include "tests/storage/requester_fixture.h"

namespace {

constexpr int kAnimations = 1500;
constexpr int kPictures = 1500;

// A version-949 animation of ten frames at 25 a second, its header and its blank preview:
// all that the listing looks at.
std::string animationHead() {
    MemoryWriter out;
    writeBytes(out, "LMVA", 4);
    for (uint32_t v : {6520u, 949u, 0x41C80000u, 0u, 9u, 0u, 9u, 720u, 576u}) writeU32LE(out, v);
    const std::vector<uint8_t> preview(6480, 0x7F);
    writeBytes(out, preview.data(), preview.size());
    return std::string(out.bytes().begin(), out.bytes().end());
}

class BigFolderTest : public RequesterFixture {
protected:
    void SetUp() override {
        RequesterFixture::SetUp();
        const std::string head = animationHead();
        for (int i = 0; i < kAnimations; ++i)
            writeFile("LMV_Projects/Scratch/anims/shot" + std::to_string(1000 + i) + ".LMV", head);
        for (int i = 0; i < kPictures; ++i)
            writeFile("LMV_Projects/Scratch/anims/bg" + std::to_string(1000 + i) + ".tga", "x");
        requester().stepWork.pieces = 20;
    }

    EntryNode* anims() { return requester().tree->selectedDirectory; }
    int rowsShown() {
        int n = 0;
        for (const EntryNode* e = anims()->firstChild; e != nullptr; e = e->next) ++n;
        return n;
    }
    int endOfList() { return scrollEnd(requester().tree->listHeight); }
};

TEST_F(BigFolderTest, ItOpensAtOnceAndFillsOverManyStepsWhileTheWindowAnswers) {
    openWith(CmdLoad, false);
    ASSERT_NE(nullptr, anims());
    ASSERT_STREQ("anims", anims()->entry.name);
    EXPECT_TRUE(anims()->entry.expanded);
    EXPECT_TRUE(requester().filling());
    EXPECT_LT(rowsShown(), kAnimations + kPictures);

    // The keys scroll the list as far as it has come, and a click picks an animation. The
    // folder's names come from the disk as fast as the machine gives them (the keys wait for a
    // list that reaches a Down past the area); its files are probed 20 a step, many steps more.
    int steps = 1;
    for (; endOfList() < 16 && steps < 5000; ++steps) stepWith(790, 300, false);
    ASSERT_TRUE(requester().filling());
    // End goes to the end of the rows laid out so far, and stays there as the step lays out
    // more after its keys.
    stepWithKey(KeyEnd);
    EXPECT_EQ(endOfList(), requester().scroll);
    EXPECT_GT(requester().scroll, 0);
    stepWithKey(KeyHome);
    EXPECT_EQ(0, requester().scroll);
    stepWithKey(KeyDown);
    EXPECT_EQ(16, requester().scroll);
    stepWithKey(KeyUp);
    steps += 4;
    // Every name read, the rows stay where they are while the probes go on.
    for (; requester().tree->isReading() && steps < 5000; ++steps) stepWith(790, 300, false);
    ASSERT_TRUE(requester().filling());
    const EntryNode* shot = requester().tree->findChild(anims(), "shot1003.LMV");
    ASSERT_NE(nullptr, shot);
    const std::string name = shot->entry.name;
    clickRow(shot->entry.y);
    steps += 4;
    ASSERT_NE(nullptr, requester().tree->selectedEntry);
    EXPECT_EQ(name, requester().tree->selectedEntry->entry.name);
    EXPECT_EQ(10, requester().tree->selectedEntry->entry.frames) << "probed when it is picked";
    EXPECT_EQ(name, field(5));
    ASSERT_TRUE(requester().filling()) << "still filling: the window answered meanwhile";

    for (; requester().filling() && steps < 5000; ++steps) stepWith(790, 300, false);
    EXPECT_FALSE(requester().filling());
    EXPECT_GT(steps, 20);
    EXPECT_EQ(kAnimations + kPictures, rowsShown());
    int previews = 0;
    for (const EntryNode* e = anims()->firstChild; e != nullptr; e = e->next) {
        const bool animation = e->entry.name[0] == 's';
        EXPECT_EQ(animation ? 10 : 0, e->entry.frames) << e->entry.name;
        previews += e->entry.preview != nullptr;
    }
    EXPECT_EQ(kAnimations, previews);
    EXPECT_EQ(name, requester().tree->selectedEntry->entry.name) << "the pick stays";
    // Done: the window rests until the animator acts.
    EXPECT_FALSE(requester().working());
}

// End, Page Down and the scrollbar's thumb pulled to the bottom while the folder is still read and
// probed land on the last row so far and stay at the end as rows come in, also while files named
// as animations turn out to be none and their rows shrink under the scroll: the list never shows
// empty. A scroll elsewhere (Home) stays where it was put.
TEST_F(BigFolderTest, TheEndOfAListThatFillsFollowsItsRows) {
    // Files named as animations that are none: laid out tall until their probe, then plain.
    for (int i = 0; i < 1500; ++i)
        writeFile("LMV_Projects/Scratch/anims/draft" + std::to_string(1000 + i) + ".LMV", "draft");
    enum class Hand { End, CtrlPageDown, PageDown, Thumb, Home };
    for (const Hand hand :
         {Hand::End, Hand::CtrlPageDown, Hand::PageDown, Hand::Thumb, Hand::Home}) {
        SCOPED_TRACE(static_cast<int>(hand));
        // A few pieces a step until some rows show, then none while the hand scrolls, then
        // more.
        requester().stepWork.pieces = 4;
        openWith(CmdLoad, false);
        FileRequester& r = requester();
        int steps = 0;
        for (; endOfList() < 2000 && steps < 5000; ++steps) stepWith(790, 300, false);
        ASSERT_TRUE(r.tree->isReading());
        // Nothing more is read while the hand scrolls.
        r.stepWork.pieces = 0;
        switch (hand) {
            case Hand::End:
                stepWithKey(KeyEnd);
                break;
            case Hand::CtrlPageDown:
                input.keys.down[KeyCtrl] = 1;
                stepWithKey(KeyPageDown);
                input.keys.down[KeyCtrl] = 0;
                break;
            case Hand::PageDown:
                for (int i = 0; r.scroll < endOfList() && i < 1000; ++i) stepWithKey(KeyPageDown);
                break;
            case Hand::Thumb: {
                const int y = r.thumbTop + 4;
                stepWith(8, y, false);
                stepWith(8, y, true);
                stepWith(8, 460, true);
                stepWith(8, 460, true);
                stepWith(8, 460, false);
                stepWith(790, 300, false);
                break;
            }
            case Hand::Home:
                stepWithKey(KeyEnd);
                stepWithKey(KeyHome);
                break;
        }
        const int32_t placed = r.scroll;
        ASSERT_TRUE(r.tree->isReading()) << "the folder is still being read";
        r.stepWork.pieces = 40;
        if (hand == Hand::Home) {
            EXPECT_EQ(0, placed);
        } else {
            EXPECT_EQ(endOfList(), placed) << "on the last row so far";
        }
        bool shrank = false;
        for (int32_t height = r.tree->listHeight; r.filling() && steps < 20000; ++steps) {
            stepWith(790, 300, false);
            shrank |= r.tree->listHeight < height;
            height = r.tree->listHeight;
            if (hand == Hand::Home) {
                ASSERT_EQ(0, r.scroll) << "step " << steps;
            } else {
                ASSERT_EQ(endOfList(), r.scroll) << "step " << steps;
            }
        }
        EXPECT_TRUE(shrank) << "rows shrank under the scroll while it filled";
        EXPECT_FALSE(r.filling());
        EXPECT_EQ(kAnimations + kPictures + 1500, rowsShown());
        stepWithKey(KeyEsc);
        ASSERT_EQ(ModeDesk, app->screenMode);
    }
}

TEST_F(BigFolderTest, EscLeavesAtOnceWhileItFills) {
    openWith(CmdLoad, false);
    ASSERT_TRUE(requester().tree->isReading()) << "a step lists 2 x 20 pieces of 64 names";
    EXPECT_TRUE(requester().working()) << "a filling window takes every step it can get";
    EntryNode* const folder = anims();
    stepWithKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_FALSE(requester().tree->isReading());
    EXPECT_FALSE(folder->entry.expanded) << "a half read folder is not kept as if whole";

    // The next opening reads it again, to its end.
    openWith(CmdLoad);
    EXPECT_EQ(kAnimations + kPictures, rowsShown());
}

}  // namespace
