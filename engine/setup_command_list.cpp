/*
 * Builds the setup screen's list once, at static initialisation, from the command table. Each
 * section in kSections gives a heading row, followed by the table's rows of that section in table
 * order. A command row takes its list name when it has one. Its keys come from an explicit
 * spelling, or else from its help label. setupListCommand maps a row index back to a command id.
 */
#include "engine/setup_command_list.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

struct SectionTitle {
    SetupSection section;
    const char* title;
};
constexpr SectionTitle kSections[kSetupSectionCount] = {
    {SetupSection::LoadSave, "Load & Save"},     {SetupSection::Flipping, "Flipping Control"},
    {SetupSection::Drawing, "Drawing"},          {SetupSection::PenPresets, "Pen Presets"},
    {SetupSection::Range, "Range Manipulation"}, {SetupSection::Cutouts, "Cutouts"},
    {SetupSection::Lighttable, "Lighttable"},    {SetupSection::Other, "Other Functions"},
};

// Copies at most kSetupKeysSize - 1 bytes and terminates the copy, so a longer text is cut at 31
// bytes.
void copyText(char (&out)[kSetupKeysSize], std::string_view text) {
    const size_t n = text.size() < kSetupKeysSize - 1 ? text.size() : kSetupKeysSize - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

void listKeys(char (&out)[kSetupKeysSize], std::string_view label) {
    // An empty label gives a single blank, the list's mark for no keys.
    if (label.empty()) {
        copyText(out, " ");
        return;
    }
    std::string joined;
    // Each "]/[" keeps its "]" and gains " or ", and the rest resumes at the "["; e.g. "[A]/[B]"
    // becomes "[A] or [B]".
    for (size_t slash; (slash = label.find("]/[")) != std::string_view::npos;) {
        joined.append(label.substr(0, slash + 1)).append(" or ");
        label.remove_prefix(slash + 2);
    }
    joined.append(label);
    copyText(out, joined);
}

SetupListEntry heading(const char* title) {
    SetupListEntry entry{CmdNone, "", {}};
    copyText(entry.keys, title);
    return entry;
}

SetupListEntry entryOf(const CommandInfo& row) {
    SetupListEntry entry{row.id, row.listName != nullptr ? row.listName : row.name, {}};
    if (row.listKeys != nullptr) {
        copyText(entry.keys, row.listKeys);
    } else {
        listKeys(entry.keys, helpKeyLabel(row.help));
    }
    return entry;
}

// Writes one heading per section plus each row that is not Unlisted, which is the count
// kSetupCommandListSize is made of.
std::array<SetupListEntry, kSetupCommandListSize> buildList() {
    std::array<SetupListEntry, kSetupCommandListSize> list{};
    int index = 0;
    for (const SectionTitle& section : kSections) {
        list[index++] = heading(section.title);
        for (const CommandInfo& row : g_commandTable)
            if (row.section == section.section) list[index++] = entryOf(row);
    }
    return list;
}

}  // namespace

const std::array<SetupListEntry, kSetupCommandListSize> g_setupCommandList = buildList();

int32_t setupListCommand(int32_t index) {
    if (index < 0 || index >= kSetupCommandListSize) return CmdNone;
    return g_setupCommandList[index].commandId;
}
