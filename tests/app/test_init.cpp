// Application init's built-in values and shutdown after a failed start.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/blend_tables.h"
#include "platform/picture.h"
#include "tests/app/app_fixture.h"
#include "tests/app/settings_tables.h"
#include "workspace/desk.h"

namespace {

using InitTest = AppFixture;

TEST_F(InitTest, BuiltInValues) {
    EXPECT_EQ(CmdNone, app->files.requesterPurpose);
    EXPECT_EQ(-1000, app->deskPanels().frameStrip.top());
    EXPECT_EQ(0, app->files.hasFileName);
    EXPECT_EQ(1, app->dialogs.saveConfigOnExit);
    EXPECT_EQ(kUndoBudget, app->undoHistory.budget);
    EXPECT_EQ(0, app->undoHistory.bytes);
    EXPECT_STREQ("c:\\LMV_Projects\\", app->files.projectsRoot);
    EXPECT_STREQ("scratch", app->files.projectName);
    EXPECT_STREQ("Ready", app->deskPanels().topBar.statusText());
    EXPECT_EQ(1, app->tool.antialias);
    EXPECT_EQ(0, app->view.fieldGuide());
    EXPECT_EQ(0, app->dialogs.quitRequest);
    EXPECT_EQ(1, app->tool.drawMode);
    EXPECT_EQ(kBlankPixel, app->tool.penColour);
    EXPECT_EQ(0, app->lightTable.on);
    // A first start, without settings kept, has the factory settings' display and light options.
    EXPECT_EQ(0, app->view.inverseDisplay());
    EXPECT_EQ(154, app->lightTable.layoutTint);
    EXPECT_EQ(1, app->document.frameDirty());
    EXPECT_EQ(ToolIdle, app->tool.state);
    EXPECT_EQ(1, app->initComplete);
    // memcmp compares raw bytes, so settings.lightOptions must be laid out as at least five
    // int32_t values in this order for the check to pass.
    const int32_t lightOptions[5] = {0, 0, 0, 1, 1};
    EXPECT_EQ(0, std::memcmp(lightOptions, app->settings.lightOptions, sizeof lightOptions));
}

TEST_F(InitTest, PenAndLightSettings) {
    expectInitialPenSettings(app->tool.penSettings);
    // The built-in presets, before the configuration is read.
    for (int k = 0; k < kPenPresetCount; ++k) {
        const PenPreset& p = kBuiltInPenPresets[k];
        expectPenPreset(kPenPresetTable[k], p.pressureSize, p.pressureShade, p.size, p.shade, k);
    }
    // The presets of a first start are the factory settings'.
    constexpr PenPresetRow kFactoryPresets[kPenPresetCount] = {
        {0, 1, 58, 0}, {1, 0, 50, 0}, {1, 1, 13, 27}, {1, 0, 0, 0}, {0, 0, 63, 0}};
    // This loop reads the app's own settings.penPresets, so a first start must hold exactly
    // kFactoryPresets, even where those rows differ from the built-in ones checked above.
    for (int k = 0; k < kPenPresetCount; ++k) {
        const PenPreset& p = app->settings.penPresets[k];
        expectPenPreset(kFactoryPresets[k], p.pressureSize, p.pressureShade, p.size, p.shade, k);
    }
    expectFactoryLight(app->lightTable.preset);
    // The expected tables are rebuilt from the app's own preset with a 0.4 fade for every layer,
    // then compared byte for byte with the app's tables. A different fade or build step at start
    // would show here; if kLayerCount were above six, the missing fades would be zero.
    LightTables expected;
    const float fades[kLayerCount] = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f};
    buildLightTables(expected, app->lightTable.preset, fades);
    EXPECT_EQ(0, std::memcmp(&expected, &app->lightTable.tables, sizeof(LightTables)));
    // The blend tables are built.
    EXPECT_EQ(blendDrawPixel(0x7F, 0x40), g_blendDraw[0x7F * 256 + 0x40]);
    EXPECT_EQ(blendErasePixel(0x40, 0x7F), g_blendErase[0x40 * 256 + 0x7F]);
}

// The desk's built-in interface, which the configuration replaces at start.
TEST_F(InitTest, DeskInterfaceDefaults) {
    // Called directly so that the tool column and menus hold the built-in values rather than
    // whatever the configuration loaded.
    app->setDeskDefaults();
    const int32_t column[] = {
        CmdToggleDrawErase,  CmdToggleBlackBlue, CmdUndo,         CmdRedo,
        CmdClearMakingBlank, CmdAddFrameCopy,    CmdDeleteFrame,  CmdStepBack,
        CmdStepForward,      CmdGotoStart,       CmdGotoEnd,      CmdPlayLoop,
        CmdPlayOnce,         CmdToggleLight,     CmdToggleLayout, CmdToggleEditLayout,
        CmdCopyStillCutout,  CmdCopyAnimCutout,  CmdBlueToBlack,  CmdBlackToBlue,
        CmdClearBlue,        CmdEscape,          CmdGotoLastInput};
    // sizeof column / sizeof column[0] counts the 23 listed commands; only that prefix of the
    // column is compared.
    for (size_t i = 0; i < sizeof column / sizeof column[0]; ++i)
        EXPECT_EQ(column[i], app->settings.toolColumn[i]) << i;
    // Every entry from 23 up to 255 must be zero. ASSERT stops at the first nonzero entry instead
    // of reporting hundreds of failures, and the loop needs toolColumn to hold at least 256
    // entries.
    for (size_t i = sizeof column / sizeof column[0]; i < 256; ++i)
        ASSERT_EQ(0, app->settings.toolColumn[i]) << i;
    EXPECT_EQ(CmdUndo, app->settings.singleFunctions[0]);
    EXPECT_EQ(CmdToggleDrawErase, app->settings.singleFunctions[1]);
    EXPECT_EQ(0, app->settings.singleFunctionsOn);
    EXPECT_EQ(1, app->settings.markingMenusOn);
    // The second row keeps the first row's commands only in the even slots and has CmdNone in
    // every odd slot.
    const int32_t marking[2][8] = {
        {CmdToggleDrawErase, CmdClearMakingBlank, CmdUndo, CmdRedo, CmdCopyStillCutout,
         CmdCopyAnimCutout, CmdToggleLight, CmdToggleLayout},
        {CmdToggleDrawErase, CmdNone, CmdUndo, CmdNone, CmdCopyStillCutout, CmdNone, CmdToggleLight,
         CmdNone}};
    EXPECT_EQ(0, std::memcmp(marking, app->settings.markingMenus, sizeof marking));
    EXPECT_EQ(360, app->deskPanels().stylusButtons.menuX());
    EXPECT_EQ(288, app->deskPanels().stylusButtons.menuY());
    EXPECT_EQ(kNoUserMenu, app->deskPanels().userMenus.moving());
    EXPECT_EQ(kNoUserMenu, app->deskPanels().userMenus.closing());

    // The cells are indexed [row][column]: menu 0 has 2 rows and 4 columns, so cells[1][0] is in
    // range and cells[0][3] is its last column. Menu 1 has 4 rows and 1 column, so cells[3][0] is
    // its last cell.
    const UserMenu& m0 = app->settings.userMenus[0];
    EXPECT_EQ(80, m0.x);
    EXPECT_EQ(44, m0.y);
    EXPECT_EQ(4, m0.columns);
    EXPECT_EQ(2, m0.rows);
    EXPECT_EQ(CmdPlayOnce, m0.cells[0][0]);
    EXPECT_EQ(CmdPlayOscillate, m0.cells[0][2]);
    EXPECT_EQ(CmdNone, m0.cells[0][3]);
    EXPECT_EQ(CmdPlayOnceReverse, m0.cells[1][0]);
    EXPECT_EQ(CmdPlayOscillateReverse, m0.cells[1][2]);
    const UserMenu& m1 = app->settings.userMenus[1];
    EXPECT_EQ(368, m1.x);
    EXPECT_EQ(332, m1.y);
    EXPECT_EQ(1, m1.columns);
    EXPECT_EQ(4, m1.rows);
    EXPECT_EQ(CmdAbout, m1.cells[3][0]);
    EXPECT_EQ(208, app->settings.userMenus[2].x);
    EXPECT_EQ(172, app->settings.userMenus[3].y);
    for (int m = 0; m < kUserMenuCount; ++m) {
        EXPECT_FALSE(app->userMenuShown(m));
        EXPECT_EQ(2, app->deskPanels().userMenus.redrawMark(m));
    }
}

TEST_F(InitTest, BoardAreaZoomViewAndPalette) {
    EXPECT_EQ(0, app->settings.boardArea.left);
    EXPECT_EQ(800, app->settings.boardArea.right);
    EXPECT_EQ(0, app->settings.boardArea.top);
    EXPECT_EQ(600, app->settings.boardArea.bottom);
    // The view's saved values at indices 2 and 3 equal the board area's right and bottom.
    EXPECT_EQ(800, app->view.saved()[2]);
    EXPECT_EQ(600, app->view.saved()[3]);
    // 768 bytes of the view's normal palette must equal the screen's palette, so start has put
    // that palette on the screen.
    EXPECT_EQ(0, std::memcmp(app->view.palettes().normal.bytes(), g_screen.palette(), 768));
}

TEST_F(InitTest, UserMenusAreMovedInsideTheDesk) {
    app->settings.userMenus[0].x = 10;
    app->settings.userMenus[0].y = 2;
    app->settings.userMenus[1].x = 760;
    app->settings.userMenus[1].columns = 2;
    app->settings.userMenus[1].y = 580;
    app->settings.userMenus[1].rows = 3;
    // Worked case: menu 0 at (10, 2) moves to (48, 12). Menu 1, 2 columns wide at x 760, moves to
    // (24 - 2) * 32 = 704, so its right edge is 704 + 64 = 768. With 3 rows at y 580 it moves to
    // 572 - 96 = 476, so its bottom is 572.
    app->moveUserMenusInside();
    EXPECT_EQ(48, app->settings.userMenus[0].x);
    EXPECT_EQ(12, app->settings.userMenus[0].y);
    EXPECT_EQ((24 - 2) * 32, app->settings.userMenus[1].x);
    EXPECT_EQ(572 - 32 * 3, app->settings.userMenus[1].y);
}

// Without the interface pictures the start fails after some were made; shutdown frees what
// exists, and the failed start never counts as complete (so no configuration is written).
TEST(ApplicationInitFailure, MissingPicturesFailAndShutdownFreesWhatExists) {
    // mkdtemp replaces the XXXXXX in tmpl in place and makes an empty folder, so the program
    // folder holds no gfx pictures at all.
    char tmpl[] = "/tmp/lmv_nogfx_XXXXXX";
    std::string root = mkdtemp(tmpl);
    // Drive C maps to the empty folder. initDrives must run after setenv so that it reads the new
    // mapping.
    setenv("LUMIVANE_DRIVES", ("C=" + root + ";Z=/").c_str(), 1);
    host::initDrives();
    host::setProgramFolder(root);
    StdioFileHandler files;
    g_fileSystem.addHandler(&files);
    ASSERT_TRUE(g_screen.open());
    ASSERT_TRUE(g_screen.setVideoMode(800, 600, 8));
    // createApplication only builds the object; the start happens in init, which returns 0 when it
    // fails.
    Application* app = createApplication(nullptr);
    ASSERT_NE(nullptr, app);
    EXPECT_EQ(0, app->init());
    EXPECT_STREQ(".\\gfx\\gui_92.raw", app->initFailedPath) << "the fatal message names it";
    // A non-null first picture shows that pictures were made before the failure, which is what
    // shutdown must then free.
    EXPECT_NE(nullptr, app->pictures[0]);
    EXPECT_EQ(0, app->initComplete);
    // After a complete start saveConfigOnExit is 1 (BuiltInValues), so here the failed start has
    // cleared it.
    EXPECT_EQ(0, app->dialogs.saveConfigOnExit);
    // shutdown returns 1 even after a failed init, and frees the pictures that exist.
    EXPECT_EQ(1, app->shutdown());
    EXPECT_EQ(nullptr, app->pictures[0]);
    // Teardown runs in reverse order of setup. The handler is a stack object the file system
    // holds, so it is removed before the test returns.
    delete app;
    g_screen.close();
    g_fileSystem.removeHandler(&files);
    rmdir(root.c_str());
    // Drives and program folder go back to their defaults so later tests in the same process do
    // not see this temporary folder.
    unsetenv("LUMIVANE_DRIVES");
    host::initDrives();
    host::setProgramFolder("");
}

// Only the atlas is decoded at start; every other interface picture is decoded when it is
// first asked for, to the pixels and colours a whole load gives.
TEST_F(InitTest, PicturesBeyondTheAtlasAreDecodedOnFirstUse) {
    // The atlas is decoded during init; the pictures after it are not.
    EXPECT_TRUE(app->pictures[PictureSkin]->loaded());
    const char* const paths[] = {".\\gfx\\move_05.raw",  ".\\gfx\\setup_09.raw",
                                 ".\\gfx\\light_12.raw", ".\\gfx\\about_02.raw",
                                 ".\\gfx\\file_06.raw",  ".\\gfx\\menu_02.raw"};
    // The loop needs PictureMove..PictureMenu to be contiguous and in the same order as paths,
    // which it indexes with which - PictureMove.
    for (int which = PictureMove; which <= PictureMenu; ++which) {
        SCOPED_TRACE(paths[which - PictureMove]);
        EXPECT_FALSE(app->pictures[which]->loaded());
        // interfacePicture decodes on first call and returns the same pointer held in
        // pictures[which]; the next call must return it again without a new decode.
        Picture* shown = app->interfacePicture(which);
        ASSERT_EQ(app->pictures[which], shown);
        ASSERT_TRUE(shown->loaded());
        EXPECT_EQ(shown, app->interfacePicture(which)) << "decoded once";
        Picture whole;
        // A separate whole load of the same file serves as the reference for size, pixels and
        // palette.
        ASSERT_EQ(1, whole.loadTarga(paths[which - PictureMove]));
        ASSERT_EQ(whole.width, shown->width);
        ASSERT_EQ(whole.height, shown->height);
        // The cast to size_t makes width * height multiply without int overflow; the pixels are
        // compared at one byte each.
        EXPECT_EQ(0, std::memcmp(whole.pixels, shown->pixels,
                                 static_cast<size_t>(whole.width) * whole.height));
        EXPECT_EQ(0, std::memcmp(whole.palette, shown->palette, sizeof whole.palette));
    }
    // An index one past the last picture gives nullptr.
    EXPECT_EQ(nullptr, app->interfacePicture(kInterfacePictureCount));
}

// A picture that is missing or whose scan-line table is broken ends the start and is named in
// the fatal message, whether it is the atlas (decoded at start) or one decoded on first use.
TEST(ApplicationInitFailure, AMissingOrBrokenPictureEndsTheStartWhicheverItIs) {
    struct Case {
        const char* file;
        bool missing;  // else its scan-line table is broken
    };
    // The atlas is only tested broken, since the previous test covers a missing atlas. light_12
    // and menu_02, which the previous test shows are not decoded at start, are each tested both
    // missing and broken.
    const Case cases[] = {{"gui_92.raw", false},
                          {"light_12.raw", true},
                          {"light_12.raw", false},
                          {"menu_02.raw", true},
                          {"menu_02.raw", false}};
    // Each case builds its own folder, drives, handler and screen and removes them all before the
    // next case, so no case sees another's damaged file.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << (c.missing ? " missing" : " broken"));
        char tmpl[] = "/tmp/lmv_badgfx_XXXXXX";
        const std::string root = mkdtemp(tmpl);
        // The projects root exists, so the only cause of failure is the damaged picture.
        mkdir((root + "/LMV_Projects").c_str(), 0755);
        const std::string copy = "cp -r '" LMV_BUILD_DIR "/gfx' '" + root + "/gfx'";
        ASSERT_EQ(0, system(copy.c_str()));
        const std::string damaged = root + "/gfx/" + c.file;
        if (c.missing) {
            ASSERT_EQ(0, unlink(damaged.c_str()));
        } else {
            // The first row's offset pointed into the colour map.
            FILE* file = std::fopen(damaged.c_str(), "r+b");
            ASSERT_NE(nullptr, file);
            // r+b opens the file for update without truncating it, so only the four bytes written
            // here change. The offset counts back from the end, so it does not depend on the
            // file's length.
            ASSERT_EQ(0, std::fseek(file, -2426, SEEK_END));
            const uint8_t offset[4] = {100, 0, 0, 0};
            ASSERT_EQ(4u, std::fwrite(offset, 1, 4, file));
            std::fclose(file);
        }
        setenv("LUMIVANE_DRIVES", ("C=" + root + ";Z=/").c_str(), 1);
        host::initDrives();
        host::setProgramFolder(root);
        StdioFileHandler files;
        g_fileSystem.addHandler(&files);
        ASSERT_TRUE(g_screen.open());
        ASSERT_TRUE(g_screen.setVideoMode(800, 600, 8));
        Application* app = createApplication(nullptr);
        ASSERT_NE(nullptr, app);
        EXPECT_EQ(0, app->init());
        EXPECT_EQ(std::string(".\\gfx\\") + c.file, app->initFailedPath)
            << "the fatal message names it";
        EXPECT_EQ(0, app->initComplete);
        EXPECT_EQ(1, app->shutdown());
        delete app;
        g_screen.close();
        g_fileSystem.removeHandler(&files);
        // rm -rf removes the copied gfx tree and projects folder, which rmdir alone could not.
        EXPECT_EQ(0, system(("rm -rf '" + root + "'").c_str()));
        unsetenv("LUMIVANE_DRIVES");
        host::initDrives();
        host::setProgramFolder("");
    }
}

// The projects root fails late, after the document and the tables were made. (A missing default
// root is made; one whose name a file holds cannot be.)
TEST(ApplicationInitFailure, MissingRootIsNotACompleteStart) {
    char tmpl[] = "/tmp/lmv_noroot2_XXXXXX";
    std::string root = mkdtemp(tmpl);
    // An empty file named LMV_Projects sits where the projects root folder should be, so the root
    // can be neither found nor made.
    std::fclose(std::fopen((root + "/LMV_Projects").c_str(), "w"));
    setenv("LUMIVANE_DRIVES", ("C=" + root + ";Z=/").c_str(), 1);
    host::initDrives();
    // The program folder is the build folder, so the pictures load and init gets past them to the
    // root.
    host::setProgramFolder(LMV_BUILD_DIR);
    StdioFileHandler files;
    g_fileSystem.addHandler(&files);
    ASSERT_TRUE(g_screen.open());
    ASSERT_TRUE(g_screen.setVideoMode(800, 600, 8));
    Application* app = createApplication(nullptr);
    EXPECT_EQ(0, app->init());
    EXPECT_EQ(0, app->initComplete);
    EXPECT_STREQ("c:\\LMV_Projects\\", app->initFailedPath) << "the fatal message names it";
    // Layer 0's first drawing existing shows the document was made before the root failed.
    // shutdown frees it and clears g_activeApp.
    EXPECT_NE(nullptr, app->document.layer(0).drawing[0]);
    EXPECT_EQ(1, app->shutdown());
    EXPECT_EQ(nullptr, app->document.layer(0).drawing[0]);
    EXPECT_EQ(nullptr, g_activeApp);
    delete app;
    g_screen.close();
    g_fileSystem.removeHandler(&files);
    // The file is unlinked first because rmdir only removes an empty folder.
    unlink((root + "/LMV_Projects").c_str());
    rmdir(root.c_str());
    unsetenv("LUMIVANE_DRIVES");
    host::initDrives();
    host::setProgramFolder("");
}

}  // namespace
