/*
 * Reads the configuration file whole and passes its bytes to the storage layer's parser. Also
 * keeps the one pointer through which the Application reaches the storage layer; setFileServices
 * must run before any call to fileServices.
 */
#include "app/file_services.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host/settings_folder.h"

namespace {

// Null until setFileServices stores a pointer; nothing here deletes it.
FileServices* g_fileServices = nullptr;

}  // namespace

Application::ConfigStatus FileServices::readConfigFile(Application& app, const char* path) {
    std::vector<uint8_t> bytes;
    // Unreadable, and any outcome not listed, falls through to the Unreadable status below.
    switch (host::readWholeFile(path, configFileLimit(), &bytes)) {
        case host::WholeFile::Read:
            return readConfigBytes(app, bytes.data(), bytes.size());
        case host::WholeFile::Missing:
            return Application::ConfigStatus::Missing;
        case host::WholeFile::TooLarge:
            return Application::ConfigStatus::TooLarge;
        case host::WholeFile::Unreadable:
            break;
    }
    return Application::ConfigStatus::Unreadable;
}

void setFileServices(FileServices* services) { g_fileServices = services; }

FileServices& fileServices() {
    // Stops the program with a message instead of dereferencing null.
    if (g_fileServices == nullptr) {
        std::fprintf(stderr,
                     "Lumivane: the storage layer was not connected before its first use\n");
        std::abort();
    }
    return *g_fileServices;
}
