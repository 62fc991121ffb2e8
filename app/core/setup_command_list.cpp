/*
 * Builds the setup screen's command list once, at start-up, from the rows below and the command
 * table. Each entry takes its name from its row or else its command. Its key text is the row's
 * own, or else the label its command's help text starts with, with each slash between keys turned
 * into "or". Headings carry their title as key text. setupListCommand reads the rows directly, so
 * row index and list index agree.
 */
#include "app/core/setup_command_list.h"

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "app/core/command_table.h"

namespace {

// A row of the list as written: a command, with the list's own name or key text only where
// they differ from what its command table row gives; or a heading with its title.
struct ListRow {
    int32_t commandId;
    const char* name = nullptr;  // null: the command table's name
    const char* keys = nullptr;  // null: the keys its help text names; a heading's title
};

// A heading has command CmdNone, an empty name, and its title where a command's keys go.
constexpr ListRow heading(const char* title) { return {CmdNone, "", title}; }

// The list names its rows' keys as the help texts do, with "or" between them: "[1]/[Left]"
// becomes "[1] or [Left]".
constexpr ListRow kRows[] = {
    heading("Load & Save"),
    {CmdNewProject},
    {CmdSetProject},
    {CmdLoad},
    {CmdSaveAs, "Save As"},
    {CmdSave},
    {CmdLoadCutout, "Load Cutout"},
    {CmdSaveCutout, "Save Cutout"},
    {CmdLoadConfig},
    {CmdSaveConfig},
    {CmdLoadLayout},
    {CmdSaveLayout},
    {CmdLoadSound},
    {CmdNew},

    heading("Flipping Control"),
    {CmdStepBack},
    {CmdStepForward},
    {CmdStepBackSkippingClones, "Step Back Skip Clones"},
    {CmdStepForwardSkippingClones, "Step Forward Skip Clones"},
    {CmdGotoStart, nullptr, "[Home] or [Shift 1]"},
    {CmdGotoEnd, nullptr, "[End] or [Shift 2]"},
    {CmdGotoInputNumber},
    {CmdGotoLastInput},
    {CmdStepCutoutBack},
    {CmdStepCutoutForward},
    {CmdGotoCutoutStart},
    {CmdGotoCutoutEnd},
    {CmdPlayLoop},
    {CmdPlayOnce},
    {CmdPlayOscillate},
    {CmdPlayLoopReverse},
    {CmdPlayOnceReverse},
    {CmdPlayOscillateReverse},
    {CmdPresentationPlayLoop},
    {CmdPresentationPlayOnce},
    {CmdPresentationPlayLoopReverse, "PresentationPlay Loop Rev"},
    {CmdPresentationPlayOnceReverse, "PresentationPlay Once Rev"},

    heading("Drawing"),
    {CmdToggleDrawErase},
    {CmdToggleBlackBlue},
    {CmdClearMakingBlank},
    {CmdClearMakingClone},
    {CmdBlueToBlack},
    {CmdBlackToBlue},
    {CmdClearBlue, "Blue Clear"},
    {CmdAddFrameCopy, nullptr, "[Num +]"},
    {CmdAddBlankFrame},
    {CmdDeleteFrame},
    {CmdToggleAntiAlias},
    {CmdToggleInverse},

    heading("Pen Presets"),
    {CmdUsePenPreset1},
    {CmdUsePenPreset2},
    {CmdUsePenPreset3},
    {CmdUsePenPreset4},
    {CmdUsePenPreset5},
    {CmdSetPenPreset1},
    {CmdSetPenPreset2},
    {CmdSetPenPreset3},
    {CmdSetPenPreset4},
    {CmdSetPenPreset5},

    heading("Range Manipulation"),
    {CmdCopyRangeToCurrent},
    {CmdCycleRange},
    {CmdStretchRange},
    {CmdRangeStartBack},
    {CmdRangeStartForward},
    {CmdRangeEndBack},
    {CmdRangeEndForward},
    {CmdRangeStartToFirst},
    {CmdRangeEndToLast},
    {CmdRangeStartToCurrent},
    {CmdRangeEndToCurrent},

    heading("Cutouts"),
    {CmdCopyStillCutout, "Copy StillCutout"},
    {CmdCopyAnimCutout},
    {CmdCutStillCutout},
    {CmdCutAnimCutout},
    {CmdRotateCutout},
    {CmdScaleCutout},
    {CmdMirrorCutoutHorizontally},
    {CmdMirrorCutoutVertically},
    {CmdShearCutout},
    {CmdBlueToBlackInCutout, "Blue to Black in Cutout"},
    {CmdBlackToBlueInCutout, "Black to Blue in Cutout"},
    {CmdBlueClearInCutout, "Blue Clear in Cutout"},
    {CmdMoveGrabHandle},
    {CmdGetCutoutBack},
    {CmdTransformHistoryBack},
    {CmdTransformHistoryForward},

    heading("Lighttable"),
    {CmdToggleLight},
    {CmdLightSetup},
    {CmdToggleEditLayout},
    {CmdToggleLayout},
    {CmdUseLightPreset1},
    {CmdUseLightPreset2},
    {CmdUseLightPreset3},
    {CmdUseLightPreset4},
    {CmdUseLightPreset5},
    {CmdLightFactorySetting},

    heading("Other Functions"),
    {CmdToggleXStripMode},
    {CmdToggleSound},
    {CmdSetSoundStart},
    {CmdToggleFieldGuide},
    {CmdZoom},
    {CmdUndo},
    {CmdRedo, nullptr, "[Shift U] or [Ctrl Shift Z]"},
    {CmdEscape},
    // The board-area screen has no key: placed from here is the only way to reach it.
    {CmdBoardArea},
    {CmdSetup},
    {CmdAbout},
    {CmdExitLmv},
};
// A row added or removed needs kSetupCommandListSize changed with it, or the build fails.
static_assert(std::size(kRows) == kSetupCommandListSize,
              "the list's size is the number of its rows");

void copyText(char (&out)[kSetupKeysSize], std::string_view text) {
    // Copies at most kSetupKeysSize - 1 bytes and always ends with a terminator, so a 40-character
    // text keeps its first 31.
    const size_t n = text.size() < kSetupKeysSize - 1 ? text.size() : kSetupKeysSize - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

void listKeys(char (&out)[kSetupKeysSize], std::string_view label) {
    // An empty label becomes a single blank, the list's sign for no keys.
    if (label.empty()) {
        copyText(out, " ");
        return;
    }
    std::string joined;
    // Each "]/[" ends one key: the text through its ']' is kept, " or " is added, and the rest
    // starts again at '['. For "[1]/[Left]" the match is at 2, "[1] or " is appended and "[Left]"
    // remains, giving "[1] or [Left]". Three keys take two turns.
    for (size_t slash; (slash = label.find("]/[")) != std::string_view::npos;) {
        joined.append(label.substr(0, slash + 1)).append(" or ");
        label.remove_prefix(slash + 2);
    }
    joined.append(label);
    copyText(out, joined);
}

SetupListEntry entryOf(const ListRow& row) {
    SetupListEntry entry{row.commandId, row.name, {}};
    const CommandInfo* info = commandInfo(row.commandId);
    // Headings, and commands the table does not know, take their text from the row alone, with
    // empty text where the row leaves a field null, so no entry holds a null name.
    if (row.commandId == CmdNone || info == nullptr) {
        copyText(entry.keys, row.keys != nullptr ? row.keys : "");
        if (entry.name == nullptr) entry.name = "";
        return entry;
    }
    if (entry.name == nullptr) entry.name = info->name;
    // A row's own keys are used as they stand; only keys taken from the help text are rewritten
    // with "or".
    if (row.keys != nullptr) {
        copyText(entry.keys, row.keys);
    } else {
        listKeys(entry.keys, helpKeyLabel(info->help));
    }
    return entry;
}

std::array<SetupListEntry, kSetupCommandListSize> buildList() {
    std::array<SetupListEntry, kSetupCommandListSize> list{};
    // Entries follow kRows one to one, so entry i describes row i.
    for (int i = 0; i < kSetupCommandListSize; ++i) list[i] = entryOf(kRows[i]);
    return list;
}

}  // namespace

const std::array<SetupListEntry, kSetupCommandListSize> g_setupCommandList = buildList();

// Reads kRows rather than the built list, since both share indices. Headings give CmdNone, as do
// indices outside the list.
int32_t setupListCommand(int32_t index) {
    if (index < 0 || index >= kSetupCommandListSize) return CmdNone;
    return kRows[index].commandId;
}
