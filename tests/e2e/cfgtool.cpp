// Configuration files for the end-to-end tests:
//   cfgtool make <file> <command id>...   the factory settings with that tool column
//   cfgtool marking <file> <8 command ids> the factory settings with the marking menus switched
//                                          on and menu 1 holding these (W, NW, N, NE, E, SE, S, SW)
//   cfgtool menu1 <file> <x> <y> <columns> <rows> <command id>...
//                                          the factory settings with user menu 1 at that place,
//                                          of that size, holding these cells row by row
//   cfgtool show <file>                    the settings a test looks at, one per line:
//                                          "pen <k> <pressureSize> <pressureShade> <size> <shade>",
//                                          "inverse <n>", "tint <n>",
//                                          "board <left> <right> <top> <bottom>"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "formats/config_file.h"

int main(int argc, char** argv) {
    const bool make = argc >= 3 && std::strcmp(argv[1], "make") == 0;
    const bool marking = argc == 11 && std::strcmp(argv[1], "marking") == 0;
    const bool menu1 = argc >= 7 && std::strcmp(argv[1], "menu1") == 0;
    if (make || marking || menu1) {
        ConfigSettings s = factoryConfigSettings();
        if (menu1) {
            ConfigUserMenu& m = s.userMenus[0];
            std::memset(&m, 0, sizeof m);
            m.x = s.menuPositions[0][0] = std::atoi(argv[3]);
            m.y = s.menuPositions[0][4] = std::atoi(argv[4]);
            m.columns = std::atoi(argv[5]);
            m.rows = std::atoi(argv[6]);
            if (m.columns < 1 || m.columns > kConfigMenuColumns || m.rows < 1 ||
                m.rows > kConfigMenuRows)
                return 2;
            for (int i = 7; i < argc && i - 7 < m.columns * m.rows; ++i) {
                m.cells[(i - 7) / m.columns][(i - 7) % m.columns] = std::atoi(argv[i]);
            }
        } else if (make) {
            std::memset(s.toolColumn, 0, sizeof s.toolColumn);
            for (int i = 3; i < argc && i - 3 < 256; ++i) s.toolColumn[i - 3] = std::atoi(argv[i]);
        } else {
            s.markingMenusOn = 1;
            for (int i = 0; i < 8; ++i) s.markingMenus[0][i] = std::atoi(argv[3 + i]);
        }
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
        if (readConfigBytes(bytes.data(), bytes.size(), s, nullptr) != ConfigReadResult::Read)
            return 1;
        for (int k = 0; k < kPenPresetCount; ++k) {
            const PenPreset& p = s.penPresets[k];
            std::printf("pen %d %d %d %d %d\n", k, p.pressureSize, p.pressureShade, p.size,
                        p.shade);
        }
        std::printf("inverse %d\ntint %d\n", s.inverseDisplay, s.layoutTint);
        std::printf("board %d %d %d %d\n", s.boardArea[0], s.boardArea[1], s.boardArea[2],
                    s.boardArea[3]);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: cfgtool make <file> <command id>... | cfgtool marking <file> <8 ids> | "
                 "cfgtool menu1 <file> <x> <y> <columns> <rows> <ids>... | cfgtool show <file>\n");
    return 2;
}
