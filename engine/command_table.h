#pragma once
// The command table: every action of the desk is a command, and each command is one row of
// engine/command_rows.h with its id, icon in the interface atlas, name, help text, place in
// the setup screen's command list, handler and keys. The enum of ids, the lookup below, the
// dispatcher, the setup list, the key bindings and the picture generator's icon cells are all
// made from those rows, so a command is written in one place besides its handler and its icon
// drawing.
//
// The select and show layer commands have rows but no name, icon or tooltip.

#include <cstdint>
#include <string_view>

// The sections of the setup screen's command list, in the list's order.
enum class SetupSection : int8_t {
    Unlisted,
    LoadSave,
    Flipping,
    Drawing,
    PenPresets,
    Range,
    Cutouts,
    Lighttable,
    Other,
};
constexpr int kSetupSectionCount = 8;  // the sections after Unlisted

// One row of the command table.
struct CommandInfo {
    int32_t id;
    // The command's 32 x 32 icon in the atlas; the highlighted icon lies at iconX + 32. -1 for
    // a command without an icon.
    int32_t iconX;
    int32_t iconY;
    // Shown on the status line and in tooltips; null for a command with no name.
    const char* name;
    // Shown after the name on the status line: as a rule a blank, the key label in brackets, a
    // colon and a sentence. The key labels are text only; the row's keys column decides which
    // keys really run a command, and a test holds the two together.
    const char* help;
    SetupSection section;
    // The setup list's own name and key text for the command; null for the row's name and the
    // keys its help text names.
    const char* listName;
    const char* listKeys;
};

// The command ids. Each command travels with an int32 option, 0 by default. CmdNone is the
// empty slot of menus, the tool column, the marking menus and the single functions; running it
// does nothing.
enum CommandId : int32_t {
#define COMMAND(Name, id, ...) Cmd##Name = id,
#include "engine/command_rows.h"
#undef COMMAND
};

// The rows, in the order of command_rows.h.
inline constexpr CommandInfo g_commandTable[] = {
#define COMMAND(Name, id, iconX, iconY, name, help, section, listName, listKeys, handler, keys) \
    {id, iconX, iconY, name, help, SetupSection::section, listName, listKeys},
#include "engine/command_rows.h"
#undef COMMAND
};
constexpr int kCommandCount = static_cast<int>(sizeof g_commandTable / sizeof g_commandTable[0]);

constexpr int32_t highestCommandId() {
    int32_t highest = 0;
    for (const CommandInfo& row : g_commandTable)
        if (row.id > highest) highest = row.id;
    return highest;
}
// Ids 0..kCommandIdCount - 1 may be commands; a stored id outside them is none.
constexpr int32_t kCommandIdCount = highestCommandId() + 1;

// The options commands take besides the default 0. Key bindings, option popups and the
// dispatcher's own calls pass them; the option popup's three choices are options 0, 1 and 2.

// Which frames Delete Frame, Clear making Blank, Blue to Black, Black to Blue and Clear Blue
// work on.
enum FrameScope : int32_t {
    ScopeFrame = 0,      // the current frame
    ScopeRange = 1,      // the frames of the range
    ScopeAllFrames = 2,  // every frame of the layer
    ScopeAllLayers = 3,  // Delete Frame only: every frame but the first, on every layer
};

// Step Back and Step Forward.
enum StepOption : int32_t {
    StepEveryFrame = 0,
    StepSkippingClones = 1,  // on to the next original frame
};

// Add Blank Frame, RangeStart to Current and RangeEnd to Current: at the current frame, or at
// the edge of its clone run (after the run's last clone; the run's original for RangeStart, its
// last clone for RangeEnd).
enum CloneRunOption : int32_t {
    AtCurrentFrame = 0,
    AtCloneRunEdge = 1,
};

// Scale Cutout: the modifier keys choose the scale mode, or the option popup has stored it.
enum ScaleOption : int32_t {
    ScaleModeFromKeys = 0,
    ScaleModeFromPopup = 1,
};

// The row of a command with a name; null for the nameless layer commands and for ids that are
// no command.
const CommandInfo* commandInfo(int32_t id);

// The keys a help text names before its colon, as written there ("[1]/[Left]/[Up]" of
// " [1]/[Left]/[Up]: Flip one frame back in my animation"); empty when it names none.
std::string_view helpKeyLabel(const char* help);
