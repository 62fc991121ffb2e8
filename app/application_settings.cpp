// The Application's settings and the configuration file: reading and writing it, the places it
// keeps, the factory settings and the setup screen's snapshot. The file's layouts are the
// storage layer's, reached through the file services.

#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/desk_workspace.h"
#include "app/file_services.h"
#include "platform/host/paths.h"
#include "platform/host/replacing_file.h"
#include "platform/host/settings_folder.h"

namespace {

constexpr int kProbeFolderBytes = 600;  // a root and a project name with a separator

template <size_t N>
void setText(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

}  // namespace

Application::ConfigStatus Application::readConfigData(const uint8_t* data, size_t size) {
    return fileServices().readConfigBytes(*this, data, size);
}

Application::ConfigStatus Application::readConfig(const char* path) {
    return fileServices().readConfigFile(*this, path);
}

const char* Application::describeConfigStatus(ConfigStatus status) {
    switch (status) {
        case ConfigStatus::Read:
            return "";
        case ConfigStatus::CutShort:
            return "The file is cut short.";
        case ConfigStatus::Missing:
            return "The file is not there.";
        case ConfigStatus::Unreadable:
            return "The file cannot be read.";
        case ConfigStatus::TooLarge:
            return "The file is too large to be a configuration file.";
        case ConfigStatus::Refused:
            break;
    }
    return "This is not a configuration file.";
}

bool Application::configTaken(ConfigStatus status) {
    return status == ConfigStatus::Read || status == ConfigStatus::CutShort;
}

bool Application::writeConfig(const char* path, const char** why) {
    const std::vector<uint8_t> bytes = fileServices().configBytes(*this);
    host::SaveFault fault = host::SaveFault::None;
    const bool written = host::replaceFile(path, bytes.data(), bytes.size(), &fault);
    if (!written && why != nullptr) *why = host::describeSaveFault(fault);
    return written;
}

void Application::writeSettings() {
    if (settings.unreadable) {
        // What the animator had is kept, whatever it holds: it is moved aside, and no new file
        // is written while it cannot be.
        std::string aside, why;
        if (!host::setAsideSettingsFile("lmv.cfg", &aside, &why)) {
            warnSettingsNotKept("the unreadable settings file cannot be set aside: " + why);
            return;
        }
        settings.unreadable = false;
        if (!aside.empty())
            std::fprintf(stderr,
                         "Lumivane: the settings file that could not be read is kept as %s\n",
                         aside.c_str());
    }
    const char* why = nullptr;
    if (!writeConfig("lmv.cfg", &why)) warnSettingsNotKept(why);
}

void Application::takeConfigPlaces() {
    // The reader has made set 0 an area inside the screen (the whole screen for a set of zeros).
    const int32_t* area = settings.boardAreaSets[0];
    settings.boardArea = BoardRect{area[0], area[2], area[1], area[3]};
    for (int m = 0; m < kUserMenuCount; ++m) {
        settings.userMenus[m].x = settings.userMenuPositions[0][m];
        settings.userMenus[m].y = settings.userMenuPositions[0][4 + m];
    }
}

void Application::checkProject() {
    char folder[kProbeFolderBytes];
    std::snprintf(folder, sizeof folder, "%s\\%s", files.projectsRoot, files.projectName);
    if (!host::probeWritable(folder)) setText(files.projectName, "scratch");
}

void Application::applyConfig() {
    deskWorkspace().scrollToolColumnToTop(deskPanels());
    countToolColumnCommands();
    moveUserMenusInside();
    deskWorkspace().redrawUserMenus(deskPanels());
    buildDisplayPalettes(view.palettes(), lightTable.layoutTint);
    refreshPalettes();
    drawPenPresets();
    clearDirtyRects();
    redrawCanvas();
}

void Application::loadFactorySettings() {
    const std::vector<uint8_t>& bytes = fileServices().factoryConfigBytes();
    // The factory bytes are the program's own: read back, they never fall back to anything.
    if (readConfigData(bytes.data(), bytes.size()) == ConfigStatus::Read && initComplete)
        applyConfig();
}

void Application::saveSnapshot() { settings.snapshot = fileServices().configBytes(*this); }

void Application::restoreSnapshot() {
    revertToSnapshot();
    settings.snapshot.clear();
}

void Application::revertToSnapshot() {
    if (settings.snapshot.empty()) return;  // nothing to go back to: the settings stay
    if (readConfigData(settings.snapshot.data(), settings.snapshot.size()) == ConfigStatus::Read)
        applyConfig();
}

void Application::discardSnapshot() { settings.snapshot.clear(); }

void Application::warnSettingsNotKept(const std::string& why) {
    if (settings.warned) return;
    settings.warned = true;
    // The folder is named when there is one; without one the reason says why there is none.
    const std::string folder = host::settingsFolder();
    if (folder.empty())
        std::fprintf(stderr, "Lumivane cannot keep its settings: %s\n", why.c_str());
    else
        std::fprintf(stderr, "Lumivane cannot keep its settings (%s): %s\n", folder.c_str(),
                     why.c_str());
}
