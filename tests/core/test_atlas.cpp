// The named rectangles of the interface atlas and of the about and menu pictures: each lies
// inside the 800 x 600 picture the generator draws, the pieces cut from one image stay inside
// it, and the pieces the generator paints apart do not overlap; the command icons' cells take
// no piece's pixels but those the table shares with them.

#include <gtest/gtest.h>

#include <utility>

#include "engine/atlas.h"
#include "engine/command_table.h"
#include "engine/picture_pieces.h"

namespace {

bool within(const AtlasRect& inner, const AtlasRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST(Atlas, EveryPieceLiesInsideThePicture) {
    const AtlasRect picture{0, 0, 800, 600};
    for (int i = 0; i < kAtlasPieceCount; ++i) {
        const AtlasRect& r = atlasRect(static_cast<AtlasPiece>(i));
        EXPECT_GT(r.w, 0) << i;
        EXPECT_GT(r.h, 0) << i;
        EXPECT_TRUE(within(r, picture)) << i;
    }
}

bool overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every piece of one picture's table lies inside the picture, and no two overlap.
void expectApartInsideThePicture(const AtlasRect* pieces, int count) {
    const AtlasRect picture{0, 0, 800, 600};
    for (int i = 0; i < count; ++i) {
        EXPECT_GT(pieces[i].w, 0) << i;
        EXPECT_GT(pieces[i].h, 0) << i;
        EXPECT_TRUE(within(pieces[i], picture)) << i;
        for (int j = i + 1; j < count; ++j) EXPECT_FALSE(overlap(pieces[i], pieces[j])) << i << j;
    }
}

TEST(Atlas, AboutAndMenuPiecesLieApartInsideTheirPictures) {
    expectApartInsideThePicture(kAboutPieces, kAboutPieceCount);
    expectApartInsideThePicture(kMenuPieces, kMenuPieceCount);
    // The strips' halves meet, and together span the screen's width.
    for (const auto& [left, right] : {std::pair{AboutTopStripLeft, AboutTopStripRight},
                                      std::pair{AboutBottomStripLeft, AboutBottomStripRight}}) {
        EXPECT_EQ(aboutRect(left).x, 0);
        EXPECT_EQ(aboutRect(left).x + aboutRect(left).w, aboutRect(right).x);
        EXPECT_EQ(aboutRect(right).x + aboutRect(right).w, 800);
        EXPECT_EQ(aboutRect(left).y, aboutRect(right).y);
        EXPECT_EQ(aboutRect(left).h, aboutRect(right).h);
    }
    // The marking ring is square: its size is its width.
    EXPECT_EQ(menuRect(MenuRing).w, menuRect(MenuRing).h);
}

TEST(Atlas, CropsStayInsideTheImageTheyAreCutFrom) {
    EXPECT_TRUE(within(atlasRect(AtlasKnobGlowShort), atlasRect(AtlasKnobGlow)));
    EXPECT_TRUE(within(atlasRect(AtlasKnobGlowNarrow), atlasRect(AtlasKnobGlow)));
    for (AtlasPiece thumb : {AtlasThumb, AtlasThumbHeld})
        EXPECT_EQ(2 * kThumbCapRows + kThumbTileRows, atlasRect(thumb).h) << thumb;
}

// The cell of a command's icon: its normal and its highlighted form side by side.
AtlasRect iconCell(const CommandInfo& row) {
    return AtlasRect{row.iconX, row.iconY, kAtlasIconSize + kAtlasIconHighlightOffset,
                     kAtlasIconSize};
}

// The pieces cut from a command's icon cell on purpose: the caret is the top-left of the Load
// icon, and the tool column's arrows fill the highlighted half of command 0's cell, which is
// never shown.
bool sharedWithIcon(AtlasPiece piece, int32_t command) {
    return (piece == AtlasCaret && command == CmdLoad) ||
           ((piece == AtlasArrowUp || piece == AtlasArrowDown) && command == CmdNone);
}

// An icon painted where a piece of the table lies would be painted over by it, or paint over
// it, and the picture would show one of the two: every icon cell lies apart from the others and
// from every piece, the pitch-spaced cells included.
TEST(Atlas, CommandIconCellsTakeNoOtherPiecesPixels) {
    const AtlasRect picture{0, 0, 800, 600};
    for (const CommandInfo& a : g_commandTable) {
        if (a.iconX < 0) continue;
        SCOPED_TRACE(a.name);
        EXPECT_TRUE(within(iconCell(a), picture));
        for (const CommandInfo& b : g_commandTable) {
            if (b.iconX < 0 || &b <= &a) continue;
            EXPECT_FALSE(overlap(iconCell(a), iconCell(b))) << b.name;
        }
        for (int i = 0; i < kAtlasPieceCount; ++i) {
            const AtlasPiece piece = static_cast<AtlasPiece>(i);
            if (sharedWithIcon(piece, a.id)) {
                EXPECT_TRUE(within(atlasRect(piece), iconCell(a))) << i;
                continue;
            }
            EXPECT_FALSE(overlap(atlasRect(piece), iconCell(a))) << "piece " << i;
        }
    }
}

// The cells that repeat a pitch apart are each in the table, in order after the first.
TEST(Atlas, PitchSpacedCellsAreNamedOneByOne) {
    struct Strip {
        AtlasPiece first;
        int count, pitchX, pitchY;
    };
    const Strip strips[] = {
        {AtlasUserMenuLit, kUserMenuLitCount, kUserMenuLitPitch, 0},
        {AtlasScrollerKnobPressed, kScrollerKnobFrameCount, 0, kScrollerKnobFramePitch},
        {AtlasSetupTab, kSetupTabCount, kSetupTabPitch, 0},
        {AtlasSetupTabPointed, kSetupTabCount, kSetupTabPitch, 0},
        {AtlasPenSizeMark, kPenSizeMarkCount, kPenSizeMarkPitch, 0},
        {AtlasStoreLightPreset, kStoreLightPresetCount, kStoreLightPresetPitch, 0},
    };
    for (const Strip& strip : strips) {
        for (int k = 0; k < strip.count; ++k) {
            const AtlasRect& cell = atlasCell(strip.first, k);
            EXPECT_EQ(atlasRect(strip.first).x + k * strip.pitchX, cell.x) << strip.first << k;
            EXPECT_EQ(atlasRect(strip.first).y + k * strip.pitchY, cell.y) << strip.first << k;
            // Neighbours do not overlap.
            if (k > 0) {
                EXPECT_FALSE(overlap(cell, atlasCell(strip.first, k - 1)));
            }
        }
    }
}

}  // namespace
