// The interface setup screen's ends that reach files: Save & Use writes the settings that the
// next start reads, and Save As opens the file requester and comes back to the screen.

#include "engine/command_table.h"
#include "tests/workspace/interface_setup_fixture.h"

namespace {

TEST_F(InterfaceSetupTest, SaveAndUseWritesTheSettingsThatStartUpReads) {
    enterSetup();
    tap(30, rowY(1));
    tap(cellX(4), cellY(0));
    tap(kSaveAndUseX, kTopY);
    ASSERT_EQ(ModeDesk, app->screenMode);
    const Interface saved = interface();
    EXPECT_EQ(5, saved.menus[0].columns);
    app->settings.userMenus[0].cells[0][4] = 0;
    app->settings.userMenus[0].columns = 2;
    ASSERT_EQ(Application::ConfigStatus::Read, app->readConfig("lmv.cfg"));
    EXPECT_EQ(CmdNewProject, app->settings.userMenus[0].cells[0][4]);
    EXPECT_EQ(5, app->settings.userMenus[0].columns);
    EXPECT_TRUE(app->settings.snapshot.empty());
}

TEST_F(InterfaceSetupTest, SaveAsOpensTheRequesterAndComesBackToTheScreen) {
    enterSetup();
    tap(kSaveAsX, kTopY);
    EXPECT_EQ(ModeSetupRequester, app->screenMode);
    EXPECT_EQ(CmdSaveConfig, app->files.requesterPurpose);
    stepWith(400, 300, false);
    stepWithKey(KeyEsc);
    for (int i = 0; i < 5 && app->screenMode != ModeInterfaceSetup; ++i) stepWith(400, 300, false);
    EXPECT_EQ(ModeInterfaceSetup, app->screenMode);
    EXPECT_EQ(1, app->screens.setupScreen->fullRedrawPending);
    stepWith(400, 300, false);
    EXPECT_EQ(0, app->screens.setupScreen->fullRedrawPending);
    EXPECT_EQ(ModeInterfaceSetup, app->screenMode)
        << "the requester's Esc does not cancel the screen";
}

}  // namespace
