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
// The prompt writes over the left of the top bar.
constexpr int kGotoPromptWidth = 400;
constexpr int kGotoPromptHeight = 12;

}  // namespace

void Application::runGotoPrompt() {
    // 1. The prompt over the left of the top bar.
    if (skin != nullptr) {
        skin->setPosition(0, 0);
        skin->drawPart(0, 0, kGotoPromptWidth, kGotoPromptHeight);
    }
    drawText("Input Number:", 8, 1);
    if (lastInputFrame != 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%i", lastInputFrame);
        drawText(number, 96, 1);
        lastInputDigits = static_cast<int32_t>(std::strlen(number));
    }
    if (skin != nullptr) {
        skin->setPosition(94 + 8 * lastInputDigits, 1);
        skin->drawPart(atlasRect(AtlasCaret));
    }
    // 2. The digits.
    readDigitKeys(lastInputFrame);
    if (lastInputFrame > kMaxGotoNumber) lastInputFrame = kMaxGotoNumber;
    // 3. Enter goes there (0-based again), when it is a frame of the layer.
    if (g_keyDown[KeyEnter]) {
        g_keyDown[KeyEnter] = 0;
        lastInputFrame -= 1;
        endGotoPrompt();
        executeCommand(CmdGotoLastInput);
    } else if (g_keyDown[KeyEsc]) {
        // 4. Esc leaves the stored number as it was before the prompt opened.
        g_keyDown[KeyEsc] = 0;
        endGotoPrompt();
        lastInputFrame = lastInputRestore - 1;
    }
}

void Application::endGotoPrompt() {
    screenMode = ModeDesk;
    repaintDesk(0, 0, kGotoPromptWidth, kGotoPromptHeight);
}

void Application::readDigitKeys(int32_t& value) {
    // Keypad digits 0..9 by digit.
    static constexpr int kKeypadDigit[10] = {210, 207, 208, 209, 203, 204, 205, 199, 200, 201};
    // Several digits may be held in one call: the value saturates instead of overflowing, and
    // the go-to prompt clamps it to 9999 afterwards.
    auto append = [this, &value](int digit) {
        const int64_t next = static_cast<int64_t>(value) * 10 + digit;
        value = next > INT32_MAX ? INT32_MAX : static_cast<int32_t>(next);
        ++lastInputDigits;
    };
    for (int d = 1; d <= 9; ++d) {
        const int row = Key1 + d - 1;
        const int pad = kKeypadDigit[d];
        if (g_keyDown[row] || g_keyDown[pad]) {
            g_keyDown[row] = g_keyDown[pad] = 0;
            append(d);
        }
    }
    if (g_keyDown[Key0] || g_keyDown[kKeypadDigit[0]]) {
        g_keyDown[Key0] = g_keyDown[kKeypadDigit[0]] = 0;
        append(0);
    }
    if (g_keyDown[KeyBackspace]) {
        g_keyDown[KeyBackspace] = 0;
        value = static_cast<int32_t>(static_cast<uint32_t>(value) / 10);
        if (lastInputDigits > 0) --lastInputDigits;
    }
}

// Modes 12, 14 and 15: the desk stays on screen under the dialog, and one event is taken.
void Application::runDialog() {
    dialogShown = 1;
    processWidgets(false);
    deskWorkspace().drawUserMenus(*this);
    // Modes 12 and 15 draw their widgets again over the menus.
    if (screenMode != ModeMessage) processWidgets(true);
    deskWorkspace().drawBottomBar(*this);
    deskWorkspace().drawStatusLine(*this);
    deskWorkspace().drawTopBarAndTools(*this);
    deskWorkspace().updateFrameStrip(*this);
    deskWorkspace().updatePenPanel(*this);
    trackPen();

    int32_t id = 0;
    int32_t value = 0;
    const char* text = nullptr;
    popEvent(&id, &value, &text);

    switch (screenMode) {
        case ModeExitDialog:
            // The check box shows the setting; its event carries the new value.
            if (id == DialogSaveConfig) saveConfigOnExit = value != 0 ? 1 : 0;
            if (id == DialogYes || g_keyDown[KeyY]) {
                quitRequest = 1;
                clearScreen();
            } else if (id == DialogNo || g_keyDown[KeyN]) {
                g_keyDown[KeyN] = 0;
                closeDialog();
            }
            break;

        case ModeNewAnimation:
            if (id == DialogYes || g_keyDown[KeyY]) {
                std::memset(layoutSheet, kBlankPixel, sizeof layoutSheet);
                releaseSound(*this);
                // Leaving layout editing needs the drawing palette back, and the composites
                // showed the old layout and light table.
                if (editLayout) paletteDirty = 1;
                editLayout = 0;
                showLayout = 0;
                lightOn = 0;
                lightCacheFrame = layerCacheFrame = kLightCacheInvalid;
                clearUndoHistory();
                std::snprintf(animationName, sizeof animationName, "%s", "Untitled");
                g_screen.setCaption(animationName);
                // Save after New must not overwrite the last file.
                hasFileName = 0;
                filePath[0] = '\0';
                g_keyDown[KeyY] = 0;
                closeDialog();
                executeCommand(CmdEscape);
                executeCommand(CmdGotoStart);
                executeCommand(CmdClearMakingBlank, ScopeFrame);
                executeCommand(CmdDeleteFrame, ScopeAllLayers);
            } else if (id == DialogNo || g_keyDown[KeyN]) {
                g_keyDown[KeyN] = 0;
                closeDialog();
            }
            break;

        case ModeMessage:
            if (id == DialogYes || g_keyDown[KeySpace]) {
                g_keyDown[KeySpace] = 0;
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
    flushKeyQueue();
    redrawCanvas();
}

void Application::closeDialog() {
    screenMode = ModeDesk;
    clearWidgets();
    redrawCanvas();
}

void Application::showMessage(const char* text, const char* detail) {
    std::snprintf(messageText, sizeof messageText, "%s", text != nullptr ? text : "");
    std::snprintf(messageDetail, sizeof messageDetail, "%s", detail != nullptr ? detail : "");
    openDialog(ModeMessage);
    // The panel grows about the screen's middle when the detail is wider than it.
    const int width =
        std::max(220, std::max(textWidth(messageText), textWidth(messageDetail)) + 10);
    const int x = 400 - width / 2;
    addPanel(DialogPanel, x, 225, width, 150, "Message");
    addLabel(DialogText, x + 5, 260, messageText);
    if (messageDetail[0] != '\0') addLabel(DialogDetail, x + 5, 272, messageDetail);
    setIconButton(DialogYes, 368, 289, "OK");
}
