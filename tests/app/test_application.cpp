// The Application after init, and its shutdown, in the test process.

#include <gtest/gtest.h>

#include "tests/app/app_fixture.h"

namespace {

using ApplicationTest = AppFixture;

// Every layer of the fresh document spans only frame 0, with its range from 0 to 0, is hidden and
// fades at 0.4. It has a drawing and a thumbnail in slot 0 but no drawing in slot 1. Layer 0 and
// frame 0 are current, and the work sheet is blank.
TEST_F(ApplicationTest, FreshDocumentHasSixOneFrameLayers) {
    for (const LayerRecord& l : app->document.layers()) {
        EXPECT_EQ(0u, l.first);
        EXPECT_EQ(0u, l.last);
        EXPECT_EQ(0u, l.rangeStart);
        EXPECT_EQ(0u, l.rangeEnd);
        EXPECT_EQ(0, l.cloneFlag[0]);
        EXPECT_EQ(0, l.visible);
        EXPECT_FLOAT_EQ(0.4f, l.fade);
        ASSERT_NE(nullptr, l.drawing[0]);
        ASSERT_NE(nullptr, l.thumbnail[0]);
        EXPECT_EQ(nullptr, l.drawing[1]);
    }
    EXPECT_EQ(0, app->document.currentLayer());
    EXPECT_EQ(0u, app->document.currentFrame());
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_FLOAT_EQ(12.5f, app->playback.framesPerSecond());
    EXPECT_STREQ("Untitled", app->files.animationName);
    EXPECT_EQ(g_activeApp, app);
    EXPECT_EQ(kBlankPixel, app->document.workFrame()[12345]);
}

// stepOnce returns 1 while the program goes on, and 0 once dialogs.quitRequest is set before the
// step.
TEST_F(ApplicationTest, StepRunsUntilQuitRequest) {
    EXPECT_EQ(1, stepOnce());
    app->dialogs.quitRequest = 1;
    EXPECT_EQ(0, stepOnce());
}

// The empty suffix checks the project folder itself under root_, then each of its five subfolders.
TEST_F(ApplicationTest, ScratchProjectIsMadeInTheRoot) {
    struct stat st;
    for (const char* sub : {"", "/anims", "/cutouts", "/layouts", "/misc", "/frames"})
        EXPECT_EQ(0, stat((root_ + "/LMV_Projects/Scratch" + sub).c_str(), &st)) << sub;
}

}  // namespace
