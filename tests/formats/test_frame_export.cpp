/*
 * Checks the naming and numbering rules of frame export and project folders. An export file name
 * joins folder, name, zero-padded number and type, adding a backslash only when the folder lacks
 * one. A name that would not fit is refused, leaving the buffer as it was. The dialog's From, To
 * and digit fields clamp and parse as shown. Project names must be a single plain folder name,
 * which is then joined under a base path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formats/frame_export.h"
#include "formats/project_names.h"

TEST(FrameExport, FileNamesAreFolderNameNumberAndType) {
    struct Case {
        const char* folder;
        const char* name;
        int32_t digits;
        int64_t number;
        const char* type;
        const char* want;
    };
    // -3 at width 4 gives "-003": the sign takes one of the places, as printf's %04d would.
    const Case cases[] = {
        {"c:\\p\\frames", "walk", 4, 1, "JPG", "c:\\p\\frames\\walk0001.JPG"},
        {"c:\\p\\frames\\", "walk", 4, 12, "JPG", "c:\\p\\frames\\walk0012.JPG"},
        {"c:\\f", "walk", 2, 98, "JPG", "c:\\f\\walk98.JPG"},
        {"c:\\f", "walk", 2, 100, "JPG", "c:\\f\\walk100.JPG"},  // the number grows past its width
        {"c:\\f", "walk", 3, 7, "png", "c:\\f\\walk007.png"},
        {"c:\\f", "w", 4, -3, "JPG", "c:\\f\\w-003.JPG"},
        // Typed text is never a format: these stay as they were typed.
        {"c:\\%s%n", "%s%n%x", 4, 5, "%d", "c:\\%s%n\\%s%n%x0005.%d"},
    };
    for (const Case& c : cases) {
        char out[256] = "untouched";
        ASSERT_TRUE(exportFileName(out, sizeof out, c.folder, c.name, c.digits, c.number, c.type))
            << c.want;
        EXPECT_STREQ(c.want, out);
    }
    // A name that would not fit is refused and leaves the destination alone.
    char out[32] = "untouched";
    EXPECT_FALSE(exportFileName(out, sizeof out, "c:\\frames", "a rather long name for a frame", 4,
                                1, "JPG"));
    EXPECT_STREQ("untouched", out);
    // 300 characters cannot fit in 256 bytes whatever the folder.
    const std::string longName(300, 'n');
    char big[256];
    EXPECT_FALSE(exportFileName(big, sizeof big, "c:\\f", longName.c_str(), 4, 1, "JPG"));
}

TEST(FrameExport, NumberingAndTheFrameFieldsRules) {
    // The count of '#' gives the width, and an empty pattern still numbers with one digit.
    EXPECT_EQ(4, numberingDigits("####"));
    EXPECT_EQ(3, numberingDigits("###"));
    EXPECT_EQ(2, numberingDigits("##"));
    EXPECT_EQ(1, numberingDigits(""));

    // From 5 and To 3 typed in that order on a 12-frame layer: To becomes 5.
    int32_t from = exportFromFrame(5, 12);
    EXPECT_EQ(5, from);
    EXPECT_EQ(5, exportToFrame(3, from, 12));
    EXPECT_EQ(1, exportFromFrame(0, 12));
    EXPECT_EQ(1, exportFromFrame(13, 12));
    EXPECT_EQ(12, exportToFrame(50, 1, 12));
    EXPECT_EQ(7, exportToFrame(7, 1, 12));

    int32_t value = 42;
    EXPECT_TRUE(parseExportNumber("98", &value));
    EXPECT_EQ(98, value);
    EXPECT_TRUE(parseExportNumber("-4", &value));
    EXPECT_EQ(-4, value);
    // "99999999999" overflows a 32-bit int. On each failure the value keeps its 42.
    for (const char* bad : {"", "x", "12a", "99999999999"}) {
        value = 42;
        EXPECT_FALSE(parseExportNumber(bad, &value)) << bad;
        EXPECT_EQ(42, value) << bad;
    }
}

TEST(ProjectNames, ANameIsOneFolderInsideItsParent) {
    struct Case {
        const char* name;
        bool usable;
    };
    // Refused: empty, "." and "..", either slash, a drive colon, wildcard, pipe, angle or quote
    // characters, a tab, and bytes above 127.
    const Case cases[] = {
        {"walkcycle", true},   {"walk cycle 2", true}, {"Scratch", true},    {"a.b", true},
        {"", false},           {".", false},           {"..", false},        {"..\\outside", false},
        {"../outside", false}, {"a\\b", false},        {"a/b", false},       {"c:x", false},
        {"a*", false},         {"what?", false},       {"a|b", false},       {"<a>", false},
        {"\"a\"", false},      {"tab\there", false},   {"\xe9t\xe9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.usable, isUsableProjectName(c.name)) << c.name;
    // 63 characters is the longest name accepted.
    EXPECT_TRUE(isUsableProjectName(std::string(63, 'a').c_str()));
    EXPECT_FALSE(isUsableProjectName(std::string(64, 'a').c_str()));
    EXPECT_FALSE(isUsableProjectName(nullptr));

    char path[256];
    // A null subfolder adds nothing, and a base ending in a backslash gets no second one.
    ASSERT_TRUE(projectFolderPath(path, sizeof path, "c:\\LMV_Projects", "walk", nullptr));
    EXPECT_STREQ("c:\\LMV_Projects\\walk", path);
    ASSERT_TRUE(projectFolderPath(path, sizeof path, "c:\\LMV_Projects\\", "walk", "anims"));
    EXPECT_STREQ("c:\\LMV_Projects\\walk\\anims", path);
    char small[16] = "untouched";
    // "c:\LMV_Projects\walk\cutouts" is far past 16 bytes, so the call fails and leaves the buffer
    // alone.
    EXPECT_FALSE(projectFolderPath(small, sizeof small, "c:\\LMV_Projects", "walk", "cutouts"));
    EXPECT_STREQ("untouched", small);
}
