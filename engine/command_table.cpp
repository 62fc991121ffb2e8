/*
 * Finds a command's row by id through a table from id to row that is built and checked at compile
 * time, and cuts the key label out of a help text; the static assertion stops the build if two
 * rows share an id.
 */
#include "engine/command_table.h"

#include <array>

namespace {

constexpr bool idsAreUnique() {
    for (int a = 0; a < kCommandCount; ++a)
        for (int b = a + 1; b < kCommandCount; ++b)
            if (g_commandTable[a].id == g_commandTable[b].id) return false;
    return true;
}
static_assert(idsAreUnique(), "each command id has one row");

// The row of each id, -1 for an id without one.
constexpr std::array<int16_t, kCommandIdCount> rowsById() {
    std::array<int16_t, kCommandIdCount> rows{};
    for (int16_t& row : rows) row = -1;
    // Rows with a negative id get no entry; every other id is at most highestCommandId, so it fits
    // the array.
    for (int i = 0; i < kCommandCount; ++i)
        if (g_commandTable[i].id >= 0) rows[g_commandTable[i].id] = static_cast<int16_t>(i);
    return rows;
}
constexpr std::array<int16_t, kCommandIdCount> kRowOfId = rowsById();

}  // namespace

const CommandInfo* commandInfo(int32_t id) {
    if (id < 0 || id >= kCommandIdCount || kRowOfId[id] < 0) return nullptr;
    const CommandInfo& row = g_commandTable[kRowOfId[id]];
    return row.name != nullptr ? &row : nullptr;
}

std::string_view helpKeyLabel(const char* help) {
    if (help == nullptr) return {};
    std::string_view text(help);
    // One leading blank is dropped; the text must then start with a bracket and hold "]:", and the
    // label runs up to and including that bracket.
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const size_t end = text.find("]:");
    if (text.empty() || text.front() != '[' || end == std::string_view::npos) return {};
    return text.substr(0, end + 1);
}
