// The configuration file's side of the Application's settings: the settings taken from the
// Application into the file's record and installed from it, and reading files and bytes of
// every layout with the projects root file beside them.

#include "storage/application_config.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/application.h"
#include "platform/host/paths.h"
#include "platform/host/settings_folder.h"
#include "storage/core/config_file.h"

namespace {

template <size_t N>
void setText(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

// Copies a text into a smaller field, cut to fit and terminated.
template <size_t N>
void copyCut(char (&field)[N], const char* text) {
    const void* end = std::memchr(text, 0, N - 1);
    const size_t length =
        end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : N - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
}

ConfigSettings takeSettings(const Application& app) {
    ConfigSettings s = {};
    for (int m = 0; m < kUserMenuCount; ++m) {
        const UserMenu& menu = app.userMenus[m];
        ConfigUserMenu& out = s.userMenus[m];
        out.x = menu.x;
        out.y = menu.y;
        out.columns = menu.columns;
        out.rows = menu.rows;
        std::memcpy(out.cells, menu.cells, sizeof out.cells);
    }
    std::memcpy(s.menuPositions, app.userMenuPositions, sizeof s.menuPositions);
    // The live places go into set 0.
    for (int m = 0; m < kUserMenuCount; ++m) {
        s.menuPositions[0][m] = app.userMenus[m].x;
        s.menuPositions[0][4 + m] = app.userMenus[m].y;
    }
    std::memcpy(s.markingMenus, app.markingMenus, sizeof s.markingMenus);
    std::memcpy(s.toolColumn, app.toolColumn, sizeof s.toolColumn);
    std::memcpy(s.singleFunctions, app.singleFunctions, sizeof s.singleFunctions);
    s.singleFunctionsOn = app.singleFunctionsOn;
    s.markingMenusOn = app.markingMenusOn;
    s.boardArea[0] = g_boardLeft;
    s.boardArea[1] = g_boardRight;
    s.boardArea[2] = g_boardTop;
    s.boardArea[3] = g_boardBottom;
    std::memcpy(s.boardAreaSets, app.boardAreaSets, sizeof s.boardAreaSets);
    s.boardAreaSets[0][0] = g_boardLeft;
    s.boardAreaSets[0][1] = g_boardTop;
    s.boardAreaSets[0][2] = g_boardRight;
    s.boardAreaSets[0][3] = g_boardBottom;
    copyCut(s.projectsRoot, app.projectsRoot);
    copyCut(s.projectName, app.projectName);
    s.inverseDisplay = app.inverseDisplay;
    std::memcpy(s.penPresets, app.penPresets, sizeof s.penPresets);
    std::memcpy(s.lightPresets, app.lightPresets, sizeof s.lightPresets);
    std::memcpy(s.lightOptions, app.lightOptions, sizeof s.lightOptions);
    s.layoutTint = app.layoutTint;
    return s;
}

void installSettings(Application& app, const ConfigSettings& s) {
    for (int m = 0; m < kUserMenuCount; ++m) {
        UserMenu& menu = app.userMenus[m];
        const ConfigUserMenu& in = s.userMenus[m];
        menu.x = in.x;
        menu.y = in.y;
        menu.columns = in.columns;
        menu.rows = in.rows;
        std::memcpy(menu.cells, in.cells, sizeof menu.cells);
        app.userMenuRedraw[m] = 2;
    }
    std::memcpy(app.userMenuPositions, s.menuPositions, sizeof app.userMenuPositions);
    std::memcpy(app.markingMenus, s.markingMenus, sizeof app.markingMenus);
    std::memcpy(app.toolColumn, s.toolColumn, sizeof app.toolColumn);
    std::memcpy(app.singleFunctions, s.singleFunctions, sizeof app.singleFunctions);
    app.singleFunctionsOn = s.singleFunctionsOn;
    app.markingMenusOn = s.markingMenusOn;
    g_boardLeft = s.boardArea[0];
    g_boardRight = s.boardArea[1];
    g_boardTop = s.boardArea[2];
    g_boardBottom = s.boardArea[3];
    std::memcpy(app.boardAreaSets, s.boardAreaSets, sizeof app.boardAreaSets);
    setText(app.projectName, s.projectName);
    app.inverseDisplay = s.inverseDisplay;
    std::memcpy(app.penPresets, s.penPresets, sizeof app.penPresets);
    std::memcpy(app.lightPresets, s.lightPresets, sizeof app.lightPresets);
    std::memcpy(app.lightOptions, s.lightOptions, sizeof app.lightOptions);
    app.layoutTint = s.layoutTint;
}

constexpr size_t kProjectsPathMaxBytes = 1 << 16;

// Says on the standard error why "projects_path.cfg" gave no projects folder, once while the
// reason stays the same: the file is read with every configuration.
void warnProjectsPath(const Application& app, const std::string& why) {
    static std::string said;
    const std::string line = why.empty() ? std::string()
                                         : "Lumivane: " + host::describePath("projects_path.cfg") +
                                               " is left out: " + why +
                                               "; the projects folder stays " + app.projectsRoot;
    if (line != said && !line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
    said = line;
}

// The projects root from "projects_path.cfg" when that file is there; a file without a usable
// first line leaves the root as it was. False when there is no such file to read (also when it
// cannot be read: a FIFO, a device, a file far larger than a path, which are said so).
bool readProjectsPath(Application& app, bool trimLineEnds) {
    std::vector<uint8_t> text;
    std::string why;
    const host::WholeFile read =
        host::readWholeFile("projects_path.cfg", kProjectsPathMaxBytes, &text, &why);
    if (read != host::WholeFile::Read) {
        warnProjectsPath(app, read == host::WholeFile::Missing ? std::string() : why);
        return false;
    }
    const char* refused = nullptr;
    parseProjectsPath(text.data(), text.size(), trimLineEnds, app.projectsRoot,
                      sizeof app.projectsRoot, &refused);
    warnProjectsPath(app, refused != nullptr ? refused : "");
    return true;
}

}  // namespace

Application::ConfigStatus readConfigInto(Application& app, const uint8_t* data, size_t size) {
    ConfigSettings settings = takeSettings(app);
    // The board-area sets come from the file alone.
    std::memset(settings.boardAreaSets, 0, sizeof settings.boardAreaSets);
    ConfigLayout layout = ConfigLayout::Tagged;
    const ConfigReadResult result = readConfigBytes(data, size, settings, &layout);
    if (result == ConfigReadResult::Refused) return Application::ConfigStatus::Refused;
    installSettings(app, settings);
    switch (layout) {
        case ConfigLayout::Headerless:
            break;
        case ConfigLayout::Fixed:
            // The older layout takes the root as its file has it, and nothing after.
            readProjectsPath(app, false);
            break;
        case ConfigLayout::Tagged:
            // Only beside a projects root file do the first sets of the file place the menus and
            // the board area; without one the menus stay where their own records put them and
            // the board area is the file's "SCLE". The project is checked either way: a name
            // whose folder is missing under the root would leave every dialog on a folder that
            // is not there.
            if (readProjectsPath(app, true)) app.takeConfigPlaces();
            app.checkProject();
            break;
    }
    return result == ConfigReadResult::CutShort ? Application::ConfigStatus::CutShort
                                                : Application::ConfigStatus::Read;
}

Application::ConfigStatus readConfigFileInto(Application& app, const char* path) {
    std::vector<uint8_t> bytes;
    switch (host::readWholeFile(path, kConfigMaxFileBytes, &bytes)) {
        case host::WholeFile::Read:
            return readConfigInto(app, bytes.data(), bytes.size());
        case host::WholeFile::Missing:
            return Application::ConfigStatus::Missing;
        case host::WholeFile::TooLarge:
            return Application::ConfigStatus::TooLarge;
        case host::WholeFile::Unreadable:
            break;
    }
    return Application::ConfigStatus::Unreadable;
}

std::vector<uint8_t> configBytesOf(const Application& app) {
    return writeConfigBytes(takeSettings(app));
}
