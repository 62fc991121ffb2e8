#include "formats/list_rows.h"

#include <cstdio>
#include <cstring>

#include "engine/atlas.h"
#include "engine/shown_text.h"
#include "formats/entry_text.h"

namespace {

constexpr int kHoverRight = 783;  // the last column a row can be hovered in

// One step's walk over the rows: collects those in view, tests the pointer against them and
// records the pressed and released rows.
struct RowWalk {
    DirectoryTree& tree;
    const ListView& view;
    const ListPointer& pointer;
    std::vector<ListRow>* rows;
    bool anyHovered = false;

    bool pressed() const { return pointer.button && !pointer.previousButton; }
    bool released() const { return !pointer.button && pointer.previousButton; }

    // Whether the row is in view this step; fills in its screen place.
    bool inView(ListRow* row, int listY) const {
        row->screenY = listY - view.scroll;
        return row->screenY >= -16 && row->screenY < kListBottom;
    }

    // Only the visible part of the list takes the pointer: a row scrolled under the title strip
    // (above row 14) is not hovered there.
    void testHover(ListRow* row) {
        const int x = pointer.x, y = pointer.y;
        row->hovered = !pointer.thumbDragging && y >= kListTop && y < kListBottom && x >= row->x &&
                       x <= kHoverRight && y >= row->screenY &&
                       y <= row->screenY + row->hoverHeight - 1;
        if (row->hovered) anyHovered = true;
    }

    void machine(const MachineNode* m) {
        ListRow row;
        row.type = RowType::Machine;
        row.machine = m;
        row.x = m->x;
        row.fillHeight = row.hoverHeight = 15;
        if (inView(&row, m->y)) {
            testHover(&row);
            row.colour = row.hovered ? 33 : 32;
            rows->push_back(row);
        }
    }

    void drive(DriveNode* d) {
        ListRow row;
        row.type = RowType::Drive;
        row.drive = d;
        row.x = d->x;
        row.fillHeight = row.hoverHeight = 15;
        row.selected = d == tree.selectedDrive;
        if (inView(&row, d->y)) {
            testHover(&row);
            row.colour = row.selected ? (row.hovered ? 50 : 49) : (row.hovered ? 35 : 34);
            if (row.hovered && pressed()) tree.pressedDrive = d;
            if (row.hovered && released()) tree.releasedDrive = d;
            rows->push_back(row);
        }
        entries(d->first);
    }

    // The first node of a level whose rows may reach into view. A level's nodes lie in one
    // block in list order, and a node's rows (its own and those of its children) all lie above
    // the next node's row, so the nodes above the view are passed over by halves: a folder of
    // 100,000 files costs a handful of looks in each step, not a walk over all of them.
    EntryNode* firstInView(EntryNode* first) const {
        if (!tree.layoutCurrent()) return first;
        const int32_t count = first->parent != nullptr  ? first->parent->childCount
                              : first->drive != nullptr ? first->drive->count
                                                        : 0;
        const bool block = first->parent != nullptr
                               ? first->parent->firstChild == first
                               : first->drive != nullptr && first->drive->first == first;
        if (!block || count < 2) return first;
        const int top = view.scroll - 16;
        int32_t low = 0, high = count - 1;  // the answer lies in low..high
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            if (first[middle + 1].entry.y < top) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return first + low;
    }

    void entries(EntryNode* first) {
        if (first == nullptr) return;
        for (EntryNode* node = firstInView(first); node != nullptr; node = node->next) {
            const RequesterEntry& e = node->entry;
            // This row and every one after it lie below the view.
            if (tree.layoutCurrent() && e.y - view.scroll >= kListBottom) break;
            ListRow row;
            row.node = node;
            row.x = e.x;
            if (inView(&row, e.y)) {
                if (e.isDirectory) {
                    directoryRow(node, &row);
                } else {
                    fileRow(node, &row);
                }
                rows->push_back(row);
            }
            if (e.isDirectory && e.expanded) entries(node->firstChild);
        }
    }

    void directoryRow(EntryNode* node, ListRow* row) {
        row->type = RowType::Directory;
        row->fillHeight = row->hoverHeight = 19;
        row->selected = node == tree.selectedDirectory;
        testHover(row);
        if (view.togglePending && node == tree.pressedDirectory &&
            (view.toggleCountdown & 3) != 0) {
            row->colour = 38;  // the clicked row blinks until its toggle is carried out
        } else if (view.togglePending && node == tree.pressedDirectory) {
            row->colour = row->hovered ? 37 : 36;
        } else {
            row->colour = row->selected ? (row->hovered ? 48 : 47) : (row->hovered ? 37 : 36);
        }
        if (row->hovered && pressed()) tree.pressedDirectory = node;
        if (row->hovered && released()) tree.releasedDirectory = node;
    }

    void fileRow(EntryNode* node, ListRow* row) {
        const RequesterEntry& e = node->entry;
        row->type = RowType::File;
        row->fillHeight = row->hoverHeight = e.isTall() ? 38 : 18;
        row->selected = node == tree.selectedEntry;
        testHover(row);
        if (!e.isTall()) {
            row->colour = row->hovered ? 44 : 43;
        } else if (row->selected) {
            row->colour = row->hovered ? 42 : 41;
        } else {
            row->colour = row->hovered ? 40 : 39;
        }
        if (row->hovered && pressed()) tree.pressedFile = node;
        if (row->hovered && released() && tree.pressedFile != nullptr) tree.releasedFile = node;
    }
};

void setText(RowText* t, const char* text, int x, int y, RowFont font) {
    std::snprintf(t->text, sizeof t->text, "%s", text);
    t->x = x;
    t->y = y;
    t->font = font;
}

// A folder or file name as the fonts can show it: the bytes without a glyph as the placeholder.
void setNameText(RowText* t, const char* name, int x, int y, RowFont font) {
    setText(t, name, x, y, font);
    showGlyphlessAsPlaceholder(t->text);
}

}  // namespace

bool trackListRows(DirectoryTree& tree, const ListView& view, const ListPointer& pointer,
                   std::vector<ListRow>* rows) {
    rows->clear();
    RowWalk walk{tree, view, pointer, rows};
    for (const MachineNode* m = tree.machines(); m != nullptr; m = m->next) {
        walk.machine(m);
        if (!m->expanded) continue;
        for (DriveNode* d = m->drives; d != nullptr; d = d->next) walk.drive(d);
    }
    // A click on empty list space clears the chosen entry. The pointer of now decides, and only
    // inside the visible list.
    const bool inList =
        pointer.nowY >= kListTop && pointer.nowY < kListBottom && pointer.nowX > kScrollbarWidth;
    if (!pointer.thumbDragging && !walk.anyHovered && walk.released() && inList) {
        tree.pressedDirectory = tree.releasedDirectory = nullptr;
        tree.pressedFile = tree.releasedFile = nullptr;
        tree.selectedEntry = nullptr;
    }
    return walk.anyHovered;
}

void rowContent(const ListRow& row, RowContent* content) {
    *content = RowContent();
    const int x = row.x, s = row.screenY;
    switch (row.type) {
        case RowType::Machine:
            setText(&content->texts[content->textCount++], row.machine->name, x + 4, s + 4,
                    RowFont::Button);
            return;
        case RowType::Drive:
            setText(&content->texts[content->textCount++], row.drive->name, x + 4, s + 4,
                    RowFont::Button);
            return;
        case RowType::Directory: {
            const RequesterEntry& e = row.node->entry;
            setNameText(&content->texts[content->textCount], e.name, x + 65, s + 6,
                        RowFont::Button);
            content->texts[content->textCount++].right = kListRight - 4;
            content->hasIcon = true;
            const AtlasRect& r = atlasRect(e.expanded ? AtlasFolderOpenIcon : AtlasFolderIcon);
            content->icon = RowIcon{r.x, r.y, r.w, r.h, x + 16, s + 1};
            return;
        }
        case RowType::File:
            break;
    }
    const RequesterEntry& e = row.node->entry;
    const bool animation = e.frames > 0;
    const bool plain = !e.isTall();
    const int t = animation ? s + 8 : s + 5;

    RowFont nameFont;
    if (animation) {
        nameFont = row.selected ? RowFont::Text : RowFont::Button;
    } else if (plain) {
        nameFont = RowFont::Label;
    } else {
        nameFont = row.selected ? RowFont::Label : RowFont::Text;
    }
    setNameText(&content->texts[content->textCount], e.name, x + 66, t, nameFont);
    content->texts[content->textCount++].right = kFileNameRight;

    if (e.kind >= EntrySound && e.kind <= EntryPicture) {
        static const AtlasPiece kIcons[] = {AtlasSoundFileIcon, AtlasCutoutFileIcon,
                                            AtlasConfigFileIcon, AtlasPictureFileIcon};
        const AtlasRect& r = atlasRect(kIcons[e.kind - EntrySound]);
        content->hasIcon = true;
        content->icon = RowIcon{r.x, r.y, r.w, r.h, x + 16, s + 1};
    }

    char text[kEntryTextSize];
    if (animation) {
        formatFrameCount(text, sizeof text, e.frames);
        setText(&content->texts[content->textCount++], text, x + 66, s + 21, RowFont::Text);
        formatDuration(text, sizeof text, e.frames, e.fps);
        setText(&content->texts[content->textCount++], text, x + 146, s + 21, RowFont::Text);
        formatFrameSize(text, sizeof text, e.width, e.height);
        setText(&content->texts[content->textCount++], text, x + 346, s + 21, RowFont::Text);
    }
    DateParts parts;
    formatDate(text, sizeof text, localDateOf(e.writeTime, &parts) ? &parts : nullptr);
    setText(&content->texts[content->textCount++], text, 664, t,
            plain ? RowFont::Label : RowFont::Text);
    formatFileSize(text, sizeof text, e.size);
    setText(&content->texts[content->textCount++], text, 540, t,
            plain ? RowFont::Label : RowFont::Button);
    content->hasPreview = e.preview != nullptr;
}
