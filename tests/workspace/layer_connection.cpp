// The workspace's tests run with the layers below reaching the workspace as they do in the
// program, which connects it at its start. The storage layer above is not part of this test
// program: a small stand-in takes its place, with no file window and no animation files, and
// the kept settings as the bytes of their plain record (the configuration file's layouts are the
// storage layer's, tested with it).

#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "app/file_services.h"
#include "app/settings_record.h"
#include "engine/kept_settings.h"
#include "workspace/workspace_services.h"

namespace {

static_assert(std::is_trivially_copyable<ConfigSettings>::value,
              "the kept settings go to bytes and back as they are");

std::vector<uint8_t> bytesOf(const ConfigSettings& settings) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&settings);
    return std::vector<uint8_t>(bytes, bytes + sizeof settings);
}

// The file window closes in the step that opens it.
class NoFileWindow final : public FileWindow {
public:
    int32_t run() override { return 0; }
    void closeFromOutside() override {}
    bool working() const override { return false; }
    bool animating() const override { return false; }
    bool typing() const override { return false; }
};

class SettingsOnly final : public FileServices {
public:
    FileWindow* createFileWindow(Application&) override { return new (std::nothrow) NoFileWindow; }
    bool saveAnimation(Application&, const char*, const char** reason) override {
        if (reason != nullptr) *reason = "This test program keeps no files.";
        return false;
    }
    size_t configFileLimit() const override { return sizeof(ConfigSettings); }
    Application::ConfigStatus readConfigBytes(Application& app, const uint8_t* data,
                                              size_t size) override {
        if (data == nullptr || size != sizeof(ConfigSettings))
            return Application::ConfigStatus::Refused;
        ConfigSettings settings;
        std::memcpy(&settings, data, size);
        installKeptSettings(app, settings);
        return Application::ConfigStatus::Read;
    }
    std::vector<uint8_t> configBytes(const Application& app) override {
        return bytesOf(keptSettingsOf(app));
    }
    const std::vector<uint8_t>& factoryConfigBytes() override {
        static const std::vector<uint8_t> bytes = bytesOf(factoryConfigSettings());
        return bytes;
    }
};

[[maybe_unused]] const bool kConnected = [] {
    connectWorkspace();
    static SettingsOnly settings;
    setFileServices(&settings);
    return true;
}();

}  // namespace
