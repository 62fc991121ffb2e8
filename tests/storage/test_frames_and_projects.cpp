// Exporting frames and choosing and making projects through the file requester.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "formats/page_graph.h"
#include "storage/file_requester.h"
#include "tests/storage/requester_fixture.h"

namespace {

// Only an existing directory counts; a failing stat, such as for a missing path, gives false
// rather than an error.
bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A regular file passes only if it is non-empty, so a zero-byte file left by a failed write counts
// as absent.
bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The requester's fixture, with the text of any widget and a path under the test's root.
class RequesterPagesTest : public RequesterFixture {
protected:
    // Gives "(none)" when the widget is missing or has no text, so tests compare plain strings; a
    // test that expects a shown message checks that the result differs from "(none)".
    std::string text(int type, int id) {
        const Widget* w = requesterWidget(type, id);
        return w != nullptr && w->text != nullptr ? w->text : "(none)";
    }

    // Joins onto root_ with a forward slash, giving the host path where the requester's "c:\\..."
    // paths are checked on disk.
    std::string native(const std::string& relative) { return root_ + "/" + relative; }
};

TEST_F(RequesterPagesTest, NewProjectMakesItsFiveFoldersAndTheRequesterOpensInIt) {
    openWith(CmdNewProject);
    EXPECT_EQ(PageNewProject, requester().pageGraph.currentId());
    // The step after opening lets the page lay out its widgets before their text is read.
    stepWith(790, 300, false);
    EXPECT_EQ("New", text(WidgetIconButton, RequesterAction)) << "the projects root is selected";
    EXPECT_EQ("Project Name", text(WidgetLabel, RequesterNameLabel));

    // An empty name does nothing.
    pressButton(RequesterAction);
    // Pressing New with an empty name leaves the page where it is and makes no folder.
    EXPECT_EQ(PageNewProject, requester().pageGraph.currentId());

    typeInto(5, "walkcycle");
    pressButton(RequesterAction);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_STREQ("walkcycle", app->files.projectName);
    // Each of the five subfolders must exist under the new project; the streamed sub names the one
    // that failed.
    for (const char* sub : {"anims", "cutouts", "layouts", "misc", "frames"})
        EXPECT_TRUE(isFolder(native(std::string("LMV_Projects/walkcycle/") + sub))) << sub;

    // The next Load Animation opens in the project's anims folder.
    openWith(CmdLoad);
    // Compared without regard to case, since the requester's path may differ in letter case from
    // the one written here.
    EXPECT_TRUE(namesEqualIgnoringCase("c:\\LMV_Projects\\walkcycle\\anims", requester().path))
        << requester().path;
    stepWithKey(KeyEsc);

    // Made again with Enter: what is in it stays.
    std::ofstream(native("LMV_Projects/walkcycle/anims/walk.LMV")) << "kept";
    openWith(CmdNewProject);
    stepWith(790, 300, false);
    typeInto(5, "walkcycle");
    // Enter in the name field acts as the New button.
    requester().pageGraph.currentPage()->onEvent(RequesterNameField, 0, "walkcycle");
    stepWith(790, 300, false);
    EXPECT_EQ(ModeDesk, app->screenMode);
    std::ifstream kept(native("LMV_Projects/walkcycle/anims/walk.LMV"));
    std::string content;
    // operator>> reads one whitespace-delimited word, which is enough for the single word written
    // above.
    kept >> content;
    EXPECT_EQ("kept", content);

    // The project is found again through the configuration while its folder takes files, and
    // gives way to Scratch once it is gone.
    ASSERT_TRUE(app->writeConfig("c:\\walk.CFG"));
    // Reading back the configuration just written restores the project name while its folder still
    // exists.
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\walk.CFG"));
    EXPECT_STREQ("walkcycle", app->files.projectName);
    // The project folder is removed on the host, so the next read can no longer find it.
    ASSERT_EQ(0, std::system(("rm -rf '" + native("LMV_Projects/walkcycle") + "'").c_str()));
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("c:\\walk.CFG"));
    // With the folder gone, the same read still succeeds but falls back to the scratch project.
    EXPECT_STREQ("scratch", app->files.projectName);
}

TEST_F(RequesterPagesTest, NewProjectRefusesNamesThatAreNotOneFolder) {
    // Each name climbs out of the root, holds a separator of either kind, has a drive prefix or
    // holds a wildcard, and none of them may become a project.
    for (const char* name : {"..", "..\\outside", "a\\b", "a/b", "c:x", "a*b"}) {
        SCOPED_TRACE(name);
        openWith(CmdNewProject);
        stepWith(790, 300, false);
        typeInto(5, name);
        pressButton(RequesterAction);
        EXPECT_EQ(PageNewProject, requester().pageGraph.currentId());
        // Unlike an empty name, a refused name must show a message on the page.
        EXPECT_NE("(none)", text(WidgetLabel, RequesterFailure)) << "the refusal is shown";
        EXPECT_STREQ("scratch", app->files.projectName);
        // Esc closes the page, so that each pass opens it fresh.
        stepWithKey(KeyEsc);
    }
    // Checked after the loop: neither the climbing name nor the nested ones left a folder on disk.
    EXPECT_FALSE(isFolder(native("outside")));
    EXPECT_FALSE(isFolder(native("LMV_Projects/a")));
}

TEST_F(RequesterPagesTest, SetProjectTakesTheSelectedFolder) {
    // The folder is made on the host before the requester opens, so it is listed when the tree is
    // read.
    mkdir(native("LMV_Projects/sketches").c_str(), 0755);
    openWith(CmdSetProject);
    EXPECT_EQ(PageSetProject, requester().pageGraph.currentId());
    stepWith(790, 300, false);
    // The opening selects the current project's folder.
    EXPECT_EQ("Set", text(WidgetIconButton, RequesterAction));
    EXPECT_TRUE(namesEqualIgnoringCase("c:\\LMV_Projects\\", field(4).c_str())) << field(4);
    EXPECT_TRUE(namesEqualIgnoringCase("Scratch", field(5).c_str())) << field(5);

    // openPath moves the selection to the folder; the step after it updates the name field to
    // "sketches".
    ASSERT_TRUE(requester().openPath("c:\\LMV_Projects\\sketches"));
    stepWith(790, 300, false);
    EXPECT_EQ("sketches", field(5));
    pressButton(RequesterAction);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_STREQ("sketches", app->files.projectName);
    EXPECT_TRUE(namesEqualIgnoringCase("c:\\LMV_Projects\\sketches", requester().projectDirectory))
        << requester().projectDirectory;
}

TEST_F(RequesterPagesTest, ExportFramesOptionsFollowTheirRules) {
    // Eleven frames added to the first make twelve, the To value expected below.
    growLayer(11);
    openWith(CmdSaveAs);
    ASSERT_EQ(PageSaveAnimation, requester().pageGraph.currentId());
    // Choosing JPG on Save Animation switches to the Export Frames page, with its path moved to
    // the project's frames folder.
    requester().pageGraph.currentPage()->onEvent(RequesterFileType, 0, "JPG");
    ASSERT_EQ(PageExportFrames, requester().pageGraph.currentId());
    EXPECT_TRUE(namesEqualIgnoringCase("c:\\LMV_Projects\\Scratch\\frames", requester().path))
        << requester().path;
    EXPECT_EQ("1", field(310));
    EXPECT_EQ("12", field(311));
    EXPECT_EQ("1", field(313));
    RequesterPage* page = requester().pageGraph.currentPage();
    // From 5 and then To 3: To is raised to From, so field 311 reads 5.
    page->onEvent(RequesterFrom, 0, "5");
    page->onEvent(RequesterTo, 0, "3");
    EXPECT_EQ("5", field(311)) << "To below From becomes From";
    // Out-of-range values are clamped: From 0 becomes 1, the first frame, and To 50 becomes 12,
    // the last.
    page->onEvent(RequesterFrom, 0, "0");
    EXPECT_EQ("1", field(310));
    page->onEvent(RequesterTo, 0, "50");
    EXPECT_EQ("12", field(311));

    // "LMV" goes back to Save Animation in the anims folder.
    page->onEvent(RequesterFileType, 0, "LMV");
    EXPECT_EQ(PageSaveAnimation, requester().pageGraph.currentId());
    EXPECT_TRUE(namesEqualIgnoringCase("c:\\LMV_Projects\\Scratch\\anims", requester().path))
        << requester().path;
}

TEST_F(RequesterPagesTest, AFrameThatCannotBeWrittenStopsTheExportWithTheReason) {
    growLayer(4);
    openWith(CmdSaveAs);
    requester().pageGraph.currentPage()->onEvent(RequesterFileType, 0, "JPG");
    ASSERT_EQ(PageExportFrames, requester().pageGraph.currentId());
    // The typed folder does not exist, so writing the first frame fails.
    typeInto(4, "c:\\LMV_Projects\\Scratch\\missing");
    typeInto(5, "walk");
    pressButton(RequesterSaveAnimation);
    // The export runs over steps; the loop allows at most ten and stops once the page leaves
    // PageFramesExporting, so a stuck export fails the check below instead of looping.
    for (int i = 0; i < 10 && requester().pageGraph.currentId() == PageFramesExporting; ++i)
        stepWith(790, 300, false);
    EXPECT_EQ(PageExportFramesEnd, requester().pageGraph.currentId());
    EXPECT_EQ("Error saving file!", text(WidgetLabel, RequesterFailure));
    EXPECT_NE("(none)", text(WidgetLabel, RequesterFailureReason)) << "the reason";
    // No first picture is left under the missing folder.
    EXPECT_FALSE(isFile(native("LMV_Projects/Scratch/missing/walk0001.JPG")));
    pressButton(RequesterCancel);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

// A 24-frame layer with clones: each original has a black bar and a blue bar that move with
// its number; frames 4 and 5 repeat frame 3, frames 11 and 18 repeat the frames before them.
class ExportedShotTest : public RequesterPagesTest {
protected:
    static constexpr uint32_t kFrames = 24;
    // Frames 4 and 5 make a run after frame 3, so frame 5's predecessor is itself a clone.
    static bool isClone(uint32_t i) { return i == 4 || i == 5 || i == 11 || i == 18; }

    // For k = 2, the 0x40 bar covers x 40 to 79 on rows 100 to 199 and the 0x8A bar covers x 640
    // to 659 on rows 300 to 349; the bars move in opposite directions as k grows, so each original
    // differs from the others.
    static std::vector<uint8_t> drawing(uint32_t k) {
        std::vector<uint8_t> sheet(kFrameBytes, kBlankPixel);
        for (int y = 100; y < 200; ++y)
            for (uint32_t x = 20 * k; x < 20 * k + 40; ++x) sheet[y * kFrameWidth + x] = 0x40;
        for (int y = 300; y < 350; ++y)
            for (uint32_t x = 680 - 20 * k; x < 700 - 20 * k; ++x)
                sheet[y * kFrameWidth + x] = 0x8A;
        return sheet;
    }

    void SetUp() override {
        RequesterPagesTest::SetUp();
        growLayer(kFrames - 1);
        LayerRecord& l = app->document.layer(0);
        for (uint32_t i = 0; i < kFrames; ++i) {
            if (isClone(i)) {
                // The clone's own drawing and thumbnail are deleted, and its slots take frame
                // i-1's pointers with cloneFlag set; because frame 4 already points at frame 3's
                // objects, frame 5 ends up sharing them too.
                delete l.drawing[i];
                delete l.thumbnail[i];
                l.drawing[i] = l.drawing[i - 1];
                l.thumbnail[i] = l.thumbnail[i - 1];
                l.cloneFlag[i] = 1;
            } else {
                // Each original is encoded from drawing(i), so its content follows its own index.
                l.drawing[i]->encode(drawing(i).data(), kFrameBytes);
            }
        }
        // The first frame is the one on the desk: its work sheet holds its drawing.
        std::memcpy(app->document.workFrame(), drawing(0).data(), kFrameBytes);
        // The layout is being edited: the export still shows the drawing's own colours.
        std::memset(app->document.layoutSheet(), 0xC0, kFrameBytes);
        applyLayoutEditPalette(app->view.palettes());
        // The view holds the layout-edit palette, while colours_ comes from a copy given the
        // drawing palette and the light table's layout tint; the video is checked against
        // colours_, so the export must use the drawing's colours rather than the view's.
        DisplayPalettes drawingColours = app->view.palettes();
        applyDrawingPalette(drawingColours, app->lightTable.layoutTint);
        colours_ = selectedPalette(drawingColours, 0);
    }

    // The drawing shown at frame i: a clone shows the original before it.
    static uint32_t originalOf(uint32_t i) {
        while (isClone(i)) --i;
        // For example, originalOf(5) steps from 5 to 4 to 3 and returns 3, and originalOf(11)
        // returns 10.
        return i;
    }

    void exportAs(const char* type) {
        openWith(CmdSaveAs);
        // JPG first brings up the Export Frames page; only on that page is the wanted type chosen.
        requester().pageGraph.currentPage()->onEvent(RequesterFileType, 0, "JPG");
        ASSERT_EQ(PageExportFrames, requester().pageGraph.currentId());
        requester().pageGraph.currentPage()->onEvent(RequesterFileType, 0, type);
        typeInto(5, "shot");
        pressButton(RequesterSaveAnimation);
        stepUntilClosed();
        // Being back on the desk means the export ended without stopping on the end page.
        ASSERT_EQ(ModeDesk, app->screenMode);
    }

    std::string framesFolder() { return native("LMV_Projects/Scratch/frames"); }

    // Runs a command; its exit status, and what it wrote on standard error.
    static int run(const std::string& command, std::string* errors) {
        // The process id in the name keeps test processes running at the same time from sharing
        // one error file.
        const std::string errorFile = "/tmp/lmv_export_errors_" + std::to_string(getpid());
        const int status = std::system((command + " 2>" + errorFile).c_str());
        std::ifstream in(errorFile);
        errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(errorFile.c_str());
        return status;
    }

    Palette colours_;
};

// In both lossless types: TGA (our writer) and PNG (our writer too).
TEST_F(ExportedShotTest, EveryFrameIsANumberedPictureAndFfmpegMakesAVideoOfThem) {
    std::string errors;
    // ffmpeg's presence is checked once; without it, the picture files are still checked before
    // the test is skipped.
    const bool haveFfmpeg = run("ffmpeg -version >/dev/null", &errors) == 0;
    for (const std::string type : {"TGA", "PNG"}) {
        SCOPED_TRACE(type);
        exportAs(type.c_str());
        for (uint32_t i = 0; i < kFrames; ++i) {
            char name[32];
            // Numbers start at 1 with four digits: frame 0 is written as shot0001 and frame 23 as
            // shot0024, the names that ffmpeg's %04d pattern reads.
            std::snprintf(name, sizeof name, "/shot%04u.", i + 1);
            EXPECT_TRUE(isFile(framesFolder() + name + type)) << name << type;
        }
        // Skipping inside the loop ends the whole test after the TGA files are checked, so without
        // ffmpeg the PNG export never runs.
        if (!haveFfmpeg) GTEST_SKIP() << "ffmpeg is not installed";

        // The image-sequence input reads every number from 1 without a gap, and says nothing.
        const std::string video = framesFolder() + "/shot-" + type + ".mkv";
        // ffv1 with bgr0 keeps the pixels exact, so the decoded RGB can be compared byte for byte
        // with the palette colours.
        ASSERT_EQ(0, run("ffmpeg -nostdin -hide_banner -loglevel warning -framerate 24 -i '" +
                             framesFolder() + "/shot%04d." + type + "' -c:v ffv1 -pix_fmt bgr0 '" +
                             video + "'",
                         &errors))
            << errors;
        // At the warning log level, any complaint from the image-sequence input, such as a gap in
        // the numbers, lands in errors and fails this check.
        EXPECT_EQ("", errors);
        // ffprobe's count goes to a file, because run captures only standard error.
        ASSERT_EQ(0, run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                         "stream=nb_read_frames "
                         "-of csv=p=0 '" +
                             video + "' > '" + video + ".count'",
                         &errors))
            << errors;
        std::ifstream count(video + ".count");
        int frames = 0;
        count >> frames;
        EXPECT_EQ(static_cast<int>(kFrames), frames);

        // Decoded video frames are their drawings through the drawing palette, clones included.
        for (uint32_t i : {0u, 4u, 11u, 23u}) {
            const std::string raw = video + ".rgb";
            // select=eq(n,i) keeps only the i-th decoded frame; the comma is escaped so the filter
            // graph parser does not split there.
            ASSERT_EQ(0, run("ffmpeg -nostdin -hide_banner -loglevel error -i '" + video +
                                 "' -vf 'select=eq(n\\," + std::to_string(i) +
                                 ")' -frames:v 1 -f rawvideo -pix_fmt rgb24 -y '" + raw + "'",
                             &errors))
                << errors;
            std::ifstream in(raw, std::ios::binary);
            std::vector<uint8_t> rgb((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
            // rgb24 gives three bytes for each of the kFrameBytes pixels the sheet indexes.
            ASSERT_EQ(static_cast<size_t>(kFrameBytes) * 3, rgb.size()) << "frame " << i;
            const std::vector<uint8_t> sheet = drawing(originalOf(i));
            int wrong = 0;
            for (int p = 0; p < kFrameBytes; ++p) {
                const PaletteColour c = colours_.colours[sheet[p]];
                // Each wrong pixel adds one, so a frame's failure reports as a single count rather
                // than one failure per pixel.
                wrong += rgb[3 * p] != c.r || rgb[3 * p + 1] != c.g || rgb[3 * p + 2] != c.b;
            }
            EXPECT_EQ(0, wrong) << "frame " << i;
        }
    }
}

}  // namespace
