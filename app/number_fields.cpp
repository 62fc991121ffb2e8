// The bar's number fields: a tap on one of the five numbers of the bottom bar (the desk's, in
// workspace/number_fields.cpp) opens a small text field over it (screen mode 6); the animator
// types, Enter accepts through the field's rule and Esc cancels. Also the yes/no prompt of screen
// mode 7, which writes its question on the top bar.

#include <algorithm>
#include <cstring>

#include "app/application.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

constexpr int kBarFieldY = 591;
constexpr int kBarFieldChars = 4;
constexpr int kFieldHeight = 12;
// The caret shows for 25 frames of the display and hides for 26 (CaretBlink).
constexpr int kCaretCycleEnd = CaretBlink::kCycleFrames - 1;
// The five fields of the bar (BarField, the order the desk takes their taps in): where the
// field opens, and its rule.
struct BarFieldRule {
    int fieldX;
    FieldAcceptRule accept;
};
constexpr BarFieldRule kBarFields[kBarFieldCount] = {
    {765, acceptFrameRate},     // frames per second
    {38, acceptFrameCount},     // frame count
    {115, acceptRangeStart},    // range start
    {148, acceptRangeEnd},      // range end
    {702, acceptCurrentFrame},  // current frame
};

bool shiftHeld(const KeyState& keys) {
    return keys.down[KeyLeftShift] != 0 || keys.down[KeyRightShift] != 0;
}

}  // namespace

int Application::inputTextWidth() const {
    int width = 0;
    const int length =
        std::min<int>(std::max<int32_t>(dialogs.inputField.length, 0), kInputTextSize - 1);
    for (int i = 0; i < length && dialogs.inputField.text[i] != '\0'; ++i)
        width += glyphFor(g_appGlyphTable, dialogs.inputField.text[i]).width;
    return width;
}

void Application::runTextInput() {
    InputField& field = dialogs.inputField;
    // The bar's own picture under the field, the text and the blinking caret. The field's
    // rows below the screen's last are not read from the atlas. The blink count is the frame of
    // the display the field is at: the field's steps come when input does, and when the caret
    // is due to show or hide, so the count follows the clock rather than the calls. A field
    // that opens goes on from the count where the last one ended.
    const uint32_t now = input().time;
    if (!dialogs.inputCaret.started()) dialogs.inputCaret.start(now, dialogs.inputCaretBlink);
    dialogs.inputCaretBlink = dialogs.inputCaret.countAt(now);
    dialogs.inputCaretChangeAt = dialogs.inputCaret.nextChangeAt(now);
    if (skin() != nullptr) {
        const int height = std::min(kFieldHeight, kScreenHeight - field.y);
        skin()->setPosition(field.x, field.y);
        skin()->drawPart(field.x, field.y, field.maxChars * 8, height);
        drawText(field.text, field.x, field.y);
        if (dialogs.inputCaretBlink < CaretBlink::kShownFrames) {
            skin()->setPosition(field.x + inputTextWidth(), field.y);
            skin()->drawPart(atlasRect(AtlasCaret));
        }
    }
    if (++dialogs.inputCaretBlink > kCaretCycleEnd) dialogs.inputCaretBlink = 0;

    // One key; its latch is taken, except the Shift keys', which are only read.
    const int code = popKey(input().keys);
    if (code != KeyLeftShift && code != KeyRightShift && code >= 0 && code < 256)
        input().keys.down[code] = 0;

    // The same code as at the previous call is taken once.
    if (code == dialogs.inputPreviousKey) return;
    dialogs.inputPreviousKey = code;
    const FieldKey key = fieldKeyAction(code, shiftHeld(input().keys));
    switch (key.kind) {
        case FieldKeyKind::None:
            return;
        case FieldKeyKind::Append:
            appendInputChar(key.character);
            return;
        case FieldKeyKind::Backspace:
            if (field.length > 0) field.text[--field.length] = '\0';
            return;
        case FieldKeyKind::Cancel:
            std::strcpy(field.text, field.savedText);
            screenMode = field.returnMode;
            break;
        case FieldKeyKind::Accept:
            if (field.accept == nullptr || field.accept(field.owner, field.text) == 0)
                std::strcpy(field.text, field.savedText);
            // Read after the rule, which may have sent the field on to a job.
            screenMode = field.returnMode;
            break;
    }
    // The field ends: the bar is drawn whole again over it.
    dialogs.inputCaret.stop();
    invalidateBottomBar();
}

void Application::runYesNoPrompt() {
    if (skin() != nullptr) {
        skin()->setPosition(8, 1);
        skin()->drawPart(atlasRect(AtlasYesNoPromptBar));
    }
    drawText(dialogs.inputField.prompt, 8, 1);
    bool ended = false;
    if (input().keys.down[KeyN]) {
        ended = true;
    } else if (input().keys.down[KeyY]) {
        if (dialogs.inputField.onYes != nullptr) dialogs.inputField.onYes();
        ended = true;
    }
    if (!ended) return;
    screenMode = dialogs.inputField.promptReturnMode;
    repaintDesk(8, 1, 500, 11);
}

void Application::openBarField(BarField field) {
    const BarFieldRule& rule = kBarFields[static_cast<int>(field)];
    openInputField(dialogs.inputField, rule.fieldX, kBarFieldY, kBarFieldChars, rule.accept, this,
                   ModeDesk);
    screenMode = ModeNumberField;
    dialogs.inputCaret.stop();
    flushKeyQueue(input().keys);
}

int32_t acceptFrameRate(void* owner, const char* text) {
    Application& app = *static_cast<Application*>(owner);
    float rate = 0;
    if (!acceptedFrameRate(text, &rate)) return 0;
    app.playback.setFramesPerSecond(rate);
    return 1;
}

int32_t acceptRangeStart(void* owner, const char* text) {
    Application& app = *static_cast<Application*>(owner);
    LayerRecord& l = app.document.layer();
    uint32_t frame = 0;
    if (!acceptedFrame(text, l.first, std::min(l.last, l.rangeEnd), &frame)) return 0;
    l.rangeStart = frame;
    return 1;
}

int32_t acceptRangeEnd(void* owner, const char* text) {
    Application& app = *static_cast<Application*>(owner);
    LayerRecord& l = app.document.layer();
    uint32_t frame = 0;
    if (!acceptedFrame(text, std::max(l.first, l.rangeStart), l.last, &frame)) return 0;
    l.rangeEnd = frame;
    return 1;
}

int32_t acceptCurrentFrame(void* owner, const char* text) {
    Application& app = *static_cast<Application*>(owner);
    const LayerRecord& l = app.document.layer();
    uint32_t frame = 0;
    if (!acceptedFrame(text, l.first, l.last, &frame)) return 0;
    app.gotoFrame(frame);
    return 1;
}

int32_t acceptFrameCount(void* owner, const char* text) {
    Application& app = *static_cast<Application*>(owner);
    uint32_t count = 0;
    switch (frameCountEntry(text, app.document.layer().frameCount(), &count)) {
        case FrameCountEntry::Refused:
            return 0;
        case FrameCountEntry::Unchanged:
            // Nothing to add or delete: no job starts, and the field returns to the desk.
            return 1;
        case FrameCountEntry::Change:
            break;
    }
    // Enter leaves the field into the job that adds or deletes the frames.
    app.changeFrameCount(count);
    app.dialogs.inputField.returnMode = ModeProgressJob;
    return 1;
}
