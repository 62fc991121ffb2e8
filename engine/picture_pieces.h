#pragma once
// Named rectangles of the interface pictures beside the atlas: the about screen's picture
// (about_02.raw) and the menu picture (menu_02.raw). The picture generator paints each piece
// where its table says and the drawing code cuts it from there. Rectangles are (x, y, width,
// height) in picture pixels.

#include "engine/atlas.h"

// ---- about_02: the about screen. Each piece lands at the same place on the screen. ----
enum AboutPiece : int {
    // The light strips at the top and the bottom, each cut in a left and a right half.
    AboutTopStripLeft,
    AboutTopStripRight,
    AboutBottomStripLeft,
    AboutBottomStripRight,
    // The artwork, drawn over the plain fill of the screen's middle.
    AboutArtwork,
    kAboutPieceCount,
};

inline constexpr AtlasRect kAboutPieces[kAboutPieceCount] = {
    {0, 0, 400, 12},      // AboutTopStripLeft
    {400, 0, 400, 12},    // AboutTopStripRight
    {0, 588, 400, 12},    // AboutBottomStripLeft
    {400, 588, 400, 12},  // AboutBottomStripRight
    {300, 12, 500, 200},  // AboutArtwork
};

constexpr const AtlasRect& aboutRect(AboutPiece piece) { return kAboutPieces[piece]; }

// ---- menu_02: the menu picture ----
enum MenuPiece : int {
    // The marking menu's ring with its eight icon holes; it is square.
    MenuRing,
    // The option popup's backdrop, with holes for the three label buttons and the held icon:
    // for a popup right of its icon and for one left of it.
    MenuPopupRight,
    MenuPopupLeft,
    // The requester's alert icon on its error and alert pages.
    MenuAlertIcon,
    kMenuPieceCount,
};

inline constexpr AtlasRect kMenuPieces[kMenuPieceCount] = {
    {0, 0, 156, 156},     // MenuRing
    {342, 12, 184, 132},  // MenuPopupRight
    {157, 12, 184, 132},  // MenuPopupLeft
    {0, 160, 120, 100},   // MenuAlertIcon
};

constexpr const AtlasRect& menuRect(MenuPiece piece) { return kMenuPieces[piece]; }
