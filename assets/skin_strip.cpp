// Pieces of the frame strip at the left of the desk: row bars, separators, the range bar,
// the start and end caps, range markers, second ticks and the current-frame mark.

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"

namespace {

void rowBarAndSeparator(Canvas& c) {
    // Row bar: the right three columns of a row, 39 rows (272..310).
    for (int j = 272; j <= 310; ++j) {
        c.set(549, j, ui::kStone);
        c.set(550, j, ui::kPanel);
        c.set(551, j, ui::kGraphite);
    }
    // Separator under a row: a dark line and two rows of strip body; its right three columns
    // are the bottom of the row bar, so it is painted over it.
    c.hline(504, 308, 48, ui::kCharcoal);
    c.hline(504, 309, 48, ui::kGraphite);
    c.hline(504, 310, 48, ui::kStone);
    // Range bar: two columns of accent beside rows inside the range (272..310).
    for (int j = 272; j <= 310; ++j) {
        c.set(555, j, ui::kAccent);
        c.set(556, j, ui::kAccentLight);
    }
}

void caps(Canvas& c) {
    c.fill(640, 291, 48, 18, ui::kClear);
    c.fill(640, 311, 48, 18, ui::kClear);
    // Start cap: rows 2..8 above the first frame; the rows below stay clear over the thumbnail.
    look::raised(c, 640, 293, 45, 7, ui::kGraphite);
    drawTinyString(c, "START", 640 + 13, 294, ui::kFrost);
    c.set(640, 293, ui::kClear);
    c.set(684, 293, ui::kClear);
    // End cap: rows 11..17 below the last frame and its separator.
    look::raised(c, 640, 322, 45, 7, ui::kGraphite);
    drawTinyString(c, "END", 640 + 17, 323, ui::kFrost);
    c.set(640, 328, ui::kClear);
    c.set(684, 328, ui::kClear);
}

void rangeMarkers(Canvas& c) {
    c.fill(562, 264, 24, 58, ui::kClear);
    // Start: a corner bracket over the top-left of the first frame of the range, in rows 3..13.
    static const char* const kStart[] = {
        "oooooooooooooooooooooooo",
        "oAAAAAAAAAAAAAAAAAAAAAAo",
        "oAAooooooooooooooooooooo",
        "oAAo",
        "oAAo",
        "oAAo",
        "oAAo",
        "oAAo",
        "oAAo",
        "oAo.",
        "oo..",
    };
    // End: the mirrored bracket under the last frame, in rows 0..10.
    static const char* const kEnd[] = {
        "oo..",
        "oAo.",
        "oAAo",
        "oAAo",
        "oAAo",
        "oAAo",
        "oAAo",
        "oAAooooooooooooooooooooo",
        "oAAAAAAAAAAAAAAAAAAAAAAo",
        "oooooooooooooooooooooooo",
    };
    c.pattern(562, 264 + 3, kStart, 11, "o29 A28");
    c.pattern(562, 292 + 3, kStart, 11, "o29 A27");
    c.pattern(562, 281, kEnd, 10, "o29 A28");
    c.pattern(562, 308, kEnd, 10, "o29 A27");
    // Rows 292..294 belong to both the end marker and the dragged start marker: clear.
    c.fill(562, 292, 24, 3, ui::kClear);
}

void ticksAndMark(Canvas& c) {
    static const char* const kTick[] = {"..oo", "oooo", "..oo"};
    c.fill(684, 285, 4, 3, ui::kClear);
    c.pattern(684, 285, kTick, 3, "o13");
    // Current-frame mark over the thumbnail: a bar on the left edge and an arrow from the
    // strip's right edge pointing at the frame; the middle stays clear.
    c.fill(640, 265, 48, 16, ui::kClear);
    c.fill(640, 265, 2, 16, ui::kAccent);
    c.vline(642, 265, 16, ui::kAccentDeep);
    static const char* const kArrow[] = {
        "......oo", "....ooAo", "..ooAAAo", "ooAAAAAo",
        "ooAAAAAo", "..ooAAAo", "....ooAo", "......oo",
    };
    c.pattern(680, 265 + 4, kArrow, 8, "o29 A28");
}

}  // namespace

void paintFrameStripPieces(Canvas& skin) {
    rowBarAndSeparator(skin);
    caps(skin);
    rangeMarkers(skin);
    ticksAndMark(skin);
}
