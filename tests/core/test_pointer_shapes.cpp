// The desk's pointer for each tool state, and the sprites that draw the pointers from the
// interface atlas.

#include <gtest/gtest.h>

#include "engine/pointer_shapes.h"
#include "engine/tool_modes.h"

namespace {

// The cases pin the precedence: a progress job shows the cloud whatever the tool does, and an open
// marking menu shows the arrow. Off the canvas only the cutout marking (state 2) keeps its
// scissors; every other state falls back to the arrow. Guides appear only in states 2 and 4.
TEST(PointerShapes, ThePointerFollowsTheToolState) {
    struct Case {
        const char* name;
        bool job;
        int32_t toolState;
        bool overCanvas;
        bool markingMenu;
        int32_t shape;
        int32_t guides;
    };
    const Case cases[] = {
        {"idle over the canvas", false, 0, true, false, PointerCrosshair, GuidesNone},
        {"drawing a stroke", false, 1, true, false, PointerCrosshair, GuidesNone},
        {"marking a cutout", false, 2, true, false, PointerScissors, GuidesCrosshair},
        {"marking a cutout, off the canvas", false, 2, false, false, PointerScissors,
         GuidesCrosshair},
        {"a cutout held: its feedback draws", false, 3, true, false, PointerNone, GuidesNone},
        {"zoom box", false, 4, true, false, PointerMagnifier, GuidesDottedCrosshair},
        {"marking menu open", false, 0, true, true, PointerArrow, GuidesNone},
        {"idle off the canvas", false, 0, false, false, PointerArrow, GuidesNone},
        {"a cutout held, off the canvas", false, 3, false, false, PointerArrow, GuidesNone},
        {"zoom box, off the canvas", false, 4, false, false, PointerArrow, GuidesNone},
        {"a progress job", true, 0, true, false, PointerCloud, GuidesNone},
        {"a progress job while marking", true, 2, true, false, PointerCloud, GuidesNone},
    };
    for (const Case& c : cases) {
        // Arguments go in the order job, tool state, over canvas, marking menu, matching the Case
        // fields.
        const PointerChoice choice = choosePointer(c.job, c.toolState, c.overCanvas, c.markingMenu);
        // Streaming the case name tells which row of the table failed, since every row runs in one
        // test.
        EXPECT_EQ(c.shape, choice.shape) << c.name;
        EXPECT_EQ(c.guides, choice.guides) << c.name;
    }
}

TEST(PointerShapes, TheHeldCutoutShowsWhatADragDoes) {
    // Scale, rotate and shear each get their own pointer; moving the stamp and grabbing a handle
    // share the hand.
    EXPECT_EQ(PointerHand, cutoutPointer(EditMoveStamp));
    EXPECT_EQ(PointerSelection, cutoutPointer(EditScale));
    EXPECT_EQ(PointerHand, cutoutPointer(EditGrabHandle));
    EXPECT_EQ(PointerPen, cutoutPointer(EditRotate));
    EXPECT_EQ(PointerSheet, cutoutPointer(EditShear));
    // Any value past the last edit mode falls back to the arrow rather than reading outside a
    // table.
    EXPECT_EQ(PointerArrow, cutoutPointer(EditShear + 1));
}

TEST(PointerShapes, EachShapeHasItsSpriteAndHotSpot) {
    struct Case {
        int32_t shape;
        bool fullScreen;
        PointerSprite sprite;
    };
    // Only the magnifier depends on full screen: in a window it reuses the arrow's sprite and hot
    // spot. A 15 by 15 crosshair with offset -7, -7 puts its centre on the pen.
    const Case cases[] = {
        {PointerCrosshair, false, {347, 416, 15, 15, -7, -7, true}},
        {PointerHand, false, {215, 414, 18, 17, -9, -8, false}},
        {PointerArrow, false, {268, 416, 15, 17, 0, 0, false}},
        {PointerPen, false, {460, 383, 14, 11, 0, 0, false}},
        {PointerSelection, false, {443, 383, 13, 13, -6, -6, false}},
        {PointerScissors, false, {417, 380, 11, 18, -5, -9, false}},
        {PointerSheet, false, {502, 383, 18, 12, -6, -6, false}},
        {PointerMagnifier, false, {268, 416, 15, 17, 0, 0, false}},
        {PointerMagnifier, true, {481, 380, 13, 19, -6, -6, false}},
        {PointerArrow, true, {268, 416, 15, 17, 0, 0, false}},
        {PointerCloud, false, {240, 408, 20, 32, 0, 0, false}},
    };
    for (const Case& c : cases) {
        const PointerSprite* s = pointerSprite(c.shape, c.fullScreen);
        // ASSERT stops this test on a null sprite, so the field checks below never dereference it.
        ASSERT_NE(nullptr, s) << c.shape;
        EXPECT_EQ(c.sprite.atlasX, s->atlasX) << c.shape;
        EXPECT_EQ(c.sprite.atlasY, s->atlasY) << c.shape;
        EXPECT_EQ(c.sprite.width, s->width) << c.shape;
        EXPECT_EQ(c.sprite.height, s->height) << c.shape;
        EXPECT_EQ(c.sprite.offsetX, s->offsetX) << c.shape;
        EXPECT_EQ(c.sprite.offsetY, s->offsetY) << c.shape;
        EXPECT_EQ(c.sprite.highlighted, s->highlighted) << c.shape;
    }
    // PointerNone and the count itself both give no sprite, so callers must check for null before
    // drawing.
    EXPECT_EQ(nullptr, pointerSprite(PointerNone, false));
    EXPECT_EQ(nullptr, pointerSprite(kPointerShapeCount, false));
}

}  // namespace
