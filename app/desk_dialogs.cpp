// The small dialogs over the desk: the go-to prompt with its digit reader, and the exit,
// new-animation and message dialogs, which use the canvas's widgets and event ring.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/desk_workspace.h"
#include "app/sound_loading.h"
#include "app/startup.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

constexpr int kMaxGotoNumber = 9999;

}  // namespace

void Application::runGotoPrompt() {
    // The prompt over the left of the top bar.
    if (skin() != nullptr) {
        skin()->setPosition(0, 0);
        skin()->drawPart(atlasRect(AtlasGotoPromptBar));
    }
    drawText("Input Number:", 8, 1);
    if (dialogs.lastInputFrame != 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%i", dialogs.lastInputFrame);
        drawText(number, 96, 1);
        dialogs.lastInputDigits = static_cast<int32_t>(std::strlen(number));
    }
    if (skin() != nullptr) {
        skin()->setPosition(94 + 8 * dialogs.lastInputDigits, 1);
        skin()->drawPart(atlasRect(AtlasCaret));
    }
    // The digits.
    readDigitKeys(dialogs.lastInputFrame);
    if (dialogs.lastInputFrame > kMaxGotoNumber) dialogs.lastInputFrame = kMaxGotoNumber;
    // Enter goes there (0-based again), when it is a frame of the layer.
    if (input().keys.down[KeyEnter]) {
        input().keys.down[KeyEnter] = 0;
        dialogs.lastInputFrame -= 1;
        endGotoPrompt();
        executeCommand(CmdGotoLastInput);
    } else if (input().keys.down[KeyEsc]) {
        // Esc leaves the stored number as it was before the prompt opened.
        input().keys.down[KeyEsc] = 0;
        endGotoPrompt();
        dialogs.lastInputFrame = dialogs.lastInputRestore - 1;
    }
}

void Application::endGotoPrompt() {
    screenMode = ModeDesk;
    const AtlasRect& promptBar = atlasRect(AtlasGotoPromptBar);
    repaintDesk(promptBar.x, promptBar.y, promptBar.w, promptBar.h);
}

void Application::readDigitKeys(int32_t& value) {
    // Keypad digits 0..9 by digit.
    static constexpr int kKeypadDigit[10] = {210, 207, 208, 209, 203, 204, 205, 199, 200, 201};
    // Several digits may be held in one call: the value saturates instead of overflowing, and
    // the go-to prompt clamps it to 9999 afterwards.
    auto append = [this, &value](int digit) {
        const int64_t next = static_cast<int64_t>(value) * 10 + digit;
        value = next > INT32_MAX ? INT32_MAX : static_cast<int32_t>(next);
        ++dialogs.lastInputDigits;
    };
    for (int d = 1; d <= 9; ++d) {
        const int row = Key1 + d - 1;
        const int pad = kKeypadDigit[d];
        if (input().keys.down[row] || input().keys.down[pad]) {
            input().keys.down[row] = input().keys.down[pad] = 0;
            append(d);
        }
    }
    if (input().keys.down[Key0] || input().keys.down[kKeypadDigit[0]]) {
        input().keys.down[Key0] = input().keys.down[kKeypadDigit[0]] = 0;
        append(0);
    }
    if (input().keys.down[KeyBackspace]) {
        input().keys.down[KeyBackspace] = 0;
        value = static_cast<int32_t>(static_cast<uint32_t>(value) / 10);
        if (dialogs.lastInputDigits > 0) --dialogs.lastInputDigits;
    }
}

// Modes 12, 14 and 15: the desk stays on screen under the dialog, and one event is taken.
void Application::runDialog() {
    dialogs.dialogShown = 1;
    runDeskPass(DeskPass::Dialog);

    int32_t id = 0;
    int32_t value = 0;
    const char* text = nullptr;
    popEvent(&id, &value, &text);

    switch (screenMode) {
        case ModeExitDialog:
            // The check box shows the setting; its event carries the new value.
            if (id == DialogSaveConfig) dialogs.saveConfigOnExit = value != 0 ? 1 : 0;
            if (id == DialogYes || input().keys.down[KeyY]) {
                dialogs.quitRequest = 1;
                clearScreen();
            } else if (id == DialogNo || input().keys.down[KeyN]) {
                input().keys.down[KeyN] = 0;
                closeDialog();
            }
            break;

        case ModeNewAnimation:
            if (id == DialogYes || input().keys.down[KeyY]) {
                std::memset(document.layoutSheet(), kBlankPixel, sizeof document.layoutSheet());
                releaseSound(*this);
                // Leaving layout editing needs the drawing palette back.
                if (document.editLayout()) view.setPaletteDirty(1);
                document.setEditLayout(0);
                document.setShowLayout(0);
                lightTable.on = 0;
                clearUndoHistory();
                std::snprintf(files.animationName, sizeof files.animationName, "%s", "Untitled");
                g_screen.setCaption(files.animationName);
                // Save after New must not overwrite the last file.
                files.hasFileName = 0;
                files.filePath[0] = '\0';
                input().keys.down[KeyY] = 0;
                closeDialog();
                executeCommand(CmdEscape);
                executeCommand(CmdGotoStart);
                executeCommand(CmdClearMakingBlank, ScopeFrame);
                executeCommand(CmdDeleteFrame, ScopeAllLayers);
            } else if (id == DialogNo || input().keys.down[KeyN]) {
                input().keys.down[KeyN] = 0;
                closeDialog();
            }
            break;

        case ModeMessage:
            if (id == DialogYes || input().keys.down[KeySpace]) {
                input().keys.down[KeySpace] = 0;
                closeDialog();
            }
            break;

        default:
            break;
    }
}

void Application::openDialog(int32_t mode) {
    useDefaultSkin();
    clearWidgets();
    screenMode = mode;
    flushKeyQueue(input().keys);
    redrawCanvas();
}

void Application::closeDialog() {
    screenMode = ModeDesk;
    clearWidgets();
    redrawCanvas();
}

void Application::showMessage(const char* text, const char* detail) {
    std::snprintf(dialogs.messageText, sizeof dialogs.messageText, "%s",
                  text != nullptr ? text : "");
    std::snprintf(dialogs.messageDetail, sizeof dialogs.messageDetail, "%s",
                  detail != nullptr ? detail : "");
    openDialog(ModeMessage);
    // The panel grows about the screen's middle when the detail is wider than it.
    const int width = std::max(
        220, std::max(textWidth(dialogs.messageText), textWidth(dialogs.messageDetail)) + 10);
    const int x = 400 - width / 2;
    addPanel(DialogPanel, x, 225, width, 150, "Message");
    addLabel(DialogText, x + 5, 260, dialogs.messageText);
    if (dialogs.messageDetail[0] != '\0') addLabel(DialogDetail, x + 5, 272, dialogs.messageDetail);
    setIconButton(DialogYes, 368, 289, "OK");
}
