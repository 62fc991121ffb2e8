// The cutout, zoom and escape commands: picking up a still or animated cutout (the drawing tool
// then takes the marked rectangle), choosing what a drag does to the held cutout, stepping its
// frames, mirroring and recolouring it and walking the transform history (both rebuild the
// transformed frames through the regeneration job), dropping it with Escape and getting it
// back, and the zoom box.

#include "app/application.h"
#include "engine/command_table.h"
#include "engine/cutout_history.h"
#include "platform/input.h"

namespace {

bool fullView(const Application& app) {
    const ZoomView& zoom = app.view.zoom();
    return zoom.x + zoom.y == 0 && zoom.width == 800 && zoom.height == 600;
}

void resetView(Application& app) {
    app.redrawCanvas();
    app.view.setZoom({0, 0, 800, 600});
}

// Starts the marking of a rectangle to pick up; whatever cutout there was, held or kept for Get
// Cutout Back, is released first.
void startMarking(Application& app, int id, int32_t option) {
    app.freeCutout();
    const bool animated = id == CmdCopyAnimCutout || id == CmdCutAnimCutout;
    const LayerRecord& layer = app.document.layer();
    app.cutout.cutGrab = id == CmdCutStillCutout || id == CmdCutAnimCutout ? 1 : 0;
    app.cutout.frameCount = animated ? layer.rangeEnd - layer.rangeStart + 1 : 1;
    app.cutout.flipMode =
        animated && FlipForward <= option && option <= FlipOscillateForward ? option : FlipForward;
    // A layout cutout has one frame.
    if (app.document.editLayout() != 0) app.cutout.frameCount = 1;
    app.cutout.frame = 0;
    app.cutout.editMode = EditMoveStamp;
    app.tool.state = ToolMarkingCutout;
}

// Mirrors and colour changes: one step appended to the history, and the frames rebuilt.
void transformHeld(Application& app, int id) {
    app.freeTransformedCutout();
    switch (id) {
        case CmdMirrorCutoutHorizontally:
            pushScaleStep(app.cutout.history, -1.0, 1.0);
            break;
        case CmdMirrorCutoutVertically:
            pushScaleStep(app.cutout.history, 1.0, -1.0);
            break;
        case CmdBlueToBlackInCutout:
            pushBlueToBlackStep(app.cutout.history);
            break;
        case CmdBlackToBlueInCutout:
            pushBlackToBlueStep(app.cutout.history);
            break;
        default:
            pushBlueClearStep(app.cutout.history);
            break;
    }
    app.startCutoutTransform();
    app.refreshTransformedCutout();
    app.redrawCanvas();
}

void walkHistory(Application& app, int id) {
    const bool moved = id == CmdTransformHistoryBack ? transformHistoryBack(app.cutout.history)
                                                     : transformHistoryForward(app.cutout.history);
    if (!moved) return;
    app.freeTransformedCutout();
    app.startCutoutTransform();
    app.refreshTransformedCutout();
}

int32_t editModeOf(int id) {
    switch (id) {
        case CmdScaleCutout:
            return EditScale;
        case CmdMoveGrabHandle:
            return EditGrabHandle;
        case CmdRotateCutout:
            return EditRotate;
        case CmdShearCutout:
            return EditShear;
        default:
            return EditMoveStamp;
    }
}

}  // namespace

void Application::cutoutCommand(int id, int32_t option) {
    const bool held = tool.state == ToolCutoutHeld;
    switch (id) {
        case CmdCopyStillCutout:
        case CmdCopyAnimCutout:
        case CmdCutStillCutout:
        case CmdCutAnimCutout:
            startMarking(*this, id, option);
            break;
        case CmdEscape:
            if (held) {
                dropCutout();
            } else if (!fullView(*this)) {
                resetView(*this);
            }
            // Also cancels a marking or a zoom box.
            tool.state = ToolIdle;
            break;
        case CmdGetCutoutBack:
            getCutoutBack();
            break;
        case CmdZoom:
            if (fullView(*this)) {
                // A held cutout is dropped as Escape drops it, so Get Cutout Back still finds it.
                dropCutout();
                tool.state = ToolZoomBox;
                tool.penCaptured = 0;
            } else {
                resetView(*this);
            }
            break;
        default:
            break;
    }
    if (!held) return;

    switch (id) {
        case CmdStepCutoutForward:
            stepCutoutForward();
            break;
        case CmdStepCutoutBack:
            stepCutoutBack();
            break;
        case CmdGotoCutoutStart:
            cutout.frame = 0;
            break;
        case CmdGotoCutoutEnd:
            if (cutout.frameCount > 0) cutout.frame = cutout.frameCount - 1;
            break;
        case CmdMoveCutout:
        case CmdScaleCutout:
        case CmdMoveGrabHandle:
        case CmdRotateCutout:
        case CmdShearCutout:
            // The scale option popup has stored its mode: the mode the keys held no longer counts.
            if (id == CmdScaleCutout && option == ScaleModeFromPopup) cutout.scaleModeFromKeys = 0;
            cutout.editMode = editModeOf(id);
            break;
        case CmdMirrorCutoutHorizontally:
        case CmdMirrorCutoutVertically:
        case CmdBlueToBlackInCutout:
        case CmdBlackToBlueInCutout:
        case CmdBlueClearInCutout:
            transformHeld(*this, id);
            break;
        case CmdTransformHistoryBack:
        case CmdTransformHistoryForward:
            walkHistory(*this, id);
            break;
        default:
            break;
    }
}
