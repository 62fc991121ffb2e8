// The command icons are plain drawing code; they are compiled in here
// directly because the picture generator, not a library, owns them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "assets/command_icons.cpp"
#include "assets/command_icons_document.cpp"
#include "assets/command_icons_editing.cpp"
#include "assets/command_icons_kit.cpp"

namespace {

using IconPixels = std::array<uint8_t, 32 * 32>;

// The commands with an icon cell.
std::vector<int> iconIds() {
    std::vector<int> ids;
    for (const CommandInfo& row : g_commandTable)
        if (row.iconX >= 0) ids.push_back(row.id);
    return ids;
}

IconPixels render(int id, bool highlighted) {
    IconPixels px{};
    drawCommandIcon(id, highlighted, px.data(), 32);
    return px;
}

TEST(CommandIcons, EveryPixelIsOpaqueAndStaysInsideItsCell) {
    // Draw into a wider picture pre-filled with a marker, as the generator does.
    constexpr int kPitch = 48;
    constexpr uint8_t kMarker = 200;
    for (int id : iconIds())
        for (bool lit : {false, true}) {
            std::vector<uint8_t> buf(kPitch * 34, kMarker);
            drawCommandIcon(id, lit, buf.data() + kPitch, kPitch);
            for (int y = 0; y < 34; ++y)
                for (int x = 0; x < kPitch; ++x) {
                    uint8_t c = buf[y * kPitch + x];
                    bool inCell = y >= 1 && y <= 32 && x < 32;
                    if (!inCell) {
                        ASSERT_EQ(c, kMarker) << "id " << id << " lit " << lit
                                              << " wrote outside at " << x << "," << y;
                    } else {
                        ASSERT_GE(c, 2)
                            << "id " << id << " lit " << lit << " at " << x << "," << y - 1;
                        ASSERT_LE(c, 31)
                            << "id " << id << " lit " << lit << " at " << x << "," << y - 1;
                        ASSERT_NE(c, 16)
                            << "id " << id << " lit " << lit << " at " << x << "," << y - 1;
                    }
                }
        }
}

TEST(CommandIcons, AllIconsInBothFormsAreDistinct) {
    const std::vector<int> ids = iconIds();
    const size_t n = ids.size();
    std::vector<IconPixels> all;
    for (bool lit : {false, true})
        for (int id : ids) all.push_back(render(id, lit));
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b)
            EXPECT_NE(all[a], all[b]) << "icons " << ids[a % n] << (a >= n ? "h" : "") << " and "
                                      << ids[b % n] << (b >= n ? "h" : "");
}

TEST(CommandIcons, PictogramIsNotJustTheTile) {
    // Command 0's icon is the plainest; every other pictogram draws more than it.
    for (bool lit : {false, true}) {
        IconPixels empty = render(0, lit);
        for (int id : iconIds()) {
            if (id == CmdNone) continue;
            IconPixels px = render(id, lit);
            int changed = 0;
            for (int i = 0; i < 32 * 32; ++i) changed += px[i] != empty[i];
            EXPECT_GT(changed, 40) << "id " << id << " lit " << lit;
        }
    }
}

TEST(CommandIcons, LoadIconCarriesTheCaret) {
    // The input fields' caret is the top-left 2 x 8 of the Load icon.
    IconPixels px = render(1, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(px[y * 32 + x], cmdicon::kBlack) << x << "," << y;
}

TEST(CommandIcons, PenPresetSlotsArePlain) {
    // The preset marks are painted over these rectangles later; each must be
    // one flat colour in both forms so nothing of the art peeks out.
    struct Slot {
        int x, y, w, h;
    };
    constexpr Slot kSlots[] = {{4, 11, 6, 7}, {20, 11, 6, 7}, {4, 19, 7, 7}, {20, 20, 5, 5}};
    for (int id = 43; id <= 47; ++id)
        for (bool lit : {false, true}) {
            IconPixels px = render(id, lit);
            for (const Slot& s : kSlots) {
                uint8_t first = px[s.y * 32 + s.x];
                for (int y = s.y; y < s.y + s.h; ++y)
                    for (int x = s.x; x < s.x + s.w; ++x)
                        EXPECT_EQ(px[y * 32 + x], first)
                            << "id " << id << " lit " << lit << " at " << x << "," << y;
            }
        }
}

TEST(CommandIcons, IdsWithoutIconDrawNothing) {
    for (int id : {-1, int{kCommandIdCount}, 115, 121}) {
        IconPixels px{};
        px.fill(77);
        drawCommandIcon(id, false, px.data(), 32);
        for (uint8_t c : px) ASSERT_EQ(c, 77) << "id " << id;
    }
}

}  // namespace
