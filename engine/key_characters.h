#pragma once
// The characters the keys type into the text fields: one table for the number field of the
// bottom bar and the text fields of the full screens. A key is read by its scan code (see
// key_codes.h), so what a key types does not depend on the keyboard layout set on the machine.

// Which field is typing. The number field takes no blank and knows only one backslash key.
enum class TypingField { Number, Text };

// The keypad's keys: the navigation keys' codes moved up by KeyKeypadOffset.
bool isKeypadKey(int code);

// The character key `code` types with Shift held or not; 0 when it types none in `field`.
char keyCharacter(int code, bool shift, TypingField field);
