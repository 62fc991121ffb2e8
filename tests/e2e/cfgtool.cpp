// Configuration files for the end-to-end tests:
//   cfgtool make <file> <command id>...   the factory settings with that tool column
//   cfgtool show <file>                    the settings a test looks at, one per line:
//                                          "pen <k> <pressureSize> <pressureShade> <size> <shade>",
//                                          "inverse <n>", "tint <n>"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "storage/core/config_file.h"

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "make") == 0) {
        ConfigSettings s = factoryConfigSettings();
        std::memset(s.toolColumn, 0, sizeof s.toolColumn);
        for (int i = 3; i < argc && i - 3 < 256; ++i) s.toolColumn[i - 3] = std::atoi(argv[i]);
        const std::vector<uint8_t> bytes = writeConfigBytes(s);
        FILE* f = std::fopen(argv[2], "wb");
        if (f == nullptr) return 1;
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return std::fclose(f) == 0 && ok ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "show") == 0) {
        FILE* f = std::fopen(argv[2], "rb");
        if (f == nullptr) return 1;
        std::vector<uint8_t> bytes(kConfigMaxFileBytes + 1);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        ConfigSettings s = {};
        if (readConfigBytes(bytes.data(), bytes.size(), s, nullptr) != ConfigReadResult::Read) return 1;
        for (int k = 0; k < kPenPresetCount; ++k) {
            const PenPreset& p = s.penPresets[k];
            std::printf("pen %d %d %d %d %d\n", k, p.pressureSize, p.pressureShade, p.size, p.shade);
        }
        std::printf("inverse %d\ntint %d\n", s.inverseDisplay, s.layoutTint);
        return 0;
    }
    std::fprintf(stderr, "usage: cfgtool make <file> <command id>... | cfgtool show <file>\n");
    return 2;
}
