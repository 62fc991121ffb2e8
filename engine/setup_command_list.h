#pragma once
// The command list of the interface setup screen: every command an animator can place, in
// sections, each with the keys that run it on the desk. A heading row has command 0 and its
// title in `keys`.
//
// The list is made from the command table: each section's heading, then the commands of that
// section in the table's order, with their icon, name and keys (the keys from the label their
// help text starts with, "or" between them), so a command is named in one place. Where the
// list shows a shorter name or spells its keys differently, the command's row says so.

#include <array>
#include <cstdint>

#include "engine/command_table.h"

constexpr int kSetupKeysSize = 32;

struct SetupListEntry {
    int32_t commandId;          // 0 for a section heading
    const char* name;           // empty for a heading
    char keys[kSetupKeysSize];  // the key binding as shown text, a blank when none; a heading's
                                // title
};

constexpr int countListedCommands() {
    int n = 0;
    for (const CommandInfo& row : g_commandTable) n += row.section != SetupSection::Unlisted;
    return n;
}
constexpr int kSetupCommandListSize = kSetupSectionCount + countListedCommands();
extern const std::array<SetupListEntry, kSetupCommandListSize> g_setupCommandList;

// The list's command in row `index`; 0 for a heading and for rows outside the list.
int32_t setupListCommand(int32_t index);
