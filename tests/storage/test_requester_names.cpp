// The name in the Filename field is what every page of the file window loads or saves. A click on
// a row the page can take lights it and fills Filename; Filename edited afterwards drops that
// light, or lights the row it now names; a click on any other row changes nothing. A name that
// names no file that can be loaded says why; a save looks at what is at its file's place before
// it asks to overwrite it; Save Layout writes the type it shows, or the type of a picture name
// typed; every save page gives Filename the keyboard.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/sound_loading.h"
#include "engine/command_table.h"
#include "engine/key_codes.h"
#include "formats/png_file.h"
#include "platform/keyboard.h"
#include "platform/sound_device.h"
#include "storage/animation_saving.h"
#include "tests/formats/animation_fixtures.h"
#include "tests/formats/wave_builder.h"
#include "tests/storage/requester_fixture.h"

namespace {

const std::string kScratch = "LMV_Projects/Scratch/";

class RequesterNamesTest : public RequesterFixture {
protected:
    void TearDown() override {
        RequesterFixture::TearDown();
        g_soundDevice.shutdown();
    }

    EntryNode* listed(const char* name) {
        return requester().tree->findChild(requester().tree->selectedDirectory, name);
    }
    EntryNode* lit() { return requester().tree->selectedEntry; }

    void closeRequester() {
        for (int i = 0; i < 3 && app->screenMode == ModeFileRequester; ++i) stepWithKey(KeyEsc);
        ASSERT_EQ(ModeDesk, app->screenMode);
    }

    // The current layer with `frames` frames saved as an animation file of the Scratch project.
    void saveAnimation(const std::string& name, uint32_t frames) {
        growLayer(frames - 1);
        const std::string path = "c:\\LMV_Projects\\Scratch\\anims\\" + name;
        ASSERT_TRUE(saveAnimationFile(*app, path.c_str()));
    }

    static std::string wave(size_t dataBytes) {
        const std::vector<uint8_t> bytes = wavetest::WaveBuilder()
                                               .fmt(wavetest::pcm(8, 1, 22050))
                                               .data(std::vector<uint8_t>(dataBytes, 9))
                                               .build();
        return std::string(bytes.begin(), bytes.end());
    }

    // A 720 x 576 PNG picture, white with a black bar: across the middle, or down it.
    static std::string barPicture(bool across) {
        std::vector<uint8_t> pixels(static_cast<size_t>(kFrameBytes) * 3, 255);
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                const bool bar = across ? (y >= 280 && y < 296) : (x >= 352 && x < 368);
                if (bar) std::fill_n(&pixels[(static_cast<size_t>(y) * kFrameWidth + x) * 3], 3, 0);
            }
        }
        const std::vector<uint8_t> png = encodePng(pixels.data(), kFrameWidth, kFrameHeight);
        return std::string(png.begin(), png.end());
    }
};

// On every load and save page: a click on a row of the page's kind lights it and fills
// Filename; another name typed lights that name's row, a name of no row drops the light; a
// click on a plain row changes neither the light nor Filename.
TEST_F(RequesterNamesTest, TheRowLitFollowsFilenameOnEveryPage) {
    const std::string animation = animationHeader(949, 25.0f, 9).doneAsText();
    const struct {
        int command;
        std::string folder;
        std::string a, b;    // two files of the page's kind
        std::string bytes;   // their content
        std::string shownA;  // Filename after a click on a
        std::string typedB;  // a name that names b
    } cases[] = {
        {CmdLoad, "anims/", "a.LMV", "b.LMV", animation, "a.LMV", "b"},
        {CmdSaveAs, "anims/", "a.LMV", "b.LMV", animation, "a", "B"},
        {CmdLoadLayout, "layouts/", "a.png", "b.png", "png", "a.png", "b.png"},
        {CmdSaveLayout, "layouts/", "a.png", "b.TGA", "picture", "a.png", "b"},
        {CmdLoadSound, "misc/", "a.wav", "b.wav", "RIFF", "a.wav", "b.wav"},
        {CmdLoadConfig, "misc/", "a.CFG", "b.CFG", "LMVC", "a.CFG", "b"},
        {CmdSaveConfig, "misc/", "a.CFG", "b.CFG", "LMVC", "a.CFG", "b.cfg"},
        {CmdLoadCutout, "cutouts/", "a.CUT", "b.CUT", "LMCU", "a.CUT", "b"},
        {CmdSaveCutout, "cutouts/", "a.CUT", "b.CUT", "LMCU", "a.CUT", "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(commandInfo(c.command)->name);
        writeFile(kScratch + c.folder + c.a, c.bytes);
        writeFile(kScratch + c.folder + c.b, c.bytes);
        writeFile(kScratch + c.folder + "notes.txt", "notes");
        openWith(c.command);
        EntryNode* const a = listed(c.a.c_str());
        EntryNode* const b = listed(c.b.c_str());
        EntryNode* const notes = listed("notes.txt");
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
        ASSERT_NE(nullptr, notes);

        clickRow(a->entry.y);
        EXPECT_EQ(a, lit());
        EXPECT_EQ(c.shownA, field(5));
        typeInto(5, c.typedB.c_str());
        stepWith(790, 300, false);
        EXPECT_EQ(b, lit()) << "the row the name now names";
        typeInto(5, "nothing");
        stepWith(790, 300, false);
        EXPECT_EQ(nullptr, lit()) << "a name of no row lights none";
        typeInto(5, c.typedB.c_str());
        stepWith(790, 300, false);
        EXPECT_EQ(b, lit());
        clickRow(notes->entry.y);
        EXPECT_EQ(b, lit()) << "a plain row is no choice";
        EXPECT_EQ(c.typedB, field(5));
        closeRequester();
    }
}

// What loads is the file Filename names, whatever row was clicked before: a layout picture, a
// sound, an animation; a click on a plain row first changes nothing.
TEST_F(RequesterNamesTest, TheNameInFilenameIsWhatLoads) {
    // Load Layout: pa.png is a bar down the sheet, pb.png one across it.
    writeFile(kScratch + "layouts/pa.png", barPicture(false));
    writeFile(kScratch + "layouts/pb.png", barPicture(true));
    openWith(CmdLoadLayout);
    clickRow(listed("pa.png")->entry.y);
    ASSERT_EQ("pa.png", field(5));
    typeInto(5, "pb.png");
    pressButton(RequesterAction);
    ASSERT_EQ(ModeDesk, app->screenMode);
    const uint8_t* sheet = app->document.layoutSheet();
    EXPECT_NE(kBlankPixel, sheet[288 * kFrameWidth + 100]) << "the bar across, of pb.png";
    EXPECT_EQ(kBlankPixel, sheet[100 * kFrameWidth + 360]) << "no bar down, of pa.png";

    // Load Sound: the sound named, not the one clicked.
    ASSERT_TRUE(g_soundDevice.init());
    writeFile(kScratch + "misc/short.wav", wave(1000));
    writeFile(kScratch + "misc/long.wav", wave(3000));
    openWith(CmdLoadSound);
    clickRow(listed("short.wav")->entry.y);
    ASSERT_EQ("short.wav", field(5));
    typeInto(5, "long.wav");
    pressButton(RequesterAction);
    stepUntilClosed();
    ASSERT_NE(nullptr, app->sound.sample);
    EXPECT_EQ(3000, soundRamUsage(*app));

    // Load Animation: a click on a plain file, then a name typed; and a click on an animation,
    // then another's name typed.
    saveAnimation("three.LMV", 3);
    saveAnimation("five.LMV", 5);
    writeFile(kScratch + "anims/notes", "notes");
    struct Load {
        const char* clicked;
        const char* typed;
        uint32_t last;
    };
    for (const Load load : {Load{"notes", "three", 2}, Load{"three.LMV", "five", 4}}) {
        SCOPED_TRACE(load.clicked);
        openWith(CmdLoad);
        typeInto(5, "");
        clickRow(listed(load.clicked)->entry.y);
        typeInto(5, load.typed);
        pressButton(RequesterLoadAnimation);
        stepUntilClosed();
        ASSERT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(load.last, app->document.layer().last);
    }
}

// A typed name that names no file that can be loaded says why on every load page, and nothing
// is opened: a FIFO or a link to a device never holds the program up.
TEST_F(RequesterNamesTest, ATypedNameThatNamesNoFileSaysWhyOnEveryLoadPage) {
    const struct {
        int command;
        std::string folder;
        const char* extension;  // what the page appends to a typed name
        int32_t failurePage;
    } pages[] = {
        {CmdLoad, "anims/", ".LMV", PageLoadError},
        {CmdLoadLayout, "layouts/", "", PageLoadLayoutEnd},
        {CmdLoadSound, "misc/", "", PageLoadSoundEnd},
        {CmdLoadConfig, "misc/", ".CFG", PageLoadConfigEnd},
        {CmdLoadCutout, "cutouts/", ".CUT", PageLoadCutoutEnd},
    };
    ASSERT_TRUE(g_soundDevice.init());
    for (const auto& page : pages) {
        const std::string folder = root_ + "/" + kScratch + page.folder;
        const std::string ext = page.extension;
        ASSERT_EQ(0, mkfifo((folder + "pipe" + ext).c_str(), 0600));
        ASSERT_EQ(0, symlink("/dev/zero", (folder + "zero" + ext).c_str()));
        ASSERT_EQ(0, symlink(("loop" + ext).c_str(), (folder + "loop" + ext).c_str()));
        ASSERT_EQ(0, mkdir((folder + "box" + ext).c_str(), 0755));
        const struct {
            const char* typed;
            const char* why;
        } names[] = {
            {"nothing", "There is no such file."},
            {"pipe", "That is a FIFO, not a file."},
            {"zero", "That is a device, not a file."},
            {"loop", "The name is a link that leads to no file."},
            {"box", "That is a folder, not a file."},
        };
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(commandInfo(page.command)->name) + ": " + name.typed);
            openWith(page.command);
            const std::string typed = name.typed + ext;
            typeInto(5, page.command == CmdLoad ? name.typed : typed.c_str());
            pressButton(page.command == CmdLoad ? RequesterLoadAnimation : RequesterAction);
            for (int i = 0; i < 5 && requester().pageGraph.currentId() != page.failurePage; ++i)
                stepWith(790, 300, false);
            EXPECT_EQ(page.failurePage, requester().pageGraph.currentId());
            EXPECT_EQ("Error loading file!", label(RequesterFailure));
            EXPECT_EQ(name.why, label(RequesterFailureReason));
            pressButton(RequesterCancel);
            ASSERT_EQ(ModeDesk, app->screenMode);
        }
    }
    EXPECT_EQ(nullptr, app->sound.sample);
}

// A save whose name is that of a folder says so at once, without asking to overwrite it, on every
// save page; the folder stays.
TEST_F(RequesterNamesTest, SavingOntoAFolderSaysItIsAFolder) {
    const struct {
        int command;
        std::string folder;
        int32_t action;
        int32_t alert;
    } pages[] = {
        {CmdSaveAs, "anims/realdir.LMV", RequesterSaveAnimation, PageSaveAnimationAlert},
        {CmdSaveLayout, "layouts/realdir.TGA", RequesterAction, PageSaveLayoutAlert},
        {CmdSaveConfig, "misc/realdir.CFG", RequesterAction, PageSaveConfigAlert},
        {CmdSaveCutout, "cutouts/realdir.CUT", RequesterAction, PageSaveCutoutAlert},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(commandInfo(page.command)->name);
        const std::string folder = root_ + "/" + kScratch + page.folder;
        ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
        openWith(page.command);
        typeInto(5, "realdir");
        pressButton(page.action);
        EXPECT_EQ(page.alert, requester().pageGraph.currentId());
        EXPECT_EQ("Error saving file!", label(RequesterAlertText));
        EXPECT_EQ("That is a folder, not a file.", label(RequesterAlertReason));
        pressButton(RequesterCancel);
        ASSERT_EQ(ModeDesk, app->screenMode);
        struct stat info;
        ASSERT_EQ(0, stat(folder.c_str(), &info));
        EXPECT_TRUE(S_ISDIR(info.st_mode));
    }
}

// Save Layout's type list shows TGA, the type a name without a picture type's extension is
// written in; a picture name typed is written as its own type; JPG chosen in the list writes the
// next plain name as a JPEG.
TEST_F(RequesterNamesTest, SaveLayoutWritesTheTypeItShows) {
    auto saveLayout = [this](const char* typed, bool chooseJpg) {
        openWith(CmdSaveLayout);
        const Widget* types = requesterWidget(WidgetScroller, RequesterFileType);
        ASSERT_NE(nullptr, types);
        EXPECT_EQ(0, std::string(types->text).rfind("TGA\n", 0)) << "TGA is shown first";
        if (chooseJpg) {
            // The list's knob dragged up one line, one type for every 20 pixels.
            const int x = types->x + types->value - 16, y = types->y + 8;
            stepWith(x, y, false);
            stepWith(x, y, true);
            stepWith(x, y - 20, true);
            stepWith(x, y - 20, false);
            stepWith(790, 300, false);
            ASSERT_STREQ("JPG", requester().exportOptions.fileType);
        }
        typeInto(5, typed);
        pressButton(RequesterAction);
        ASSERT_EQ(ModeDesk, app->screenMode);
    };
    const std::string layouts = kScratch + "layouts/";
    auto starts = [this, &layouts](const std::string& name, const std::string& magic) {
        const std::vector<uint8_t> bytes = fileBytes(layouts + name);
        return bytes.size() > magic.size() &&
               std::string(bytes.begin(), bytes.begin() + magic.size()) == magic;
    };
    saveLayout("sketch", false);
    const std::vector<uint8_t> tga = fileBytes(layouts + "sketch.TGA");
    ASSERT_GT(tga.size(), 26u);
    EXPECT_EQ("TRUEVISION-XFILE.", std::string(tga.end() - 18, tga.end() - 1));
    saveLayout("sk.png", false);
    EXPECT_TRUE(starts("sk.png", "\x89PNG")) << "sk.png is a PNG";
    saveLayout("sk.jpg", false);
    EXPECT_TRUE(starts("sk.jpg", "\xFF\xD8\xFF")) << "sk.jpg is a JPEG";
    saveLayout("rough", true);
    EXPECT_TRUE(starts("rough.JPG", "\xFF\xD8\xFF"));
    saveLayout("notes.txt", false);
    EXPECT_TRUE(fileThere(layouts + "notes.txt.TGA")) << "not a picture type: the list's";
    for (const char* never : {"sk.png.TGA", "sk.jpg.TGA", "sketch"})
        EXPECT_FALSE(fileThere(layouts + never)) << never;
}

// Each save page gives Filename the keyboard as it opens: what is typed lands there at once.
TEST_F(RequesterNamesTest, EverySavePageGivesFilenameTheKeyboard) {
    giveFieldsTheKeyboard();
    const struct {
        int command;
        const char* shown;  // Filename after x and y are typed
    } pages[] = {
        {CmdSaveAs, "Untitledxy"},
        {CmdSaveLayout, "xy"},
        {CmdSaveConfig, "xy"},
        {CmdSaveCutout, "xy"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(commandInfo(page.command)->name);
        openWith(page.command);
        EXPECT_EQ(1, requesterWidget(WidgetTextField, RequesterNameField)->state);
        for (const int key : {KeyX, KeyY}) {
            applyKeyEvent(key, true);
            stepWith(790, 300, false);
            applyKeyEvent(key, false);
            stepWith(790, 300, false);
        }
        EXPECT_EQ(page.shown, field(5));
        closeRequester();
    }
}

// Every row listed can be loaded: a name whose path, in the program's drive form, would pass the
// 255 characters a path may have is not listed, and Save says the path is too long for it.
TEST_F(RequesterNamesTest, EveryNameListedLoadsAndTheLongerOnesAreLeftOut) {
    // c:\LMV_Projects\Scratch\anims\ is 30 characters: a name of 225 fits, one of 226 does not.
    const std::string fits = std::string(221, 'f') + ".LMV";
    const std::string tooLong = std::string(222, 'g') + ".LMV";
    saveAnimation(fits, 3);
    saveAnimation(tooLong, 3);
    growLayer(5);
    openWith(CmdLoad);
    EXPECT_EQ(nullptr, listed(tooLong.c_str()));
    EntryNode* const row = listed(fits.c_str());
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(3, row->entry.frames) << "probed as the animation it is";
    clickRow(row->entry.y);
    EXPECT_EQ(row, lit());
    pressButton(RequesterLoadAnimation);
    stepUntilClosed();
    ASSERT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(2u, app->document.layer().last);

    openWith(CmdSaveAs);
    typeInto(5, std::string(222, 'h').c_str());
    pressButton(RequesterSaveAnimation);
    EXPECT_EQ(PageSaveAnimationAlert, requester().pageGraph.currentId());
    EXPECT_EQ("The path is too long.", label(RequesterAlertReason));
    pressButton(RequesterCancel);
    ASSERT_EQ(ModeDesk, app->screenMode);
}

}  // namespace
