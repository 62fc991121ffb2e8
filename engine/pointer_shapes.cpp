#include "engine/pointer_shapes.h"

#include "engine/atlas.h"

namespace {

// Tool states as the drawing tool numbers them.
constexpr int32_t kMarkingCutout = 2;
constexpr int32_t kCutoutHeld = 3;
constexpr int32_t kZoomBox = 4;

constexpr PointerSprite sprite(AtlasPiece piece, int offsetX, int offsetY, bool highlighted) {
    const AtlasRect& r = atlasRect(piece);
    return {r.x, r.y, r.w, r.h, offsetX, offsetY, highlighted};
}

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
    if (progressJob) return {PointerCloud, GuidesNone};
    if (toolState == kMarkingCutout) return {PointerScissors, GuidesCrosshair};
    if (!overCanvas) return {PointerArrow, GuidesNone};
    if (toolState == kCutoutHeld) return {PointerNone, GuidesNone};
    if (toolState == kZoomBox) return {PointerMagnifier, GuidesDottedCrosshair};
    return {markingMenuOpen ? PointerArrow : PointerCrosshair, GuidesNone};
}

int32_t cutoutPointer(int32_t editMode) {
    switch (editMode) {
        case 0:
        case 2:
            return PointerHand;
        case 1:
            return PointerSelection;
        case 3:
            return PointerPen;
        case 4:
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
