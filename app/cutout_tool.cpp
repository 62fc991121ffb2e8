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
#include "app/core/command_table.h"
#include "app/core/cutout_history.h"
#include "app/core/cutout_resample.h"
#include "app/core/light_tables.h"
#include "app/core/overlays.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

int32_t g_enterStamp = 0;

namespace {

constexpr int kCanvasRight = kCanvasX + kFrameWidth - 1;    // 767, last canvas column
constexpr int kCanvasBottom = kCanvasY + kFrameHeight - 1;  // 587, last canvas row
// The largest size a scale drag reaches.
constexpr int32_t kMaxScaleWidth = 1439;
constexpr int32_t kMaxScaleHeight = 1151;

constexpr double kHalfTurn = 3.14159265359;

bool shiftDown() { return g_keyDown[KeyLeftShift] != 0 || g_keyDown[KeyRightShift] != 0; }

int clampX(int x) { return std::min(std::max(x, kCanvasX), kCanvasRight); }
int clampY(int y) { return std::min(std::max(y, kCanvasY), kCanvasBottom); }

// The size of the cutout as it is shown: transformed while the transformed frames are valid.
void displayedSize(const Application& app, uint32_t* w, uint32_t* h) {
    const bool transformed = app.transformedValid != 0;
    *w = transformed ? app.transformedWidth : app.cutoutWidth;
    *h = transformed ? app.transformedHeight : app.cutoutHeight;
}

void beginSizedDrag(Application& app) {
    displayedSize(app, &app.dragStartWidth, &app.dragStartHeight);
    app.dragWidth = app.dragStartWidth;
    app.dragHeight = app.dragStartHeight;
}

// A scale, rotate or shear drag ends: the transformed frames are rebuilt through the history
// with the new step, and the handle follows the point of the original it marks.
void endTransformDrag(Application& app) {
    app.startCutoutTransform();
    app.refreshTransformedCutout();
    app.cutoutEditMode = EditMoveStamp;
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
    LayerRecord& layer = app.layer();
    if (app.cutGrab != 0) app.makeOriginal(frame);
    FrameBuffer* cutout = new (std::nothrow) FrameBuffer();
    std::memset(sheet, kBlankPixel, kFrameBytes);
    layer.drawing[frame]->decode(sheet, kFrameBytes);
    uint8_t* origin = sheet + app.cutoutOriginY * kFrameWidth + app.cutoutOriginX;
    for (int32_t r = 0; r < h; ++r)
        std::memcpy(piece + r * w, origin + r * kFrameWidth, static_cast<size_t>(w));
    if (app.cutGrab != 0) {
        for (int32_t r = 0; r < h; ++r)
            std::memset(origin + r * kFrameWidth, kBlankPixel, static_cast<size_t>(w));
        if (layer.cloneFlag[frame] == 0) {
            layer.drawing[frame]->encode(sheet, kFrameBytes);
            app.rebuildThumbnail(frame);
        }
    }
    if (cutout != nullptr) cutout->encode(piece, w * h);
    return cutout;
}

// The release of a marking: the rectangle between the pressed and the released corner becomes
// the held cutout, from the frames or from the layout sheet. False when it is too small to hold
// one (narrower or lower than 4 pixels): the tool is idle again and the tick ends.
bool pickUpMarkedCutout(Application& app) {
    app.penX = clampX(app.penX);
    app.penY = clampY(app.penY);
    // A release whose press the marking did not see (the command came while the pen was down)
    // finds the drag start of another drag, which may lie off the canvas.
    app.dragStartX = clampX(app.dragStartX);
    app.dragStartY = clampY(app.dragStartY);
    const int32_t w = std::abs(app.penX - app.dragStartX) + 1;
    const int32_t h = std::abs(app.penY - app.dragStartY) + 1;
    app.cutoutWidth = static_cast<uint32_t>(w);
    app.cutoutHeight = static_cast<uint32_t>(h);
    if (w <= 3 || h <= 3) {
        app.toolState = ToolIdle;
        app.cutoutEditMode = EditMoveStamp;
        app.penCaptured = g_mouseButton;
        return false;
    }
    app.cutoutOriginX = std::min(app.penX, app.dragStartX) - kCanvasX;
    app.cutoutOriginY = std::min(app.penY, app.dragStartY) - kCanvasY;
    app.toolState = ToolCutoutHeld;
    app.sourceGrabHandle = CutoutPoint{w / 2, h / 2};
    app.transformedValid = 0;

    if (app.editLayout == 0) {
        LayerRecord& layer = app.layer();
        app.commitFrame();
        if (app.cutGrab != 0) app.snapshotForUndo();
        uint32_t f = app.currentFrame;
        const uint32_t count = std::min(app.cutoutFrameCount, static_cast<uint32_t>(kMaxFrames));
        if (count > 1) f = std::min(std::max(f, layer.rangeStart), layer.rangeEnd);
        if (app.cutGrab != 0 && count > 1) {
            // No clone run may cross the range's borders: the frames outside keep their lines.
            app.makeOriginal(layer.rangeStart);
            app.makeOriginal(layer.rangeEnd + 1);
            app.snapshotForUndo();
        }
        // Scratch after the renderer's composite, which stays as it is.
        uint8_t* sheet = app.composite + kFrameBytes;
        uint8_t* piece = app.composite + 2 * kFrameBytes;
        for (uint32_t k = 0; k < count; ++k) {
            app.cutoutFrames[k] = pickUpFromFrame(app, f, w, h, sheet, piece);
            f = f + 1 > layer.rangeEnd ? layer.rangeStart : f + 1;
        }
        if (app.cutGrab != 0) {
            layer.drawing[app.currentFrame]->decode(app.workFrame, kFrameBytes);
            app.workSheetReplaced();
            app.addDirtyRect(app.cutoutOriginX, app.cutoutOriginY, w, h, true);
        }
        if (app.lightOn != 0) app.lightCacheFrame = kLightCacheInvalid;
    } else {
        // A layout cutout has one frame.
        uint8_t* piece = app.composite + 2 * kFrameBytes;
        uint8_t* origin = app.layoutSheet + app.cutoutOriginY * kFrameWidth + app.cutoutOriginX;
        for (int32_t r = 0; r < h; ++r)
            std::memcpy(piece + r * w, origin + r * kFrameWidth, static_cast<size_t>(w));
        FrameBuffer* cutout = new (std::nothrow) FrameBuffer();
        if (cutout != nullptr) cutout->encode(piece, w * h);
        app.cutoutFrames[0] = cutout;
        if (app.cutGrab != 0) {
            for (int32_t r = 0; r < h; ++r)
                std::memset(origin + r * kFrameWidth, kBlankPixel, static_cast<size_t>(w));
            app.addDirtyRect(app.cutoutOriginX, app.cutoutOriginY, w, h, true);
        }
    }
    app.cropCutout();
    return true;
}

void runScaleDrag(Application& app, bool fresh, bool held, bool released) {
    const int32_t w0 = static_cast<int32_t>(app.dragStartWidth);
    const int32_t h0 = static_cast<int32_t>(app.dragStartHeight);
    if (fresh) {
        app.dragStartX = app.penX;
        app.dragStartY = app.penY;
        beginSizedDrag(app);
    } else if (held) {
        const int dx = app.penX - app.dragStartX;
        const int dy = app.penY - app.dragStartY;
        int32_t width = std::max(w0 + dx, 0);
        int32_t height = std::max(h0 + dy, 0);
        const int32_t mode = app.scaleModeFromKeys != 0 ? app.scaleModeKeyed : app.scaleMode;
        if (mode == ScaleProportional && w0 > 0) {
            const double r = static_cast<double>(h0) / w0;
            const double s = static_cast<double>(w0) + h0 + dx + dy;
            width = static_cast<int32_t>(s / (1 + r));
            height = static_cast<int32_t>(width * r);
            if (width <= 0 || height <= 0) width = height = 1;
        } else if (mode == ScaleSquash) {
            int32_t sw = 0, sh = 0;
            if (squashSize(w0, h0, app.dragStartX, app.dragStartY, app.penX, app.penY, &sw, &sh)) {
                width = sw;
                height = sh;
            }
        }
        app.dragWidth = static_cast<uint32_t>(std::min(width, kMaxScaleWidth));
        app.dragHeight = static_cast<uint32_t>(std::min(height, kMaxScaleHeight));
    } else if (released) {
        if (app.dragWidth == 0) app.dragWidth = 1;
        if (app.dragHeight == 0) app.dragHeight = 1;
        // A release whose drag never began in a sized mode has no size to scale from.
        if (w0 > 0 && h0 > 0) {
            app.freeTransformedCutout();
            pushScaleStep(static_cast<double>(app.dragWidth) / w0,
                          static_cast<double>(app.dragHeight) / h0);
            endTransformDrag(app);
            if (app.scaleMode == ScaleSquash) app.redrawCanvas();
        }
        app.cutoutEditMode = EditMoveStamp;
    }
}

void runRotateDrag(Application& app, bool fresh, bool held, bool released) {
    if (fresh) {
        // The centre of the rotation lies left of the press, so the pen starts on its arm.
        app.dragStartX = app.penX - 32;
        app.dragStartY = app.penY;
        app.rotateAngle = 0.0;
        beginSizedDrag(app);
    } else if (held) {
        app.rotateAngle = rotateAngleTo(app.penX - app.dragStartX, app.dragStartY - app.penY);
    } else if (released) {
        app.freeTransformedCutout();
        pushRotationStep(app.rotateAngle);
        endTransformDrag(app);
    }
}

void runShearDrag(Application& app, bool fresh, bool held, bool released) {
    if (fresh) {
        app.dragStartX = app.penX;
        app.dragStartY = app.penY;
        app.shearDistance = 0;
        beginSizedDrag(app);
    } else if (held) {
        app.shearDistance = app.penX - app.dragStartX;
    } else if (released) {
        // Dragging right moves the top edge right and keeps the bottom edge.
        if (app.dragStartHeight > 0) {
            app.freeTransformedCutout();
            pushShearStep(-(static_cast<double>(app.shearDistance) / app.dragStartHeight));
            endTransformDrag(app);
        }
        app.cutoutEditMode = EditMoveStamp;
    }
}

}  // namespace

void Application::stampAndStepCutout(bool fresh, bool released) {
    if (toolState != ToolCutoutHeld || cutoutEditMode != EditMoveStamp) return;
    const bool enter = g_keyDown[KeyEnter] != 0;
    // Enter is left down: while it is held the cutout is stamped every tick, each time with its
    // own undo snapshot.
    if (penOverCanvas != 0 && (fresh || enter)) {
        if (enter) g_enterStamp = 1;
        snapshotForUndo();
        stampCutout();
        frameDirty = 1;
        commitFrame();
        if (shiftDown()) executeCommand(CmdStepForward, StepEveryFrame);
    }
    if (released || (!enter && g_enterStamp == 1)) {
        stepCutoutForward();
        if (g_enterStamp != 0) {
            executeCommand(CmdStepForward, StepEveryFrame);
            g_enterStamp = 0;
        }
    }
}

bool Application::editCutout(bool fresh, bool held, bool released) {
    const bool cutoutHeld = toolState == ToolCutoutHeld;
    const int mode = cutoutEditMode;

    if (cutoutHeld && mode == EditGrabHandle) {
        if (fresh) {
            dragStartX = penX;
            dragStartY = penY;
            // Untransformed, the displayed handle is the original one (as the drawing has it).
            if (transformedValid == 0) grabHandle = sourceGrabHandle;
            dragStartGrabHandle = grabHandle;
        } else if (held) {
            grabHandle = CutoutPoint{dragStartGrabHandle.x + penX - dragStartX,
                                     dragStartGrabHandle.y + penY - dragStartY};
            if (transformedValid == 0) {
                sourceGrabHandle = grabHandle;
            } else {
                mapToSource(grabHandle.x, grabHandle.y, static_cast<int32_t>(cutoutWidth),
                            static_cast<int32_t>(cutoutHeight), composedForwardMatrix(),
                            composedInverseMatrix(), &sourceGrabHandle.x, &sourceGrabHandle.y);
            }
        } else if (released) {
            cutoutEditMode = EditMoveStamp;
        }
    }

    if (toolState == ToolMarkingCutout) {
        if (fresh) {
            dragStartX = clampX(penX);
            dragStartY = clampY(penY);
        } else if (held) {
            const Surface screen = g_screen.lockSurfaceView();
            drawCrosshair(screen, dragStartX, dragStartY);
            g_screen.releasePixels();
            addDirtyRect(dragStartX - kCanvasX, 0, 2, kFrameHeight, false);
            addDirtyRect(0, dragStartY - kCanvasY, kFrameWidth, 2, false);
        } else if (released && !pickUpMarkedCutout(*this)) {
            return false;
        }
    }

    if (cutoutHeld && mode == EditScale) runScaleDrag(*this, fresh, held, released);
    if (cutoutHeld && mode == EditRotate) runRotateDrag(*this, fresh, held, released);
    if (cutoutHeld && mode == EditShear) runShearDrag(*this, fresh, held, released);
    return true;
}
