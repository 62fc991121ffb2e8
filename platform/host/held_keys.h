#pragma once
// The keys the X server holds down now, as the program's key symbols.

namespace host {

// Marks in `held` (indexed by SDL 1.2 key symbol, `count` entries) the keys that are down on
// the X server now, where the key carries the same thing whatever the layout: function and
// editing keys, arrows, Enter, Esc, Backspace, Tab, Space, the keypad and the modifiers.
// Letters, digits and punctuation are left to SDL, as a layout may put another character on
// the key SDL names by its place. Leaves `held` as it is without an X display.
void markKeysHeldAtServer(bool* held, int count);

}  // namespace host
