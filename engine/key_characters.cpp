#include "engine/key_characters.h"

#include <cstring>

#include "engine/key_codes.h"

namespace {

// Letter keys by scan code, row by row of the keyboard.
struct LetterRow {
    int firstCode;
    const char* letters;
};
constexpr LetterRow kLetterRows[] = {{KeyQ, "qwertyuiop"}, {KeyA, "asdfghjkl"}, {KeyZ, "zxcvbnm"}};

// The keypad's digits at their scan codes: the navigation key in the same place, moved up by
// the keypad's offset. Its '-' and '+' type nothing.
struct PadDigit {
    int code;
    char digit;
};
constexpr int pad(KeyCode navigationKey) { return navigationKey + KeyKeypadOffset; }
constexpr PadDigit kPadDigits[] = {
    {pad(KeyHome), '7'},     {pad(KeyUp), '8'},     {pad(KeyPageUp), '9'}, {pad(KeyLeft), '4'},
    {pad(KeyCentre), '5'},   {pad(KeyRight), '6'},  {pad(KeyEnd), '1'},    {pad(KeyDown), '2'},
    {pad(KeyPageDown), '3'}, {pad(KeyInsert), '0'},
};

// The keys of signs. FullStop and Slash are the keys of '.' and '-' on the keyboards the
// fields were made for.
struct SignKey {
    int code;
    char plain;
    char shifted;
    bool textOnly;  // the number field ignores it
};
constexpr SignKey kSignKeys[] = {
    {KeyFullStop, '.', ':', false},    {KeySlash, '-', '_', false},
    {KeyBackslash, '\\', '\\', false}, {KeyExtraBackslash, '\\', '\\', true},
    {KeySpace, ' ', ' ', true},
};

}  // namespace

bool isKeypadKey(int code) { return code >= pad(KeyHome) && code <= pad(KeyInsert); }

char keyCharacter(int code, bool shift, TypingField field) {
    // The digit row: 1..9, then 0.
    if (code >= Key1 && code <= Key9) return static_cast<char>('1' + code - Key1);
    if (code == Key0) return '0';
    for (const PadDigit& digit : kPadDigits)
        if (digit.code == code) return digit.digit;
    for (const LetterRow& row : kLetterRows) {
        const int index = code - row.firstCode;
        if (index >= 0 && index < static_cast<int>(std::strlen(row.letters))) {
            const char c = row.letters[index];
            return shift ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    for (const SignKey& sign : kSignKeys) {
        if (sign.code != code) continue;
        if (sign.textOnly && field != TypingField::Text) return 0;
        return shift ? sign.shifted : sign.plain;
    }
    return 0;
}
