// Layouts loaded and saved through the requester's pages: a picture becomes the layout sheet,
// the sheet is written as TGA in the export palette's colours, and a picture that cannot be
// read or a file that cannot be written leaves everything as it was and says why.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "formats/page_graph.h"
#include "formats/tga_file.h"
#include "tests/storage/requester_fixture.h"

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
    EXPECT_EQ(0xC0, app->document.layoutSheet()[288 * kFrameWidth + 359]);
    EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[287 * kFrameWidth + 359]);
    EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[288 * kFrameWidth + 360]);
    EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[0]);
    EXPECT_EQ(1, app->document.showLayout());

    openWith(CmdSaveLayout);
    typeInto(5, "sketch");
    pressButton(RequesterAction);
    ASSERT_EQ(ModeDesk, app->screenMode);
    const std::vector<uint8_t> file = fileBytes("LMV_Projects/Scratch/layouts/sketch.TGA");
    TargaPicture saved;
    ASSERT_TRUE(decodeTarga(file.data(), file.size(), kFrameBytes, &saved, nullptr));
    ASSERT_EQ(kFrameWidth, saved.width);
    ASSERT_EQ(kFrameHeight, saved.height);
    const PaletteColour ink = app->view.palettes().exportPalette.colours[0xC0];
    const uint8_t* p = &saved.pixels[(288 * kFrameWidth + 359) * 3];
    EXPECT_EQ(ink.b, p[0]);
    EXPECT_EQ(ink.g, p[1]);
    EXPECT_EQ(ink.r, p[2]);
}

// Layouts as other programs save them: line art on a transparent background (whose
// transparent pixels are black) keeps blank paper around its lines; PCX and ICO files, read by
// the image library, load whatever their names (the PCX has none).
TEST_F(RequesterLayoutsTest, PicturesOfOtherProgramsLoadWithBlankPaperAroundTheirLines) {
    const std::string layouts = root_ + "/LMV_Projects/Scratch/layouts/";
    // 40 x 20: a black line along row 10, columns 5..34; everything else transparent black, or
    // white in the PCX and the ICO.
    const std::string convert = std::system("command -v convert-im6.q16 >/dev/null 2>&1") == 0
                                    ? "convert-im6.q16"
                                    : "convert";
    const std::string draw = " +antialias -fill black -draw 'line 5,10 34,10' ";
    ASSERT_EQ(
        0, std::system(
               (convert + " -size 40x20 xc:none" + draw + "'" + layouts + "lineart.png'").c_str()));
    ASSERT_EQ(
        0, std::system(
               (convert + " -size 40x20 xc:white" + draw + "'pcx:" + layouts + "lines'").c_str()));
    ASSERT_EQ(
        0, std::system(
               (convert + " -size 40x20 xc:white" + draw + "'" + layouts + "lines.ico'").c_str()));
    for (const char* name : {"lineart.png", "lines", "lines.ico"}) {
        SCOPED_TRACE(name);
        std::memset(app->document.layoutSheet(), 0xD0, kFrameBytes);
        openWith(CmdLoadLayout);
        typeInto(5, name);
        pressButton(103);
        ASSERT_EQ(ModeDesk, app->screenMode) << label(1103);
        // The picture lands at (340, 278): its line on sheet row 288, columns 345..374.
        for (int x = 345; x <= 374; ++x)
            ASSERT_EQ(0xC0, app->document.layoutSheet()[288 * kFrameWidth + x]) << x;
        EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[288 * kFrameWidth + 344]);
        EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[287 * kFrameWidth + 360]);
        EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[278 * kFrameWidth + 340]);
        EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[0]);
        EXPECT_EQ(static_cast<int>(kFrameBytes - 30),
                  std::count(app->document.layoutSheet(), app->document.layoutSheet() + kFrameBytes,
                             kBlankPixel));
    }
}

TEST_F(RequesterLayoutsTest, FailuresLeaveTheSheetAndTheFolderAndSayWhy) {
    app->document.layoutSheet()[0] = 0xD0;
    // Content no decoder may see, named as a picture.
    writeFile("LMV_Projects/Scratch/layouts/script.jpg", "<?xml version=\"1.0\"?><svg/>");
    openWith(CmdLoadLayout);
    typeInto(5, "script.jpg");
    pressButton(RequesterAction);
    EXPECT_EQ(PageLoadLayoutEnd, requester().pageGraph.currentId());
    EXPECT_EQ("Error loading file!", label(RequesterFailure));
    EXPECT_NE("(none)", label(RequesterFailureReason));
    EXPECT_EQ(0xD0, app->document.layoutSheet()[0]);
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);

    // A folder where the file would go: the save says so at once, without asking to overwrite
    // it; the folder stays.
    mkdir((root_ + "/LMV_Projects/Scratch/layouts/taken.TGA").c_str(), 0755);
    openWith(CmdSaveLayout);
    typeInto(5, "taken");
    pressButton(RequesterAction);
    EXPECT_EQ(PageSaveLayoutAlert, requester().pageGraph.currentId());
    EXPECT_EQ("Error saving file!", label(RequesterAlertText));
    EXPECT_EQ("That is a folder, not a file.", label(RequesterAlertReason));
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);
    struct stat info;
    ASSERT_EQ(0, stat((root_ + "/LMV_Projects/Scratch/layouts/taken.TGA").c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace
