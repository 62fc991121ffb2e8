/*
 * Checks the bounded text helpers behind the requester: joining a folder and a name, appending an
 * extension, bounded copy and append, and case-insensitive name ordering. It also checks the table
 * of requester purposes and the start folder each builds from a project directory, a root and a
 * project name. Every writer takes a destination and its size and returns false when the result
 * would not fit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formats/directory_tree.h"
#include "formats/page_graph.h"
#include "formats/requester_paths.h"

namespace {

TEST(RequesterText, JoinPathPutsOneSeparatorBetweenFolderAndName) {
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // A folder's trailing backslash is not doubled, and an empty folder still gets one, giving
    // "\b".
    const Case cases[] = {
        {"c:\\a\\", "b", "c:\\a\\b"},
        {"c:\\a", "b", "c:\\a\\b"},
        {"", "b", "\\b"},
        {"c:\\", "walk.LMV", "c:\\walk.LMV"},
    };
    for (const Case& c : cases) {
        char out[kRequesterTextBytes];
        ASSERT_TRUE(joinPath(out, sizeof out, c.folder, c.name)) << c.folder;
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(RequesterText, AppendExtensionKeepsAnExtensionOfAnyCase) {
    struct Case {
        const char* name;
        const char* extension;
        bool result;
        const char* expected;
    };
    // An extension already present in any case is kept. A name only counts as ending with it when
    // it is longer than the extension. An empty name or extension fails and leaves the destination
    // untouched.
    const Case cases[] = {
        {"anim.lmv", ".LMV", true, "anim.lmv"},
        {"anim", ".LMV", true, "anim.LMV"},
        {".LMV", ".LMV", true, ".LMV.LMV"},  // a name no longer than the extension gets it
        {"", ".LMV", false, "kept"},
        {"anim", "", false, "kept"},
        {"setup", ".CFG", true, "setup.CFG"},
    };
    for (const Case& c : cases) {
        char out[kRequesterTextBytes] = "kept";
        EXPECT_EQ(appendExtension(out, sizeof out, c.name, c.extension), c.result) << c.name;
        EXPECT_STREQ(out, c.expected) << c.name;
    }
}

TEST(RequesterText, ResultsThatDoNotFitAreRefusedAndLeaveTheDestination) {
    const std::string longName(252, 'n');  // with ".LMVX" one more than 255
    char out[kRequesterTextBytes] = "kept";
    EXPECT_FALSE(appendExtension(out, sizeof out, longName.c_str(), ".LMVX"));
    EXPECT_STREQ(out, "kept");
    // The joined path is longer still, so it fails too and "kept" stays.
    EXPECT_FALSE(joinPath(out, sizeof out, "c:\\LMV_Projects\\Scratch\\anims", longName.c_str()));
    EXPECT_STREQ(out, "kept");
    char small[8] = "x";
    // small holds 7 characters plus the terminator: 8 fail, 7 fit exactly, and appending one more
    // then fails without changing the text.
    EXPECT_FALSE(copyBounded(small, sizeof small, "12345678"));
    EXPECT_TRUE(copyBounded(small, sizeof small, "1234567"));
    EXPECT_FALSE(appendBounded(small, sizeof small, "8"));
    EXPECT_STREQ(small, "1234567");
    // A destination that is also the folder is read whole before it is written.
    char folder[kRequesterTextBytes] = "c:\\a";
    ASSERT_TRUE(joinPath(folder, sizeof folder, folder, "b"));
    EXPECT_STREQ(folder, "c:\\a\\b");
}

TEST(RequesterText, NamesCompareIgnoringCaseAsUnsignedBytes) {
    EXPECT_TRUE(namesEqualIgnoringCase("Scratch", "scratch"));
    EXPECT_LT(compareNamesIgnoringCase("_old", "alpha"), 0);  // '_' (95) before 'a' after mapping
    EXPECT_LT(compareNamesIgnoringCase("alpha", "Beta"), 0);
    EXPECT_LT(compareNamesIgnoringCase("Z", "\xe9"), 0);  // bytes above 127 after every letter
    // A name that is a prefix of another sorts before it.
    EXPECT_GT(compareNamesIgnoringCase("abc", "ab"), 0);
}

TEST(RequesterText, EachPurposeStartsOnItsPageInItsFolder) {
    struct Case {
        int32_t purpose;
        int32_t page;
        const char* title;
        const char* directory;
        const char* root;
        const char* expected;
    };
    // Traced: purpose 42 with a directory gives that directory plus "\misc\", and with none gives
    // root, "scratch" and "\misc\". A root with or without its backslash yields one separator.
    // Purpose 74 gives root plus project with no trailing separator. Purpose 94 has no title and
    // gives the root alone, ignoring its directory. Purpose 96 ignores its directory "x".
    const Case cases[] = {
        {1, PageLoadAnimation, "Load Animation", "", "c:\\LMV_Projects\\",
         "c:\\LMV_Projects\\scratch\\anims\\"},
        {3, PageSaveAnimation, "Save Animation", "", "c:\\LMV_Projects",
         "c:\\LMV_Projects\\scratch\\anims\\"},
        {42, PageLoadSound, "Load Sound", "c:\\LMV_Projects\\walkcycle", "c:\\LMV_Projects\\",
         "c:\\LMV_Projects\\walkcycle\\misc\\"},
        {42, PageLoadSound, "Load Sound", "", "c:\\LMV_Projects",
         "c:\\LMV_Projects\\scratch\\misc\\"},
        {74, PageSetProject, "Set Project", "", "c:\\LMV_Projects\\", "c:\\LMV_Projects\\scratch"},
        {94, PageNewProject, nullptr, "c:\\x\\y", "c:\\LMV_Projects\\", "c:\\LMV_Projects\\"},
        {96, PageLoadLayout, "Load Layout", "x", "c:\\P\\", "c:\\P\\scratch\\layouts\\"},
    };
    for (const Case& c : cases) {
        const RequesterPurpose* row = findRequesterPurpose(c.purpose);
        ASSERT_NE(row, nullptr) << c.purpose;
        EXPECT_EQ(row->startPage, c.page);
        if (c.title == nullptr) {
            EXPECT_EQ(row->title, nullptr);
        } else {
            EXPECT_STREQ(row->title, c.title);
        }
        char out[kRequesterTextBytes];
        EXPECT_TRUE(requesterStartFolder(out, sizeof out, *row, c.directory, c.root, "scratch"));
        EXPECT_STREQ(out, c.expected) << c.purpose;
    }
    // Purpose 2 has no row; 5 and 75 both preset a name, but only 5 applies it after Enter.
    EXPECT_EQ(findRequesterPurpose(2), nullptr);
    EXPECT_STREQ(findRequesterPurpose(5)->presetName, "Untitled.CUT");
    EXPECT_TRUE(findRequesterPurpose(5)->presetAfterEnter);
    EXPECT_STREQ(findRequesterPurpose(75)->presetName, "Untitled");
    EXPECT_FALSE(findRequesterPurpose(75)->presetAfterEnter);
}

TEST(RequesterText, AStartFolderTooLongForTheBufferFallsBackToTheRoot) {
    // A 250-character project with the root and "\anims\" overflows the buffer: the call fails,
    // but the buffer still holds the root.
    const std::string project(250, 'p');
    const RequesterPurpose* row = findRequesterPurpose(1);
    char out[kRequesterTextBytes];
    EXPECT_FALSE(
        requesterStartFolder(out, sizeof out, *row, "", "c:\\LMV_Projects\\", project.c_str()));
    EXPECT_STREQ(out, "c:\\LMV_Projects\\");
}

}  // namespace
