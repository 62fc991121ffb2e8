// The requester's rows drawn on the screen: fills, and a preview that the scroll cuts at the top.

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "formats/directory_tree.h"
#include "platform/dir_lister.h"
#include "storage/requester_disk.h"
#include "storage/requester_rows.h"
#include "tests/app/app_fixture.h"

namespace {

class RequesterRowsTest : public AppFixture {};

// The real disk's tree opened on c:\anims, laid out with Load Animation's probes.
struct AnimsTree {
    AnimsTree() {
        opened = tree.openPath("c:\\anims");
        PurposeProber prober(CmdLoad, files);
        tree.layoutRows(prober);
    }
    const RequesterEntry& entry(const std::string& name) {
        return tree.findChild(tree.selectedDirectory, name.c_str())->entry;
    }
    DirLister lister;
    DirListerSource source{lister};
    HostProbeFiles files;
    DirectoryTree tree{source};
    bool opened = false;
};

// An animation whose 90 x 72 preview has lightness y / 2 in every pixel of row y, so preview row
// r of the reduced picture is 64 + r.
void writeAnimation(const std::string& path) {
    std::vector<uint8_t> b = {'L', 'M', 'V', 'A', ' ', ' ', ' ', ' '};
    auto put = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    for (uint32_t v : {949u, 0x41C80000u, 0u, 9u, 0u, 9u, 720u, 576u}) put(v);
    for (int y = 0; y < 72; ++y) b.insert(b.end(), 90, static_cast<uint8_t>(0x40 | (y / 2)));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

TEST_F(RequesterRowsTest, PreviewScrolledUnderTheTopStartsAtScreenRowOne) {
    mkdir((root_ + "/anims").c_str(), 0755);
    writeAnimation(root_ + "/anims/walk.LMV");
    AnimsTree anims;
    ASSERT_TRUE(anims.opened);
    const RequesterEntry& walk = anims.entry("walk.LMV");
    ASSERT_NE(nullptr, walk.preview);
    ASSERT_EQ(72, walk.x);

    Surface screen = g_screen.lockSurfaceView();
    ASSERT_TRUE(screen.valid());
    for (int y = 0; y < screen.height; ++y) std::memset(screen.row(y), 0, screen.width);
    ListView view;
    view.scroll = walk.y + 10;  // the row starts at screen y -10
    ListPointer pointer;
    drawDriveRows(*app, anims.tree, view, pointer);

    screen = g_screen.lockSurfaceView();
    const int left = walk.x + 16;
    for (int y = 1; y < 27; ++y)
        for (int c = 0; c < 45; ++c)
            ASSERT_EQ(64 + y + 9, screen.row(y)[left + c]) << "screen row " << y << " column " << c;
    // Row 0 keeps the row's fill: the preview's row 9 is not drawn there.
    EXPECT_EQ(39, screen.row(0)[left]);
    EXPECT_EQ(39, screen.row(0)[left - 2]);
    // The fill ends one row before s + 38 and at column 783.
    EXPECT_EQ(39, screen.row(27)[783]);
    EXPECT_EQ(0, screen.row(27)[784]);
    EXPECT_EQ(39, screen.row(27)[walk.x]);
    EXPECT_EQ(0, screen.row(27)[walk.x - 1]);
    EXPECT_NE(39, screen.row(28)[700]) << "the next row or nothing";
    g_screen.releasePixels();
}

// A name longer than its column ends before the size column (at 540) instead of running over the
// size and the date: the columns between the name's end and the size's digits keep the row's
// fill, for a plain row and an animation's row alike.
TEST_F(RequesterRowsTest, ALongNameEndsBeforeTheSizeColumn) {
    mkdir((root_ + "/anims").c_str(), 0755);
    const std::string plain = std::string(150, 'w') + ".txt";
    const std::string animation = std::string(150, 'M') + ".LMV";
    std::ofstream(root_ + "/anims/" + plain) << "x";
    writeAnimation(root_ + "/anims/" + animation);
    AnimsTree anims;
    ASSERT_TRUE(anims.opened);
    ListView view;
    ListPointer pointer;
    pointer.x = pointer.y = 799;
    drawDriveRows(*app, anims.tree, view, pointer);

    Surface screen = g_screen.lockSurfaceView();
    ASSERT_TRUE(screen.valid());
    const struct {
        const char* name;
        int textTop;  // below the row's top
        uint8_t fill;
    } rows[] = {{plain.c_str(), 5, 43}, {animation.c_str(), 8, 39}};
    for (const auto& row : rows) {
        const RequesterEntry& e = anims.entry(row.name);
        ASSERT_LT(e.y + 20, kListBottom);
        // The name reaches near its column's end: it was shortened, not left out.
        bool nameNearEnd = false;
        for (int y = e.y + row.textTop; y < e.y + row.textTop + 8; ++y) {
            for (int x = kFileNameRight - 30; x < kFileNameRight; ++x)
                nameNearEnd |= screen.row(y)[x] != row.fill;
            for (int x = kFileNameRight; x < 560; ++x)
                ASSERT_EQ(row.fill, screen.row(y)[x]) << row.name[0] << " at " << x << ", " << y;
        }
        EXPECT_TRUE(nameNearEnd) << row.name[0];
    }
    g_screen.releasePixels();
}

}  // namespace
