// The step in the test process: the quit keys and the exit dialog, the full-screen key, the
// progress job that the quit keys do not interrupt, the field guide and
// the zoom view's frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/command_table.h"
#include "engine/overlays.h"
#include "tests/app/test_step_fixture.h"
#include "workspace/about_screen.h"

namespace {

using StepTest = StepFixture;

// Screen pixels of the exit dialog's widgets: the icon buttons' hit boxes are
// 64 x 64 from their corner, the check box's 16 x 16.
constexpr int kYesX = 295 + 20, kYesY = 289 + 20;
constexpr int kNoX = 441 + 20, kNoY = 289 + 20;
constexpr int kCheckX = 295 + 8, kCheckY = 354 + 8;

TEST_F(StepTest, F12OpensTheExitDialog) {
    EXPECT_EQ(1, stepWithKey(KeyF12));
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    EXPECT_EQ(1, app->dialogs.dialogShown);
    ASSERT_NE(nullptr, widget(WidgetPanel, DialogPanel));
    EXPECT_STREQ("Quit LMV?", widget(WidgetPanel, DialogPanel)->text);
    ASSERT_NE(nullptr, widget(WidgetIconButton, DialogYes));
    ASSERT_NE(nullptr, widget(WidgetIconButton, DialogNo));
    ASSERT_NE(nullptr, widget(WidgetLabel, DialogText));
    ASSERT_NE(nullptr, widget(WidgetCheckbox, DialogSaveConfig));
    EXPECT_EQ(1, widget(WidgetCheckbox, DialogSaveConfig)->value);
}

TEST_F(StepTest, YesButtonEndsTheProgramAtTheNextStep) {
    stepWithKey(KeyF12);
    input.keys.down[KeyF12] = 0;
    click(kYesX, kYesY);
    EXPECT_EQ(1, app->dialogs.quitRequest);
    // The whole screen was cleared to index 0.
    EXPECT_EQ(0, screenPixel(400, 300));
    EXPECT_EQ(0, screenPixel(10, 5));
    EXPECT_EQ(0, stepOnce());
}

TEST_F(StepTest, YKeyEndsTheProgram) {
    stepWithKey(KeyF12);
    input.keys.down[KeyF12] = 0;
    EXPECT_EQ(1, stepWithKey(KeyY));
    EXPECT_EQ(0, stepOnce());
}

TEST_F(StepTest, NoButtonReturnsToTheDesk) {
    stepWithKey(KeyF12);
    input.keys.down[KeyF12] = 0;
    click(kNoX, kNoY);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, app->widgetCount());
    EXPECT_EQ(0, app->dialogs.quitRequest);
    EXPECT_EQ(1, stepOnce());
    EXPECT_EQ(0, app->dialogs.dialogShown);
}

TEST_F(StepTest, NKeyReturnsToTheDeskAndIsCleared) {
    stepWithKey(KeyF12);
    input.keys.down[KeyF12] = 0;
    stepWithKey(KeyN);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeyN]);
    EXPECT_EQ(1, stepOnce());
}

TEST_F(StepTest, TheCheckBoxFlipsTheSettingAndShowsIt) {
    stepWithKey(KeyF12);
    input.keys.down[KeyF12] = 0;
    ASSERT_EQ(1, app->dialogs.saveConfigOnExit);
    click(kCheckX, kCheckY);
    EXPECT_EQ(0, app->dialogs.saveConfigOnExit);
    EXPECT_EQ(0, widget(WidgetCheckbox, DialogSaveConfig)->value);
    // Closed and opened again, the box shows the setting.
    stepWithKey(KeyN);
    stepWithKey(KeyF12);
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    EXPECT_EQ(0, widget(WidgetCheckbox, DialogSaveConfig)->value);
}

TEST_F(StepTest, HoldingF12ReopensTheDialogEachStep) {
    stepWithKey(KeyF12);
    app->dialogs.saveConfigOnExit = 0;
    app->clearWidgets();  // the dialog reopens from nothing
    stepOnce();           // F12 still held: not cleared by the step
    EXPECT_EQ(1, input.keys.down[KeyF12]);
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    ASSERT_NE(nullptr, widget(WidgetCheckbox, DialogSaveConfig));
    EXPECT_EQ(0, widget(WidgetCheckbox, DialogSaveConfig)->value);
    // N while F12 is held closes the dialog, and the next step opens it again.
    stepWithKey(KeyN);
    stepOnce();
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    input.keys.down[KeyF12] = 0;
    stepWithKey(KeyN);
    EXPECT_EQ(ModeDesk, app->screenMode);
    stepOnce();
    EXPECT_EQ(ModeDesk, app->screenMode);
}

TEST_F(StepTest, CtrlQAndAltF4AreQuitKeys) {
    stepWithKey(KeyQ);
    EXPECT_EQ(ModeDesk, app->screenMode);
    input.keys.down[KeyCtrl] = 1;
    stepOnce();
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    resetInput();
    stepWithKey(KeyN);
    ASSERT_EQ(ModeDesk, app->screenMode);
    // F4 alone shows or hides a user menu (and is consumed there); with Alt it quits.
    resetInput();
    input.keys.down[KeyAlt] = 1;
    stepWithKey(KeyF4);
    EXPECT_EQ(ModeExitDialog, app->screenMode);
}

TEST_F(StepTest, CloseRequestOpensTheExitDialog) {
    input.quitRequested = 1;
    stepOnce();
    EXPECT_EQ(0, input.quitRequested);
    EXPECT_EQ(ModeExitDialog, app->screenMode);
}

int g_jobCalls = 0;
void twoStepJob(Application& app) {
    if (++g_jobCalls == 2) app.screenMode = ModeDesk;
}

TEST_F(StepTest, QuitKeysWaitForAProgressJob) {
    g_jobCalls = 0;
    app->job.step = twoStepJob;
    app->screenMode = ModeProgressJob;
    input.quitRequested = 1;
    stepWithKey(KeyF12);
    EXPECT_EQ(1, g_jobCalls);
    EXPECT_EQ(ModeProgressJob, app->screenMode);
    EXPECT_EQ(1, input.quitRequested);
    stepOnce();
    EXPECT_EQ(2, g_jobCalls);
    EXPECT_EQ(ModeDesk, app->screenMode);
    // The job has ended: the waiting requests open the exit dialog.
    stepOnce();
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    EXPECT_EQ(0, input.quitRequested);
    app->job.step = nullptr;
}

TEST_F(StepTest, ExitDialogOverTheGotoPromptLeavesItsNumber) {
    app->dialogs.lastInputFrame = 4;
    app->executeCommand(CmdGotoInputNumber);
    stepWithKey(7);  // digit 6
    ASSERT_EQ(56, app->dialogs.lastInputFrame);
    stepWithKey(KeyF12);
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    EXPECT_EQ(4, app->dialogs.lastInputFrame);
    input.keys.down[KeyF12] = 0;
    stepWithKey(KeyN);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

TEST_F(StepTest, ExitDialogOverAFullScreenRestoresTheZoomView) {
    app->view.setZoom({100, 50, 400, 300});
    app->saveView();
    app->screenMode = ModeFileRequester;
    app->executeCommand(CmdExitLmv);
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    EXPECT_EQ(100, app->view.zoom().x);
    EXPECT_EQ(400, app->view.zoom().width);
}

TEST_F(StepTest, F9TogglesFullScreenThroughTheScreen) {
    // Whether the driver switches at all (the dummy driver may refuse).
    const bool before = g_screen.fullScreen();
    const bool accepted = g_screen.toggleFullScreen();
    if (accepted) g_screen.toggleFullScreen();
    ASSERT_EQ(before, g_screen.fullScreen());

    stepWithKey(KeyF9);
    EXPECT_EQ(0, input.keys.down[KeyF9]);
    EXPECT_EQ(accepted ? !before : before, g_screen.fullScreen());
    stepWithKey(KeyF9);
    EXPECT_EQ(before, g_screen.fullScreen());
    EXPECT_EQ(ModeDesk, app->screenMode);
}

TEST_F(StepTest, FullRedrawWaitsForTheFullScreens) {
    app->executeCommand(CmdAbout);
    stepOnce();
    ASSERT_EQ(ModeAbout, app->screenMode);
    input.redrawAll = 1;
    app->tool.penCaptured = 1;
    app->screens.aboutScreen->clearDirtyRects();
    // The desk's redraw waits: the about screen takes the request and draws its whole screen
    // anew; the desk is given back whole when the screen ends.
    stepOnce();
    EXPECT_EQ(ModeAbout, app->screenMode);
    EXPECT_EQ(0, input.redrawAll);
    EXPECT_EQ(1, app->tool.penCaptured);
    // Queued in both lists: one was redrawn in the step, the other waits for the next.
    bool queued = false;
    for (int list = 0; list < 2; ++list) {
        const DirtyRect& r = app->screens.aboutScreen->dirtyRect(list, 0);
        queued = queued || (r.x == 0 && r.y == 0 && r.w == 800 && r.h == 600);
    }
    EXPECT_TRUE(queued);
}

// Minimise only asks the window system to iconify the window: the activation events of the
// iconified and the restored window rest the program and wake it again (with a full redraw).
// Until such an event comes the program goes on stepping.
TEST_F(StepTest, MinimiseLeavesActivityToTheActivationEvents) {
    app->executeCommand(CmdMinimize);
    EXPECT_EQ(1, stepOnce());
    EXPECT_FALSE(app->minimizeRequested());
    EXPECT_EQ(1, input.active) << "no activation event has come";

    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.state = SDL_APPACTIVE;
    e.active.gain = 0;
    ASSERT_EQ(0, SDL_PushEvent(&e));
    pumpSdlEvents();
    EXPECT_EQ(0, input.active);
    e.active.gain = 1;
    ASSERT_EQ(0, SDL_PushEvent(&e));
    input.redrawAll = 0;
    pumpSdlEvents();
    EXPECT_EQ(1, input.active);
    EXPECT_EQ(1, input.redrawAll);
    input.inputFocus = 1;
}

TEST_F(StepTest, WithoutFocusTheStepAsksForRest) {
    input.inputFocus = 0;
    stepOnce();
    EXPECT_EQ(1, app->pacing().idle);
    input.inputFocus = 1;
}

// The main loop may rest until input only after a step that had nothing to do and while
// nothing counts time.
TEST_F(StepTest, RestsUntilInputOnlyWhileNothingCountsTime) {
    struct Case {
        const char* name;
        int32_t button;
        int key;
        uint8_t focus;
        uint8_t restUntilInput;
    };
    const Case cases[] = {
        {"the pen resting over the canvas", 0, 0, 1, 1},
        {"without the input focus", 0, 0, 0, 1},
        {"the pen held still (press and hold counts ticks)", 1, 0, 1, 0},
        {"a key held (Shift changes nothing, but it could be Enter)", 0, 42, 1, 0},
    };
    for (const Case& c : cases) {
        input.inputFocus = c.focus;
        stepWith(400, 300, c.button != 0);
        if (c.key != 0) input.keys.down[c.key] = 1;
        stepWith(400, 300, c.button != 0);
        EXPECT_EQ(1, app->pacing().idle) << c.name;
        EXPECT_EQ(c.restUntilInput, app->pacing().restUntilInput) << c.name;
        if (c.key != 0) input.keys.down[c.key] = 0;
        stepWith(400, 300, false);
    }
    input.inputFocus = 1;

    // Playback waits for its frames with the clock.
    growLayer(3);
    app->executeCommand(CmdPlayLoop);
    ASSERT_EQ(ModePlayback, app->screenMode);
    stepOnce();
    stepOnce();
    EXPECT_EQ(0, app->pacing().restUntilInput) << "playback";
}

// The full screens and dialogs step at the display's pace and rest until input while nothing
// in them moves; the number field rests too, until its caret's next blink at the latest. The
// desk keeps its own rest.
TEST_F(StepTest, FullScreensAndDialogsFollowTheDisplayAndRestWhenIdle) {
    struct Case {
        const char* name;
        int command;  // opens the mode, or 0 for a tap on the frame-rate field
        int32_t mode;
        uint8_t restHasDeadline;
    };
    const Case cases[] = {
        {"about", CmdAbout, ModeAbout, 0},
        {"setup", CmdSetup, ModeInterfaceSetup, 0},
        {"light setup", CmdLightSetup, ModeLightSetup, 0},
        {"exit dialog", CmdExitLmv, ModeExitDialog, 0},
        {"go-to prompt", CmdGotoInputNumber, ModeGotoPrompt, 0},
        {"file requester", CmdLoad, ModeFileRequester, 0},
        {"number field", 0, ModeNumberField, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command != 0) {
            app->executeCommand(c.command);
        } else {
            stepWith(780, 594, false);
            stepWith(780, 594, true);
            stepWith(780, 594, false);
        }
        ASSERT_EQ(c.mode, app->screenMode);
        stepWith(790, 300, false);
        stepWith(790, 300, false);
        ASSERT_EQ(c.mode, app->screenMode);
        EXPECT_EQ(1, app->pacing().paceToDisplay);
        EXPECT_EQ(1, app->pacing().idle);
        EXPECT_EQ(1, app->pacing().restUntilInput);
        EXPECT_EQ(c.restHasDeadline, app->pacing().restHasDeadline);
        // N answers the exit dialog; Esc, queued as the pump queues it, ends the others.
        if (app->screenMode == ModeExitDialog) stepWithKey(KeyN);
        for (int i = 0; i < 4 && app->screenMode != ModeDesk; ++i) {
            applyKeyEvent(KeyEsc, true);
            stepOnce();
            applyKeyEvent(KeyEsc, false);
        }
        resetInput();
        ASSERT_EQ(ModeDesk, app->screenMode);
        stepWith(400, 300, false);
        stepWith(400, 300, false);
        EXPECT_EQ(0, app->pacing().paceToDisplay) << "the desk";
    }
}

TEST_F(StepTest, FieldGuideIsOnTheScreenAndNeverInTheSheet) {
    app->view.setFieldGuide(1);
    stepOnce();
    // Corners, middle ticks and the ends of the lines, canvas + (48, 12).
    const int marks[][2] = {{64, 48},   {79, 48},  {64, 63},  {655, 48},  {656, 63}, {656, 528},
                            {640, 528}, {64, 527}, {79, 528}, {344, 48},  {375, 48}, {360, 42},
                            {360, 533}, {58, 288}, {64, 303}, {661, 288}, {656, 272}};
    for (const auto& m : marks)
        EXPECT_EQ(25, screenPixel(m[0] + 48, m[1] + 12)) << m[0] << "," << m[1];
    EXPECT_NE(25, screenPixel(80 + 48, 48 + 12));
    EXPECT_NE(25, screenPixel(360 + 48, 41 + 12));
    EXPECT_NE(25, screenPixel(400 + 48, 300 + 12));
    for (int i = 0; i < kFrameBytes; ++i) ASSERT_EQ(kBlankPixel, app->document.workFrame()[i]) << i;
    for (int i = 0; i < kFrameBytes; ++i)
        ASSERT_EQ(kBlankPixel, app->document.layoutSheet()[i]) << i;
}

TEST_F(StepTest, FieldGuideOffDrawsNothing) {
    app->view.setFieldGuide(0);
    stepOnce();
    EXPECT_NE(25, screenPixel(64 + 48, 48 + 12));
}

TEST_F(StepTest, ZoomViewFrameIsDrawnOnlyWhenZoomed) {
    stepOnce();
    EXPECT_NE(kOverlayColour, screenPixel(100, 100));
    app->view.setZoom({100, 100, 400, 300});
    stepOnce();
    EXPECT_EQ(kOverlayColour, screenPixel(100, 100));
    EXPECT_EQ(kOverlayColour, screenPixel(100 + 399, 100));
    EXPECT_EQ(kOverlayColour, screenPixel(100, 100 + 299));
}

TEST_F(StepTest, SaveAndRestoreView) {
    app->view.setZoom({10, 20, 300, 200});
    app->saveView();
    EXPECT_EQ(0, app->view.zoom().x);
    EXPECT_EQ(0, app->view.zoom().y);
    EXPECT_EQ(800, app->view.zoom().width);
    EXPECT_EQ(600, app->view.zoom().height);
    app->restoreView();
    EXPECT_EQ(10, app->view.zoom().x);
    EXPECT_EQ(20, app->view.zoom().y);
    EXPECT_EQ(300, app->view.zoom().width);
    EXPECT_EQ(200, app->view.zoom().height);
}

TEST_F(StepTest, PenIsFreeWhenIdleOrHoldingACutout) {
    app->tool.state = ToolIdle;
    EXPECT_TRUE(app->isPenFree());
    app->tool.state = ToolCutoutHeld;
    EXPECT_TRUE(app->isPenFree());
    app->tool.state = ToolStroke;
    EXPECT_FALSE(app->isPenFree());
    app->tool.state = ToolIdle;
}

// A full screen that puts colours of its own into the palette, interrupted by the quit keys:
// the desk under the exit dialog, its clone thumbnails among it, shows in the desk's colours.
TEST_F(StepTest, TheExitDialogShowsTheDeskInItsOwnColours) {
    app->document.workFrame()[100 * 720 + 100] = 0x40;
    app->document.setFrameDirty(1);
    app->executeCommand(CmdAddFrameCopy);
    app->executeCommand(CmdClearMakingClone);
    ASSERT_EQ(1u, app->document.currentFrame());
    ASSERT_NE(0, app->document.layer(0).cloneFlag[1]);
    stepOnce();
    std::vector<uint8_t> desk(g_screen.palette(), g_screen.palette() + 768);
    // The clone's row, the current one, at y 282: drawn through the clone colours.
    const uint8_t cloneIndex = screenPixel(20, 300);
    ASSERT_GE(cloneIndex, 32);
    ASSERT_LE(cloneIndex, 62);

    struct Case {
        const char* name;
        int command;
        int32_t mode;
    };
    const Case cases[] = {
        {"file requester", CmdLoad, ModeFileRequester},
        {"light setup", CmdLightSetup, ModeLightSetup},
        {"setup", CmdSetup, ModeInterfaceSetup},
        {"about", CmdAbout, ModeAbout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->executeCommand(c.command);
        ASSERT_EQ(c.mode, app->screenMode);
        stepOnce();
        stepOnce();
        stepWithKey(KeyF12);
        input.keys.down[KeyF12] = 0;
        ASSERT_EQ(ModeExitDialog, app->screenMode);
        stepOnce();
        ASSERT_EQ(cloneIndex, screenPixel(20, 300));
        EXPECT_EQ(0, std::memcmp(desk.data(), g_screen.palette(), 768));
        EXPECT_EQ(0,
                  std::memcmp(desk.data() + 3 * cloneIndex, g_screen.palette() + 3 * cloneIndex, 3))
            << "the clone's thumbnail changes colour";
        stepWithKey(KeyN);
        input.keys.down[KeyN] = 0;
        ASSERT_EQ(ModeDesk, app->screenMode);
        stepOnce();
        EXPECT_EQ(0, std::memcmp(desk.data(), g_screen.palette(), 768));
    }
}

TEST_F(StepTest, PaletteChangeIsInstalledByTheDesk) {
    app->view.setInverseDisplay(1);
    app->view.setPaletteDirty(1);
    stepOnce();
    EXPECT_EQ(0, app->view.paletteDirty());
    EXPECT_EQ(0, std::memcmp(app->view.palettes().inverse.bytes(), g_screen.palette(), 768));
}

}  // namespace
