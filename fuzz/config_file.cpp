// Reads configuration files from arbitrary bytes over the factory settings. A refused file must
// leave the settings as they were; a read one must hold only values in their ranges, and
// written out and read again give the same settings. The same bytes go through the reader of
// "projects_path.cfg".

#include "formats/config_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigSettings settings = factoryConfigSettings();
    const ConfigSettings before = settings;
    ConfigLayout layout = ConfigLayout::Tagged;
    if (readConfigBytes(data, size, settings, &layout) == ConfigReadResult::Refused) {
        if (std::memcmp(&before, &settings, sizeof settings) != 0) std::abort();
    } else {
        ConfigSettings clamped = settings;
        clampConfigSettings(clamped);
        if (std::memcmp(&clamped, &settings, sizeof settings) != 0) std::abort();
        const std::vector<uint8_t> written = writeConfigBytes(settings);
        if (written.size() != kConfigFileBytes) std::abort();
        ConfigSettings again = factoryConfigSettings();
        if (readConfigBytes(written.data(), written.size(), again, nullptr) !=
            ConfigReadResult::Read)
            std::abort();
        std::memcpy(again.projectsRoot, settings.projectsRoot, sizeof again.projectsRoot);
        if (std::memcmp(&again, &settings, sizeof settings) != 0) std::abort();
    }
    char root[260] = "c:\\kept\\";
    parseProjectsPath(data, size, (size & 1) != 0, root, sizeof root);
    if (std::memchr(root, 0, sizeof root) == nullptr) std::abort();
    return 0;
}
