#pragma once
// The settings kept between runs as one plain record: the desk as the animator set it up (the
// user menus, the marking menus, the tool column, the stylus buttons' single functions, the
// board area and its sets), the project, the display, and the pen and light presets. The
// configuration file (formats/config_file.h) reads and writes it; the app takes it from its
// settings and installs it into them. Also the record the program is shipped with.

#include <cstddef>
#include <cstdint>

#include "engine/light_tables.h"
#include "engine/pen_settings.h"

constexpr int kConfigUserMenus = 4;
constexpr int kConfigMenuColumns = 15;
constexpr int kConfigMenuRows = 10;
constexpr size_t kConfigRootBytes = 128;    // "PTH0"
constexpr size_t kConfigProjectBytes = 64;  // "PTH1"
// The screen the places and board areas are in.
constexpr int32_t kKeptScreenWidth = 800;
constexpr int32_t kKeptScreenHeight = 600;

struct ConfigUserMenu {
    int32_t x, y;
    int32_t columns;                                     // 1..15
    int32_t rows;                                        // 1..10
    int32_t cells[kConfigMenuRows][kConfigMenuColumns];  // row by row, command ids, 0 empty
};

// Board areas in screen pixels; "SCLE" stores x1, x2, y1, y2, the sets x1, y1, x2, y2.
struct ConfigSettings {
    ConfigUserMenu userMenus[kConfigUserMenus];
    int32_t menuPositions[3][8];  // each set: x of the four menus, then y
    int32_t markingMenus[2][8];   // by direction W, NW, N, NE, E, SE, S, SW
    int32_t toolColumn[256];
    int32_t singleFunctions[2];
    int32_t singleFunctionsOn;
    int32_t markingMenusOn;
    int32_t boardArea[4];                   // "SCLE": left, right, top, bottom
    int32_t boardAreaSets[3][4];            // "SC08", "SC10", "SC16": x1, y1, x2, y2
    char projectsRoot[kConfigRootBytes];    // written; the reader never takes it from a file
    char projectName[kConfigProjectBytes];  // terminated
    int32_t inverseDisplay;
    PenPreset penPresets[kPenPresetCount];
    LightPreset lightPresets[5];
    int32_t lightOptions[5];
    int32_t layoutTint;
};

// The settings the program is shipped with.
const ConfigSettings& factoryConfigSettings();
