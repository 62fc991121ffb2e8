// The desk dialogs: new animation (mode 15), message (mode 14) and the go-to prompt (mode 3)
// with its digit reader.

#include <gtest/gtest.h>

#include "tests/app/test_step_fixture.h"

namespace {

using DialogTest = StepFixture;

// Opening New only builds the dialog; the step after it keeps the mode and marks the dialog as
// shown. The Yes and No corners at x 285 and 451 are the ones the click tests below aim 20 pixels
// inside.
TEST_F(DialogTest, NewOpensItsDialog) {
    app->executeCommand(CmdNew);
    EXPECT_EQ(ModeNewAnimation, app->screenMode);
    ASSERT_NE(nullptr, widget(WidgetPanel, DialogPanel));
    EXPECT_STREQ("Nuke all?", widget(WidgetPanel, DialogPanel)->text);
    ASSERT_NE(nullptr, widget(WidgetLabel, DialogText));
    EXPECT_STREQ("Animation and layout will be lost.", widget(WidgetLabel, DialogText)->text);
    ASSERT_NE(nullptr, widget(WidgetIconButton, DialogYes));
    EXPECT_EQ(285, widget(WidgetIconButton, DialogYes)->x);
    ASSERT_NE(nullptr, widget(WidgetIconButton, DialogNo));
    EXPECT_EQ(451, widget(WidgetIconButton, DialogNo)->x);
    stepOnce();
    EXPECT_EQ(ModeNewAnimation, app->screenMode);
    EXPECT_EQ(1, app->dialogs.dialogShown);
}

// Sets each piece of state that New resets (a mark at layout byte 1000, layout editing and
// display, the light table, a file name and path), so the tests can tell a reset from a kept
// document. snprintf with "%s" and the array's size truncates a long name instead of writing past
// it.
void dirtyTheDocument(Application* app) {
    app->document.layoutSheet()[1000] = 0xC0;
    app->document.setEditLayout(1);
    app->document.setShowLayout(1);
    app->lightTable.on = 1;
    std::snprintf(app->files.animationName, sizeof app->files.animationName, "%s", "walk");
    app->files.hasFileName = 1;
    std::snprintf(app->files.filePath, sizeof app->files.filePath, "%s",
                  "c:\\LMV_Projects\\Scratch\\anims\\walk.LMV");
}

// New empties the layers as a progress job, so finishJob steps until the mode leaves
// ModeProgressJob before anything is checked; the Y key must also be cleared and every widget
// removed.
TEST_F(DialogTest, NewYesStartsOver) {
    dirtyTheDocument(app);
    app->executeCommand(CmdNew);
    stepWithKey(KeyY);
    finishJob();
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeyY]);
    EXPECT_EQ(0, app->widgetCount());
    for (int i = 0; i < kFrameBytes; ++i)
        ASSERT_EQ(kBlankPixel, app->document.layoutSheet()[i]) << i;
    EXPECT_EQ(0, app->document.editLayout());
    EXPECT_EQ(0, app->document.showLayout());
    EXPECT_EQ(0, app->lightTable.on);
    EXPECT_STREQ("Untitled", app->files.animationName);
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
    EXPECT_EQ(nullptr, app->undoHistory.redoList);
    // Save after New cannot overwrite the last file.
    EXPECT_EQ(0, app->files.hasFileName);
    EXPECT_STREQ("", app->files.filePath);
    // The desk shows the drawing palette again.
    stepOnce();
    EXPECT_EQ(0, app->view.paletteDirty());
}

// The Yes corner is (285, 305), so the click at +20 lands inside its hit box; the layout byte and
// the name show the same reset as the Y key.
TEST_F(DialogTest, NewYesButton) {
    dirtyTheDocument(app);
    app->executeCommand(CmdNew);
    click(285 + 20, 305 + 20);
    finishJob();
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_STREQ("Untitled", app->files.animationName);
    EXPECT_EQ(kBlankPixel, app->document.layoutSheet()[1000]);
}

// N must leave every field set by dirtyTheDocument unchanged and clear its key.
TEST_F(DialogTest, NewNoKeepsEverything) {
    dirtyTheDocument(app);
    app->executeCommand(CmdNew);
    stepWithKey(KeyN);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeyN]);
    EXPECT_EQ(0xC0, app->document.layoutSheet()[1000]);
    EXPECT_STREQ("walk", app->files.animationName);
    EXPECT_EQ(1, app->files.hasFileName);
    EXPECT_EQ(1, app->document.editLayout());
}

TEST_F(DialogTest, NewNoButton) {
    dirtyTheDocument(app);
    app->executeCommand(CmdNew);
    click(451 + 20, 305 + 20);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_STREQ("walk", app->files.animationName);
}

// The OK button is the DialogYes widget. One step alone must not close the dialog, and closing
// removes all widgets.
TEST_F(DialogTest, MessageDialogShowsItsTextAndClosesOnOk) {
    char text[] = "Error saving file!";
    app->showMessage(text);
    text[0] = 'X';  // the dialog keeps its own copy
    EXPECT_EQ(ModeMessage, app->screenMode);
    ASSERT_NE(nullptr, widget(WidgetLabel, DialogText));
    EXPECT_STREQ("Error saving file!", widget(WidgetLabel, DialogText)->text);
    const Widget* ok = widget(WidgetIconButton, DialogYes);
    ASSERT_NE(nullptr, ok);
    stepOnce();
    EXPECT_EQ(ModeMessage, app->screenMode);
    click(ok->x + 20, ok->y + 20);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, app->widgetCount());
}

// Space answers the message dialog and is cleared from the key table.
TEST_F(DialogTest, MessageDialogClosesOnSpace) {
    app->showMessage("Error saving file!");
    stepWithKey(KeySpace);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeySpace]);
}

// A press and release of scan code 30 leave one entry in the queue; opening a dialog must empty
// it, so the dialog starts with no queued key.
TEST_F(DialogTest, DialogsFlushTheKeyQueue) {
    applyKeyEvent(30, true);
    applyKeyEvent(30, false);
    ASSERT_EQ(1, input.keys.count);
    app->executeCommand(CmdExitLmv);
    EXPECT_EQ(0, input.keys.count);
}

// The number is stored zero-based and shown one-based: 41 becomes 42, and 42 is kept in
// lastInputRestore for Esc. The digit count stays 0 until the first step, which sets it to 2, the
// length of "42".
TEST_F(DialogTest, GotoPromptShowsTheLastNumberOneBased) {
    app->dialogs.lastInputFrame = 41;
    app->executeCommand(CmdGotoInputNumber);
    EXPECT_EQ(ModeGotoPrompt, app->screenMode);
    EXPECT_EQ(42, app->dialogs.lastInputFrame);
    EXPECT_EQ(42, app->dialogs.lastInputRestore);
    EXPECT_EQ(0, app->dialogs.lastInputDigits);
    stepOnce();
    EXPECT_EQ(2, app->dialogs.lastInputDigits);
    EXPECT_EQ(ModeGotoPrompt, app->screenMode);
}

// Scan codes 2 to 6 are the digits 1 to 5. After 1234 the next digit would make 12345, so the
// value is clamped to 9999. Enter turns it back to zero-based: 9999 - 1 = 9998.
TEST_F(DialogTest, GotoPromptTypingClampsTo9999AndEnterGoesZeroBased) {
    app->executeCommand(CmdGotoInputNumber);
    for (int code : {2, 3, 4, 5, 6}) stepWithKey(code);  // 1 2 3 4 5
    EXPECT_EQ(9999, app->dialogs.lastInputFrame);
    stepWithKey(KeyEnter);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeyEnter]);
    EXPECT_EQ(9998, app->dialogs.lastInputFrame);
}

// Stored 6 shows as 7; scan code 3 (digit 2) appends it: 7 * 10 + 2 = 72. Esc must bring back the
// zero-based 6 and leave the current frame at 0.
TEST_F(DialogTest, GotoPromptEscRestoresTheNumber) {
    app->dialogs.lastInputFrame = 6;  // frame 7 was the last one entered
    app->executeCommand(CmdGotoInputNumber);
    stepWithKey(3);  // 72
    ASSERT_EQ(72, app->dialogs.lastInputFrame);
    stepWithKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, input.keys.down[KeyEsc]);
    EXPECT_EQ(6, app->dialogs.lastInputFrame);
    EXPECT_EQ(0u, app->document.currentFrame());
    // Opened again, the prompt shows the same number.
    app->executeCommand(CmdGotoInputNumber);
    EXPECT_EQ(7, app->dialogs.lastInputFrame);
}

// Each call reads the held digit keys, appends them to value and clears them. 1 and 2 give 12,
// Backspace drops the last digit to give 1, and 3 gives 13, a count of two digits.
TEST_F(DialogTest, DigitReaderRowKeypadAndBackspace) {
    int32_t value = 0;
    app->dialogs.lastInputDigits = 0;
    input.keys.down[2] = 1;  // 1
    app->readDigitKeys(value);
    input.keys.down[3] = 1;  // 2
    app->readDigitKeys(value);
    input.keys.down[KeyBackspace] = 1;
    app->readDigitKeys(value);
    input.keys.down[4] = 1;  // 3
    app->readDigitKeys(value);
    EXPECT_EQ(13, value);
    EXPECT_EQ(2, app->dialogs.lastInputDigits);
    EXPECT_EQ(0, input.keys.down[KeyBackspace]);

    value = 0;
    // Keypad scan codes indexed by the digit they type. Typing 7, 0, 5 gives 705, and each key is
    // cleared after it is read.
    const int keypad[10] = {210, 207, 208, 209, 203, 204, 205, 199, 200, 201};
    for (int d : {7, 0, 5}) {
        input.keys.down[keypad[d]] = 1;
        app->readDigitKeys(value);
        EXPECT_EQ(0, input.keys.down[keypad[d]]);
    }
    EXPECT_EQ(705, value);
    // Row 0 is scan code 11.
    input.keys.down[11] = 1;
    app->readDigitKeys(value);
    EXPECT_EQ(7050, value);
}

// Whatever a prompt, a dialog or a full screen drew, its end gives the desk back: after it the
// screen is the desk's again, pixel for pixel, as it was before the mode opened.
class DeskRepaintTest : public StepFixture {
protected:
    // Desk steps with the pen up, off the canvas and off the icons (resting on an icon would
    // name its command on the status line).
    void deskSteps() {
        for (int i = 0; i < 2; ++i) stepWith(790, 20, false);
    }
    // The screen after two idle desk steps, the reference that every later screen is compared with
    // byte for byte.
    std::vector<uint8_t> freshDesk() {
        deskSteps();
        return screenCopy();
    }
    // Each key is held for one step and then released by hand: the step does not clear every key
    // (a held F12 reopens the exit dialog at each step).
    void pressKeys(const std::vector<int>& keys) {
        for (int key : keys) {
            stepWithKey(key);
            input.keys.down[key] = 0;
        }
    }
    // What a full screen draws over the whole screen; the screens that are still missing end in
    // their first step, so the test paints for them.
    void paintOverTheScreen() {
        // Rows are pitch bytes apart, so each of the 600 rows is filled with its 800 bytes
        // separately; ASSERT_NE returns from this function before a null surface is written.
        uint8_t* p = g_screen.lockPixels();
        ASSERT_NE(nullptr, p);
        for (int y = 0; y < 600; ++y) std::memset(p + y * g_screen.pitch(), 0x11, 800);
        g_screen.releasePixels();
    }
};

// The prompt must first change the screen, then each way out of it (Enter, Esc, or the exit dialog
// answered with N) must leave, after two desk steps, a screen equal to the reference;
// screenDifference gives "" for equal screens.
TEST_F(DeskRepaintTest, TheGotoPromptsEndsGiveTheTopBarBack) {
    const std::vector<uint8_t> desk = freshDesk();
    struct Case {
        const char* name;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"Enter", {KeyEnter}},
        {"Esc", {KeyEsc}},
        {"the exit dialog over it, then N", {KeyF12, KeyN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->executeCommand(CmdGotoInputNumber);
        stepWithKey(4);  // "Input Number: 3" and the caret
        ASSERT_EQ(ModeGotoPrompt, app->screenMode);
        EXPECT_NE("", screenDifference(desk, screenCopy())) << "the prompt is on the top bar";
        pressKeys(c.keys);
        ASSERT_EQ(ModeDesk, app->screenMode);
        deskSteps();
        EXPECT_EQ("", screenDifference(desk, screenCopy()));
    }
}

// CmdNone selects showMessage instead of a command. One step off the icons draws the dialog before
// it is checked against the reference.
TEST_F(DeskRepaintTest, TheDialogsEndsGiveTheDeskBack) {
    const std::vector<uint8_t> desk = freshDesk();
    struct Case {
        const char* name;
        int command;  // CmdNone: the message dialog
        std::vector<int> closeKeys;
    };
    const Case cases[] = {
        {"exit dialog, N", CmdExitLmv, {KeyN}},
        {"new animation, N", CmdNew, {KeyN}},
        {"message, Space", CmdNone, {KeySpace}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command != CmdNone) {
            app->executeCommand(c.command);
        } else {
            app->showMessage("Error saving file!");
        }
        stepWith(790, 20, false);
        EXPECT_NE("", screenDifference(desk, screenCopy())) << "the dialog is on the screen";
        pressKeys(c.closeKeys);
        ASSERT_EQ(ModeDesk, app->screenMode);
        deskSteps();
        EXPECT_EQ("", screenDifference(desk, screenCopy()));
    }
}

// The whole screen is painted 0x11 before the mode ends, so an exact match with the reference
// shows that the desk redraws every pixel, not only the areas it thinks have changed.
TEST_F(DeskRepaintTest, TheFullScreensEndsGiveTheWholeDeskBack) {
    const std::vector<uint8_t> desk = freshDesk();
    struct Case {
        const char* name;
        int command;
        std::vector<int> keys;  // none: the screen ends by itself
    };
    const Case cases[] = {
        {"about, closed with Esc", CmdAbout, {KeyEsc}},
        {"setup, closed with Esc", CmdSetup, {KeyEsc}},
        {"the exit dialog over the setup screen, then N", CmdSetup, {KeyF12, KeyN}},
        {"light setup, closed with Esc", CmdLightSetup, {KeyEsc}},
        {"the exit dialog over the light setup, then N", CmdLightSetup, {KeyF12, KeyN}},
        {"file requester, closed with Esc", CmdLoad, {KeyEsc}},
        {"the exit dialog over the about screen, then N", CmdAbout, {KeyF12, KeyN}},
        {"the exit dialog over the file requester, then N", CmdLoad, {KeyF12, KeyN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->executeCommand(c.command);
        ASSERT_NE(ModeDesk, app->screenMode);
        paintOverTheScreen();
        if (c.keys.empty()) {
            stepWith(790, 20, false);
        } else {
            pressKeys(c.keys);
        }
        ASSERT_EQ(ModeDesk, app->screenMode);
        deskSteps();
        EXPECT_EQ("", screenDifference(desk, screenCopy()));
    }
}

// All ten row digit keys (scan codes 2 to 11) held at once, starting from 9999: the value must
// saturate at INT32_MAX instead of wrapping.
TEST_F(DialogTest, DigitReaderSaturatesWhenManyDigitsAreHeld) {
    int32_t value = 9999;
    for (int code = 2; code <= 11; ++code) input.keys.down[code] = 1;
    app->readDigitKeys(value);
    EXPECT_EQ(INT32_MAX, value);
}

}  // namespace
