// Pieces of the frame strip at the left of the desk: row bars, separators, the range bar,
// the start and end caps, range markers, second ticks and the current-frame mark.

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"
#include "engine/atlas.h"

namespace {

void rowBarAndSeparator(Canvas& c) {
    // Row bar: the right three columns of a row, 39 rows (272..310).
    {
        PaintingCell cell(c, skinCell(AtlasStripRowEdges));
        const AtlasRect& rowBar = atlasRect(AtlasStripRowBarTall);
        for (int j = rowBar.y; j < rowBar.y + rowBar.h; ++j) {
            c.set(rowBar.x, j, ui::kStone);
            c.set(rowBar.x + 1, j, ui::kPanel);
            c.set(rowBar.x + 2, j, ui::kGraphite);
        }
        // Separator under a row: a dark line and two rows of strip body; its right three columns
        // are the bottom of the row bar, so it is painted over it.
        const AtlasRect& separator = atlasRect(AtlasStripSeparatorTall);
        c.hline(separator.x, separator.y, separator.w, ui::kCharcoal);
        c.hline(separator.x, separator.y + 1, separator.w, ui::kGraphite);
        c.hline(separator.x, separator.y + 2, separator.w, ui::kStone);
    }
    PaintingCell cell(c, skinCell(AtlasStripRangeBarTall));
    // Range bar: two columns of accent beside rows inside the range (272..310).
    // Its foot (the two more rows under the tall rows) continues it.
    const AtlasRect& rangeBar = atlasRect(AtlasStripRangeBar);
    const AtlasRect& foot = atlasRect(AtlasStripRangeBarFoot);
    for (int j = rangeBar.y; j < foot.y + foot.h; ++j) {
        c.set(rangeBar.x, j, ui::kAccent);
        c.set(rangeBar.x + 1, j, ui::kAccentLight);
    }
}

void caps(Canvas& c) {
    const AtlasRect& start = atlasRect(AtlasStripStartCap);
    const AtlasRect& end = atlasRect(AtlasStripEndCap);
    {
        PaintingCell cell(c, skinCell(AtlasStripStartCap));
        c.fill(start.x, start.y, start.w, start.h, ui::kClear);
        // Start cap: rows 2..8 above the first frame; the rows below stay clear over the
        // thumbnail.
        look::raised(c, start.x, start.y + 2, 45, 7, ui::kGraphite);
        drawTinyString(c, "START", start.x + 13, start.y + 3, ui::kFrost);
        c.set(start.x, start.y + 2, ui::kClear);
        c.set(start.x + 44, start.y + 2, ui::kClear);
    }
    PaintingCell cell(c, skinCell(AtlasStripEndCap));
    c.fill(end.x, end.y, end.w, end.h, ui::kClear);
    // End cap: rows 11..17 below the last frame and its separator.
    look::raised(c, end.x, end.y + 11, 45, 7, ui::kGraphite);
    drawTinyString(c, "END", end.x + 17, end.y + 12, ui::kFrost);
    c.set(end.x, end.y + 17, ui::kClear);
    c.set(end.x + 44, end.y + 17, ui::kClear);
}

void rangeMarkers(Canvas& c) {
    const AtlasRect& start = atlasRect(AtlasStripStartMarker);
    const AtlasRect& startDragged = atlasRect(AtlasStripStartMarkerDragged);
    const AtlasRect& end = atlasRect(AtlasStripEndMarker);
    const AtlasRect& endDragged = atlasRect(AtlasStripEndMarkerDragged);
    PaintingCell cell(c, skinCell(AtlasStripRangeMarkers));
    c.fill(start.x, start.y, start.w, endDragged.y + endDragged.h - start.y, ui::kClear);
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
    c.pattern(start.x, start.y + 3, kStart, 11, "o29 A28");
    c.pattern(startDragged.x, startDragged.y + 3, kStart, 11, "o29 A27");
    c.pattern(end.x, end.y, kEnd, 10, "o29 A28");
    c.pattern(endDragged.x, endDragged.y, kEnd, 10, "o29 A27");
    // Rows 292..294 belong to both the end marker and the dragged start marker: clear.
    c.fill(startDragged.x, startDragged.y, startDragged.w, end.y + end.h - startDragged.y,
           ui::kClear);
}

void ticksAndMark(Canvas& c) {
    static const char* const kTick[] = {"..oo", "oooo", "..oo"};
    const AtlasRect& tick = atlasRect(AtlasStripSecondTick);
    {
        PaintingCell cell(c, skinCell(AtlasStripSecondTick));
        c.fill(tick.x, tick.y, tick.w, tick.h, ui::kClear);
        c.pattern(tick.x, tick.y, kTick, tick.h, "o13");
    }
    // Current-frame mark over the thumbnail: a bar on the left edge and an arrow from the
    // strip's right edge pointing at the frame; the middle stays clear.
    const AtlasRect& mark = atlasRect(AtlasStripCurrentMark);
    PaintingCell cell(c, skinCell(AtlasStripCurrentMark));
    c.fill(mark.x, mark.y, mark.w, mark.h, ui::kClear);
    c.fill(mark.x, mark.y, 2, mark.h, ui::kAccent);
    c.vline(mark.x + 2, mark.y, mark.h, ui::kAccentDeep);
    static const char* const kArrow[] = {
        "......oo", "....ooAo", "..ooAAAo", "ooAAAAAo",
        "ooAAAAAo", "..ooAAAo", "....ooAo", "......oo",
    };
    c.pattern(mark.x + 40, mark.y + 4, kArrow, 8, "o29 A28");
}

}  // namespace

void paintFrameStripPieces(Canvas& skin) {
    rowBarAndSeparator(skin);
    caps(skin);
    rangeMarkers(skin);
    ticksAndMark(skin);
}
