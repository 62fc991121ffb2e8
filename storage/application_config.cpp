// The configuration file's side of the Application's settings: the settings taken from the
// Application into the file's record and installed from it, and reading files and bytes of
// every layout with the projects root file beside them.

#include "storage/application_config.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/application.h"
#include "formats/config_file.h"
#include "platform/host/paths.h"
#include "platform/host/settings_folder.h"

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
        const UserMenu& menu = app.settings.userMenus[m];
        ConfigUserMenu& out = s.userMenus[m];
        out.x = menu.x;
        out.y = menu.y;
        out.columns = menu.columns;
        out.rows = menu.rows;
        std::memcpy(out.cells, menu.cells, sizeof out.cells);
    }
    std::memcpy(s.menuPositions, app.settings.userMenuPositions, sizeof s.menuPositions);
    // The live places go into set 0.
    for (int m = 0; m < kUserMenuCount; ++m) {
        s.menuPositions[0][m] = app.settings.userMenus[m].x;
        s.menuPositions[0][4 + m] = app.settings.userMenus[m].y;
    }
    std::memcpy(s.markingMenus, app.settings.markingMenus, sizeof s.markingMenus);
    std::memcpy(s.toolColumn, app.settings.toolColumn, sizeof s.toolColumn);
    std::memcpy(s.singleFunctions, app.settings.singleFunctions, sizeof s.singleFunctions);
    s.singleFunctionsOn = app.settings.singleFunctionsOn;
    s.markingMenusOn = app.settings.markingMenusOn;
    const BoardRect& area = app.settings.boardArea;
    s.boardArea[0] = area.left;
    s.boardArea[1] = area.right;
    s.boardArea[2] = area.top;
    s.boardArea[3] = area.bottom;
    std::memcpy(s.boardAreaSets, app.settings.boardAreaSets, sizeof s.boardAreaSets);
    s.boardAreaSets[0][0] = area.left;
    s.boardAreaSets[0][1] = area.top;
    s.boardAreaSets[0][2] = area.right;
    s.boardAreaSets[0][3] = area.bottom;
    copyCut(s.projectsRoot, app.files.projectsRoot);
    copyCut(s.projectName, app.files.projectName);
    s.inverseDisplay = app.view.inverseDisplay();
    std::memcpy(s.penPresets, app.settings.penPresets, sizeof s.penPresets);
    std::memcpy(s.lightPresets, app.settings.lightPresets, sizeof s.lightPresets);
    std::memcpy(s.lightOptions, app.settings.lightOptions, sizeof s.lightOptions);
    s.layoutTint = app.lightTable.layoutTint;
    return s;
}

void installSettings(Application& app, const ConfigSettings& s) {
    for (int m = 0; m < kUserMenuCount; ++m) {
        UserMenu& menu = app.settings.userMenus[m];
        const ConfigUserMenu& in = s.userMenus[m];
        menu.x = in.x;
        menu.y = in.y;
        menu.columns = in.columns;
        menu.rows = in.rows;
        std::memcpy(menu.cells, in.cells, sizeof menu.cells);
        app.desk.userMenuRedraw[m] = 2;
    }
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
    setText(app.files.projectName, s.projectName);
    app.view.setInverseDisplay(s.inverseDisplay);
    std::memcpy(app.settings.penPresets, s.penPresets, sizeof app.settings.penPresets);
    std::memcpy(app.settings.lightPresets, s.lightPresets, sizeof app.settings.lightPresets);
    std::memcpy(app.settings.lightOptions, s.lightOptions, sizeof app.settings.lightOptions);
    app.lightTable.layoutTint = s.layoutTint;
}

constexpr size_t kProjectsPathMaxBytes = 1 << 16;

// Says on the standard error why "projects_path.cfg" gave no projects folder, once while the
// reason stays the same: the file is read with every configuration.
void warnProjectsPath(const Application& app, const std::string& why) {
    static std::string said;
    const std::string line = why.empty()
                                 ? std::string()
                                 : "Lumivane: " + host::describePath("projects_path.cfg") +
                                       " is left out: " + why + "; the projects folder stays " +
                                       app.files.projectsRoot;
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
    parseProjectsPath(text.data(), text.size(), trimLineEnds, app.files.projectsRoot,
                      sizeof app.files.projectsRoot, &refused);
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
