#pragma once
// The light table's live state and the settings the configuration keeps, as the Application
// holds them and the desk's screens edit them.

#include <cstdint>
#include <vector>

#include "app/desk_context.h"
#include "engine/light_tables.h"
#include "engine/pen_settings.h"
#include "engine/user_menu.h"

// The light table: on or off, the live settings and the lookup tables built from them.
struct LightTable {
    int32_t on;
    LightPreset preset;
    LightTables tables;
    // Counts the tables' rebuilds: a composite laid through them knows when they changed.
    uint64_t tablesVersion;
    int32_t layoutTint;
};

// The settings the configuration keeps: the desk as the animator set it up (the tool column,
// the user menus' cells and places, the stylus buttons' single functions and marking menus,
// the board-area sets) and the pen and light presets; and what is known of "lmv.cfg".
struct DeskSettings {
    int32_t toolColumn[256];
    int32_t toolColumnCount;
    int32_t singleFunctionsOn;   // "SFON"
    int32_t markingMenusOn;      // "MMON"
    int32_t singleFunctions[2];  // commands of barrel buttons 1 and 2 as single functions
    int32_t markingMenus[2][8];  // commands of the two marking menus by direction index
    UserMenu userMenus[kUserMenuCount];
    // Three sets of the menus' places as the configuration keeps them, each x of the four menus
    // then y; set 0 is taken from the menus when the configuration is written.
    int32_t userMenuPositions[3][8];
    // The board area: the working area of the digitizer board in screen pixels, 0, 800, 0, 600
    // after init.
    BoardRect boardArea;
    // The configuration's three board-area sets, each x1, y1, x2, y2; set 0 is the board area.
    int32_t boardAreaSets[3][4];
    PenPreset penPresets[kPenPresetCount];
    // Use LightPreset1..5; the light setup screen stores into them, the configuration fills them.
    LightPreset lightPresets[5];
    int32_t lightOptions[5];  // LIG0..LIG4
    // The interface setup screen's snapshot of the settings it opened with.
    std::vector<uint8_t> snapshot;
    // Said once on the standard error why the settings cannot be kept.
    bool warned;
    // "lmv.cfg" was there at the start but could not be read, or not whole (cut short): what
    // it holds may be more than the settings taken from it, so writeSettings sets it aside.
    bool unreadable;
};
