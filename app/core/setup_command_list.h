#pragma once
// The command list of the interface setup screen: every command an animator can place, in
// sections, each with the keys that run it on the desk. A heading row has command 0 and its
// title in `keys`.

#include <cstdint>

struct SetupListEntry {
    int32_t commandId;  // 0 for a section heading
    const char* name;   // empty for a heading
    const char* keys;   // the key binding as shown text, a blank when none; a heading's title
};

constexpr int kSetupCommandListSize = 114;
extern const SetupListEntry g_setupCommandList[kSetupCommandListSize];

// The list's command in row `index`; 0 for a heading and for rows outside the list.
int32_t setupListCommand(int32_t index);
