// The held cutout drawn over the canvas at the pen every step, with the nearest-neighbour
// previews of a scale, shear or rotate drag, and the guides of the edit mode's drag (the cutout
// part of the tool feedback). Screen coordinates; the canvas is x 48..767, y 12..587.

#include <algorithm>
#include <cmath>

#include "app/application.h"
#include "app/canvas_dirty_sink.h"
#include "app/core/cutout_history.h"
#include "app/core/overlays.h"
#include "app/core/pointer_shapes.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

constexpr int kCanvasRight = kCanvasX + kFrameWidth;    // 768, first column past the canvas
constexpr int kCanvasBottom = kCanvasY + kFrameHeight;  // 588, first row past the canvas
constexpr int kRotateGuideRadius = 62;

enum class DirtyExtent { OnePixelMore, Exact };

// What one step draws of the held cutout: a picture with its top-left at screen (x, y), or
// nothing.
struct CutoutDrawing {
    const SpanPicture* picture = nullptr;
    int x = 0, y = 0;
    DirtyExtent extent = DirtyExtent::OnePixelMore;
};

// The part of a drawing that lies on the canvas (screen coordinates), and the canvas rectangle
// it marks dirty: one pixel wider and higher than the drawn part in the plain and scaling cases,
// exactly the drawn part for shearing and rotating. False when none of it lies on the canvas.
struct CanvasPart {
    int left = 0, top = 0, width = 0, rows = 0;
    DirtyRect dirty;
};

bool canvasPart(const CutoutDrawing& d, const Surface& screen, CanvasPart* part) {
    if (d.picture == nullptr) return false;
    const int w = d.picture->width();
    const int h = d.picture->height();
    const int x = d.x, y = d.y;
    if (x >= kCanvasRight || y >= kCanvasBottom || x + w <= kCanvasX || y + h <= kCanvasY)
        return false;
    part->left = std::max(x, kCanvasX);
    part->top = std::max(y, kCanvasY);
    const int right = std::min({x + w, kCanvasRight, screen.width});
    const int bottom = std::min({y + h, kCanvasBottom, screen.height});
    if (part->left >= right || part->top >= bottom) return false;
    part->width = right - part->left;
    part->rows = bottom - part->top;
    const int more = d.extent == DirtyExtent::OnePixelMore ? 1 : 0;
    part->dirty = DirtyRect{part->left - kCanvasX, part->top - kCanvasY, part->width + more,
                            part->rows + more};
    return true;
}

bool sameRect(const DirtyRect& a, const DirtyRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Draws what this step shows of the held cutout. Its pixels are copied run by run (blank left
// out) every step, since anything repainted under it must be covered again; its rectangle is
// queued dirty only when the drawing moved or changed, so nothing is repainted under a cutout
// that hangs still. Where it was drawn before must be repainted once the drawing moves or ends:
// when that earlier draw queued its rectangle, the repaint at the start of this step did it;
// when it queued nothing (the cutout hung still), it is repainted now, with the field guide
// laid over it again as that repaint would have left it, and queued as well.
void showHeldCutout(Application& app, const Surface& screen, const CutoutDrawing& drawing) {
    Application::CutoutOnScreen& last = app.cutoutOnScreen;
    CanvasPart part;
    const bool visible = screen.valid() && canvasPart(drawing, screen, &part);
    const uint64_t generation = visible ? app.cutoutPictures.generation(drawing.picture) : 0;
    const bool same = visible && last.shown && last.generation == generation &&
                      last.x == drawing.x && last.y == drawing.y &&
                      sameRect(last.dirty, part.dirty);
    if (!same && last.shown && !last.queued) {
        app.drawBackground(last.dirty.x, last.dirty.y, last.dirty.w, last.dirty.h);
        if (app.fieldGuideDrawn != 0) app.drawFieldGuide();
        app.addDirtyRect(last.dirty.x, last.dirty.y, last.dirty.w, last.dirty.h, true);
    }
    if (visible) {
        drawing.picture->drawOver(part.left - drawing.x, part.top - drawing.y, part.width,
                                  part.rows, screen.row(part.top) + part.left, screen.pitch);
        if (!same) app.addDirtyRect(part.dirty.x, part.dirty.y, part.dirty.w, part.dirty.h, true);
    }
    last.shown = visible;
    last.queued = visible && !same;
    last.generation = generation;
    last.x = drawing.x;
    last.y = drawing.y;
    last.dirty = visible ? part.dirty : DirtyRect{};
}

}  // namespace

void Application::drawHeldCutout() {
    const Surface screen = g_screen.lockSurfaceView();
    CutoutPoint handle{};
    const SpanPicture* shown = screen.valid() ? shownCutoutPicture(&handle) : nullptr;
    CutoutDrawing drawing;
    if (shown != nullptr) {
        const int32_t w = shown->width();
        const int32_t h = shown->height();
        const bool dragging = penCaptured != 0;
        int x = penX - handle.x;
        int y = penY - handle.y;
        // While the handle is dragged the cutout stays where it hung when the drag began.
        if (cutoutEditMode == EditGrabHandle && g_mouseButton != 0 && dragging) {
            x = dragStartX - dragStartGrabHandle.x;
            y = dragStartY - dragStartGrabHandle.y;
        }

        if (!dragging || cutoutEditMode == EditMoveStamp || cutoutEditMode == EditGrabHandle) {
            // Ready to scale: the bottom-right corner hangs at the pen.
            if (cutoutEditMode == EditScale) {
                x = penX - w;
                y = penY - h;
            }
            if (showCutoutAtOrigin != 0) {
                x = cutoutOriginX + kCanvasX;
                y = cutoutOriginY + kCanvasY;
            }
            drawing = CutoutDrawing{shown, x, y, DirtyExtent::OnePixelMore};
        } else if (cutoutEditMode == EditScale) {
            if (dragWidth != 0 && dragHeight != 0) {
                const SpanPicture* stretched = cutoutPictures.stretched(
                    static_cast<int32_t>(dragWidth), static_cast<int32_t>(dragHeight));
                drawing = CutoutDrawing{stretched, dragStartX - w, dragStartY - h,
                                        DirtyExtent::OnePixelMore};
            }
        } else if (cutoutEditMode == EditShear) {
            const int32_t s = shearDistance;
            dragWidth = static_cast<uint32_t>(std::abs(s) + w);
            drawing = CutoutDrawing{cutoutPictures.sheared(s), s < 0 ? dragStartX + s : dragStartX,
                                    dragStartY, DirtyExtent::Exact};
        } else if (cutoutEditMode == EditRotate && w >= 4 && h >= 4) {
            // The same folded angle that the rotation step pushes, so the preview turns as the
            // release will.
            const double a = foldRotationAngle(rotateAngle);
            const SpanPicture* turned = cutoutPictures.turned(a);
            if (turned != nullptr) {
                dragWidth = static_cast<uint32_t>(turned->width());
                dragHeight = static_cast<uint32_t>(turned->height());
                // The handle, turned with the picture, lands on the centre of the rotation.
                const int32_t hx = handle.x - w / 2;
                const int32_t hy = handle.y - h / 2;
                const int32_t rx = static_cast<int32_t>(std::cos(a) * hx - std::sin(a) * hy);
                const int32_t ry = static_cast<int32_t>(std::sin(a) * hx + std::cos(a) * hy);
                drawing = CutoutDrawing{turned, dragStartX - w / 2 - rx - (turned->width() - w) / 2,
                                        dragStartY - h / 2 - ry - (turned->height() - h) / 2,
                                        DirtyExtent::Exact};
            }
        }
    }
    showHeldCutout(*this, screen, drawing);
    g_screen.releasePixels();
}

void Application::hideHeldCutout() {
    if (!cutoutOnScreen.shown) return;
    const Surface screen = g_screen.lockSurfaceView();
    showHeldCutout(*this, screen, CutoutDrawing{});
    g_screen.releasePixels();
}

void Application::leaveHeldCutoutToRepaint() {
    CutoutOnScreen& last = cutoutOnScreen;
    if (last.shown && !last.queued)
        addDirtyRect(last.dirty.x, last.dirty.y, last.dirty.w, last.dirty.h, true);
    last = CutoutOnScreen{};
}

void Application::drawCutoutFeedback() {
    if (g_mouseFocus == 0 || penOverCanvas == 0 || toolState != ToolCutoutHeld) {
        hideHeldCutout();
        return;
    }

    if (cutoutEditMode == EditScale) {
        // Shift holds the free mode and Ctrl the squash mode; once either was held, the key
        // mode (proportional without keys) counts until the option popup chooses a mode.
        const bool shift = g_keyDown[KeyLeftShift] != 0 || g_keyDown[KeyRightShift] != 0;
        const bool ctrl = g_keyDown[KeyCtrl] != 0;
        scaleModeKeyed = ScaleProportional;
        if (shift) scaleModeKeyed = ScaleFree;
        if (ctrl) scaleModeKeyed = ScaleSquash;
        if (shift || ctrl) scaleModeFromKeys = 1;
    }
    drawHeldCutout();
    // The pointer that shows what a drag does in this edit mode.
    drawPointer(cutoutPointer(cutoutEditMode));

    const bool drag = g_mouseButton != 0 && penCaptured != 0;
    if (cutoutEditMode != EditScale && cutoutEditMode != EditRotate) return;
    if (!drag) {
        if (cutoutEditMode == EditRotate) {
            addDirtyRect(std::max(penX - kCanvasX, 0), std::max(penY - kCanvasY, 0), 14, 11, false);
        }
        return;
    }
    const Surface screen = g_screen.lockSurfaceView();
    CanvasDirtySink sink(*this);
    if (cutoutEditMode == EditScale) {
        const int32_t mode = scaleModeFromKeys != 0 ? scaleModeKeyed : scaleMode;
        const int w0 = static_cast<int>(dragStartWidth);
        const int h0 = static_cast<int>(dragStartHeight);
        const int w = static_cast<int>(dragWidth);
        const int h = static_cast<int>(dragHeight);
        const int kx = dragStartX - w0;
        const int ky = dragStartY - h0;
        drawMarchingRect(screen, kx, ky, kx + w, ky + h);
        if (mode == ScaleProportional) {
            drawRisingDiagonal(screen, &sink, kx + w, ky + h);
        } else if (mode == ScaleSquash) {
            drawSquashGuide(screen, dragStartX, dragStartY, dragStartX + w0, dragStartY + h0);
            drawFallingDiagonal(screen, &sink, kx + w, ky + h);
            addDirtyRect(kx + w - 49, std::max(ky - kCanvasY, 0), 2, h, true);
            addDirtyRect(std::max(kx - kCanvasX, 0), ky + h - 13, w, 2, true);
            addDirtyRect(kx - kCanvasX, ky - kCanvasY, kCanvasRight - kx, h0, true);
            addDirtyRect(kx - kCanvasX, ky - kCanvasY, w0, kCanvasBottom - ky, true);
        } else {
            addDirtyRect(kx - kCanvasX, ky - kCanvasY, w + 4, h + 4, true);
        }
    } else {
        const int sx = dragStartX;
        const int sy = dragStartY;
        const double dx = penX - sx;
        const double dy = penY - sy;
        if (std::sqrt(dx * dx + dy * dy) >= kRotateGuideRadius)
            drawOverlayLine(screen, &sink, sx, sy, penX, penY);
        drawHandleMarker(screen, sx, sy);
        drawDashedLine(screen, sx, sy, sx + kRotateGuideRadius, sy);
        drawAngleArc(screen, &sink, sx, sy, rotateAngle, kRotateGuideRadius, penX, penY);
        addDirtyRect(std::max(sx - 110, 0), std::max(sy - 74, 0), 126, 126, false);
        addDirtyRect(std::max(penX - kCanvasX, 0), std::max(penY - kCanvasY, 0), 14, 11, false);
    }
    g_screen.releasePixels();
}
