#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fake_folders.h"
#include "formats/fill_rect.h"
#include "formats/list_rows.h"

namespace {

// Marks every file named *.lmv as a 100-frame animation, to get tall rows.
class TallProber final : public EntryProber {
public:
    void probe(const DirectoryTree&, EntryNode& file) override {
        const char* dot = std::strrchr(file.entry.name, '.');
        if (dot != nullptr && std::strcmp(dot, ".lmv") == 0) {
            file.entry.frames = 100;
            file.entry.fps = 25;
            file.entry.width = 720;
            file.entry.height = 576;
        }
    }
};

// C: with a folder of 30 animations: the list is far taller than the view.
class ListRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 30; ++i)
            disk.addPath("c:\\anims\\shot" + std::to_string(10 + i) + ".lmv");
        disk.addPath("c:\\anims\\notes.txt");
        disk.addPath("c:\\tmp", true);
        tree.reset(new DirectoryTree(disk));
        ASSERT_TRUE(tree->openPath("c:\\anims"));
        TallProber prober;
        tree->layoutRows(prober);
    }
    // The rows of one step with the pointer at (x, y), pressed (button now, not before),
    // released or just there.
    enum Button { Up, Press, Release, Held };
    std::vector<ListRow> step(int x, int y, Button button, int scroll = 0,
                              bool* hovered = nullptr) {
        ListView view;
        view.scroll = scroll;
        ListPointer p;
        p.x = p.nowX = x;
        p.y = p.nowY = y;
        p.button = button == Press || button == Held;
        p.previousButton = button == Release || button == Held;
        std::vector<ListRow> rows;
        bool any = trackListRows(*tree, view, p, &rows);
        if (hovered != nullptr) *hovered = any;
        return rows;
    }
    const ListRow* hoveredRow(const std::vector<ListRow>& rows) {
        for (const ListRow& r : rows)
            if (r.hovered) return &r;
        return nullptr;
    }
    EntryNode* child(const char* name) { return tree->findChild(tree->selectedDirectory, name); }

    FakeFolders disk;
    std::unique_ptr<DirectoryTree> tree;
};

TEST_F(ListRowsTest, RowsInViewInDrawingOrder) {
    std::vector<ListRow> rows = step(0, 0, Up);
    // Machine 20, A: 36, C: 52, anims 68, files from 88 at 39 each: the last in view starts at
    // 88 + 9 * 39 = 439.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(RowType::Machine, rows[0].type);
    EXPECT_EQ(RowType::Drive, rows[1].type);
    EXPECT_EQ(RowType::Drive, rows[2].type);
    EXPECT_EQ(RowType::Directory, rows[3].type);
    EXPECT_EQ(RowType::File, rows[4].type);
    EXPECT_EQ(88, rows[4].screenY);
    EXPECT_EQ(38, rows[4].fillHeight);
    EXPECT_EQ(439, rows.back().screenY);
    // Scrolled: rows from -16 on are drawn, and the drive's rows after its folder's children.
    rows = step(0, 0, Up, 88 + 29 * 39 - 100);
    EXPECT_GE(rows.front().screenY, -16);
    EXPECT_STREQ("notes.txt", rows[rows.size() - 3].node->entry.name);
    EXPECT_EQ(18, rows[rows.size() - 3].fillHeight);
    EXPECT_STREQ("tmp", rows[rows.size() - 2].node->entry.name);
    EXPECT_EQ(RowType::Drive, rows.back().type);
    for (const ListRow& r : rows) EXPECT_LT(r.screenY, kListBottom);
}

TEST_F(ListRowsTest, PressAndReleaseAreRecordedOnTheRowUnderThePointer) {
    step(300, 70, Press);  // the anims row, 68..86
    EXPECT_EQ(tree->selectedDirectory, tree->pressedDirectory);
    EXPECT_EQ(nullptr, tree->releasedDirectory);
    step(300, 86, Release);
    EXPECT_EQ(tree->selectedDirectory, tree->releasedDirectory);

    // A file row takes a release only after a press on a file row.
    step(300, 100, Release);
    EXPECT_EQ(nullptr, tree->releasedFile);
    step(300, 100, Press);
    EXPECT_EQ(child("shot10.lmv"), tree->pressedFile);
    step(300, 125, Release);  // a tall row hovers in 38 rows: 88..125
    EXPECT_EQ(child("shot10.lmv"), tree->releasedFile);
    step(300, 127, Release);
    EXPECT_EQ(child("shot11.lmv"), tree->releasedFile);

    step(45, 54, Press);  // the C: row, from x 40
    EXPECT_STREQ("C:", tree->pressedDrive->name);
    step(39, 54, Release);  // left of the row's indent
    EXPECT_EQ(nullptr, tree->releasedDrive);
    step(783, 54, Release);
    EXPECT_STREQ("C:", tree->releasedDrive->name);
    // Held or up: nothing new is recorded.
    tree->pressedDirectory = nullptr;
    step(300, 70, Held);
    step(300, 70, Up);
    EXPECT_EQ(nullptr, tree->pressedDirectory);
}

TEST_F(ListRowsTest, OnlyTheVisibleListTakesThePointer) {
    // Scrolled so that the third file row (list y 166) lies at screen y 6, under the title
    // strip: a press there reaches no row.
    const int scroll = 160;
    bool hovered = true;
    std::vector<ListRow> rows = step(300, 8, Press, scroll, &hovered);
    EXPECT_FALSE(hovered);
    EXPECT_EQ(nullptr, hoveredRow(rows));
    EXPECT_EQ(nullptr, tree->pressedFile);
    // The same row under the pointer at the list's first row is hovered.
    rows = step(300, 14, Press, scroll, &hovered);
    EXPECT_TRUE(hovered);
    EXPECT_EQ(child("shot12.lmv"), tree->pressedFile);
    // Below the list too: the rows drawn there are not hit.
    tree->pressedFile = nullptr;
    rows = step(300, 452, Press, 0, &hovered);
    EXPECT_FALSE(hovered);
    EXPECT_EQ(nullptr, tree->pressedFile);
    // While the thumb is dragged nothing is hovered.
    ListView view;
    ListPointer p;
    p.x = p.nowX = 300;
    p.y = p.nowY = 100;
    p.button = true;
    p.thumbDragging = true;
    EXPECT_FALSE(trackListRows(*tree, view, p, &rows));
    EXPECT_EQ(nullptr, tree->pressedFile);
}

TEST_F(ListRowsTest, AClickOnEmptyListSpaceClearsTheChosenEntry) {
    struct Case {
        int x, y;
        bool clears;
    };
    // The list ends at list y 88 + 30 * 39 + 19 + 20 + 16: scrolled to its end, empty space lies
    // below its last row.
    const int scroll = 88 + 30 * 39 + 19 + 20 + 16 - 200;
    const Case cases[] = {
        {300, 300, true},  {17, 300, true}, {16, 300, false},  // the scrollbar's column
        {300, 452, false},                                     // below the list
        {300, 10, false},                                      // the title strip
    };
    for (const Case& c : cases) {
        tree->selectedEntry = tree->pressedFile = tree->releasedFile = child("shot10.lmv");
        tree->pressedDirectory = tree->releasedDirectory = tree->selectedDirectory;
        bool hovered = true;
        step(c.x, c.y, Release, scroll, &hovered);
        EXPECT_FALSE(hovered) << c.x << "," << c.y;
        EXPECT_EQ(c.clears, tree->selectedEntry == nullptr) << c.x << "," << c.y;
        EXPECT_EQ(c.clears, tree->pressedFile == nullptr) << c.x << "," << c.y;
        EXPECT_EQ(c.clears, tree->releasedDirectory == nullptr) << c.x << "," << c.y;
        EXPECT_NE(nullptr, tree->selectedDirectory);
    }
}

TEST_F(ListRowsTest, Colours) {
    auto rowOf = [](const std::vector<ListRow>& rows, const void* node) {
        for (const ListRow& r : rows)
            if (r.node == node || r.drive == node) return r;
        return ListRow();
    };
    EntryNode* anims = tree->selectedDirectory;
    std::vector<ListRow> rows = step(300, 54, Up);
    EXPECT_EQ(32, rows[0].colour);
    EXPECT_EQ(50, rowOf(rows, tree->findDrive('C')).colour) << "selected and hovered";
    EXPECT_EQ(34, rowOf(rows, tree->findDrive('A')).colour);
    EXPECT_EQ(47, rowOf(rows, anims).colour);
    EXPECT_EQ(39, rowOf(rows, child("shot10.lmv")).colour);
    tree->selectedEntry = child("shot10.lmv");
    rows = step(300, 100, Up);
    EXPECT_EQ(42, rowOf(rows, child("shot10.lmv")).colour);

    // A pending toggle blinks the pressed directory: black while countdown & 3 is not 0.
    ListView view;
    ListPointer p;
    tree->pressedDirectory = anims;
    view.togglePending = true;
    for (int countdown = 0; countdown < 10; ++countdown) {
        view.toggleCountdown = countdown;
        trackListRows(*tree, view, p, &rows);
        EXPECT_EQ((countdown & 3) != 0 ? 38 : 36, rowOf(rows, anims).colour) << countdown;
    }
}

TEST_F(ListRowsTest, RowContent) {
    std::vector<ListRow> rows = step(0, 0, Up);
    RowContent content;
    rowContent(rows[3], &content);  // the anims folder at x 56
    EXPECT_STREQ("anims", content.texts[0].text);
    EXPECT_EQ(56 + 65, content.texts[0].x);
    EXPECT_EQ(68 + 6, content.texts[0].y);
    EXPECT_EQ(RowFont::Button, content.texts[0].font);
    EXPECT_TRUE(content.hasIcon);
    EXPECT_EQ(420, content.icon.sourceY) << "expanded";

    const ListRow& shot = rows[4];  // an animation at x 72, screen y 88
    rowContent(shot, &content);
    ASSERT_EQ(6, content.textCount);
    EXPECT_STREQ("shot10.lmv", content.texts[0].text);
    EXPECT_EQ(72 + 66, content.texts[0].x);
    EXPECT_EQ(88 + 8, content.texts[0].y);
    EXPECT_EQ(RowFont::Button, content.texts[0].font);
    EXPECT_STREQ(" 100 frames", content.texts[1].text);
    EXPECT_EQ(88 + 21, content.texts[1].y);
    EXPECT_STREQ("        ( 4.00s)", content.texts[2].text);
    EXPECT_EQ(72 + 146, content.texts[2].x);
    EXPECT_STREQ("(720 x 576)", content.texts[3].text);
    EXPECT_EQ(72 + 346, content.texts[3].x);
    EXPECT_EQ(664, content.texts[4].x);
    EXPECT_EQ(540, content.texts[5].x);
    EXPECT_EQ(RowFont::Button, content.texts[5].font);
    EXPECT_FALSE(content.hasIcon);
    EXPECT_FALSE(content.hasPreview);

    // A plain file: label font, text line s + 5, no frame texts.
    ListRow plain;
    plain.type = RowType::File;
    plain.node = child("notes.txt");
    plain.x = 72;
    plain.screenY = 200;
    rowContent(plain, &content);
    EXPECT_EQ(3, content.textCount);
    EXPECT_EQ(205, content.texts[0].y);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RowFont::Label, content.texts[i].font) << i;

    // A cutout: its icon, the text font, the label font when selected.
    plain.node->entry.kind = EntryCutout;
    rowContent(plain, &content);
    EXPECT_TRUE(content.hasIcon);
    EXPECT_EQ(195, content.icon.sourceX);
    EXPECT_EQ(552, content.icon.sourceY);
    EXPECT_EQ(RowFont::Text, content.texts[0].font);
    plain.selected = true;
    rowContent(plain, &content);
    EXPECT_EQ(RowFont::Label, content.texts[0].font);
}

// Names with bytes the fonts have no glyph for (UTF-8, Latin-1, a control character) show each
// such byte as the placeholder; the entry keeps the name as it is, so a click uses it.
// The rows in view are found by halves in each level's block; a walk over every node, the
// rule written out plainly, finds the same rows in the same order at every scroll, with folders
// open at several levels, and when the layout is stale the walk is what is done.
TEST(ListRowsInView, FoundByHalvesAsAWalkOverEveryNodeFindsThem) {
    FakeFolders disk;
    for (int i = 0; i < 400; ++i) disk.addPath("c:\\big\\file" + std::to_string(1000 + i) + ".lmv");
    for (int i = 0; i < 30; ++i) {
        disk.addPath("c:\\big\\dir" + std::to_string(10 + i), true);
        disk.addPath("c:\\big\\dir15\\inner" + std::to_string(10 + i) + ".txt");
    }
    disk.addPath("c:\\big\\dir15\\deeper\\last.lmv");
    disk.addPath("c:\\after.txt");
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\big\\dir15\\deeper"));
    TallProber prober;
    tree.layoutRows(prober);

    auto walk = [&](int scroll) {
        std::vector<const void*> rows;
        auto inView = [scroll](int y) { return y - scroll >= -16 && y - scroll < kListBottom; };
        std::function<void(const EntryNode*)> level = [&](const EntryNode* n) {
            for (; n != nullptr; n = n->next) {
                if (inView(n->entry.y)) rows.push_back(n);
                if (n->entry.isDirectory && n->entry.expanded) level(n->firstChild);
            }
        };
        const MachineNode* m = tree.machines();
        if (inView(m->y)) rows.push_back(m);
        for (const DriveNode* d = m->drives; d != nullptr; d = d->next) {
            if (inView(d->y)) rows.push_back(d);
            level(d->first);
        }
        return rows;
    };
    auto found = [&](int scroll) {
        ListView view;
        view.scroll = scroll;
        ListPointer pointer;
        std::vector<ListRow> rows;
        trackListRows(tree, view, pointer, &rows);
        std::vector<const void*> nodes;
        for (const ListRow& r : rows) {
            nodes.push_back(r.node != nullptr    ? static_cast<const void*>(r.node)
                            : r.drive != nullptr ? static_cast<const void*>(r.drive)
                                                 : static_cast<const void*>(r.machine));
            EXPECT_EQ(r.screenY + scroll, r.node != nullptr    ? r.node->entry.y
                                          : r.drive != nullptr ? r.drive->y
                                                               : r.machine->y);
        }
        return nodes;
    };
    ASSERT_GT(tree.listHeight, 16000);
    for (int scroll = -40; scroll < tree.listHeight + 40; scroll += 97)
        ASSERT_EQ(walk(scroll), found(scroll)) << "scroll " << scroll;
    for (int scroll : {0, 7, 19, 20, 39, 2000, tree.listHeight - 452, tree.listHeight})
        ASSERT_EQ(walk(scroll), found(scroll)) << "scroll " << scroll;

    // A changed tree not yet laid out again: every node is looked at.
    disk.addPath("c:\\big\\dir15\\deeper\\new.lmv");
    tree.expandDirectory(tree.selectedDirectory);
    ASSERT_FALSE(tree.layoutCurrent());
    const std::vector<const void*> all = found(0);
    EXPECT_FALSE(all.empty());
}

TEST(ListRowNames, BytesWithoutAGlyphShowAsPlaceholders) {
    FakeFolders disk;
    disk.addPath("c:\\anims\\caf\xc3\xa9.lmv");
    disk.addPath("c:\\anims\\d\xe9j\xe0", true);
    disk.addPath("c:\\anims\\tab\tname");
    DirectoryTree tree(disk);
    ASSERT_TRUE(tree.openPath("c:\\anims"));
    TallProber prober;
    tree.layoutRows(prober);
    struct Case {
        const char* name;
        RowType type;
        const char* shown;
    };
    const Case cases[] = {
        {"caf\xc3\xa9.lmv", RowType::File, "caf??.lmv"},
        {"d\xe9j\xe0", RowType::Directory, "d?j?"},
        {"tab\tname", RowType::File, "tab?name"},
    };
    for (const Case& c : cases) {
        EntryNode* const node = tree.findChild(tree.selectedDirectory, c.name);
        ASSERT_NE(nullptr, node) << c.shown;
        ListRow row;
        row.type = c.type;
        row.node = node;
        RowContent content;
        rowContent(row, &content);
        EXPECT_STREQ(c.shown, content.texts[0].text);
        EXPECT_STREQ(c.name, node->entry.name) << "the name itself stays as it is";
    }
}

TEST(FillRect, CornersEdgesAndClipping) {
    uint8_t pixels[8 * 6];
    Surface s{pixels, 8, 8, 6};
    auto filled = [&]() {
        std::string out;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) out += pixels[y * 8 + x] ? '#' : '.';
            out += '/';
        }
        return out;
    };
    struct Case {
        int x1, y1, x2, y2;
        const char* result;
    };
    const Case cases[] = {
        {1, 1, 3, 3, "......../.##...../.##...../......../......../......../"},
        {3, 3, 1, 1, "......../.##...../.##...../......../......../......../"},
        {2, 2, 2, 2, "......../......../......../......../......../......../"},
        {6, 4, 20, 20, "......../......../......../......../......##/......##/"},
        {1, -3, 2, 1, ".#....../......../......../......../......../......../"},
        {-1, 0, 3, 3, "......../......../......../......../......../......../"},
    };
    for (const Case& c : cases) {
        std::memset(pixels, 0, sizeof pixels);
        fillRectOn(s, c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(c.result, filled()) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

}  // namespace
