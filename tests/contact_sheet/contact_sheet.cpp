// The contact sheet: opens the real Screen, loads the skin atlas gui_92 with the program's own
// picture reader, installs the normal palette and draws, page by page, the whole atlas, every
// widget in each of its states, the loose widget pieces, the three renderings of the
// proportional font with the full character set, the digit font and all command icons. Each
// page is read back from the SDL surface through its palette and written as a PNG.
//
// Usage: lmv_contact_sheet [skin path in the program's form] [output folder]
// Without a display SDL's dummy driver is used.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/png_writer.h"
#include "engine/palettes.h"
#include "platform/file_system.h"
#include "platform/font.h"
#include "platform/gui_screen.h"
#include "platform/host/paths.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

constexpr uint8_t kTransparentShow = 1;  // magenta: where the atlas lets the page show through
constexpr uint8_t kPanelFill = 8;
constexpr uint8_t kDark = 13;

void fillRect(int x, int y, int w, int h, uint8_t index) {
    uint8_t* pixels = g_screen.lockPixels();
    if (pixels == nullptr) return;
    for (int row = y < 0 ? 0 : y; row < y + h && row < g_screen.height(); ++row) {
        for (int col = x < 0 ? 0 : x; col < x + w && col < g_screen.width(); ++col) {
            pixels[row * g_screen.pitch() + col] = index;
        }
    }
    g_screen.releasePixels();
}

// A full screen whose background is one colour; it exposes its widget records so the sheet
// can put each widget into the state it wants to show.
class SheetScreen : public GuiScreen {
public:
    SheetScreen() : GuiScreen(800, 600) {}
    void drawBackground(int x, int y, int w, int h) override { fillRect(x, y, w, h, kPanelFill); }
    Widget& last() { return widgets_[widgetCount_ - 1]; }
    // One pass with the pointer far away and the button up: each widget is drawn in the state
    // set here before its rules run.
    void show() {
        WidgetInput input;
        input.mouseX = -1000;
        input.mouseY = -1000;
        processWidgets(false, input);
    }
};

// The command icons' places in the atlas, by command id: normal at (x, y), held at (x + 32, y).
constexpr int kIconPlaces[110][2] = {
    {192, 480}, {0, 32},    {576, 64},  {576, 32},  {64, 32},   {640, 32},  {0, 96},    {64, 96},
    {128, 96},  {192, 96},  {0, 128},   {64, 128},  {128, 128}, {192, 128}, {0, 160},   {64, 160},
    {128, 160}, {192, 160}, {0, 192},   {64, 192},  {128, 192}, {192, 192}, {0, 256},   {64, 256},
    {128, 256}, {0, 288},   {64, 288},  {0, 320},   {64, 320},  {672, 512}, {64, 352},  {0, 384},
    {64, 384},  {128, 384}, {0, 416},   {64, 416},  {128, 416}, {0, 448},   {64, 448},  {0, 480},
    {64, 480},  {128, 480}, {256, 32},  {448, 160}, {512, 160}, {576, 160}, {640, 160}, {704, 160},
    {128, 320}, {192, 320}, {0, 224},   {64, 224},  {128, 224}, {192, 224}, {128, 448}, {192, 448},
    {416, 416}, {480, 416}, {128, 352}, {416, 448}, {480, 448}, {544, 448}, {544, 416}, {448, 192},
    {512, 192}, {576, 192}, {416, 480}, {192, 256}, {480, 480}, {544, 480}, {384, 224}, {448, 224},
    {256, 96},  {384, 192}, {384, 32},  {704, 32},  {192, 32},  {192, 288}, {640, 192}, {704, 192},
    {0, 64},    {64, 64},   {128, 64},  {192, 64},  {128, 288}, {576, 96},  {512, 224}, {576, 224},
    {256, 64},  {640, 96},  {320, 96},  {384, 96},  {448, 96},  {512, 96},  {384, 64},  {704, 64},
    {128, 32},  {256, 128}, {320, 128}, {384, 128}, {640, 224}, {704, 224}, {704, 96},  {704, 256},
    {704, 288}, {640, 64},  {320, 32},  {256, 160}, {320, 64},  {608, 416},
};

void piece(Picture& skin, int sx, int sy, int w, int h, int x, int y) {
    skin.setPosition(x, y);
    skin.drawPart(sx, sy, w, h);
}

// Page 1: the atlas itself, its transparent pixels showing the magenta page.
void drawAtlasPage(Picture& skin) {
    fillRect(0, 0, 800, 600, kTransparentShow);
    piece(skin, 0, 0, 800, 600, 0, 0);
}

// Page 2: every widget in each of its states, and the loose widget pieces.
void drawWidgetPage(SheetScreen& sheet, Picture& skin) {
    fillRect(0, 0, 800, 600, kPanelFill);
    sheet.clearWidgets();

    // Checkboxes: unchecked and checked, idle and pressed.
    const char* boxLabels[4] = {"Off", "On", "Off, pressed", "On, pressed"};
    for (int i = 0; i < 4; ++i) {
        sheet.setCheckbox(100 + i, 10 + 120 * i, 8, boxLabels[i], i % 2);
        if (i >= 2) sheet.last().state = kPressInside;
    }
    // Icon buttons, idle and pressed, with their captions.
    sheet.setIconButton(110, 10, 32, "Load");
    sheet.setIconButton(111, 84, 32, "Save");
    sheet.last().value = kPressInside;
    // Radio buttons: selected, idle and pressed, at three widths.
    const char* radioLabels[3] = {"Selected", "Idle", "Pressed"};
    const int radioWidths[3] = {48, 32, 80};
    for (int i = 0; i < 3; ++i) {
        sheet.addRadioButton(120 + i, 170, 34 + 22 * i, radioWidths[i], radioLabels[i], i == 0);
        if (i == 2) sheet.last().aux1 = kPressInside;
    }
    // Text fields: the narrowest widths, focused with the caret at the start, middle and end,
    // and a text longer than its field (the caret past the shown part is not drawn).
    sheet.setTextField(130, 10, 110, 32, "ab");
    sheet.setTextField(131, 50, 110, 33, "abc");
    sheet.setTextField(132, 90, 110, 80, "Scratch");
    sheet.last().state = 1;
    sheet.last().value = 0;
    sheet.setTextField(133, 180, 110, 120, "c:\\LMV_Projects\\");
    sheet.last().state = 1;
    sheet.last().value = 8;
    sheet.setTextField(134, 310, 110, 120, "walk_cycle.LMV");
    sheet.last().state = 1;
    sheet.setTextField(135, 440, 110, 120, "a name much too long for this field");
    sheet.last().state = 1;
    // Sliders at the top, middle and bottom of their tracks, and one being dragged.
    for (int i = 0; i < 4; ++i) {
        sheet.addSlider(140 + i, 600 + 24 * i, 40, 140, i == 3 ? 0.3 : 0.5 * i);
        if (i == 3) sheet.last().state = kPressInside;
    }
    // Scrollers: idle, and pressed with each frame of the knob's animation.
    const char* entries = "Animations\nLayouts\nCutouts\nSounds\n";
    for (int i = 0; i < 4; ++i) {
        sheet.addScroller(150 + i, 10 + 150 * i, 150, i == 0 ? 100 : 140, entries);
        if (i > 0) {
            sheet.last().state = kPressInside;
            sheet.last().aux1 = -1000 + 20 + (i - 1);  // offset 20 + frame: the second entry
        }
    }
    // Panels: a title too wide for the bar, a bar too short for more than the tab, and whole
    // panels with a label and a checkbox inside.
    sheet.addPanel(160, 10, 190, 60, 16, "Title too wide");
    sheet.addPanel(161, 90, 190, 48, 16, "Nuke");
    sheet.addPanel(162, 180, 190, 200, 110, "Quit LMV?");
    sheet.addLabel(163, 200, 230, "Really quit?");
    sheet.setCheckbox(164, 200, 250, "Save first", 1);
    sheet.addPanel(165, 400, 190, 120, 60, "Nuke all?");
    sheet.show();

    // Loose pieces (source x, y, w, h): lit label strip, title strips and close boxes in both
    // rows, scrollbar caps and middle in both columns, the tooltip balloon pieces.
    const int loose[][4] = {
        {314, 378, 16, 16}, {330, 378, 4, 16},  {378, 378, 16, 16}, {326, 455, 16, 16},
        {353, 455, 6, 16},  {357, 455, 5, 16},  {361, 455, 1, 16},  {375, 455, 10, 16},
        {326, 471, 16, 16}, {353, 471, 6, 16},  {357, 471, 5, 16},  {361, 471, 1, 16},
        {375, 471, 10, 16}, {445, 332, 16, 15}, {445, 347, 16, 2},  {445, 349, 16, 15},
        {461, 332, 16, 15}, {461, 347, 16, 2},  {461, 349, 16, 15}, {680, 455, 19, 16},
        {701, 455, 1, 12},  {708, 455, 13, 12}, {633, 455, 13, 12}, {648, 455, 1, 12},
        {655, 455, 19, 16},
    };
    int x = 10;
    for (const auto& p : loose) {
        fillRect(x - 2, 318, p[2] + 4, p[3] + 4, kDark);
        piece(skin, p[0], p[1], p[2], p[3], x, 320);
        x += p[2] + 10;
    }
    // A lit label strip and a title bar assembled as their users do.
    piece(skin, 314, 378, 16, 16, 10, 350);
    for (int i = 0; i < 10; ++i) piece(skin, 330, 378, 4, 16, 26 + 4 * i, 350);
    piece(skin, 378, 378, 16, 16, 66, 350);
    sheet.drawText("Lit label", 15, 353);
    piece(skin, 326, 471, 16, 16, 100, 350);
    piece(skin, 353, 471, 6, 16, 116, 350);
    for (int i = 0; i < 100; ++i) piece(skin, 361, 471, 1, 16, 122 + i, 350);
    piece(skin, 375, 471, 10, 16, 212, 350);
    // A tooltip balloon pointing right and one pointing left.
    const char* tip = "Toggle Light";
    const int f = sheet.textWidth(tip);
    piece(skin, 680, 455, 19, 16, 260, 350);
    for (int i = 0; i < f - 2; ++i) piece(skin, 701, 455, 1, 12, 279 + i, 350);
    piece(skin, 708, 455, 13, 12, 260 + f + 17, 350);
    sheet.drawText(tip, 279, 352);
    const int ax = 600 + f;
    piece(skin, 633, 455, 13, 12, ax - f - 30, 350);
    for (int i = 0; i < f - 2; ++i) piece(skin, 648, 455, 1, 12, ax - f - 17 + i, 350);
    piece(skin, 655, 455, 19, 16, ax - 19, 350);
    sheet.drawText(tip, ax - f - 17, 352);
    sheet.clearWidgets();
}

// Page 3: the font in its three renderings on light and dark ground, glyph-row slivers, the
// digit font, and every command icon with its held form, numbered.
void drawTextAndIconPage(SheetScreen& sheet, Picture& skin) {
    fillRect(0, 0, 800, 600, kPanelFill);
    char all[96];
    for (int c = 32; c <= 126; ++c) all[c - 32] = static_cast<char>(c);
    all[95] = '\0';
    const int rows[3] = {kGlyphRowText, kGlyphRowLabel, kGlyphRowButton};
    for (int i = 0; i < 3; ++i) {
        drawGlyphText(skin, g_glyphTable, all, 10, 6 + 12 * i, rows[i]);
        fillRect(0, 44 + 12 * i, 800, 12, kDark);
        drawGlyphText(skin, g_glyphTable, all, 10, 46 + 12 * i, rows[i]);
    }
    sheet.drawTextRows("Glyph row 7 / row 0 slivers", 10, 84, 7, 1);
    sheet.drawTextRows("Glyph row 7 / row 0 slivers", 10, 88, 0, 1);
    sheet.drawText("Code 200: [\xC8] blank", 300, 84);
    drawDigitText(skin, ",-./0123456789:", 640, 86);

    for (int id = 0; id < 110; ++id) {
        const int col = id % 11;
        const int row = id / 11;
        const int x = 6 + 72 * col;
        const int y = 100 + 49 * row;
        piece(skin, kIconPlaces[id][0], kIconPlaces[id][1], 32, 32, x, y);
        piece(skin, kIconPlaces[id][0] + 32, kIconPlaces[id][1], 32, 32, x + 32, y);
        char number[16];
        std::snprintf(number, sizeof number, "%d", id);
        drawDigitText(skin, number, x, y + 34);
    }
}

// Reads the surface back through its palette and writes it as a PNG.
bool screenshot(const std::string& path) {
    SDL_Surface* surface = g_screen.sdlSurface();
    const uint8_t* pixels = g_screen.lockPixels();
    if (surface == nullptr || pixels == nullptr || surface->format->palette == nullptr)
        return false;
    const SDL_Color* colours = surface->format->palette->colors;
    std::vector<uint8_t> rgb(static_cast<size_t>(surface->w) * surface->h * 3);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const SDL_Color& c = colours[pixels[y * surface->pitch + x]];
            uint8_t* out = &rgb[(static_cast<size_t>(y) * surface->w + x) * 3];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
        }
    }
    g_screen.flip();
    return writePng(path, rgb.data(), surface->w, surface->h);
}

// The build's gfx folder as a program path on drive Z: (the root of the file system).
std::string defaultSkinPath() {
    std::string path = std::string("z:") + LMV_BUILD_DIR + "/gfx/gui_92.raw";
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string skinPath = argc > 1 ? argv[1] : defaultSkinPath();
    const std::string outDir = argc > 2 ? argv[2] : std::string(LMV_BUILD_DIR) + "/contact_sheet";
    std::filesystem::create_directories(outDir);

    host::initDrives();
    static StdioFileHandler stdio;  // registered for the whole run, as the program does
    g_fileSystem.addHandler(&stdio);
    if (!g_screen.open() || !g_screen.setVideoMode(800, 600, 8)) return 1;
    const Palette palette = normalDrawingPalette();
    g_screen.setPalette(palette.bytes(), 0, 256);

    int result = 0;
    {
        Picture skin;
        if (skin.loadTarga(skinPath.c_str()) == 0) {
            std::fprintf(stderr, "cannot load the skin %s\n", skinPath.c_str());
            result = 1;
        } else {
            SheetScreen sheet;
            sheet.setSkin(&skin);
            const struct {
                const char* name;
                void (*draw)(SheetScreen&, Picture&);
            } pages[] = {
                {"atlas", [](SheetScreen&, Picture& s) { drawAtlasPage(s); }},
                {"widgets", drawWidgetPage},
                {"text_and_icons", drawTextAndIconPage},
            };
            for (const auto& page : pages) {
                page.draw(sheet, skin);
                const std::string path = outDir + "/" + page.name + ".png";
                if (!screenshot(path)) {
                    std::fprintf(stderr, "cannot write %s\n", path.c_str());
                    result = 1;
                } else {
                    std::printf("%s\n", path.c_str());
                }
            }
        }
    }
    g_screen.close();
    SDL_Quit();
    return result;
}
