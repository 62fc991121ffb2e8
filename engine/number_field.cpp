/*
 * The bottom bar's number field on plain values: a caret blink driven by the clock, opening the
 * field and appending to it, turning key codes into field actions, and the accept rules for frame
 * rate, frame and frame count. CaretBlink keeps only cycleStart_, which start sets; countAt and
 * nextChangeAt derive everything from it. readDecimal feeds acceptedFrame and frameCountEntry, and
 * because it stops growing on long digit strings, their range checks stay meaningful.
 */
#include "engine/number_field.h"

#include <cstdlib>
#include <cstring>

#include "engine/key_characters.h"
#include "engine/key_codes.h"

namespace {

constexpr int kMaxFrameCount = 9999;

FieldKey append(char c) { return FieldKey{FieldKeyKind::Append, c}; }

}  // namespace

void CaretBlink::start(uint32_t now, int32_t count) {
    // A count outside 0..50 restarts the cycle. For example, count 3 gives (3000 + 59) / 60 = 50
    // ms back, and countAt(now) is then 50 x 60 / 1000 = 3.
    if (count < 0 || count >= kCycleFrames) count = 0;
    // Frame `count` of the cycle begins count x 1000/60 ms after its start: the first whole
    // millisecond of it.
    cycleStart_ = now - (static_cast<uint32_t>(count) * 1000u + 59u) / 60u;
    started_ = true;
}

int32_t CaretBlink::countAt(uint32_t now) const {
    // A clock read before the start (it went back) counts as the start.
    const int32_t since = static_cast<int32_t>(now - cycleStart_);
    const uint32_t elapsed = since > 0 ? static_cast<uint32_t>(since) % kCycleMilliseconds : 0;
    // An elapsed time of 425 ms gives 25500 / 1000 = 25, so the caret is hidden. The largest
    // value, 849 ms, gives 50.
    return static_cast<int32_t>(elapsed * 60u / 1000u);
}

uint32_t CaretBlink::nextChangeAt(uint32_t now) const {
    const int32_t since = static_cast<int32_t>(now - cycleStart_);
    const uint32_t elapsed = since > 0 ? static_cast<uint32_t>(since) : 0;
    // This is the start of the cycle holding now. With cycleStart_ 1000 and now 2800: elapsed is
    // 1800, 1800 % 850 = 100, and cycle is 2700. Since 100 < 417, the next change is at 3117.
    const uint32_t cycle = cycleStart_ + elapsed - elapsed % kCycleMilliseconds;
    // The first millisecond of frame 25: 25 x 1000/60 = 416.7 ms into the cycle.
    constexpr uint32_t kHideAt = (kShownFrames * 1000 + 59) / 60;
    return elapsed % kCycleMilliseconds < kHideAt ? cycle + kHideAt : cycle + kCycleMilliseconds;
}

void openInputField(InputField& field, int32_t x, int32_t y, int32_t maxChars,
                    FieldAcceptRule accept, void* owner, int32_t returnMode) {
    std::strcpy(field.savedText, " ");
    std::strcpy(field.text, " ");
    field.x = x;
    field.y = y;
    field.maxChars = maxChars;
    // Length 0 makes the first append overwrite the opening blank.
    field.length = 0;
    field.accept = accept;
    field.owner = owner;
    field.returnMode = returnMode;
}

void appendInputChar(InputField& field, char c) {
    // The bound keeps the terminator written after the character inside the buffer.
    if (field.length < 0 || field.length >= field.maxChars || field.length >= kInputTextSize - 1)
        return;
    field.text[field.length] = c;
    ++field.length;
    field.text[field.length] = '\0';
}

FieldKey fieldKeyAction(int code, bool shift) {
    switch (code) {
        case KeyEsc:
            return FieldKey{FieldKeyKind::Cancel, 0};
        case KeyBackspace:
            return FieldKey{FieldKeyKind::Backspace, 0};
        case KeyEnter:
            return FieldKey{FieldKeyKind::Accept, 0};
        default:
            break;
    }
    // Any other key goes through the number field's character mapping. A zero character leaves the
    // key doing nothing.
    if (const char c = keyCharacter(code, shift, TypingField::Number)) return append(c);
    return FieldKey{FieldKeyKind::None, 0};
}

int64_t readDecimal(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Past INT64_MAX / 20, further digits are ignored, so value * 10 + 9 never overflows.
        if (value < INT64_MAX / 20) value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

bool acceptedFrameRate(const char* text, float* value) {
    const float v = static_cast<float>(std::atof(text));
    // NaN fails both comparisons: "nan" typed is refused like any other non-number.
    if (v == 0.0f || !(v >= 1.0f && v <= 60.0f)) return false;
    *value = v;
    return true;
}

bool acceptedFrame(const char* text, uint32_t low, uint32_t high, uint32_t* value) {
    const int64_t n = readDecimal(text);
    // Zero is refused before n - 1, which would otherwise wrap to UINT32_MAX. A negative n wraps
    // too, but the n < 1 test refuses it. For example, "5" is accepted as v = 4.
    if (n == 0) return false;
    const uint32_t v = static_cast<uint32_t>(n - 1);
    if (n < 1 || n > static_cast<int64_t>(UINT32_MAX) || v < low || v > high) return false;
    *value = v;
    return true;
}

FrameCountEntry frameCountEntry(const char* text, uint32_t presentCount, uint32_t* count) {
    const int64_t n = readDecimal(text);
    if (n < 0 || n > kMaxFrameCount) return FrameCountEntry::Refused;
    // Text with no digits reads as 0 and so counts as unchanged.
    if (n == 0 || static_cast<uint32_t>(n) == presentCount) return FrameCountEntry::Unchanged;
    *count = static_cast<uint32_t>(n);
    return FrameCountEntry::Change;
}
