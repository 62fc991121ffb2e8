// Draws the interface pictures and the splash into the directory given as the only argument.
// With --check-cells instead, draws the skin atlas with every pixel recorded and checks its
// cells (CellRecord): every drawing paints inside its cell, no pixel is painted for two cells,
// the cells lie apart, and every piece of the atlas table lies in a painted cell. It lists what
// breaks those rules and fails, or says how many cells it checked.

#include <cstdio>
#include <cstring>
#include <string>

#include "assets/bmp_writer.h"
#include "assets/pictures.h"
#include "assets/tga_writer.h"
#include "engine/palettes.h"

namespace {

bool inside(const AtlasRect& r, const CellRecord::Cell& cell) {
    return r.x >= cell.x && r.y >= cell.y && r.x + r.w <= cell.x + cell.w &&
           r.y + r.h <= cell.y + cell.h;
}

int checkCells() {
    CellRecord record(kPictureWidth, kPictureHeight);
    buildSkin(&record);
    std::vector<std::string> faults = record.faults();
    // Every piece the drawing code cuts lies in a cell the generator painted.
    for (int i = 0; i < kAtlasPieceCount; ++i) {
        const AtlasRect& r = atlasRect(static_cast<AtlasPiece>(i));
        bool found = false;
        for (const CellRecord::Cell& cell : record.cells()) found = found || inside(r, cell);
        if (!found) faults.push_back("piece " + std::to_string(i) + " lies in no painted cell");
    }
    // Every command icon is painted in its cell.
    for (const CommandInfo& command : g_commandTable) {
        if (command.iconX < 0) continue;
        bool found = false;
        for (const CellRecord::Cell& cell : record.cells())
            found = found || cell.name == iconCell(command).name;
        if (!found) faults.push_back(std::string("no icon painted for ") + command.name);
    }
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!faults.empty()) return 1;
    std::printf("%zu cells of the skin atlas painted apart\n", record.cells().size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--check-cells") == 0) return checkCells();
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
