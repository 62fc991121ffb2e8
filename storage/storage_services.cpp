/*
 * Implements the Application's file services by passing each call to the storage functions (file
 * requester, animation saving, configuration reading and writing); connectStorage registers one
 * shared instance and the WAVE header reader.
 */
#include "storage/storage_services.h"

#include <new>

#include "app/file_services.h"
#include "formats/config_file.h"
#include "formats/wave_file.h"
#include "platform/sound_device.h"
#include "storage/animation_saving.h"
#include "storage/application_config.h"
#include "storage/file_requester.h"

namespace {

class StorageServices final : public FileServices {
public:
    FileWindow* createFileWindow(Application& app) override {
        // With nothrow new, running out of memory gives the caller a null window instead of an
        // exception.
        return new (std::nothrow) FileRequester(&app);
    }
    bool saveAnimation(Application& app, const char* path, const char** reason) override {
        return saveAnimationFile(app, path, reason);
    }
    size_t configFileLimit() const override { return kConfigMaxFileBytes; }
    Application::ConfigStatus readConfigBytes(Application& app, const uint8_t* data,
                                              size_t size) override {
        return readConfigInto(app, data, size);
    }
    std::vector<uint8_t> configBytes(const Application& app) override { return configBytesOf(app); }
    // The global qualifier is needed: unqualified, the name would find this member and call
    // itself.
    const std::vector<uint8_t>& factoryConfigBytes() override { return ::factoryConfigBytes(); }
};

}  // namespace

void connectStorage() {
    // A function-local static lives until the program ends, so the registered pointer never
    // dangles.
    static StorageServices services;
    setFileServices(&services);
    SoundDevice::setHeaderReader(readWaveSoundHeader);
}
