// The configuration file's side of the Application's settings: reading the bytes of every layout
// into them, with the projects root file beside them, and the bytes the file keeps.

#include "storage/application_config.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/application.h"
#include "app/settings_record.h"
#include "formats/config_file.h"
#include "platform/host/paths.h"
#include "platform/host/settings_folder.h"

namespace {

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
    ConfigSettings settings = keptSettingsOf(app);
    // The board-area sets come from the file alone.
    std::memset(settings.boardAreaSets, 0, sizeof settings.boardAreaSets);
    ConfigLayout layout = ConfigLayout::Tagged;
    const ConfigReadResult result = readConfigBytes(data, size, settings, &layout);
    if (result == ConfigReadResult::Refused) return Application::ConfigStatus::Refused;
    installKeptSettings(app, settings);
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

std::vector<uint8_t> configBytesOf(const Application& app) {
    return writeConfigBytes(keptSettingsOf(app));
}
