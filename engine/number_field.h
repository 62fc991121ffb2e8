#pragma once
// The number field of the bottom bar on plain values: the field's record, what each key does
// to it, and the rules that accept or refuse what was typed. The Application runs the field a
// step at a time and applies an accepted value (app/number_fields.cpp).

#include <cstdint>

constexpr int kInputTextSize = 256;

// A field's accept rule: called with the owner the field was opened with and the typed text, it
// sets what the field names and gives 1, or refuses with 0 and changes nothing.
using FieldAcceptRule = int32_t (*)(void* owner, const char* text);

// The field being typed into, and the yes/no prompt's question.
struct InputField {
    char savedText[kInputTextSize];  // what the field opened with; back on Esc or a refusal
    char text[kInputTextSize];       // what is typed, zero-terminated
    char prompt[kInputTextSize];     // the yes/no prompt's question
    int32_t x;
    int32_t maxChars;  // 4 for the bar's fields; the background is maxChars x 8 wide
    int32_t length;    // characters typed; the next one is written here
    int32_t y;
    FieldAcceptRule accept;
    void* owner;  // what the accept rule sets
    void (*onYes)();
    int32_t returnMode;  // the screen mode Enter and Esc return to; an accept rule may change it
    int32_t promptReturnMode;
};

// The caret's blink: shown for 25 frames of a 60-a-second display and hidden for 26, so one
// cycle lasts 51 frames, 850 ms. The count (0..50, the frame of the cycle) follows the clock, not
// the field's calls, so that a field whose steps come only when something changes blinks at
// the same pace as one stepped every frame. Times are milliseconds of a clock that wraps at
// 32 bits.
class CaretBlink {
public:
    static constexpr int32_t kShownFrames = 25;
    static constexpr int32_t kCycleFrames = 51;
    static constexpr uint32_t kCycleMilliseconds = 850;

    // The field begins to run at `now`, the cycle going on from the frame `count`.
    void start(uint32_t now, int32_t count);
    bool started() const { return started_; }
    void stop() { started_ = false; }
    // The frame of the cycle at `now` (0..50); the caret shows below kShownFrames.
    int32_t countAt(uint32_t now) const;
    bool shownAt(uint32_t now) const { return countAt(now) < kShownFrames; }
    // When the caret next shows or hides, after `now`.
    uint32_t nextChangeAt(uint32_t now) const;

private:
    bool started_ = false;
    uint32_t cycleStart_ = 0;  // when a cycle began (its frame 0)
};

// Opens the field with one blank as its text (so the first typed character replaces it).
void openInputField(InputField& field, int32_t x, int32_t y, int32_t maxChars,
                    FieldAcceptRule accept, void* owner, int32_t returnMode);

// Writes the character at text[length] and ends the text after it, while length < maxChars
// (and the text buffer has room); otherwise nothing.
void appendInputChar(InputField& field, char c);

// What a key code (a scan code of the key table) does to the field.
enum class FieldKeyKind { None, Cancel, Accept, Backspace, Append };
struct FieldKey {
    FieldKeyKind kind;
    char character;  // for Append
};
FieldKey fieldKeyAction(int code, bool shift);

// The text as the runtime's atoi reads it: blanks, a sign and the digits up to the first other
// character; 0 for no number. Saturates instead of overflowing.
int64_t readDecimal(const char* text);

// The frame rate: the text as a floating-point number, accepted when 1 <= v <= 60.
bool acceptedFrameRate(const char* text, float* value);
// A frame typed counted from 1: n = 0 refuses; v = n - 1 is accepted when low <= v <= high,
// compared unsigned, so a negative entry fails too.
bool acceptedFrame(const char* text, uint32_t low, uint32_t high, uint32_t* value);

// The frame count: above 9999 (read unsigned) refused; 0 and the present count change nothing;
// any other count is the new count.
enum class FrameCountEntry { Refused, Unchanged, Change };
FrameCountEntry frameCountEntry(const char* text, uint32_t presentCount, uint32_t* count);
