// The held cutout drawn over the canvas at the pen every step, with the nearest-neighbour
// previews of a scale, shear or rotate drag, and the guides of the edit mode's drag (the cutout
// part of the tool feedback). Screen coordinates; the canvas is x 48..767, y 12..587.

#include <algorithm>
#include <cmath>

#include "app/application.h"
#include "app/canvas_dirty_sink.h"
#include "engine/cutout_history.h"
#include "engine/overlays.h"
#include "engine/pointer_shapes.h"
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
    Cutout::OnScreen& last = app.cutout.onScreen;
    CanvasPart part;
    const bool visible = screen.valid() && canvasPart(drawing, screen, &part);
    const uint64_t generation = visible ? app.cutout.pictures.generation(drawing.picture) : 0;
    const bool same = visible && last.shown && last.generation == generation &&
                      last.x == drawing.x && last.y == drawing.y &&
                      sameRect(last.dirty, part.dirty);
    if (!same && last.shown && !last.queued) {
        app.drawBackground(last.dirty.x, last.dirty.y, last.dirty.w, last.dirty.h);
        if (app.view.fieldGuideDrawn() != 0) app.drawFieldGuide();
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
        const bool dragging = tool.penCaptured != 0;
        int x = tool.penX - handle.x;
        int y = tool.penY - handle.y;
        // While the handle is dragged the cutout stays where it hung when the drag began.
        if (cutout.editMode == EditGrabHandle && input().button != 0 && dragging) {
            x = tool.dragStartX - cutout.dragStartGrabHandle.x;
            y = tool.dragStartY - cutout.dragStartGrabHandle.y;
        }

        if (!dragging || cutout.editMode == EditMoveStamp || cutout.editMode == EditGrabHandle) {
            // Ready to scale: the bottom-right corner hangs at the pen.
            if (cutout.editMode == EditScale) {
                x = tool.penX - w;
                y = tool.penY - h;
            }
            if (cutout.showAtOrigin != 0) {
                x = cutout.originX + kCanvasX;
                y = cutout.originY + kCanvasY;
            }
            drawing = CutoutDrawing{shown, x, y, DirtyExtent::OnePixelMore};
        } else if (cutout.editMode == EditScale) {
            if (cutout.dragWidth != 0 && cutout.dragHeight != 0) {
                const SpanPicture* stretched =
                    cutout.pictures.stretched(static_cast<int32_t>(cutout.dragWidth),
                                              static_cast<int32_t>(cutout.dragHeight));
                drawing = CutoutDrawing{stretched, tool.dragStartX - w, tool.dragStartY - h,
                                        DirtyExtent::OnePixelMore};
            }
        } else if (cutout.editMode == EditShear) {
            const int32_t s = cutout.shearDistance;
            cutout.dragWidth = static_cast<uint32_t>(std::abs(s) + w);
            drawing = CutoutDrawing{cutout.pictures.sheared(s),
                                    s < 0 ? tool.dragStartX + s : tool.dragStartX, tool.dragStartY,
                                    DirtyExtent::Exact};
        } else if (cutout.editMode == EditRotate && w >= 4 && h >= 4) {
            // The same folded angle that the rotation step pushes, so the preview turns as the
            // release will.
            const double a = foldRotationAngle(cutout.rotateAngle);
            const SpanPicture* turned = cutout.pictures.turned(a);
            if (turned != nullptr) {
                cutout.dragWidth = static_cast<uint32_t>(turned->width());
                cutout.dragHeight = static_cast<uint32_t>(turned->height());
                // The handle, turned with the picture, lands on the centre of the rotation.
                const int32_t hx = handle.x - w / 2;
                const int32_t hy = handle.y - h / 2;
                const int32_t rx = static_cast<int32_t>(std::cos(a) * hx - std::sin(a) * hy);
                const int32_t ry = static_cast<int32_t>(std::sin(a) * hx + std::cos(a) * hy);
                drawing = CutoutDrawing{
                    turned, tool.dragStartX - w / 2 - rx - (turned->width() - w) / 2,
                    tool.dragStartY - h / 2 - ry - (turned->height() - h) / 2, DirtyExtent::Exact};
            }
        }
    }
    showHeldCutout(*this, screen, drawing);
    g_screen.releasePixels();
}

void Application::hideHeldCutout() {
    if (!cutout.onScreen.shown) return;
    const Surface screen = g_screen.lockSurfaceView();
    showHeldCutout(*this, screen, CutoutDrawing{});
    g_screen.releasePixels();
}

void Application::leaveHeldCutoutToRepaint() {
    Cutout::OnScreen& last = cutout.onScreen;
    if (last.shown && !last.queued)
        addDirtyRect(last.dirty.x, last.dirty.y, last.dirty.w, last.dirty.h, true);
    last = Cutout::OnScreen{};
}

void Application::drawCutoutFeedback() {
    if (input().mouseFocus == 0 || tool.penOverCanvas == 0 || tool.state != ToolCutoutHeld) {
        hideHeldCutout();
        return;
    }

    if (cutout.editMode == EditScale) {
        // Shift holds the free mode and Ctrl the squash mode; once either was held, the key
        // mode (proportional without keys) counts until the option popup chooses a mode.
        const bool shift =
            input().keys.down[KeyLeftShift] != 0 || input().keys.down[KeyRightShift] != 0;
        const bool ctrl = input().keys.down[KeyCtrl] != 0;
        cutout.scaleModeKeyed = ScaleProportional;
        if (shift) cutout.scaleModeKeyed = ScaleFree;
        if (ctrl) cutout.scaleModeKeyed = ScaleSquash;
        if (shift || ctrl) cutout.scaleModeFromKeys = 1;
    }
    drawHeldCutout();
    // The pointer that shows what a drag does in this edit mode.
    drawPointer(cutoutPointer(cutout.editMode));

    const bool drag = input().button != 0 && tool.penCaptured != 0;
    if (cutout.editMode != EditScale && cutout.editMode != EditRotate) return;
    if (!drag) {
        if (cutout.editMode == EditRotate) {
            addDirtyRect(std::max(tool.penX - kCanvasX, 0), std::max(tool.penY - kCanvasY, 0), 14,
                         11, false);
        }
        return;
    }
    const Surface screen = g_screen.lockSurfaceView();
    CanvasDirtySink sink(*this);
    if (cutout.editMode == EditScale) {
        const int32_t mode =
            cutout.scaleModeFromKeys != 0 ? cutout.scaleModeKeyed : cutout.scaleMode;
        const int w0 = static_cast<int>(cutout.dragStartWidth);
        const int h0 = static_cast<int>(cutout.dragStartHeight);
        const int w = static_cast<int>(cutout.dragWidth);
        const int h = static_cast<int>(cutout.dragHeight);
        const int kx = tool.dragStartX - w0;
        const int ky = tool.dragStartY - h0;
        drawMarchingRect(screen, kx, ky, kx + w, ky + h);
        if (mode == ScaleProportional) {
            drawRisingDiagonal(screen, &sink, kx + w, ky + h);
        } else if (mode == ScaleSquash) {
            drawSquashGuide(screen, tool.dragStartX, tool.dragStartY, tool.dragStartX + w0,
                            tool.dragStartY + h0);
            drawFallingDiagonal(screen, &sink, kx + w, ky + h);
            addDirtyRect(kx + w - 49, std::max(ky - kCanvasY, 0), 2, h, true);
            addDirtyRect(std::max(kx - kCanvasX, 0), ky + h - 13, w, 2, true);
            addDirtyRect(kx - kCanvasX, ky - kCanvasY, kCanvasRight - kx, h0, true);
            addDirtyRect(kx - kCanvasX, ky - kCanvasY, w0, kCanvasBottom - ky, true);
        } else {
            addDirtyRect(kx - kCanvasX, ky - kCanvasY, w + 4, h + 4, true);
        }
    } else {
        const int sx = tool.dragStartX;
        const int sy = tool.dragStartY;
        const double dx = tool.penX - sx;
        const double dy = tool.penY - sy;
        if (std::sqrt(dx * dx + dy * dy) >= kRotateGuideRadius)
            drawOverlayLine(screen, &sink, sx, sy, tool.penX, tool.penY);
        drawHandleMarker(screen, sx, sy);
        drawDashedLine(screen, sx, sy, sx + kRotateGuideRadius, sy);
        drawAngleArc(screen, &sink, sx, sy, cutout.rotateAngle, kRotateGuideRadius, tool.penX,
                     tool.penY);
        addDirtyRect(std::max(sx - 110, 0), std::max(sy - 74, 0), 126, 126, false);
        addDirtyRect(std::max(tool.penX - kCanvasX, 0), std::max(tool.penY - kCanvasY, 0), 14, 11,
                     false);
    }
    g_screen.releasePixels();
}
