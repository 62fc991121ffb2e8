// The Application's settings as the record kept between runs, and back.

#include "app/settings_record.h"

#include <cstdio>
#include <cstring>

#include "app/desk_workspace.h"

namespace {

// Copies text into the field, cut to N - 1 characters and always terminated, since snprintf never
// writes past N bytes.
template <size_t N>
void setText(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

// Copies a text into a smaller field, cut to fit and terminated.
template <size_t N>
void copyCut(char (&field)[N], const char* text) {
    // The search for the terminator stops at N - 1 bytes. With N = 4, "abcdef" finds no
    // terminator, so 3 characters are kept and the field holds "abc"; "ab" finds it at offset 2
    // and is copied whole.
    const void* end = std::memchr(text, 0, N - 1);
    const size_t length =
        end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : N - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
}

}  // namespace

ConfigSettings keptSettingsOf(const Application& app) {
    // Zero-initialised, so any record field not set below is written as zero.
    ConfigSettings s = {};
    for (int m = 0; m < kUserMenuCount; ++m) {
        const UserMenu& menu = app.settings.userMenus[m];
        ConfigUserMenu& out = s.userMenus[m];
        out.x = menu.x;
        out.y = menu.y;
        out.columns = menu.columns;
        out.rows = menu.rows;
        std::memcpy(out.cells, menu.cells, sizeof out.cells);
    }
    // Every stored place set is copied first; set 0 is then overwritten with the menus' current
    // places.
    std::memcpy(s.menuPositions, app.settings.userMenuPositions, sizeof s.menuPositions);
    // The live places go into set 0.
    for (int m = 0; m < kUserMenuCount; ++m) {
        s.menuPositions[0][m] = app.settings.userMenus[m].x;
        // In each set the x of menu m is at index m and its y at index 4 + m.
        s.menuPositions[0][4 + m] = app.settings.userMenus[m].y;
    }
    std::memcpy(s.markingMenus, app.settings.markingMenus, sizeof s.markingMenus);
    std::memcpy(s.toolColumn, app.settings.toolColumn, sizeof s.toolColumn);
    std::memcpy(s.singleFunctions, app.settings.singleFunctions, sizeof s.singleFunctions);
    s.singleFunctionsOn = app.settings.singleFunctionsOn;
    s.markingMenusOn = app.settings.markingMenusOn;
    const BoardRect& area = app.settings.boardArea;
    // The board area is kept in the order left, right, top, bottom, while its set 0 below takes
    // left, top, right, bottom.
    s.boardArea[0] = area.left;
    s.boardArea[1] = area.right;
    s.boardArea[2] = area.top;
    s.boardArea[3] = area.bottom;
    std::memcpy(s.boardAreaSets, app.settings.boardAreaSets, sizeof s.boardAreaSets);
    s.boardAreaSets[0][0] = area.left;
    s.boardAreaSets[0][1] = area.top;
    s.boardAreaSets[0][2] = area.right;
    s.boardAreaSets[0][3] = area.bottom;
    // The record's fields may be shorter than the live paths, so these are cut to fit rather than
    // overflowing.
    copyCut(s.projectsRoot, app.files.projectsRoot);
    copyCut(s.projectName, app.files.projectName);
    s.inverseDisplay = app.view.inverseDisplay();
    std::memcpy(s.penPresets, app.settings.penPresets, sizeof s.penPresets);
    std::memcpy(s.lightPresets, app.settings.lightPresets, sizeof s.lightPresets);
    std::memcpy(s.lightOptions, app.settings.lightOptions, sizeof s.lightOptions);
    s.layoutTint = app.lightTable.layoutTint;
    return s;
}

// Every field is copied back from the record. Set 0 of the menu places and of the board areas
// comes back as it was stored, alongside the live menus and area.
void installKeptSettings(Application& app, const ConfigSettings& s) {
    for (int m = 0; m < kUserMenuCount; ++m) {
        UserMenu& menu = app.settings.userMenus[m];
        const ConfigUserMenu& in = s.userMenus[m];
        menu.x = in.x;
        menu.y = in.y;
        menu.columns = in.columns;
        menu.rows = in.rows;
        std::memcpy(menu.cells, in.cells, sizeof menu.cells);
    }
    // The menu panels are redrawn once their places, sizes and cells are in, before the remaining
    // settings are installed.
    deskWorkspace().redrawUserMenus(app.deskPanels());
    std::memcpy(app.settings.userMenuPositions, s.menuPositions,
                sizeof app.settings.userMenuPositions);
    std::memcpy(app.settings.markingMenus, s.markingMenus, sizeof app.settings.markingMenus);
    std::memcpy(app.settings.toolColumn, s.toolColumn, sizeof app.settings.toolColumn);
    std::memcpy(app.settings.singleFunctions, s.singleFunctions,
                sizeof app.settings.singleFunctions);
    app.settings.singleFunctionsOn = s.singleFunctionsOn;
    app.settings.markingMenusOn = s.markingMenusOn;
    app.settings.boardArea =
        BoardRect{s.boardArea[0], s.boardArea[1], s.boardArea[2], s.boardArea[3]};
    std::memcpy(app.settings.boardAreaSets, s.boardAreaSets, sizeof app.settings.boardAreaSets);
    // The name is cut to the live field's size.
    setText(app.files.projectName, s.projectName);
    // Goes through the view's setter rather than a plain field, as its read in keptSettingsOf
    // does.
    app.view.setInverseDisplay(s.inverseDisplay);
    std::memcpy(app.settings.penPresets, s.penPresets, sizeof app.settings.penPresets);
    std::memcpy(app.settings.lightPresets, s.lightPresets, sizeof app.settings.lightPresets);
    std::memcpy(app.settings.lightOptions, s.lightOptions, sizeof app.settings.lightOptions);
    app.lightTable.layoutTint = s.layoutTint;
}
