// The top and bottom bars of the desk, the pieces that show state in the top bar and the
// ruler markers of the bottom bar.

#include <cstdio>

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"
#include "engine/atlas.h"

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

void barBackground(Canvas& c, const AtlasRect& bar) {
    c.fill(bar.x, bar.y, bar.w, bar.h, ui::kSlate);
    c.hline(bar.x, bar.y, bar.w, ui::kMist);
    c.hline(bar.x, bar.y + 11, bar.w, ui::kGraphite);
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
    {
        PaintingCell cell(c, skinCell(AtlasTopBar));
        barBackground(c, atlasRect(AtlasTopBar));
        for (int k = 0; k < 4; ++k) menuButton(c, 596 + 22 * k, 0, k + 1, false);
        setupButton(c, 684, 0, false);
        wellColumns(c, kStateWellX, kStateWellEnd - kStateWellX, 0);
        c.vline(kStateWellX - 1, 1, 10, ui::kGraphite);
    }
    // The lit forms the desk draws over them.
    for (int k = 0; k < kUserMenuLitCount; ++k) {
        const AtlasPiece piece = static_cast<AtlasPiece>(AtlasUserMenuLit + k);
        PaintingCell cell(c, skinCell(piece));
        menuButton(c, atlasRect(piece).x, atlasRect(piece).y, k + 1, true);
    }
    PaintingCell cell(c, skinCell(AtlasSetupLit));
    setupButton(c, atlasRect(AtlasSetupLit).x, atlasRect(AtlasSetupLit).y, true);
}

void statePieces(Canvas& c) {
    // All slot pieces start as the empty well, so any cut of 12, 13 or 15 columns is whole.
    // The light and layout pieces share one column of slots, cut at 12 or 15 wide.
    const AtlasRect& pen = atlasRect(AtlasPenBlack);
    const AtlasRect& layoutOff = atlasRect(AtlasLayoutOff);
    for (AtlasPiece piece : {AtlasPenBlack, AtlasPenBlue, AtlasPenRed, AtlasPenEraser}) {
        PaintingCell cell(c, skinCell(piece));
        wellColumns(c, atlasRect(piece).x, atlasRect(piece).w, atlasRect(piece).y);
    }
    {
        PaintingCell cell(c, skinCell(AtlasLightLayoutColumn));
        for (AtlasPiece piece : {AtlasLayoutOff, AtlasLightOn, AtlasLayoutOn})
            wellColumns(c, layoutOff.x, layoutOff.w, atlasRect(piece).y);
    }
    for (AtlasPiece piece : {AtlasSoundNoOutput, AtlasSoundMuted, AtlasSoundPlaying}) {
        PaintingCell cell(c, skinCell(piece));
        wellColumns(c, atlasRect(piece).x, atlasRect(piece).w, atlasRect(piece).y);
    }

    // Pencils, drawn diagonally: k = ink colour.
    static const char* const kPencil[] = {
        "..........oo.", ".........oBBo", "........oBBo.", ".......oBBo..", "......oBBo...",
        ".....oBBo....", "....oBBo.....", "...oBBo......", "..oPPo.......", ".oKo.........",
    };
    auto pencil = [&](AtlasPiece piece, uint8_t body, uint8_t tip) {
        PaintingCell cell(c, skinCell(piece));
        const int y = atlasRect(piece).y;
        char legend[40];
        std::snprintf(legend, sizeof legend, "o13 B%d P30 K%d", body, tip);
        c.pattern(pen.x + 1, y + 1, kPencil, 10, legend);
    };
    pencil(AtlasPenBlack, ui::kCharcoal, ui::kBlack);
    pencil(AtlasPenBlue, ui::kAccent, ui::kAccentDeep);
    pencil(AtlasPenRed, ui::kRed, ui::kDarkRed);
    static const char* const kEraser[] = {
        ".....oooooo..", "....oRRRRRRo.", "...oRRRRRRo..", "..oWWWRRRo...",
        ".oWWWWRRo....", "oWWWWWWo.....", ".oooooo......",
    };
    const AtlasRect& eraser = atlasRect(AtlasPenEraser);
    {
        PaintingCell cell(c, skinCell(AtlasPenEraser));
        c.pattern(eraser.x + 2, eraser.y + 3, kEraser, 7, "o13 R19 W31");
    }

    // Light table on: a lamp.
    static const char* const kLamp[] = {
        "...oooo...", "..oYYYYo..", ".oYYWYYYo.", ".oYYYYYYo.",
        "..oYYYYo..", "...oAAo...", "...oooo...", "....oo....",
    };
    const AtlasRect& lightOn = atlasRect(AtlasLightOn);
    PaintingCell column(c, skinCell(AtlasLightLayoutColumn));
    c.pattern(lightOn.x + 1, lightOn.y + 2, kLamp, 8, "o13 Y5 W2 A26");
    // Layout shown: a small sheet with red layout lines.
    static const char* const kLayout[] = {
        ".ooooooooo..", ".oWWWWWWWo..", ".oWRRRRWWo..", ".oWWWWRWWo..",
        ".oWRRWWRWo..", ".oWWRRRWWo..", ".ooooooooo..",
    };
    const AtlasRect& layoutOn = atlasRect(AtlasLayoutOn);
    c.pattern(layoutOn.x + 1, layoutOn.y + 2, kLayout, 7, "o13 W2 R4");
}

// Sound: a speaker, with waves (playing), a red cross (muted) or greyed (no output).
void soundPieces(Canvas& c) {
    static const char* const kSpeaker[] = {
        "...o........", "..oo........", "ooSo........", "oSSo........",
        "ooSo........", "..oo........", "...o........",
    };
    {
        const AtlasRect& sound = atlasRect(AtlasSoundNoOutput);
        PaintingCell cell(c, skinCell(AtlasSoundNoOutput));
        c.pattern(sound.x + 1, sound.y + 2, kSpeaker, 7, "o11 S9");
        c.line(sound.x + 1, sound.y + 10, sound.x + 12, sound.y + 1, ui::kDarkRed);
    }
    {
        const AtlasRect& playing = atlasRect(AtlasSoundPlaying);
        PaintingCell cell(c, skinCell(AtlasSoundPlaying));
        c.pattern(playing.x + 1, playing.y + 2, kSpeaker, 7, "o13 S7");
        static const char* const kWaves[] = {
            "......#..#.", ".......#..#", "....#..#..#", "....#..#..#",
            "....#..#..#", ".......#..#", "......#..#.",
        };
        c.pattern(playing.x + 2, playing.y + 2, kWaves, 7, "#3");
    }
    const AtlasRect& muted = atlasRect(AtlasSoundMuted);
    PaintingCell cell(c, skinCell(AtlasSoundMuted));
    c.pattern(muted.x + 1, muted.y + 2, kSpeaker, 7, "o13 S7");
    static const char* const kCross[] = {
        "#...#", ".#.#.", "..#..", ".#.#.", "#...#",
    };
    c.pattern(muted.x + 7, muted.y + 3, kCross, 5, "#4");
}

void bottomBar(Canvas& c) {
    PaintingCell cell(c, skinCell(AtlasBottomBar));
    const AtlasRect& bar = atlasRect(AtlasBottomBar);
    const int y = bar.y;
    c.fill(bar.x, y, bar.w, bar.h, ui::kSlate);
    c.hline(bar.x, y, bar.w, ui::kCharcoal);
    c.hline(bar.x, y + 1, bar.w, ui::kMist);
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
    const AtlasRect& current = atlasRect(AtlasRulerCurrent);
    const AtlasRect& currentDragged = atlasRect(AtlasRulerCurrentDragged);
    {
        PaintingCell cell(c, skinCell(AtlasRulerCurrent));
        c.pattern(current.x, current.y, kCurrent, current.h, "o29 A28");
    }
    {
        PaintingCell cell(c, skinCell(AtlasRulerCurrentDragged));
        c.pattern(currentDragged.x, currentDragged.y, kCurrent, currentDragged.h, "o29 A27");
    }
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
    const AtlasRect& start = atlasRect(AtlasRulerStart);
    const AtlasRect& end = atlasRect(AtlasRulerEnd);
    const AtlasRect& startDragged = atlasRect(AtlasRulerStartDragged);
    const AtlasRect& endDragged = atlasRect(AtlasRulerEndDragged);
    PaintingCell cell(c, skinCell(AtlasRulerRangeMarkers));
    c.fill(start.x, start.y, endDragged.x + endDragged.w - start.x, start.h, ui::kClear);
    c.pattern(start.x, start.y, kStart, start.h, "o13 A11");
    c.pattern(end.x, end.y, kEnd, end.h, "o13 A11");
    c.pattern(endDragged.x, endDragged.y, kEndDragged, endDragged.h, "o29 A27");
    c.pattern(startDragged.x, startDragged.y, kStart, startDragged.h, "o29 A27");
    // Whatever the dragged start put into the shared columns is cleared again.
    c.fill(startDragged.x, startDragged.y, end.x + end.w - startDragged.x, end.h, ui::kClear);
}

}  // namespace

void paintSkinBars(Canvas& skin) {
    topBar(skin);
    statePieces(skin);
    soundPieces(skin);
    bottomBar(skin);
    rulerMarkers(skin);
}
