#pragma once
// What the drawing tool is doing and what a drag does to the held cutout: the states the pointer
// and the tool's feedback are chosen by, named here below the app so that the engine's choice
// of pointer reads the same names as the tool.

#include <cstdint>

// What the drawing tool is doing.
enum ToolState : int32_t {
    ToolIdle = 0,
    ToolStroke = 1,
    ToolMarkingCutout = 2,
    ToolCutoutHeld = 3,
    ToolZoomBox = 4,
};

// What a drag does to the held cutout.
enum CutoutEditMode : int32_t {
    EditMoveStamp = 0,
    EditScale = 1,
    EditGrabHandle = 2,
    EditRotate = 3,
    EditShear = 4,
};
