/*
 * Maps the tool state to a pointer shape and guide lines, and a shape to the sprite that draws it.
 * choosePointer and cutoutPointer give shape numbers, and pointerSprite turns a shape into a
 * sprite taken from a table built at compile time from the atlas rectangles and indexed by shape.
 */
#include "engine/pointer_shapes.h"

#include "engine/atlas.h"
#include "engine/tool_modes.h"

namespace {

// Copies the piece's atlas rectangle and adds where the sprite's top-left lies relative to the
// pen.
constexpr PointerSprite sprite(AtlasPiece piece, int offsetX, int offsetY, bool highlighted) {
    const AtlasRect& r = atlasRect(piece);
    return {r.x, r.y, r.w, r.h, offsetX, offsetY, highlighted};
}

// Indexed by PointerShape value 0..8, so the order of the entries must follow the enum.
constexpr PointerSprite kSprites[kPointerShapeCount] = {
    sprite(AtlasCrosshair, -7, -7, true),
    sprite(AtlasHand, -9, -8, false),
    sprite(AtlasArrow, 0, 0, false),
    sprite(AtlasPen, 0, 0, false),
    sprite(AtlasSelection, -6, -6, false),
    sprite(AtlasScissors, -5, -9, false),
    sprite(AtlasSheet, -6, -6, false),
    sprite(AtlasArrow, 0, 0, false),  // magnifier: the arrow in a window
    sprite(AtlasCloud, 0, 0, false),
};
constexpr PointerSprite kFullScreenMagnifier = sprite(AtlasFullScreenMagnifier, -6, -6, false);

}  // namespace

PointerChoice choosePointer(bool progressJob, int32_t toolState, bool overCanvas,
                            bool markingMenuOpen) {
    // The checks run in order: the busy cloud wins over everything, and marking a cutout shows the
    // scissors even off the canvas.
    if (progressJob) return {PointerCloud, GuidesNone};
    if (toolState == ToolMarkingCutout) return {PointerScissors, GuidesCrosshair};
    if (!overCanvas) return {PointerArrow, GuidesNone};
    // A held cutout hides the pointer only over the canvas; off it the arrow was already chosen
    // above.
    if (toolState == ToolCutoutHeld) return {PointerNone, GuidesNone};
    if (toolState == ToolZoomBox) return {PointerMagnifier, GuidesDottedCrosshair};
    return {markingMenuOpen ? PointerArrow : PointerCrosshair, GuidesNone};
}

int32_t cutoutPointer(int32_t editMode) {
    switch (editMode) {
        case EditMoveStamp:
        case EditGrabHandle:
            return PointerHand;
        case EditScale:
            return PointerSelection;
        case EditRotate:
            return PointerPen;
        case EditShear:
            return PointerSheet;
        default:
            return PointerArrow;
    }
}

const PointerSprite* pointerSprite(int32_t shape, bool fullScreen) {
    if (shape < 0 || shape >= kPointerShapeCount) return nullptr;
    if (shape == PointerMagnifier && fullScreen) return &kFullScreenMagnifier;
    return &kSprites[shape];
}
