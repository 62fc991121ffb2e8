/*
 * Keyboard entry for fields: scan codes become field actions, characters are appended to an
 * InputField, and finished text is checked as a frame rate, a frame number or a frame count.
 * openInputField must run before appendInputChar, since it sets the length and limit that
 * appending checks. Each checker reads the text with readDecimal or atof and writes its result
 * only when it accepts.
 */
#include "app/core/number_field.h"

#include <cstdlib>
#include <cstring>

namespace {

// The largest count that frameCountEntry accepts.
constexpr int kMaxFrameCount = 9999;

// Letter keys by scan code, row by row of the keyboard.
struct LetterRow {
    int firstCode;
    const char* letters;
};
// A letter's code is its row's first code plus its place in the row: code 19 is 16 + 3, which
// gives 'r'.
constexpr LetterRow kLetterRows[] = {{16, "qwertyuiop"}, {30, "asdfghjkl"}, {44, "zxcvbnm"}};

// The keypad's digits at their scan codes (navigation keys + 128).
struct PadDigit {
    int code;
    char digit;
};
// Codes in 199..210 that are not listed give no digit here.
constexpr PadDigit kPadDigits[] = {{199, '7'}, {200, '8'}, {201, '9'}, {203, '4'}, {204, '5'},
                                   {205, '6'}, {207, '1'}, {208, '2'}, {209, '3'}, {210, '0'}};

FieldKey append(char c) { return FieldKey{FieldKeyKind::Append, c}; }

}  // namespace

// Both texts start as a single space with length 0, and the first append writes over that space.
void openInputField(InputField& field, int32_t x, int32_t y, int32_t maxChars, int32_t (*accept)(),
                    int32_t returnMode) {
    std::strcpy(field.savedText, " ");
    std::strcpy(field.text, " ");
    field.x = x;
    field.y = y;
    field.maxChars = maxChars;
    field.length = 0;
    field.accept = accept;
    field.returnMode = returnMode;
}

void appendInputChar(InputField& field, char c) {
    // The character is refused, leaving the text as it was, when the length is out of range, the
    // field's limit is reached, or no room is left beside the terminator.
    if (field.length < 0 || field.length >= field.maxChars || field.length >= kInputTextSize - 1) return;
    field.text[field.length] = c;
    ++field.length;
    field.text[field.length] = '\0';
}

// The switch runs before the tables, so Esc, Backspace and Enter never reach them. Shift changes
// only letters and codes 52 and 53, and digits ignore it. Codes that match nothing give None.
FieldKey fieldKeyAction(int code, bool shift) {
    switch (code) {
        case 1:
            return FieldKey{FieldKeyKind::Cancel, 0};
        case 14:
            return FieldKey{FieldKeyKind::Backspace, 0};
        case 28:
            return FieldKey{FieldKeyKind::Accept, 0};
        case 43:
            return append('\\');
        case 52:
            return append(shift ? ':' : '.');
        case 53:
            return append(shift ? '_' : '-');
        default:
            break;
    }
    // The digit row: 1..9 at 2..10, 0 at 11.
    if (code >= 2 && code <= 10) return append(static_cast<char>('1' + code - 2));
    if (code == 11) return append('0');
    for (const PadDigit& pad : kPadDigits)
        if (pad.code == code) return append(pad.digit);
    for (const LetterRow& row : kLetterRows) {
        const int index = code - row.firstCode;
        if (index >= 0 && index < static_cast<int>(std::strlen(row.letters))) {
            const char c = row.letters[index];
            // With shift, code 30 gives 'A'.
            return append(shift ? static_cast<char>(c - 'a' + 'A') : c);
        }
    }
    return FieldKey{FieldKeyKind::None, 0};
}

// Skips leading white space, takes one sign, then reads digits up to the first non-digit; text
// with no digits gives 0.
int64_t readDecimal(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Once the value reaches INT64_MAX / 20, further digits are ignored. Very long input then
        // stops growing instead of overflowing, and the checks below refuse it as too large.
        if (value < INT64_MAX / 20) value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

// Text that atof cannot read gives 0 and is refused; *value is written only for a rate in 1..60.
bool acceptedFrameRate(const char* text, float* value) {
    const float v = static_cast<float>(std::atof(text));
    // NaN fails both comparisons: "nan" typed is refused like any other non-number.
    if (v == 0.0f || !(v >= 1.0f && v <= 60.0f)) return false;
    *value = v;
    return true;
}

bool acceptedFrame(const char* text, uint32_t low, uint32_t high, uint32_t* value) {
    const int64_t n = readDecimal(text);
    if (n == 0) return false;
    // Typed numbers count from 1 and the result from 0: "5" with low 0 and high 9 stores 4. A
    // negative n wraps here, but the test below refuses it before v is stored.
    const uint32_t v = static_cast<uint32_t>(n - 1);
    if (n < 1 || n > static_cast<int64_t>(UINT32_MAX) || v < low || v > high) return false;
    *value = v;
    return true;
}

// Text that reads as 0, including text with no digits, counts as unchanged rather than refused;
// *count is written only for Change.
FrameCountEntry frameCountEntry(const char* text, uint32_t presentCount, uint32_t* count) {
    const int64_t n = readDecimal(text);
    if (n < 0 || n > kMaxFrameCount) return FrameCountEntry::Refused;
    if (n == 0 || static_cast<uint32_t>(n) == presentCount) return FrameCountEntry::Unchanged;
    *count = static_cast<uint32_t>(n);
    return FrameCountEntry::Change;
}
