// The command table: rows by id, the ids the configuration stores, the help texts' shape, the
// icons' places in the atlas, and no row for ids without one.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/command_table.h"

namespace {

TEST(CommandTable, SpotRows) {
    struct Case {
        int32_t id;
        int32_t iconX, iconY;
        const char* name;
        const char* help;
    };
    const Case cases[] = {
        {CmdNone, 192, 480, "No function", "Null"},
        {CmdLoad, 0, 32, "Load", " [Ctrl O]: Load an animation"},
        {CmdSaveAs, 576, 32, "Save as",
         "[Alt S]: Save my animation as a LMV-file or export it as single frames"},
        {CmdAddFrameCopy, 672, 512, "Add Frame Copy",
         " [NUM +]: Extend the duration of the current frame by one"},
        {CmdMoveCutout, 0, 416, "(Move cutout)", "(Move cutout)"},
        {CmdMirrorCutoutVertically, 480, 416, "Mirror Cutout Vertically", " [V]: "},
        {CmdSetPenPreset4, 640, 192, "Set PenPreset4",
         ": Store my settings for the pen size, shade and pressure in slot 4"},
        {CmdUseLightPreset4, 640, 224, "Use LightPreset4",
         " [Alt 4]: Use previously stored settings for the light table"},
        {CmdClearMakingClone, 256, 160, "Clear, making Clone",
         " [Ctrl Backspace]: Remove this original frame, making it a clone instead"},
        {CmdToggleXStripMode, 608, 416, "Toggle X-Strip Mode",
         ": Switch between Slide-Mode and Add-Clones-Mode in the X-Strip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CommandInfo* info = commandInfo(c.id);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.iconX, info->iconX);
        EXPECT_EQ(c.iconY, info->iconY);
        EXPECT_STREQ(c.name, info->name);
        EXPECT_STREQ(c.help, info->help);
    }
}

TEST(CommandTable, OnlyIdsOfTheTableHaveARow) {
    for (int32_t id : {0, 54, 109}) {
        ASSERT_NE(nullptr, commandInfo(id)) << id;
        EXPECT_EQ(id, commandInfo(id)->id);
    }
    // The layer commands are commands, but have no name, icon or tooltip.
    for (int32_t id : {-1, -1000, 110, 115, 116, 121, kCommandIdCount, 100000}) {
        EXPECT_EQ(nullptr, commandInfo(id)) << id;
    }
}

// The configuration stores command ids in the tool column, the user menus and the marking
// menus: every id keeps its number, and each id up to the highest, 121 or a later one, is one
// command.
TEST(CommandTable, EveryStoredIdIsOneRow) {
    EXPECT_GE(kCommandIdCount, 122);
    std::vector<int> rowsOfId(kCommandIdCount, 0);
    for (const CommandInfo& row : g_commandTable) {
        ASSERT_GE(row.id, 0);
        ASSERT_LT(row.id, kCommandIdCount);
        ++rowsOfId[row.id];
    }
    for (int id = 0; id < kCommandIdCount; ++id) EXPECT_EQ(1, rowsOfId[id]) << id;
    const std::pair<int32_t, int32_t> stored[] = {
        {CmdLoad, 1},           {CmdMoveCutout, 34},      {CmdSetPenPreset3, 65},
        {CmdSetPenPreset4, 78}, {CmdSave, 105},           {CmdToggleXStripMode, 109},
        {CmdSelectLayer0, 110}, {CmdShowLayer0 + 5, 121},
    };
    for (const auto& [id, number] : stored) EXPECT_EQ(number, id);
}

// The layer commands have no name, icon, help or place in the setup list; every other command
// has a name and a help text.
TEST(CommandTable, NamelessRowsAreTheLayerCommands) {
    for (const CommandInfo& row : g_commandTable) {
        const bool layer = row.id >= CmdSelectLayer0 && row.id <= CmdShowLayer0 + 5;
        EXPECT_EQ(layer, row.name == nullptr) << row.id;
        EXPECT_EQ(layer, row.help == nullptr) << row.id;
        if (!layer) continue;
        EXPECT_EQ(-1, row.iconX) << row.id;
        EXPECT_EQ(SetupSection::Unlisted, row.section) << row.id;
        EXPECT_EQ(nullptr, row.listName) << row.id;
        EXPECT_EQ(nullptr, row.listKeys) << row.id;
    }
}

TEST(CommandTable, NamesAreUniqueAndHelpTextsHaveTheirShape) {
    std::set<std::string> names;
    for (const CommandInfo& row : g_commandTable) {
        const int32_t id = row.id;
        if (row.name == nullptr) continue;
        ASSERT_NE(nullptr, row.help) << id;
        EXPECT_TRUE(names.insert(row.name).second) << "duplicate name " << row.name;
        // After the name: a blank and a key label, or a colon, except the three odd rows.
        std::string help = row.help;
        if (id == CmdNone || id == CmdSaveAs || id == CmdMoveCutout) continue;
        EXPECT_TRUE(help.rfind(" [", 0) == 0 || help.rfind(": ", 0) == 0) << id << ": " << help;
    }
}

// Each icon and its highlighted copy 32 to the right lie inside the 800 x 600 atlas, and no two
// icons share a pixel, so that no command shows another's picture.
TEST(CommandTable, IconsFitTheAtlasWithoutOverlap) {
    for (int a = 0; a < kCommandCount; ++a) {
        const CommandInfo& p = g_commandTable[a];
        if (p.iconX < 0) continue;
        EXPECT_GE(p.iconX, 0) << a;
        EXPECT_GE(p.iconY, 0) << a;
        EXPECT_LE(p.iconX + 64, 800) << a;
        EXPECT_LE(p.iconY + 32, 600) << a;
        for (int b = a + 1; b < kCommandCount; ++b) {
            const CommandInfo& q = g_commandTable[b];
            if (q.iconX < 0) continue;
            bool overlap = p.iconX < q.iconX + 64 && q.iconX < p.iconX + 64 &&
                           p.iconY < q.iconY + 32 && q.iconY < p.iconY + 32;
            EXPECT_FALSE(overlap) << p.id << " and " << q.id;
        }
    }
}

}  // namespace
