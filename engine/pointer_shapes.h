#pragma once
// Which pointer the desk shows for the tool's state, and the sprites that draw the pointers in
// the interface atlas where the system cursor cannot be used (full screen, a zoomed view).

#include <cstdint>

// The pointer shapes, numbered as the system cursors are.
enum PointerShape : int32_t {
    PointerNone = -1,  // the held cutout's feedback draws the pointer
    PointerCrosshair = 0,
    PointerHand = 1,
    PointerArrow = 2,
    PointerPen = 3,
    PointerSelection = 4,
    PointerScissors = 5,
    PointerSheet = 6,
    PointerMagnifier = 7,
    PointerCloud = 8,
};
constexpr int kPointerShapeCount = 9;

// The guide lines drawn through the pen over the whole canvas with the pointer.
enum PointerGuides : int32_t {
    GuidesNone = 0,
    GuidesCrosshair = 1,        // solid: a cutout rectangle is being marked
    GuidesDottedCrosshair = 2,  // dotted: the zoom box
};

struct PointerChoice {
    int32_t shape;
    int32_t guides;
};

// The pen tracking's pointer: the busy cloud while a progress job runs; otherwise by the tool
// state (the drawing tool's states 0..4) and whether the pen is over the canvas, the arrow
// while a marking menu is open.
PointerChoice choosePointer(bool progressJob, int32_t toolState, bool overCanvas,
                            bool markingMenuOpen);

// The pointer of the held cutout's feedback, by the cutout edit mode (CutoutEditMode); the arrow
// for any other value.
int32_t cutoutPointer(int32_t editMode);

// A pointer sprite: its rectangle in the atlas, and where its top-left goes relative to the pen.
struct PointerSprite {
    int atlasX, atlasY, width, height;
    int offsetX, offsetY;
    bool highlighted;  // drawn with the highlighted blit (only its mask counts)
};
// The sprite of a shape; the arrow's for the magnifier, except in full-screen mode, which has
// a magnifier sprite of its own. Null for PointerNone and values outside the shapes.
const PointerSprite* pointerSprite(int32_t shape, bool fullScreen);
