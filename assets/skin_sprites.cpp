// Pointer sprites and the requester's file-kind and folder icons. Sprites are shaped: clear
// around the shape, a dark outline round a light body so they read on any background.

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "engine/atlas.h"

namespace {

// Each space-separated entry pairs one pattern character with a number; this one legend is shared
// by every pointer sprite, so a letter means the same thing in all their tables.
constexpr const char* kSpriteLegend = "X14 o13 .2 g9 b28 B27 y5 a25 r19";

// The scissors' drawing reaches two columns past the sprite that is cut from it: its cell is
// the table's wider one.
void sprite(Canvas& c, AtlasPiece piece, const char* const* rows) {
    // Only the cell switches to the wider scissors art; the fill and the pattern below still use
    // the scissors sprite's own rectangle, so the two extra columns are never cleared here.
    PaintingCell cell(c, skinCell(piece == AtlasScissors ? AtlasScissorsArt : piece));
    const AtlasRect& r = atlasRect(piece);
    // Clearing the whole rectangle first means any pixel the pattern does not set stays clear.
    c.fill(r.x, r.y, r.w, r.h, ui::kClear);
    // Exactly r.h rows are read from the table, so each table passed in must hold at least as many
    // rows as its sprite's rectangle is tall.
    c.pattern(r.x, r.y, rows, r.h, kSpriteLegend);
}

void pointers(Canvas& c) {
    static const char* const kCrosshair[] = {
        "      XXX      ", "      X.X      ", "      X.X      ", "      X.X      ",
        "      XXX      ", "               ", "XXXXX     XXXXX", "X...X  X  X...X",
        "XXXXX     XXXXX", "               ", "      XXX      ", "      X.X      ",
        "      X.X      ", "      X.X      ", "      XXX      ",
    };
    static const char* const kHand[] = {
        "      XX          ", "     X..X         ", "     X..X         ", "     X..XXX       ",
        "     X..X..XX     ", "     X..X..X.XX   ", "  XX X..X..X.X.X  ", " X..XX........X.X ",
        " X...X..........X ", "  X.............X ", "  X.............X ", "   X............X ",
        "   X...........X  ", "    X..........X  ", "     X........X   ", "     X........X   ",
        "     XXXXXXXXXX   ",
    };
    static const char* const kArrow[] = {
        "X              ", "XX             ", "X.X            ", "X..X           ",
        "X...X          ", "X....X         ", "X.....X        ", "X......X       ",
        "X.......X      ", "X........X     ", "X.........X    ", "X......XXXXX   ",
        "X...X..X       ", "X..XX..X       ", "X.X  X..X      ", "XX   X..X      ",
        "      XX       ",
    };
    static const char* const kPen[] = {
        "XX            ", "X.XX          ", "X...XX        ", " X.BBBXX      ",
        " X.BBBBBXX    ", "  XBBBBBBBXX  ", "   XXBBBBBBBX ", "     XXBBBBBBX",
        "       XXBBBBX", "         XXBX ", "           X  ",
    };
    // Every border row and column alternates 'X' and '.', so the outline shows both legend
    // colours.
    static const char* const kSelection[] = {
        "XX.XX.XX.XX.X", "X           X", ".           .", "X     X     X", "X     X     X",
        ".           .", "X  XX . XX  X", ".           .", "X     X     X", "X     X     X",
        ".           .", "X           X", "XX.XX.XX.XX.X",
    };
    static const char* const kScissors[] = {
        " XXX     XXX", "X...X   X...X", "X...X   X...X", " XX.X X.XX  ", "   X.XX.X   ",
        "    X..X    ", "     XX     ",  "    X..X    ",  "   X.XX.X   ", "   X.X X.X  ",
        "  X.X   X.X ", "  X.X   X.X ",  " X.X     X.X",  " X.X     X.X", "X.X       X.",
        "X.X        X", "XX          ",  "X           ",
    };
    static const char* const kSheet[] = {
        "    XXXXXXXXXXXXXX", "   X.............X",  "   X.............X", "  X.............X ",
        "  X.............X ", " X.............X  ",  " X.............X  ", "X.............X   ",
        "X.............X   ", "XXXXXXXXXXXXXXX    ", "                  ", "                  ",
    };
    // The 'b' rows shift right by one column every other row, and below them three small boxes of
    // 'X' hold a 'B' each; the blank rows that follow pad the table out.
    static const char* const kCloud[] = {
        "                    ", "       XXXX         ", "     XX....XX       ",
        "    X........X      ", "  XXX.........XX    ", " X..............X   ",
        "X................X  ", "X................X  ", " X..............XX  ",
        "  XXXXXXXXXXXXXXX   ", "                    ", "   b    b    b      ",
        "    b    b    b     ", "   b    b    b      ", "    b    b    b     ",
        "                    ", "  XXX   XXX   XXX   ", "  XBX   XBX   XBX   ",
        "  XXX   XXX   XXX   ", "                    ", "                    ",
        "                    ", "                    ", "                    ",
        "                    ", "                    ", "                    ",
        "                    ", "                    ", "                    ",
        "                    ", "                    ",
    };
    static const char* const kMagnifier[] = {
        "   XXXXX     ", "  X.....X    ", " X.gg....X   ", "X.g......X   ", "X.g......X   ",
        "X........X   ", "X........X   ", "X........X   ", " X......X    ", "  X....XX    ",
        "   XXXXoXX   ", "       XooX  ", "        XooX ", "         XooX", "          XoX",
        "           XX", "             ", "             ", "             ",
    };
    // Each call sets up its own cell and clears only its own rectangle.
    sprite(c, AtlasCrosshair, kCrosshair);
    sprite(c, AtlasHand, kHand);
    sprite(c, AtlasArrow, kArrow);
    sprite(c, AtlasPen, kPen);
    sprite(c, AtlasSelection, kSelection);
    sprite(c, AtlasScissors, kScissors);
    sprite(c, AtlasSheet, kSheet);
    sprite(c, AtlasCloud, kCloud);
    sprite(c, AtlasFullScreenMagnifier, kMagnifier);
}

// A document page with a folded corner, 45 x 36, and room for a symbol.
void page(Canvas& c, int x, int y) {
    // The cell is the caller's.
    c.fill(x, y, 45, 36, ui::kClear);
    // The body is 26 wide and starts 9 columns in, leaving 9 clear columns on the left and 10 on
    // the right of the 45.
    const int px = x + 9, pw = 26;
    c.fill(px, y + 1, pw, 34, ui::kWhite);
    c.frame(px, y + 1, pw, 34, ui::kCharcoal);
    // Folded corner.
    for (int i = 0; i < 7; ++i) {
        // Row i clears its rightmost 7 - i pixels, cutting a triangle off the top-right corner
        // that includes the frame just drawn: row 0 clears px+19..px+25, row 6 only px+25.
        c.hline(px + pw - 7 + i, y + 1 + i, 7 - i, ui::kClear);
        // The diagonal runs one column left of each cleared run, from (px+18, y+1) to (px+24,
        // y+7), and forms the fold's edge.
        c.set(px + pw - 8 + i, y + 1 + i, ui::kCharcoal);
    }
    // This row closes the bottom of the fold at y+8, spanning px+18 to px+25.
    c.fill(px + pw - 8, y + 8, 8, 1, ui::kCharcoal);
    // The corner cut removed the top of the right frame edge, so it is redrawn from y+8 for 27
    // rows, down to y+34, the frame's bottom row.
    c.vline(px + pw - 1, y + 8, 27, ui::kCharcoal);
    for (int i = 0; i < 7; ++i) c.hline(px + pw - 8, y + 1 + i + 1 - 1, 0, ui::kMist);
    // Row y+2+j gets j shaded pixels starting at px+19, stopping just left of the diagonal: none
    // on row y+2, five on row y+7.
    for (int j = 0; j < 6; ++j) c.hline(px + pw - 7, y + 2 + j, j, ui::kMist);
    // A light line runs just inside the left frame edge, from y+2 to y+33.
    c.vline(px + 1, y + 2, 32, ui::kFrost);
}

void fileIcons(Canvas& c) {
    const AtlasRect& sound = atlasRect(AtlasSoundFileIcon);
    const AtlasRect& cutout = atlasRect(AtlasCutoutFileIcon);
    const AtlasRect& config = atlasRect(AtlasConfigFileIcon);
    const AtlasRect& picture = atlasRect(AtlasPictureFileIcon);
    const AtlasRect& folder = atlasRect(AtlasFolderIcon);
    const AtlasRect& open = atlasRect(AtlasFolderOpenIcon);
    // Sound: a note and a wave.
    {
        // page() leaves the cell to its caller, so each icon opens one before calling it; every
        // offset of the form "+ 9 + n" below is measured from the page body's left edge.
        PaintingCell cell(c, skinCell(AtlasSoundFileIcon));
        page(c, sound.x, sound.y);
        static const char* const kNote[] = {
            "......bbbbb", "......bbbbb", "......b...b", "......b...b",
            "......b...b", "......b...b", "......b...b", "...bbbb.bbb",
            "..bbbbbbbbb", "..bbbb.bbbb", "...bb...bb.",
        };
        c.pattern(sound.x + 9 + 4, sound.y + 10, kNote, 11, "b28");
        // The wave's row offset steps through 0, 1, 2, 1 for each pair of columns: columns 0-1 sit
        // at y+26, 2-3 at y+27, 4-5 at y+28, 6-7 at y+27, and the cycle repeats every 8 columns.
        for (int i = 0; i < 18; ++i)
            c.set(sound.x + 9 + 4 + i,
                  sound.y + 26 +
                      ((i / 2) % 4 == 0   ? 0
                       : (i / 2) % 4 == 2 ? 2
                                          : 1),
                  ui::kAccent);
    }
    // Cutout: a dashed rectangle with a drawing inside and scissors.
    {
        PaintingCell cell(c, skinCell(AtlasCutoutFileIcon));
        page(c, cutout.x, cutout.y);
        for (int i = 0; i < 16; ++i) {
            // Every third position is skipped, so the 16 positions give 11 dots with 5 gaps.
            if (i % 3 != 2) {
                c.set(cutout.x + 9 + 4 + i, cutout.y + 11, ui::kRed);
                c.set(cutout.x + 9 + 4 + i, cutout.y + 27, ui::kRed);
            }
        }
        // The sides span the 17 rows from y+11 to y+27 at body+4 and body+19, exactly where the
        // dashed top and bottom edges start and end, so the corners meet.
        for (int j = 0; j < 17; ++j) {
            if (j % 3 != 2) {
                c.set(cutout.x + 9 + 4, cutout.y + 11 + j, ui::kRed);
                c.set(cutout.x + 9 + 19, cutout.y + 11 + j, ui::kRed);
            }
        }
        c.ring(cutout.x + 9 + 12, cutout.y + 19, 4, ui::kCharcoal);
        c.line(cutout.x + 9 + 9, cutout.y + 23, cutout.x + 9 + 7, cutout.y + 26, ui::kCharcoal);
    }
    // Configuration: three sliders.
    {
        PaintingCell cell(c, skinCell(AtlasConfigFileIcon));
        page(c, config.x, config.y);
        for (int k = 0; k < 3; ++k) {
            const int sy = config.y + 13 + 7 * k;
            c.hline(config.x + 9 + 4, sy, 17, ui::kGraphite);
            // The three handles sit 12, 9 and 4 columns past body+6, so each slider shows a
            // different setting.
            const int kx = config.x + 9 + 6 + (k == 1 ? 9 : k == 2 ? 4 : 12);
            // The 3x5 handle is centred on its slider row, and the frame sits one pixel outside it
            // on every side.
            c.fill(kx, sy - 2, 3, 5, ui::kAccent);
            c.frame(kx - 1, sy - 3, 5, 7, ui::kAccentDeep);
        }
    }
    // Picture: sun and hills in a frame.
    {
        PaintingCell cell(c, skinCell(AtlasPictureFileIcon));
        page(c, picture.x, picture.y);
        c.fill(picture.x + 9 + 3, picture.y + 12, 19, 16, ui::kFrost);
        c.frame(picture.x + 9 + 3, picture.y + 12, 19, 16, ui::kGraphite);
        c.disc(picture.x + 9 + 16, picture.y + 16, 2, ui::kYellow);
        for (int i = 0; i < 17; ++i) {
            // Hill heights rise as i/2 to 3 at i = 7, jump to 5 at i = 8, then fall to 1 at i =
            // 16; each column ends at y+26, one row above the frame's bottom at y+27.
            const int h = i < 8 ? i / 2 : (16 - i) / 2 + 1;
            c.vline(picture.x + 9 + 4 + i, picture.y + 26 - h, h + 1, ui::kGreen);
        }
    }
    // Folders: closed and open.
    static const char* const kFolder[] = {
        "  oooooo                  ", " oaaaaaao                 ", "oaaaaaaaaooooooooooooooo  ",
        "oAAAAAAAAAAAAAAAAAAAAAAAo ", "oAAAAAAAAAAAAAAAAAAAAAAAo ", "oAAAAAAAAAAAAAAAAAAAAAAAo ",
        "oAAAAAAAAAAAAAAAAAAAAAAAo ", "oAAAAAAAAAAAAAAAAAAAAAAAo ", "oAAAAAAAAAAAAAAAAAAAAAAAo ",
        "oAAAAAAAAAAAAAAAAAAAAAAAo ", "oAAAAAAAAAAAAAAAAAAAAAAAo ", "oAAAAAAAAAAAAAAAAAAAAAAAo ",
        "oSSSSSSSSSSSSSSSSSSSSSSSo ", " ooooooooooooooooooooooo  ",
    };
    static const char* const kOpenFolder[] = {
        "  oooooo                  ", " oaaaaaao                 ", "oaaaaaaaaooooooooooooooo  ",
        "oaaWWWWWWWWWWWWWWWWWWWaao ", "oaaWWWWWWWWWWWWWWWWWWWaao ", "oaoooooooooooooooooooooooo",
        "oa oAAAAAAAAAAAAAAAAAAAAAo", "oaoAAAAAAAAAAAAAAAAAAAAAo ", "oaoAAAAAAAAAAAAAAAAAAAAAo ",
        "oooAAAAAAAAAAAAAAAAAAAAo  ", "ooAAAAAAAAAAAAAAAAAAAAAo  ", "oAAAAAAAAAAAAAAAAAAAAAo   ",
        "oSSSSSSSSSSSSSSSSSSSSSo   ", " oooooooooooooooooooooo   ",
    };
    {
        PaintingCell cell(c, skinCell(AtlasFolderIcon));
        c.fill(folder.x, folder.y, folder.w, folder.h, ui::kClear);
        // The closed and open folders share the letters o, a, A and S, but their legends give A
        // and S different numbers, and only the open one adds W.
        c.pattern(folder.x + 10, folder.y + 2, kFolder, 14, "o13 a26 A25 S26");
    }
    // This cell is not in a block, so it lasts until the function returns.
    PaintingCell cell(c, skinCell(AtlasFolderOpenIcon));
    c.fill(open.x, open.y, open.w, open.h, ui::kClear);
    c.pattern(open.x + 10, open.y + 2, kOpenFolder, 14, "o13 a26 A24 S25 W2");
}

}  // namespace

void paintPointerSprites(Canvas& skin) { pointers(skin); }

void paintFileIcons(Canvas& skin) { fileIcons(skin); }
