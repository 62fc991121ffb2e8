// The drawing tool's cutout parts: stamping the held cutout and stepping its frame (after the
// strokes in the tool's tick), and after the zoom box, in this order, moving the grab handle,
// marking a rectangle to pick up, and the scale, rotate and shear drags. Each drag begins with a
// fresh press in its edit mode, previews while the pen is held (held_cutout.cpp draws it) and ends
// on the release with a step appended to the transform history and the edit mode back to move and
// stamp.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/application.h"
#include "engine/command_table.h"
#include "engine/cutout_history.h"
#include "engine/cutout_resample.h"
#include "engine/light_tables.h"
#include "engine/overlays.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

constexpr int kCanvasRight = kCanvasX + kFrameWidth - 1;    // 767, last canvas column
constexpr int kCanvasBottom = kCanvasY + kFrameHeight - 1;  // 587, last canvas row
// The largest size a scale drag reaches.
constexpr int32_t kMaxScaleWidth = 1439;
constexpr int32_t kMaxScaleHeight = 1151;

constexpr double kHalfTurn = 3.14159265359;

bool shiftDown(const KeyState& keys) {
    return keys.down[KeyLeftShift] != 0 || keys.down[KeyRightShift] != 0;
}

int clampX(int x) { return std::min(std::max(x, kCanvasX), kCanvasRight); }
int clampY(int y) { return std::min(std::max(y, kCanvasY), kCanvasBottom); }

// The size of the cutout as it is shown: transformed while the transformed frames are valid.
void displayedSize(const Application& app, uint32_t* w, uint32_t* h) {
    const bool transformed = app.cutout.transformedValid != 0;
    *w = transformed ? app.cutout.transformedWidth : app.cutout.width;
    *h = transformed ? app.cutout.transformedHeight : app.cutout.height;
}

void beginSizedDrag(Application& app) {
    displayedSize(app, &app.cutout.dragStartWidth, &app.cutout.dragStartHeight);
    app.cutout.dragWidth = app.cutout.dragStartWidth;
    app.cutout.dragHeight = app.cutout.dragStartHeight;
}

// A scale, rotate or shear drag ends: the transformed frames are rebuilt through the history
// with the new step, and the handle follows the point of the original it marks.
void endTransformDrag(Application& app) {
    app.startCutoutTransform();
    app.refreshTransformedCutout();
    app.cutout.editMode = EditMoveStamp;
}

// The pen's direction from the rotation centre, clockwise on the screen, stored mirrored as
// the rotation step mirrors it again (so the cutout turns toward the pen).
double rotateAngleTo(int dx, int up) {
    if (up == 0 && dx >= 0) return 0.0;
    if (dx == 0) return up > 0 ? kMirrorBelow : kMirrorFrom;
    if (up == 0) return kHalfTurn;
    const double t = std::atan(static_cast<double>(up) / dx);
    if (dx > 0) return up > 0 ? t : t + kFullTurn;
    return kHalfTurn - t;
}

// Squash scaling keeps the area W0 x H0: the corner lies where the 45-degree line through the
// pen meets the curve w x h = area, as if the drag had begun at the bottom-right corner. False
// when the arithmetic would overflow (the free size then stays).
bool squashSize(int32_t w0, int32_t h0, int startX, int startY, int penX, int penY, int32_t* w,
                int32_t* h) {
    const int64_t area = static_cast<int64_t>(w0) * h0;
    const int64_t a = startX - w0;
    const int64_t b = startY - h0;
    const int64_t d = (penY - b) - (penX - a);
    const int64_t radicand = d * d + 4 * area;
    if (area > INT32_MAX || radicand > INT32_MAX) return false;
    int64_t width = static_cast<int64_t>(
        (std::sqrt(static_cast<double>(radicand)) - static_cast<double>(d)) / 2);
    width = std::max<int64_t>(width, 1);
    int64_t height = std::max<int64_t>(area / width, 1);
    if (a + width >= 768) {
        width = std::max<int64_t>(720 - a, 1);
        height = std::max<int64_t>(area / width, 1);
        if (b + height >= 588) {
            height = std::max<int64_t>(576 - b, 1);
            width = std::max<int64_t>(area / height, 1);
        }
    }
    *w = static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
    *h = static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
    return true;
}

// Copies (or cuts) the rectangle at the canvas origin, w x h, from the frame's drawing into a new
// original cutout frame. sheet and piece are scratch of a frame each.
FrameBuffer* pickUpFromFrame(Application& app, uint32_t frame, int32_t w, int32_t h, uint8_t* sheet,
                             uint8_t* piece) {
    LayerRecord& layer = app.document.layer();
    if (app.cutout.cutGrab != 0) app.document.makeOriginal(frame);
    FrameBuffer* cutout = new (std::nothrow) FrameBuffer();
    std::memset(sheet, kBlankPixel, kFrameBytes);
    layer.drawing[frame]->decode(sheet, kFrameBytes);
    uint8_t* origin = sheet + app.cutout.originY * kFrameWidth + app.cutout.originX;
    for (int32_t r = 0; r < h; ++r)
        std::memcpy(piece + r * w, origin + r * kFrameWidth, static_cast<size_t>(w));
    if (app.cutout.cutGrab != 0) {
        for (int32_t r = 0; r < h; ++r)
            std::memset(origin + r * kFrameWidth, kBlankPixel, static_cast<size_t>(w));
        if (layer.cloneFlag[frame] == 0) {
            layer.drawing[frame]->encode(sheet, kFrameBytes);
            app.document.rebuildThumbnail(frame);
        }
    }
    if (cutout != nullptr) cutout->encode(piece, w * h);
    return cutout;
}

// The release of a marking: the rectangle between the pressed and the released corner becomes
// the held cutout, from the frames or from the layout sheet. False when it is too small to hold
// one (narrower or lower than 4 pixels): the tool is idle again and the tick ends.
bool pickUpMarkedCutout(Application& app) {
    app.tool.penX = clampX(app.tool.penX);
    app.tool.penY = clampY(app.tool.penY);
    // A release whose press the marking did not see (the command came while the pen was down)
    // finds the drag start of another drag, which may lie off the canvas.
    app.tool.dragStartX = clampX(app.tool.dragStartX);
    app.tool.dragStartY = clampY(app.tool.dragStartY);
    const int32_t w = std::abs(app.tool.penX - app.tool.dragStartX) + 1;
    const int32_t h = std::abs(app.tool.penY - app.tool.dragStartY) + 1;
    app.cutout.width = static_cast<uint32_t>(w);
    app.cutout.height = static_cast<uint32_t>(h);
    if (w <= 3 || h <= 3) {
        app.tool.state = ToolIdle;
        app.cutout.editMode = EditMoveStamp;
        app.tool.penCaptured = app.input().button;
        return false;
    }
    app.cutout.originX = std::min(app.tool.penX, app.tool.dragStartX) - kCanvasX;
    app.cutout.originY = std::min(app.tool.penY, app.tool.dragStartY) - kCanvasY;
    app.tool.state = ToolCutoutHeld;
    app.cutout.sourceGrabHandle = CutoutPoint{w / 2, h / 2};
    app.cutout.transformedValid = 0;

    if (app.document.editLayout() == 0) {
        LayerRecord& layer = app.document.layer();
        app.document.commitFrame();
        if (app.cutout.cutGrab != 0) app.snapshotForUndo();
        uint32_t f = app.document.currentFrame();
        const uint32_t count = std::min(app.cutout.frameCount, static_cast<uint32_t>(kMaxFrames));
        if (count > 1) f = std::min(std::max(f, layer.rangeStart), layer.rangeEnd);
        if (app.cutout.cutGrab != 0 && count > 1) {
            // No clone run may cross the range's borders: the frames outside keep their lines.
            app.document.makeOriginal(layer.rangeStart);
            app.document.makeOriginal(layer.rangeEnd + 1);
            app.snapshotForUndo();
        }
        // Scratch after the renderer's composite, which stays as it is.
        uint8_t* sheet = app.render.composite + kFrameBytes;
        uint8_t* piece = app.render.composite + 2 * kFrameBytes;
        for (uint32_t k = 0; k < count; ++k) {
            app.cutout.frames[k] = pickUpFromFrame(app, f, w, h, sheet, piece);
            f = f + 1 > layer.rangeEnd ? layer.rangeStart : f + 1;
        }
        if (app.cutout.cutGrab != 0) {
            layer.drawing[app.document.currentFrame()]->decode(app.document.workFrame(),
                                                               kFrameBytes);
            app.document.workSheetReplaced();
            app.addDirtyRect(app.cutout.originX, app.cutout.originY, w, h, true);
        }
    } else {
        // A layout cutout has one frame.
        uint8_t* piece = app.render.composite + 2 * kFrameBytes;
        uint8_t* origin =
            app.document.layoutSheet() + app.cutout.originY * kFrameWidth + app.cutout.originX;
        for (int32_t r = 0; r < h; ++r)
            std::memcpy(piece + r * w, origin + r * kFrameWidth, static_cast<size_t>(w));
        FrameBuffer* cutout = new (std::nothrow) FrameBuffer();
        if (cutout != nullptr) cutout->encode(piece, w * h);
        app.cutout.frames[0] = cutout;
        if (app.cutout.cutGrab != 0) {
            for (int32_t r = 0; r < h; ++r)
                std::memset(origin + r * kFrameWidth, kBlankPixel, static_cast<size_t>(w));
            app.addDirtyRect(app.cutout.originX, app.cutout.originY, w, h, true);
        }
    }
    app.cropCutout();
    return true;
}

void runScaleDrag(Application& app, bool fresh, bool held, bool released) {
    const int32_t w0 = static_cast<int32_t>(app.cutout.dragStartWidth);
    const int32_t h0 = static_cast<int32_t>(app.cutout.dragStartHeight);
    if (fresh) {
        app.tool.dragStartX = app.tool.penX;
        app.tool.dragStartY = app.tool.penY;
        beginSizedDrag(app);
    } else if (held) {
        const int dx = app.tool.penX - app.tool.dragStartX;
        const int dy = app.tool.penY - app.tool.dragStartY;
        int32_t width = std::max(w0 + dx, 0);
        int32_t height = std::max(h0 + dy, 0);
        const int32_t mode =
            app.cutout.scaleModeFromKeys != 0 ? app.cutout.scaleModeKeyed : app.cutout.scaleMode;
        if (mode == ScaleProportional && w0 > 0) {
            const double r = static_cast<double>(h0) / w0;
            const double s = static_cast<double>(w0) + h0 + dx + dy;
            width = static_cast<int32_t>(s / (1 + r));
            height = static_cast<int32_t>(width * r);
            if (width <= 0 || height <= 0) width = height = 1;
        } else if (mode == ScaleSquash) {
            int32_t sw = 0, sh = 0;
            if (squashSize(w0, h0, app.tool.dragStartX, app.tool.dragStartY, app.tool.penX,
                           app.tool.penY, &sw, &sh)) {
                width = sw;
                height = sh;
            }
        }
        app.cutout.dragWidth = static_cast<uint32_t>(std::min(width, kMaxScaleWidth));
        app.cutout.dragHeight = static_cast<uint32_t>(std::min(height, kMaxScaleHeight));
    } else if (released) {
        if (app.cutout.dragWidth == 0) app.cutout.dragWidth = 1;
        if (app.cutout.dragHeight == 0) app.cutout.dragHeight = 1;
        // A release whose drag never began in a sized mode has no size to scale from.
        if (w0 > 0 && h0 > 0) {
            app.freeTransformedCutout();
            pushScaleStep(app.cutout.history, static_cast<double>(app.cutout.dragWidth) / w0,
                          static_cast<double>(app.cutout.dragHeight) / h0);
            endTransformDrag(app);
            if (app.cutout.scaleMode == ScaleSquash) app.redrawCanvas();
        }
        app.cutout.editMode = EditMoveStamp;
    }
}

void runRotateDrag(Application& app, bool fresh, bool held, bool released) {
    if (fresh) {
        // The centre of the rotation lies left of the press, so the pen starts on its arm.
        app.tool.dragStartX = app.tool.penX - 32;
        app.tool.dragStartY = app.tool.penY;
        app.cutout.rotateAngle = 0.0;
        beginSizedDrag(app);
    } else if (held) {
        app.cutout.rotateAngle =
            rotateAngleTo(app.tool.penX - app.tool.dragStartX, app.tool.dragStartY - app.tool.penY);
    } else if (released) {
        app.freeTransformedCutout();
        pushRotationStep(app.cutout.history, app.cutout.rotateAngle);
        endTransformDrag(app);
    }
}

void runShearDrag(Application& app, bool fresh, bool held, bool released) {
    if (fresh) {
        app.tool.dragStartX = app.tool.penX;
        app.tool.dragStartY = app.tool.penY;
        app.cutout.shearDistance = 0;
        beginSizedDrag(app);
    } else if (held) {
        app.cutout.shearDistance = app.tool.penX - app.tool.dragStartX;
    } else if (released) {
        // Dragging right moves the top edge right and keeps the bottom edge.
        if (app.cutout.dragStartHeight > 0) {
            app.freeTransformedCutout();
            pushShearStep(app.cutout.history, -(static_cast<double>(app.cutout.shearDistance) /
                                                app.cutout.dragStartHeight));
            endTransformDrag(app);
        }
        app.cutout.editMode = EditMoveStamp;
    }
}

}  // namespace

void Application::stampAndStepCutout(bool fresh, bool released) {
    if (tool.state != ToolCutoutHeld || cutout.editMode != EditMoveStamp) return;
    const bool enter = input().keys.down[KeyEnter] != 0;
    // Enter is left down: while it is held the cutout is stamped every tick, each time with its
    // own undo snapshot.
    if (tool.penOverCanvas != 0 && (fresh || enter)) {
        if (enter) cutout.enterStamp = 1;
        snapshotForUndo();
        stampCutout();
        document.setFrameDirty(1);
        document.commitFrame();
        if (shiftDown(input().keys)) executeCommand(CmdStepForward, StepEveryFrame);
    }
    if (released || (!enter && cutout.enterStamp == 1)) {
        stepCutoutForward();
        if (cutout.enterStamp != 0) {
            executeCommand(CmdStepForward, StepEveryFrame);
            cutout.enterStamp = 0;
        }
    }
}

bool Application::editCutout(bool fresh, bool held, bool released) {
    const bool cutoutHeld = tool.state == ToolCutoutHeld;
    const int mode = cutout.editMode;

    if (cutoutHeld && mode == EditGrabHandle) {
        if (fresh) {
            tool.dragStartX = tool.penX;
            tool.dragStartY = tool.penY;
            // Untransformed, the displayed handle is the original one (as the drawing has it).
            if (cutout.transformedValid == 0) cutout.grabHandle = cutout.sourceGrabHandle;
            cutout.dragStartGrabHandle = cutout.grabHandle;
        } else if (held) {
            cutout.grabHandle =
                CutoutPoint{cutout.dragStartGrabHandle.x + tool.penX - tool.dragStartX,
                            cutout.dragStartGrabHandle.y + tool.penY - tool.dragStartY};
            if (cutout.transformedValid == 0) {
                cutout.sourceGrabHandle = cutout.grabHandle;
            } else {
                mapToSource(cutout.grabHandle.x, cutout.grabHandle.y,
                            static_cast<int32_t>(cutout.width), static_cast<int32_t>(cutout.height),
                            composedForwardMatrix(cutout.history),
                            composedInverseMatrix(cutout.history), &cutout.sourceGrabHandle.x,
                            &cutout.sourceGrabHandle.y);
            }
        } else if (released) {
            cutout.editMode = EditMoveStamp;
        }
    }

    if (tool.state == ToolMarkingCutout) {
        if (fresh) {
            tool.dragStartX = clampX(tool.penX);
            tool.dragStartY = clampY(tool.penY);
        } else if (held) {
            const Surface screen = g_screen.lockSurfaceView();
            drawCrosshair(screen, tool.dragStartX, tool.dragStartY);
            g_screen.releasePixels();
            addDirtyRect(tool.dragStartX - kCanvasX, 0, 2, kFrameHeight, false);
            addDirtyRect(0, tool.dragStartY - kCanvasY, kFrameWidth, 2, false);
        } else if (released && !pickUpMarkedCutout(*this)) {
            return false;
        }
    }

    if (cutoutHeld && mode == EditScale) runScaleDrag(*this, fresh, held, released);
    if (cutoutHeld && mode == EditRotate) runRotateDrag(*this, fresh, held, released);
    if (cutoutHeld && mode == EditShear) runShearDrag(*this, fresh, held, released);
    return true;
}
