#pragma once
// Drawing the requester's list: the machine, drive, directory and file rows with their fills,
// names, icons, texts and previews, from the rows of formats/list_rows.h, and the filled
// rectangle that the rows and the worker pages' progress bars use.

#include <vector>

#include "formats/list_rows.h"

class Application;

// Fills the rectangle between two corners with one palette index; the far row and column are
// not filled, and everything outside the screen is left alone. Locks the screen for the fill;
// nothing when the lock fails.
void fillRect(int x1, int y1, int x2, int y2, int colour);

// Draws the rows of this step (trackListRows gives them) with the Application's skin and fonts.
void drawListRows(Application& app, const std::vector<ListRow>& rows);

// What the requester's step calls: tracks the rows (recording the pressed and released rows in
// the tree) and draws them. Gives whether a row is hovered.
bool drawDriveRows(Application& app, DirectoryTree& tree, const ListView& view,
                   const ListPointer& pointer);
