#pragma once
// What the Application asks of the storage layer above it: the file window, the animation's
// save and the configuration file's bytes. The Application names none of the storage layer's
// classes; the storage layer hands its services over at start-up, before the Application is
// made, and the Application calls them through this table.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/application.h"

// The file window as the main loop and the commands drive it.
class FileWindow {
public:
    virtual ~FileWindow() = default;
    // One step: 1 while the window stays open, 0 in the step in which it closes.
    virtual int32_t run() = 0;
    // Closes at once from outside (the exit dialog); nothing when the window is not open.
    virtual void closeFromOutside() = 0;
    // How the main loop is to follow a step: at once while the window works or takes typed
    // keys, at the display's pace while it animates.
    virtual bool working() const = 0;
    virtual bool animating() const = 0;
    virtual bool typing() const = 0;
};

class FileServices {
public:
    virtual ~FileServices() = default;

    // The file window of an Application; null when there is no memory for it.
    virtual FileWindow* createFileWindow(Application& app) = 0;
    // Writes the animation to a file; false with the reason for the animator when it fails,
    // and the file that was there is left as it was.
    virtual bool saveAnimation(Application& app, const char* path, const char** reason) = 0;

    // The configuration file: a file or bytes of any of its layouts read into the settings
    // (Refused for bytes that are not a configuration), the settings as the file keeps them,
    // and the factory settings' bytes. A file is read whole, through readConfigBytes; one
    // larger than configFileLimit() is refused unread (TooLarge).
    Application::ConfigStatus readConfigFile(Application& app, const char* path);
    virtual size_t configFileLimit() const = 0;
    virtual Application::ConfigStatus readConfigBytes(Application& app, const uint8_t* data,
                                                      size_t size) = 0;
    virtual std::vector<uint8_t> configBytes(const Application& app) = 0;
    virtual const std::vector<uint8_t>& factoryConfigBytes() = 0;
};

// Set once at start-up by the storage layer.
void setFileServices(FileServices* services);
// The services set; a program that never set them stops here with a message, as it cannot
// work without them.
FileServices& fileServices();
