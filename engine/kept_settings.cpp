/*
 * Builds the settings the program ships with, once: makeFactorySettings fills a zeroed
 * ConfigSettings from constant tables of user menus, marking directions, the tool column, and pen
 * and light presets. factoryConfigSettings keeps the result in a function-local static, so every
 * caller shares one read-only copy.
 */
#include "engine/kept_settings.h"

#include <cstring>

#include "engine/command_table.h"

namespace {

ConfigSettings makeFactorySettings() {
    ConfigSettings s = {};
    // One user menu's place and grid size, with up to eight cell commands listed row by row.
    struct Menu {
        int32_t x, y, columns, rows;
        int32_t cells[8];
    };
    static constexpr Menu kMenus[kConfigUserMenus] = {
        {48,
         476,
         2,
         3,
         {CmdPlayLoop, CmdPlayOnce, CmdStepBack, CmdStepForward, CmdGotoStart, CmdGotoEnd}},
        {640,
         508,
         4,
         2,
         {CmdAddFrameCopy, CmdAddBlankFrame, CmdClearMakingBlank, CmdDeleteFrame,
          CmdToggleDrawErase, CmdToggleEditLayout, CmdToggleLight, CmdToggleLayout}},
        {736, 12, 1, 3, {CmdSetup, CmdLoadConfig, CmdSaveConfig}},
        {48,
         12,
         3,
         2,
         {CmdSetProject, CmdLoad, CmdLoadLayout, CmdNewProject, CmdSaveAs, CmdSaveLayout}},
    };
    for (int m = 0; m < kConfigUserMenus; ++m) {
        const Menu& d = kMenus[m];
        ConfigUserMenu& menu = s.userMenus[m];
        menu.x = d.x;
        menu.y = d.y;
        menu.columns = d.columns;
        menu.rows = d.rows;
        // Index i goes to row i / columns, column i % columns: in the 4-column menu, cell 5 lands
        // at row 1, column 1. Cells past columns * rows stay 0, which is empty.
        for (int i = 0; i < d.columns * d.rows; ++i)
            menu.cells[i / d.columns][i % d.columns] = d.cells[i];
        // Only the first position set is filled: menu m's x goes at m and its y at 4 + m, as the
        // header's layout of x values first, then y values, requires.
        s.menuPositions[0][m] = d.x;
        s.menuPositions[0][4 + m] = d.y;
    }
    static constexpr int32_t kMarking[8] = {CmdToggleLight, CmdRedo,         CmdToggleDrawErase,
                                            CmdUndo,        CmdToggleLayout, CmdToggleEditLayout,
                                            CmdPlayLoop,    CmdAddBlankFrame};
    std::memcpy(s.markingMenus[0], kMarking, sizeof kMarking);
    static constexpr int32_t kTools[] = {CmdToggleDrawErase,
                                         CmdToggleEditLayout,
                                         CmdUndo,
                                         CmdRedo,
                                         CmdToggleLight,
                                         CmdToggleLayout,
                                         CmdAddFrameCopy,
                                         CmdAddBlankFrame,
                                         CmdClearMakingBlank,
                                         CmdPlayLoop,
                                         CmdPlayOnce,
                                         CmdSave,
                                         CmdAbout,
                                         CmdExitLmv};
    // The fourteen commands fill the column's start; the rest of its 256 entries stay 0 from the
    // zeroed record.
    std::memcpy(s.toolColumn, kTools, sizeof kTools);
    s.singleFunctions[0] = CmdToggleDrawErase;
    s.singleFunctions[1] = CmdUndo;
    // boardArea is left, right, top, bottom, so [1] and [3] are set here; the sets run x1, y1, x2,
    // y2, so there it is [2] and [3]. Both cover the whole screen from (0, 0).
    s.boardArea[1] = kKeptScreenWidth;
    s.boardArea[3] = kKeptScreenHeight;
    s.boardAreaSets[0][2] = kKeptScreenWidth;
    s.boardAreaSets[0][3] = kKeptScreenHeight;
    std::strcpy(s.projectsRoot, "c:\\LMV_Projects\\");
    std::strcpy(s.projectName, "scratch");
    static constexpr PenPreset kPens[kPenPresetCount] = {
        {0, 1, 58, 0}, {1, 0, 50, 0}, {1, 1, 13, 27}, {1, 0, 0, 0}, {0, 0, 63, 0}};
    std::memcpy(s.penPresets, kPens, sizeof kPens);
    // Three of the fades are what the light setup screen's sliders give, kept as float32.
    const float f77 = static_cast<float>(77.0 / 94.0);
    const float f84 = static_cast<float>(84.0 / 94.0);
    const float f53 = static_cast<float>(53.0 / 94.0);
    // A brace list shorter than its array zero-fills the rest, so the first preset's first list
    // has seven values and its eighth is 0.
    const LightPreset kLights[5] = {
        {{0, 1, 1, 1, 0, 1, 1},
         {-4, -3, -2, -1, 4, 3, 2},
         {0.95f, 0.9f, 0.8f, 0.7f, 0.95f, 0.9f, 0.8f, 0.7f},
         {}},
        {{0, 0, 0, 1, 0, 0, 0, 0},
         {-4, -3, -2, -1, 4, 3, 2},
         {0.95f, 0.9f, 0.8f, f77, 0.95f, 0.9f, 0.8f, 0.7f},
         {}},
        {{0, 0, 1, 1, 0, 0, 1},
         {-4, -3, -2, -1, 4, 3, 2},
         {0.95f, 0.9f, f84, f53, 0.95f, 0.9f, f84, f53},
         {}},
        {{1, 1, 1, 1, 1, 1, 1},
         {-4, -3, -2, -1, 4, 3, 2},
         {0.95f, 0.9f, 0.8f, 0.7f, 0.95f, 0.9f, 0.8f, 0.7f},
         {}},
        {{1, 1, 1, 1, 1, 1, 1},
         {-12, -9, -6, -3, 12, 9, 6, 3},
         {0.95f, 0.9f, 0.8f, 0.7f, 0.95f, 0.9f, 0.8f, 0.7f},
         {}},
    };
    std::memcpy(s.lightPresets, kLights, sizeof kLights);
    s.lightOptions[3] = 1;
    s.lightOptions[4] = 1;
    s.layoutTint = 154;
    return s;
}

}  // namespace

const ConfigSettings& factoryConfigSettings() {
    // A function-local static is built on the first call only, and that build is thread-safe in
    // C++11.
    static const ConfigSettings settings = makeFactorySettings();
    return settings;
}
