#pragma once
// The rows of the requester's list as one step draws them: which rows are in view, where, in
// which colour, which is under the pointer, and the rows the pointer pressed and released.
// Pure: the drawing itself (fills, texts, icons, previews) is the requester's, from these rows.
//
// Hit tests use only the visible list (screen rows 14..451): a row scrolled under the title
// strip or below the list cannot be pressed through the strip.

#include <cstdint>
#include <vector>

#include "formats/directory_tree.h"

constexpr int kListTop = 14;      // first screen row of the list
constexpr int kListBottom = 452;  // first screen row below the list
constexpr int kListRight = 784;   // rows are filled up to here, exclusive
constexpr int kScrollbarWidth = 16;

enum class RowType { Machine, Drive, Directory, File };

struct ListRow {
    RowType type = RowType::Machine;
    const MachineNode* machine = nullptr;
    DriveNode* drive = nullptr;
    EntryNode* node = nullptr;
    int x = 0;            // the row's indent
    int screenY = 0;      // list y less the scroll
    int fillHeight = 0;   // rows filled: screenY .. screenY + fillHeight
    int hoverHeight = 0;  // rows the pointer hovers it in: screenY .. screenY + hoverHeight - 1
    bool hovered = false;
    int colour = 0;         // palette index of the fill
    bool selected = false;  // the selected drive, directory or entry
};

// The pointer as the requester's step sees it.
struct ListPointer {
    int x = 0, y = 0;             // the pointer of the previous step: every hit test uses these
    bool button = false;          // the button now
    bool previousButton = false;  // the button in the previous step
    int nowX = 0, nowY = 0;       // the pointer now (the click on empty list space)
    bool thumbDragging = false;
};

struct ListView {
    int scroll = 0;
    bool togglePending = false;  // a directory click waits to be carried out
    int toggleCountdown = 0;
};

// Collects the rows drawn this step, in drawing order (machine, each drive and below it its
// entries, each expanded directory's children right after its row), records the pressed and
// released drive, directory and file rows in the tree, and clears the pressed and released
// entry rows and the selected entry on a click on empty list space. Gives whether a row is
// hovered.
bool trackListRows(DirectoryTree& tree, const ListView& view, const ListPointer& pointer,
                   std::vector<ListRow>* rows);

// The texts and pictures of a row, in the requester's three fonts.
enum class RowFont { Text, Label, Button };
struct RowText {
    char text[kEntryNameSize] = {};
    int x = 0, y = 0;
    RowFont font = RowFont::Text;
    // The column the text must end before, so that a long name does not run into the columns
    // beside it (shortened with "..." where it would); 0: none.
    int right = 0;
};
// Where a file row's name ends: before the size column (at 540), with a little room.
constexpr int kFileNameRight = 536;

// Icons of the file kinds and folders, as rectangles of the interface picture.
struct RowIcon {
    int sourceX = 0, sourceY = 0, width = 0, height = 0;
    int x = 0, y = 0;
};
struct RowContent {
    RowText texts[6];
    int textCount = 0;
    bool hasIcon = false;
    RowIcon icon;
    bool hasPreview = false;  // the entry's preview at (x + 16, screenY + 1)
};
// What a row shows. Dates are converted with localDateOf.
void rowContent(const ListRow& row, RowContent* content);
