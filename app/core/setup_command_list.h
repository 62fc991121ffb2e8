#pragma once
// The command list of the interface setup screen: every command an animator can place, in
// sections, each with the keys that run it on the desk. A heading row has command 0 and its
// title in `keys`.
//
// The list holds only its order and its headings: each command's icon, name and keys come from
// its row of the command table (the keys from the label its help text starts with), so a
// command is named in one place. Where the list shows a shorter name or spells its keys
// differently, the list says so beside the command.

#include <array>
#include <cstdint>

constexpr int kSetupKeysSize = 32;

struct SetupListEntry {
    int32_t commandId;          // 0 for a section heading
    const char* name;           // empty for a heading
    char keys[kSetupKeysSize];  // the key binding as shown text, a blank when none; a heading's
                                // title
};

constexpr int kSetupCommandListSize = 114;
extern const std::array<SetupListEntry, kSetupCommandListSize> g_setupCommandList;

// The list's command in row `index`; 0 for a heading and for rows outside the list.
int32_t setupListCommand(int32_t index);
