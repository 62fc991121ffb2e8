// Draws the interface pictures and the splash into the directory given as the only argument.

#include <cstdio>
#include <string>

#include "assets/bmp_writer.h"
#include "assets/pictures.h"
#include "assets/tga_writer.h"
#include "engine/palettes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output-directory\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // The files' colour maps hold the normal drawing palette, so image viewers show the
    // pictures as the program does.
    const Palette palette = normalDrawingPalette();
    struct Output {
        const char* name;
        Canvas (*build)();
    };
    const Output outputs[] = {
        {"gui_92.raw", buildSkin},
        {"menu_02.raw", buildMenus},
        {"setup_09.raw", buildSetupBackground},
        {"light_12.raw", buildLightBackground},
        {"about_02.raw", buildAboutBackground},
        {"file_06.raw", buildFileBackground},
        {"move_05.raw", buildRecordBackground},
    };
    for (const Output& output : outputs) {
        const std::string path = dir + "/" + output.name;
        if (!writeFileBytes(path.c_str(),
                            encodeInterfacePicture(output.build(), palette.bytes()))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    int width = 0, height = 0;
    const std::vector<uint8_t> splash = buildSplash(palette.bytes(), &width, &height);
    const std::string splashPath = dir + "/lmvalpha.bmp";
    if (!writeFileBytes(splashPath.c_str(), encodeBmp24(splash, width, height))) {
        std::fprintf(stderr, "cannot write %s\n", splashPath.c_str());
        return 1;
    }
    return 0;
}
