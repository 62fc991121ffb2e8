// The named rectangles of the interface atlas and of the about and menu pictures: each lies
// inside the 800 x 600 picture the generator draws, the pieces cut from one image stay inside
// it, and the pieces the generator paints apart do not overlap.

#include <gtest/gtest.h>

#include <utility>

#include "engine/atlas.h"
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

}  // namespace
