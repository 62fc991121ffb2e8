// The top and bottom bars of the desk, the pieces that show state in the top bar and the
// ruler markers of the bottom bar.

#include <cstdio>

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"

namespace {

constexpr int kStateWellX = 718;
constexpr int kStateWellEnd = 798;

// One column of the empty state well, top to bottom (12 rows).
constexpr uint8_t kWellColumn[12] = {ui::kMist,  ui::kGraphite, ui::kFrost, ui::kFrost,
                                     ui::kFrost, ui::kFrost,    ui::kFrost, ui::kFrost,
                                     ui::kFrost, ui::kFrost,    ui::kMist,  ui::kGraphite};

void wellColumns(Canvas& c, int x, int w, int y) {
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < 12; ++j) c.set(x + i, y + j, kWellColumn[j]);
}

void barBackground(Canvas& c, int y) {
    c.fill(0, y, 800, 12, ui::kSlate);
    c.hline(0, y, 800, ui::kMist);
    c.hline(0, y + 11, 800, ui::kGraphite);
}

// A small top-bar button, 12 rows high, with its top row at y.
void barButton(Canvas& c, int x, int y, int w, bool lit) {
    const uint8_t body = lit ? ui::kAccent : ui::kPanel;
    c.fill(x, y, w, 12, ui::kSlate);
    c.hline(x, y, w, ui::kMist);
    c.hline(x, y + 11, w, ui::kGraphite);
    c.fill(x + 1, y + 1, w - 2, 10, body);
    c.hline(x + 1, y + 1, w - 2, lit ? ui::kAccentLight : ui::kFrost);
    c.vline(x + 1, y + 1, 10, lit ? ui::kAccentLight : ui::kFrost);
    c.hline(x + 1, y + 10, w - 2, lit ? ui::kAccentDeep : ui::kGraphite);
    c.vline(x + w - 2, y + 1, 10, lit ? ui::kAccentDeep : ui::kGraphite);
}

void menuButton(Canvas& c, int x, int y, int number, bool lit) {
    barButton(c, x, y, 22, lit);
    drawDigitGlyph(c, static_cast<unsigned char>('0' + number), x + 12, y + 3,
                   lit ? ui::kWhite : ui::kCharcoal);
    // Three short lines before the number suggest a menu.
    for (int j = 0; j < 3; ++j)
        c.hline(x + 5, y + 3 + 2 * j, 4, lit ? ui::kAccentLight : ui::kStone);
}

void setupButton(Canvas& c, int x, int y, bool lit) {
    barButton(c, x, y, 33, lit);
    drawTinyString(c, "SETUP", x + 7, y + 3, lit ? ui::kWhite : ui::kCharcoal);
}

void topBar(Canvas& c) {
    barBackground(c, 0);
    for (int k = 0; k < 4; ++k) menuButton(c, 596 + 22 * k, 0, k + 1, false);
    setupButton(c, 684, 0, false);
    wellColumns(c, kStateWellX, kStateWellEnd - kStateWellX, 0);
    c.vline(kStateWellX - 1, 1, 10, ui::kGraphite);
    // The lit forms the desk draws over them.
    for (int k = 0; k < 4; ++k) menuButton(c, 262 + 22 * k, 268, k + 1, true);
    setupButton(c, 350, 268, true);
}

void statePieces(Canvas& c) {
    // All slot pieces start as the empty well, so any cut of 12, 13 or 15 columns is whole.
    wellColumns(c, 261, 15, 285);
    wellColumns(c, 261, 15, 297);
    wellColumns(c, 261, 15, 309);
    wellColumns(c, 261, 15, 321);
    wellColumns(c, 283, 15, 285);
    wellColumns(c, 283, 15, 297);
    wellColumns(c, 283, 15, 309);
    wellColumns(c, 315, 13, 285);
    wellColumns(c, 315, 13, 297);
    wellColumns(c, 315, 13, 309);

    // Pencils, drawn diagonally: k = ink colour.
    static const char* const kPencil[] = {
        "..........oo.", ".........oBBo", "........oBBo.", ".......oBBo..", "......oBBo...",
        ".....oBBo....", "....oBBo.....", "...oBBo......", "..oPPo.......", ".oKo.........",
    };
    auto pencil = [&](int y, uint8_t body, uint8_t tip) {
        char legend[40];
        std::snprintf(legend, sizeof legend, "o13 B%d P30 K%d", body, tip);
        c.pattern(262, y + 1, kPencil, 10, legend);
    };
    pencil(285, ui::kCharcoal, ui::kBlack);
    pencil(297, ui::kAccent, ui::kAccentDeep);
    pencil(309, ui::kRed, ui::kDarkRed);
    static const char* const kEraser[] = {
        ".....oooooo..", "....oRRRRRRo.", "...oRRRRRRo..", "..oWWWRRRo...",
        ".oWWWWRRo....", "oWWWWWWo.....", ".oooooo......",
    };
    c.pattern(263, 321 + 3, kEraser, 7, "o13 R19 W31");

    // Light table on: a lamp.
    static const char* const kLamp[] = {
        "...oooo...", "..oYYYYo..", ".oYYWYYYo.", ".oYYYYYYo.",
        "..oYYYYo..", "...oAAo...", "...oooo...", "....oo....",
    };
    c.pattern(284, 297 + 2, kLamp, 8, "o13 Y5 W2 A26");
    // Layout shown: a small sheet with red layout lines.
    static const char* const kLayout[] = {
        ".ooooooooo..", ".oWWWWWWWo..", ".oWRRRRWWo..", ".oWWWWRWWo..",
        ".oWRRWWRWo..", ".oWWRRRWWo..", ".ooooooooo..",
    };
    c.pattern(284, 309 + 2, kLayout, 7, "o13 W2 R4");
    // Sound: a speaker, with waves (playing), a red cross (muted) or greyed (no output).
    static const char* const kSpeaker[] = {
        "...o........", "..oo........", "ooSo........", "oSSo........",
        "ooSo........", "..oo........", "...o........",
    };
    c.pattern(316, 285 + 2, kSpeaker, 7, "o11 S9");
    c.line(316, 295, 327, 286, ui::kDarkRed);
    c.pattern(316, 309 + 2, kSpeaker, 7, "o13 S7");
    static const char* const kWaves[] = {
        "......#..#.", ".......#..#", "....#..#..#", "....#..#..#",
        "....#..#..#", ".......#..#", "......#..#.",
    };
    c.pattern(317, 309 + 2, kWaves, 7, "#3");
    c.pattern(316, 297 + 2, kSpeaker, 7, "o13 S7");
    static const char* const kCross[] = {
        "#...#", ".#.#.", "..#..", ".#.#.", "#...#",
    };
    c.pattern(322, 297 + 3, kCross, 5, "#4");
}

void bottomBar(Canvas& c) {
    const int y = 588;
    c.fill(0, y, 800, 12, ui::kSlate);
    c.hline(0, y, 800, ui::kCharcoal);
    c.hline(0, y + 1, 800, ui::kMist);
    // The ruler's track, slightly lighter, across x 184..667.
    c.fill(182, y + 1, 488, 11, ui::kPanel);
    c.vline(181, y + 1, 11, ui::kGraphite);
    c.vline(670, y + 1, 11, ui::kMist);
    c.hline(182, y + 1, 488, ui::kStone);
    // Captions in the small capitals; the numbers themselves are drawn by the program.
    drawTinyString(c, "FRAMES", 8, y + 4, ui::kGraphite);
    drawTinyString(c, "RANGE", 88, y + 4, ui::kGraphite);
    drawTinyString(c, "FRAME", 676, y + 4, ui::kGraphite);
    drawTinyString(c, "FPS", 751, y + 4, ui::kGraphite);
}

void rulerMarkers(Canvas& c) {
    static const char* const kCurrent[] = {
        "ooooooooooooo", ".oAAAAAAAAAo.", "..oAAAAAAAo..", "...oAAAAAo...", "....oAAAo....",
        ".....oAo.....", "......o......", "......o......", "......o......",
    };
    c.pattern(373, 417, kCurrent, 9, "o29 A28");
    c.pattern(391, 417, kCurrent, 9, "o29 A27");
    // Range start: a wedge whose straight edge is its right column; range end: its mirror in
    // columns 0..6. Columns 387..389 are shared by the end marker and the dragged start, so
    // both keep them clear.
    static const char* const kStart[] = {
        "...ooooooo", "....oAAAAo", ".....oAAAo", "......oAAo", ".......oAo", "........oo",
    };
    static const char* const kEnd[] = {
        "ooooooo...", "oAAAAo....", "oAAAo.....", "oAAo......", "oAo.......", "oo........",
    };
    static const char* const kEndDragged[] = {
        "....oooooo", "....oAAAAo", "....oAAAo.", "....oAAo..", "....oAo...", "....oo....",
    };
    c.fill(369, 443, 39, 6, ui::kClear);
    c.pattern(369, 443, kStart, 6, "o13 A11");
    c.pattern(380, 443, kEnd, 6, "o13 A11");
    c.pattern(398, 443, kEndDragged, 6, "o29 A27");
    c.pattern(387, 443, kStart, 6, "o29 A27");
    // Whatever the dragged start put into the shared columns is cleared again.
    c.fill(387, 443, 3, 6, ui::kClear);
}

}  // namespace

void paintSkinBars(Canvas& skin) {
    topBar(skin);
    statePieces(skin);
    bottomBar(skin);
    rulerMarkers(skin);
}
