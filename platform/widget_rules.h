#pragma once
// The arithmetic and state rules of the GuiScreen widgets, apart from any drawing: the press
// rule of buttons, the keys a text field types, text-field editing, and the slider and
// scroller positions.

#include <cstddef>
#include <cstdint>

// The press rule of checkboxes, icon buttons and radio buttons, applied once a pass with the
// button now (button) and at the end of the last pass (previous):
//   inside,  held, was held, pressed before -> inside (coming back in while held)
//   inside,  held, newly pressed            -> inside (a new press)
//   inside,  released, pressed inside       -> idle, *released = true (the widget acts)
//   outside                                 -> inside becomes outside
//   button up                               -> idle
// So a press that starts outside and moves in never acts; a press that leaves and comes back
// acts on a release inside.
int32_t applyPressRule(int32_t pressState, bool inside, bool button, bool previous, bool* released);

// The character a key press types into a text field, 0 for keys that type nothing. A field
// takes letters, digits, '.', ':', '-', '_', '\\' and the blank. `typed` is the character the
// keyboard layout gives for the press: when it is known (not 0), the field types it if it is
// one of those and nothing otherwise, so that a path is typed as the keys are printed. Without
// it the key's position decides: digits ignore Shift; letters, '.' (':') and '-' ('_') take it.
// The keypad's digits are digits whatever Num Lock says.
char textFieldChar(int code, bool shift, int32_t typed = 0);

// The length of a text field's text, at most 511 characters: a text without a terminator in
// that reach counts as its first 511.
size_t textFieldLength(const char* text);

// Edits a text field's buffer (kTextFieldBufferSize bytes, terminated) at the caret.
// Inserting does nothing when the caret is at 255 or beyond or the text holds 511 characters.
void insertTextChar(char* text, int32_t* caret, char c);
void deleteTextChar(char* text, int32_t caret);  // removes the character at the caret

// The number of leading characters a text field of that width shows: the longest leading
// part whose width in the font stays below width - 10.
int textFieldShownLength(const char* text, int fieldWidth);

// The slider thumb's offset from the track's top: the text as a decimal number times the
// track length (bottom - top - 32), truncated; 0 when the track has no length.
int32_t sliderThumbOffset(const char* text, int32_t trackLength);
// The offset after the pointer moved by delta, kept within 0..trackLength.
int32_t sliderDragOffset(int32_t offset, int32_t delta, int32_t trackLength);

// The entry a scroller shows at a pixel offset: (offset / 20) modulo the number of entries,
// counting backwards from the last entry for negative offsets; -1 when there are no entries.
int32_t scrollerEntryIndex(int32_t offset, int32_t lineCount);
// Copies entry `index` (the text up to its newline) into out, bounded and terminated; an empty
// text for an index out of range.
void copyScrollerEntry(const char* entries, int32_t index, char* out, size_t outSize);
// The number of newline characters in the entries.
int32_t countScrollerLines(const char* entries);
// How far a release moves the scroll offset after a drag from pressY to pointerY: whole lines
// of 20 pixels, rounded down, so that the offset lands on the entry shown at the release.
int32_t scrollerReleaseStep(int32_t pressY, int32_t pointerY);

// a modulo b (b > 0), always 0..b-1.
inline int32_t floorMod(int32_t a, int32_t b) {
    const int32_t r = a % b;
    return r < 0 ? r + b : r;
}
