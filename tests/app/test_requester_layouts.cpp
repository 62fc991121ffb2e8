// Layouts loaded and saved through the requester's pages: a picture becomes the layout sheet,
// the sheet is written as TGA in the export palette's colours, and a picture that cannot be
// read or a file that cannot be written leaves everything as it was and says why.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/command_table.h"
#include "storage/core/page_graph.h"
#include "storage/core/tga_file.h"
#include "tests/app/requester_fixture.h"

namespace {

class RequesterLayoutsTest : public RequesterFixture {};

TEST_F(RequesterLayoutsTest, APictureLoadsAsTheLayoutAndTheSheetSavesAsTga) {
    // A 2 x 2 bottom-left TGA: black in the bottom left, white elsewhere.
    const uint8_t bottomUp[12] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const std::vector<uint8_t> tga = encodeTarga(bottomUp, 2, 2);
    writeFile("LMV_Projects/Scratch/layouts/tiny.tga", std::string(tga.begin(), tga.end()));
    openWith(CmdLoadLayout);
    typeInto(5, "tiny.tga");
    pressButton(RequesterAction);
    ASSERT_EQ(ModeDesk, app->screenMode);
    // The picture lands at (359, 287): its bottom-left pixel at (359, 288) is the darkest ink.
    EXPECT_EQ(0xC0, app->layoutSheet[288 * kFrameWidth + 359]);
    EXPECT_EQ(kBlankPixel, app->layoutSheet[287 * kFrameWidth + 359]);
    EXPECT_EQ(kBlankPixel, app->layoutSheet[288 * kFrameWidth + 360]);
    EXPECT_EQ(kBlankPixel, app->layoutSheet[0]);
    EXPECT_EQ(1, app->showLayout);

    openWith(CmdSaveLayout);
    typeInto(5, "sketch");
    pressButton(RequesterAction);
    ASSERT_EQ(ModeDesk, app->screenMode);
    const std::vector<uint8_t> file = fileBytes("LMV_Projects/Scratch/layouts/sketch.TGA");
    TargaPicture saved;
    ASSERT_TRUE(decodeTarga(file.data(), file.size(), kFrameBytes, &saved, nullptr));
    ASSERT_EQ(kFrameWidth, saved.width);
    ASSERT_EQ(kFrameHeight, saved.height);
    const PaletteColour ink = app->palettes.exportPalette.colours[0xC0];
    const uint8_t* p = &saved.pixels[(288 * kFrameWidth + 359) * 3];
    EXPECT_EQ(ink.b, p[0]);
    EXPECT_EQ(ink.g, p[1]);
    EXPECT_EQ(ink.r, p[2]);
}

TEST_F(RequesterLayoutsTest, FailuresLeaveTheSheetAndTheFolderAndSayWhy) {
    app->layoutSheet[0] = 0xD0;
    // Content no decoder may see, named as a picture.
    writeFile("LMV_Projects/Scratch/layouts/script.jpg", "<?xml version=\"1.0\"?><svg/>");
    openWith(CmdLoadLayout);
    typeInto(5, "script.jpg");
    pressButton(RequesterAction);
    EXPECT_EQ(PageLoadLayoutEnd, g_pageGraph.currentId());
    EXPECT_EQ("Error loading file!", label(RequesterFailure));
    EXPECT_NE("(none)", label(RequesterFailureReason));
    EXPECT_EQ(0xD0, app->layoutSheet[0]);
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);

    // A folder where the file would go: asked to overwrite it, the save fails and says so; the
    // folder stays.
    mkdir((root_ + "/LMV_Projects/Scratch/layouts/taken.TGA").c_str(), 0755);
    openWith(CmdSaveLayout);
    typeInto(5, "taken");
    pressButton(RequesterAction);
    ASSERT_EQ("File exists, overwrite?", label(RequesterAlertText));
    pressButton(RequesterAlertYes);
    EXPECT_EQ(PageSaveLayoutAlert, g_pageGraph.currentId());
    EXPECT_EQ("Error saving file!", label(RequesterAlertText));
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);
    struct stat info;
    ASSERT_EQ(0, stat((root_ + "/LMV_Projects/Scratch/layouts/taken.TGA").c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace
