/*
 * Rules for the GuiScreen widgets, kept apart from drawing: each function takes plain values or a
 * text buffer and gives back the new state, so the screen code keeps the state and calls these
 * once a pass. Buttons run through the press rule with the button state of this pass and the last.
 * Text fields map a key press to a character, then insert or delete it at a caret inside a fixed
 * buffer. Sliders and scrollers turn a text or a pixel offset into a thumb position or an entry
 * index of 20-pixel lines.
 */
#include "platform/widget_rules.h"

#include <cstdlib>
#include <cstring>

#include "engine/key_characters.h"
#include "platform/font.h"
#include "platform/gui_screen.h"

int32_t applyPressRule(int32_t pressState, bool inside, bool button, bool previous,
                       bool* released) {
    *released = false;
    if (inside) {
        // While held, only a press already under way is set back to inside, so a press that began
        // outside stays idle however it moves in.
        if (button && previous && pressState != kPressIdle) pressState = kPressInside;
        if (button && !previous) pressState = kPressInside;
        // Only a release while the state is inside acts; a release after coming in from an outside
        // start finds the state idle.
        if (!button && previous && pressState == kPressInside) {
            pressState = kPressIdle;
            *released = true;
        }
    } else {
        // Clearing the low bit turns the inside state into its outside one and leaves the other
        // bits as they were.
        pressState &= ~1;
    }
    // A button that is up ends any press, so a release outside never acts and the next press
    // starts fresh.
    if (!button) pressState = kPressIdle;
    return pressState;
}

namespace {

bool textFieldTakes(int32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == ':' || c == '-' || c == '_' || c == '\\' || c == ' ';
}

}  // namespace

char textFieldChar(int code, bool shift, int32_t typed) {
    // The keypad's digits are read by their keys, whatever the keypad's lock state typed.
    if (isKeypadKey(code)) return keyCharacter(code, shift, TypingField::Text);
    // A character from the layout decides alone: one outside the field's set types nothing rather
    // than falling back to the key's position.
    if (typed != 0) return textFieldTakes(typed) ? static_cast<char>(typed) : 0;
    return keyCharacter(code, shift, TypingField::Text);
}

size_t textFieldLength(const char* text) {
    constexpr size_t kMax = kTextFieldBufferSize - 1;
    // memchr looks at no more than 511 bytes, so an unterminated buffer is never read past that
    // reach.
    const void* end = std::memchr(text, 0, kMax);
    return end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : kMax;
}

void insertTextChar(char* text, int32_t* caret, char c) {
    const int32_t length = static_cast<int32_t>(textFieldLength(text));
    // The caret limit is checked before clamping, so a caret of 40 on a 10-character text is
    // clamped to 10 and the character is appended.
    if (*caret >= kTextFieldMaxCaret || length >= kTextFieldBufferSize - 1) return;
    if (*caret < 0) *caret = 0;
    if (*caret > length) *caret = length;
    // Move the tail and its terminator one place right; the length check keeps it in bounds.
    std::memmove(text + *caret + 1, text + *caret, static_cast<size_t>(length - *caret) + 1);
    text[*caret] = c;
    ++*caret;
}

void deleteTextChar(char* text, int32_t caret) {
    const int32_t length = static_cast<int32_t>(textFieldLength(text));
    // The move of length - caret bytes takes the terminator along: "abc" with caret 1 becomes
    // "ac".
    if (caret < 0 || caret >= length) return;
    std::memmove(text + caret, text + caret + 1, static_cast<size_t>(length - caret));
}

int textFieldShownLength(const char* text, int fieldWidth) {
    int shown = 0;
    int width = 0;
    for (; shown < kTextFieldBufferSize - 1 && text[shown] != '\0'; ++shown) {
        width += glyphFor(g_glyphTable, text[shown]).width;
        // The character that brings the sum to fieldWidth - 10 is not counted: width 50 with
        // 8-pixel glyphs reaches 40 on the fifth, so 4 are shown.
        if (width >= fieldWidth - 10) break;
    }
    return shown;
}

int32_t sliderThumbOffset(const char* text, int32_t trackLength) {
    if (trackLength <= 0 || text == nullptr) return 0;
    const double position = std::strtod(text, nullptr);
    // Only positions 0..1 are ever written; anything else stays on the track rather than
    // overflowing the conversion.
    if (!(position > 0.0)) return 0;
    if (position >= 1.0) return trackLength;
    // Truncated toward zero: "0.5" on a 100-pixel track gives 50.
    return static_cast<int32_t>(position * trackLength);
}

int32_t sliderDragOffset(int32_t offset, int32_t delta, int32_t trackLength) {
    // Adding in 64 bits keeps a large delta from overflowing before the clamp.
    int64_t moved = static_cast<int64_t>(offset) + delta;
    if (moved > trackLength) moved = trackLength;
    if (moved < 0) moved = 0;
    return static_cast<int32_t>(moved);
}

int32_t scrollerEntryIndex(int32_t offset, int32_t lineCount) {
    if (lineCount <= 0) return -1;
    // Floor division, so offsets just below 0 show the last entry rather than the first.
    const int32_t line = offset >= 0 ? offset / 20 : -((-(offset + 1)) / 20) - 1;
    return floorMod(line, lineCount);
}

void copyScrollerEntry(const char* entries, int32_t index, char* out, size_t outSize) {
    if (outSize == 0) return;
    // The output is emptied first, so every early return leaves an empty text.
    out[0] = '\0';
    if (entries == nullptr || index < 0) return;
    const char* p = entries;
    // Each pass skips past one newline; running out of newlines before index means the entry does
    // not exist.
    for (int32_t i = 0; i < index; ++i) {
        p = std::strchr(p, '\n');
        if (p == nullptr) return;
        ++p;
    }
    size_t n = 0;
    // The copy stops at the entry's newline, the end of the text or outSize - 1 bytes: "ab\ncd\n"
    // with index 1 gives "cd".
    while (p[n] != '\0' && p[n] != '\n' && n + 1 < outSize) {
        out[n] = p[n];
        ++n;
    }
    out[n] = '\0';
}

int32_t countScrollerLines(const char* entries) {
    int32_t lines = 0;
    // Only newlines count, so a last entry without one is not counted; null entries give 0.
    for (const char* p = entries; p != nullptr && *p != '\0'; ++p) lines += (*p == '\n');
    return lines;
}

int32_t scrollerReleaseStep(int32_t pressY, int32_t pointerY) {
    const int32_t moved = pressY - pointerY;
    const int32_t lines = moved >= 0 ? moved / 20 : -((-(moved + 1)) / 20) - 1;
    return lines * 20;
}
