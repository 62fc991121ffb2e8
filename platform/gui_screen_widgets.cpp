// The pass of GuiScreen::processWidgets: the dirty list that becomes current is redrawn, then
// every enabled widget is drawn and run against the pointer and the keys, in table order.

#include <cstdio>
#include <cstring>

#include "engine/key_codes.h"
#include "platform/gui_screen.h"
#include "platform/widget_rules.h"

namespace {

// Hit boxes are strict on every side: the widget's first row and column do not count.
bool inside(int px, int py, int x, int y, int w, int h) {
    return x < px && px < x + w && y < py && py < y + h;
}

}  // namespace

void GuiScreen::processWidgets(bool widgetsOnly, const WidgetInput& input) {
    if (!widgetsOnly) {
        currentList_ ^= 1;
        redrawDirtyList();
    }
    if (widgetCount_ == 0 || skin_ == nullptr) return;
    for (int i = 0; i < widgetCount_; ++i) {
        if (widgets_[i].enabled == 0) continue;
        // Enter in a text field ends the pass at once, before the remaining widgets.
        if (!runWidget(i, input)) return;
    }
    if (!widgetsOnly) previousButton_ = input.mouseButton;
}

bool GuiScreen::runWidget(int index, const WidgetInput& input) {
    Widget& w = widgets_[index];
    const bool button = input.mouseButton != 0;
    const bool previous = previousButton_ != 0;
    const int px = input.mouseX;
    const int py = input.mouseY;
    bool released = false;

    switch (w.type) {
        case WidgetCheckbox:
            drawWidget(w, 0);
            w.state = applyPressRule(w.state, inside(px, py, w.x, w.y, 16, 16), button, previous,
                                     &released);
            if (released) {
                w.value = w.value != 0 ? 0 : 1;
                sendEvent(w.id, nullptr, w.value);
            }
            break;
        case WidgetTextField: {
            drawWidget(w, 0);
            if (button && !previous && inside(px, py, w.x, w.y, w.width, 12)) {
                for (int i = 0; i < widgetCount_; ++i) {
                    if (widgets_[i].type == WidgetTextField) widgets_[i].state = 0;
                }
                w.state = 1;
            }
            bool passEnds = false;
            if (w.state == 1) runTextField(w, input, &passEnds);
            if (passEnds) return false;
            break;
        }
        case WidgetIconButton:
            drawWidget(w, 0);
            w.value = applyPressRule(w.value, inside(px, py, w.x, w.y, 64, 64), button, previous,
                                     &released);
            if (released) sendEvent(w.id, nullptr, 0);
            break;
        case WidgetSlider:
            drawWidget(w, 0);
            runSlider(w, input);
            break;
        case WidgetRadioButton:
            drawWidget(w, 0);
            w.aux1 = applyPressRule(w.aux1, inside(px, py, w.x, w.y, w.value + 32, 15), button,
                                    previous, &released);
            if (released) {
                for (int i = 0; i < widgetCount_; ++i) {
                    if (widgets_[i].type == WidgetRadioButton) widgets_[i].state = 0;
                }
                w.state = 1;
                sendEvent(w.id, nullptr, 0);
            }
            break;
        case WidgetScroller:
            runScroller(index, input);
            break;
        default:  // labels and panels are only drawn
            drawWidget(w, 0);
            break;
    }
    return true;
}

void GuiScreen::runTextField(Widget& w, const WidgetInput& input, bool* passEnds) {
    int32_t typed = 0;
    int code = input.popKey != nullptr ? input.popKey(&typed) : 0;
    // A Shift queued before its key types nothing: the key is taken in the same pass, while the
    // table still has the Shift held with it (both can come in one pass of the event pump).
    while ((code == KeyLeftShift || code == KeyRightShift) && input.popKey != nullptr) {
        int32_t nextTyped = 0;
        const int next = input.popKey(&nextTyped);
        if (next == 0) break;
        code = next;
        typed = nextTyped;
    }
    bool shift = false;
    if (input.keyDown != nullptr) {
        // The field takes the key, so that no command also reacts to it; Shift is only read.
        if (code != KeyLeftShift && code != KeyRightShift && code >= 0 && code < 256) {
            input.keyDown[code] = 0;
        }
        shift = input.keyDown[KeyLeftShift] != 0 || input.keyDown[KeyRightShift] != 0;
    }
    // A key queued twice without an empty poll between is taken once.
    if (code == textFieldLastKey_) return;

    // The caller may have rewritten the buffer: keep it terminated and the caret inside it.
    char* text = w.buffer;
    text[kTextFieldBufferSize - 1] = '\0';
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    if (w.value > length) w.value = length;
    if (w.value < 0) w.value = 0;

    switch (code) {
        case KeyEsc:
            w.state = 0;
            break;
        case KeyEnter:
            w.state = 0;
            sendEvent(w.id, text, 0);
            *passEnds = true;
            return;  // the last key stays as it was
        case KeyBackspace:
            if (w.value > 0) deleteTextChar(text, --w.value);
            break;
        case KeyDelete:
            deleteTextChar(text, w.value);
            break;
        case KeyHome:
            w.value = 0;
            break;
        case KeyLeft:
            if (w.value > 0) --w.value;
            break;
        case KeyRight:
            if (w.value < length) ++w.value;
            break;
        case KeyEnd:
            w.value = length;
            break;
        default:
            if (const char c = textFieldChar(code, shift, typed)) insertTextChar(text, &w.value, c);
            break;
    }
    textFieldLastKey_ = code;
}

void GuiScreen::runSlider(Widget& w, const WidgetInput& input) {
    const bool button = input.mouseButton != 0;
    const bool previous = previousButton_ != 0;
    const int32_t track = w.value - w.y - 32;
    const int32_t thumb = sliderThumbOffset(w.text, track);
    const bool onThumb = inside(input.mouseX, input.mouseY, w.x, w.y + thumb, 16, 32);

    if (onThumb && button && !previous) {
        w.state = kPressInside;
        w.aux1 = 1;
        w.aux2 = input.mouseY;
    }
    if (onThumb && !button) w.state = kPressIdle;
    if (!button) w.aux1 = 0;
    if (w.aux1 != 1) return;

    // Dragging goes on wherever the pointer is while the button is held.
    addDirtyRect(w.x, w.y + thumb, 16, 32, true);
    const int32_t offset = sliderDragOffset(thumb, input.mouseY - w.aux2, track);
    w.aux2 = input.mouseY;
    std::snprintf(w.buffer, kTextFieldBufferSize, "%.7f",
                  track > 0 ? static_cast<double>(offset) / track : 0.0);
    sendEvent(w.id, w.buffer, 0);
}

void GuiScreen::runScroller(int index, const WidgetInput& input) {
    Widget& w = widgets_[index];
    const int32_t offset = w.state != kPressIdle ? w.aux2 + (w.aux1 - input.mouseY) : w.aux2;
    copyScrollerEntry(w.text, scrollerEntryIndex(offset, w.lineCount), scrollerLine_,
                      sizeof scrollerLine_);
    drawWidget(w, offset);

    const bool button = input.mouseButton != 0;
    const bool onKnob = inside(input.mouseX, input.mouseY, w.x + w.value - 32, w.y, 32, 16);
    if (!onKnob) w.state &= ~1;
    if (onKnob && button && previousButton_ == 0) {
        w.state = kPressInside;
        w.aux1 = input.mouseY;
    }
    if (!button && w.state != kPressIdle) {
        // Released after a press on the knob, wherever the pointer is: the offset moves by the
        // whole lines dragged, and the entry shown at the release is reported.
        w.state = kPressIdle;
        w.aux2 += scrollerReleaseStep(w.aux1, input.mouseY);
        std::memcpy(scrollerEventText_[index], scrollerLine_, sizeof scrollerLine_);
        sendEvent(w.id, scrollerEventText_[index], 0);
    }
}
