#pragma once
// The interface pictures, drawn from code: the skin atlas, the menus and the five full-screen
// backgrounds. Each builder returns a finished 800 x 600 canvas of interface palette indices.

#include <cstdint>
#include <vector>

#include "assets/canvas.h"
#include "engine/atlas.h"
#include "engine/command_table.h"

constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

Canvas buildSkin();              // gui_92: every bar, piece, glyph, sprite and command icon
Canvas buildMenus();             // menu_02: marking-menu ring, option-popup backdrops, alert icon
Canvas buildSetupBackground();   // setup_09
Canvas buildLightBackground();   // light_12
Canvas buildAboutBackground();   // about_02
Canvas buildFileBackground();    // file_06
Canvas buildRecordBackground();  // move_05

// The splash title card as rows of red, green, blue.
std::vector<uint8_t> buildSplash(const uint8_t* palette, int* width, int* height);

// The cell of the skin that a piece of the atlas table is, and a command icon's cell (its
// normal and its highlighted form), for PaintingCell.
CellRecord::Cell skinCell(AtlasPiece piece);
CellRecord::Cell iconCell(const CommandInfo& command);
// The skin drawn with every pixel recorded in `record` (see CellRecord).
Canvas buildSkin(CellRecord* record);

// The parts of the skin, each painting its own rectangles.
void paintSkinFonts(Canvas& skin);
void paintSkinBars(Canvas& skin);
void paintSkinWidgets(Canvas& skin);
void paintFrameStripPieces(Canvas& skin);
void paintLightSetupPieces(Canvas& skin);
void paintPointerSprites(Canvas& skin);
void paintFileIcons(Canvas& skin);
void paintCommandIcons(Canvas& skin);
// Pieces that live inside command icon cells; painted after the icons.
void paintSharedIconPixels(Canvas& skin);

// Small drawing recipes shared by the skin and the backgrounds, so the same kind of thing
// looks the same everywhere.
namespace look {
// A raised button face: lit top-left, shaded bottom-right, a dark outline.
void raised(Canvas& c, int x, int y, int w, int h, uint8_t body);
// A sunken well: shaded top-left, lit bottom-right.
void sunken(Canvas& c, int x, int y, int w, int h, uint8_t body);
// An empty 32 x 32 command slot as the setup screen shows it.
void emptySlot(Canvas& c, int x, int y);
// A light caption on the dark desk.
void caption(Canvas& c, const char* text, int x, int y);
// Text centred on a column.
void centredText(Canvas& c, const char* text, int centreX, int y, uint8_t ink, uint8_t shadow = 0);
}  // namespace look
