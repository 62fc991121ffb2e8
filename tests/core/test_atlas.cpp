// The named rectangles of the interface atlas: each lies inside the 800 x 600 picture the
// generator draws, and the pieces cut from one image stay inside it.

#include <gtest/gtest.h>

#include "engine/atlas.h"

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

TEST(Atlas, CropsStayInsideTheImageTheyAreCutFrom) {
    EXPECT_TRUE(within(atlasRect(AtlasKnobGlowShort), atlasRect(AtlasKnobGlow)));
    EXPECT_TRUE(within(atlasRect(AtlasKnobGlowNarrow), atlasRect(AtlasKnobGlow)));
    for (AtlasPiece thumb : {AtlasThumb, AtlasThumbHeld})
        EXPECT_EQ(2 * kThumbCapRows + kThumbTileRows, atlasRect(thumb).h) << thumb;
}

}  // namespace
