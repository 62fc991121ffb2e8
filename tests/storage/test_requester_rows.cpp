// The requester's rows drawn on the screen: fills, and a preview that the scroll cuts at the top.

#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "engine/command_table.h"
#include "formats/directory_tree.h"
#include "platform/dir_lister.h"
#include "storage/requester_disk.h"
#include "storage/requester_rows.h"
#include "tests/app/app_fixture.h"

namespace {

class RequesterRowsTest : public AppFixture {};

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
    DirLister lister;
    DirListerSource source(lister);
    HostProbeFiles files;
    DirectoryTree tree(source);
    ASSERT_TRUE(tree.openPath("c:\\anims"));
    PurposeProber prober(CmdLoad, files);
    tree.layoutRows(prober);
    const RequesterEntry& walk = tree.findChild(tree.selectedDirectory, "walk.LMV")->entry;
    ASSERT_NE(nullptr, walk.preview);
    ASSERT_EQ(72, walk.x);

    Surface screen = g_screen.lockSurfaceView();
    ASSERT_TRUE(screen.valid());
    for (int y = 0; y < screen.height; ++y) std::memset(screen.row(y), 0, screen.width);
    ListView view;
    view.scroll = walk.y + 10;  // the row starts at screen y -10
    ListPointer pointer;
    drawDriveRows(*app, tree, view, pointer);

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

}  // namespace
