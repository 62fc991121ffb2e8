/*
 * Chooses the pointer shape and guide lines from the drawing state, and gives each shape's sprite
 * entry. choosePointer tests its conditions in a fixed order, and the first one that holds
 * decides. pointerSprite turns a shape into its entry, with a separate magnifier entry in full
 * screen.
 */
#include "app/core/pointer_shapes.h"

namespace {

// Tool states as the drawing tool numbers them.
constexpr int32_t kMarkingCutout = 2;
constexpr int32_t kCutoutHeld = 3;
constexpr int32_t kZoomBox = 4;

// pointerSprite indexes this by shape number, so the entries must follow the shapes' order. The
// magnifier repeats the arrow's entry.
constexpr PointerSprite kSprites[kPointerShapeCount] = {
    {347, 416, 15, 15, -7, -7, true},   // crosshair
    {215, 414, 18, 17, -9, -8, false},  // hand
    {268, 416, 15, 17, 0, 0, false},    // arrow
    {460, 383, 14, 11, 0, 0, false},    // pen
    {443, 383, 13, 13, -6, -6, false},  // selection
    {417, 380, 11, 18, -5, -9, false},  // scissors
    {502, 383, 18, 12, -6, -6, false},  // sheet
    {268, 416, 15, 17, 0, 0, false},    // magnifier: the arrow in a window
    {240, 408, 20, 32, 0, 0, false},    // cloud
};
constexpr PointerSprite kFullScreenMagnifier{481, 380, 13, 19, -6, -6, false};

}  // namespace

PointerChoice choosePointer(bool progressJob, int32_t toolState, bool overCanvas,
                            bool markingMenuOpen) {
    // A running job outranks everything. While a cutout is being marked, the scissors show even
    // off the canvas.
    if (progressJob) return {PointerCloud, GuidesNone};
    if (toolState == kMarkingCutout) return {PointerScissors, GuidesCrosshair};
    if (!overCanvas) return {PointerArrow, GuidesNone};
    // A held cutout shows no pointer over the canvas.
    if (toolState == kCutoutHeld) return {PointerNone, GuidesNone};
    if (toolState == kZoomBox) return {PointerMagnifier, GuidesDottedCrosshair};
    return {markingMenuOpen ? PointerArrow : PointerCrosshair, GuidesNone};
}

// Edit modes 0 and 2 share the hand; any mode outside 0..4 gives the arrow.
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
    // Null for a shape number outside the table.
    if (shape < 0 || shape >= kPointerShapeCount) return nullptr;
    if (shape == PointerMagnifier && fullScreen) return &kFullScreenMagnifier;
    return &kSprites[shape];
}
