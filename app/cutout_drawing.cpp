// The held cutout drawn over the canvas at the pen every step, with the nearest-neighbour
// previews of a scale, shear or rotate drag, and the guides of the edit mode's drag (the cutout
// part of the tool feedback). Screen coordinates; the canvas is x 48..767, y 12..587.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/application.h"
#include "app/core/cutout_history.h"
#include "app/core/cutout_resample.h"
#include "app/core/overlays.h"
#include "platform/blitters.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

constexpr int kCanvasRight = kCanvasX + kFrameWidth;    // 768, first column past the canvas
constexpr int kCanvasBottom = kCanvasY + kFrameHeight;  // 588, first row past the canvas
constexpr int kRotateGuideRadius = 62;

// Overlays queue their rectangles on the canvas in both lists.
class CanvasDirtySink : public DirtySink {
public:
    explicit CanvasDirtySink(GuiScreen& canvas) : canvas_(canvas) {}
    void addDirtyRect(int x, int y, int width, int height) override { canvas_.addDirtyRect(x, y, width, height, true); }

private:
    GuiScreen& canvas_;
};

enum class DirtyExtent { OnePixelMore, Exact };

// Copies the part of the picture that lies on the canvas to the screen with its top-left at
// screen (x, y), leaving blank pixels out, and marks it dirty in both lists.
void blitOverCanvas(Application& app, const Surface& screen, const LinePicture& picture, int x, int y,
                    DirtyExtent extent) {
    const int w = picture.width;
    const int h = picture.height;
    if (x >= kCanvasRight || y >= kCanvasBottom || x + w <= kCanvasX || y + h <= kCanvasY) return;
    const int left = std::max(x, kCanvasX);
    const int top = std::max(y, kCanvasY);
    const int right = std::min({x + w, kCanvasRight, screen.width});
    const int bottom = std::min({y + h, kCanvasBottom, screen.height});
    if (left >= right || top >= bottom) return;
    const int width = right - left;
    const int rows = bottom - top;
    blitSkipBlank(picture.pixels + static_cast<size_t>(top - y) * w + (left - x), screen.row(top) + left, rows, width,
                  w - width, screen.pitch - width);
    const int more = extent == DirtyExtent::OnePixelMore ? 1 : 0;
    app.addDirtyRect(left - kCanvasX, top - kCanvasY, width + more, rows + more, true);
}

// The scale preview: nearest neighbour, source column and row stepping in single precision.
bool stretchPicture(const LinePicture& source, int32_t width, int32_t height, LinePicture* out) {
    if (!out->allocate(width, height)) return false;
    const float stepX = static_cast<float>(source.width) / static_cast<float>(width);
    const float stepY = static_cast<float>(source.height) / static_cast<float>(height);
    float ty = 0.0f;
    for (int32_t r = 0; r < height; ++r, ty += stepY) {
        const int32_t sy = std::min(static_cast<int32_t>(ty), source.height - 1);
        const uint8_t* from = source.pixels + static_cast<size_t>(sy) * source.width;
        uint8_t* to = out->pixels + static_cast<size_t>(r) * width;
        float tx = 0.0f;
        for (int32_t k = 0; k < width; ++k, tx += stepX) {
            to[k] = from[std::min(static_cast<int32_t>(tx), source.width - 1)];
        }
    }
    return true;
}

// The shear preview: each row moved sideways in proportion to its height, the top row by s.
bool shearPicture(const LinePicture& source, int32_t s, LinePicture* out) {
    const int32_t w = source.width;
    const int32_t h = source.height;
    const int32_t width = std::abs(s) + w;
    if (!out->allocate(width, h)) return false;
    std::memset(out->pixels, kBlankPixel, static_cast<size_t>(width) * h);
    const float step = static_cast<float>(std::abs(s)) / static_cast<float>(h);
    for (int32_t r = 0; r < h; ++r) {
        const int32_t shift = static_cast<int32_t>(static_cast<float>(r) * step);
        const int32_t column = s >= 0 ? s - shift : shift;
        std::memcpy(out->pixels + static_cast<size_t>(r) * width + column, source.pixels + static_cast<size_t>(r) * w,
                    static_cast<size_t>(w));
    }
    return true;
}

}  // namespace

void Application::drawHeldCutout() {
    const Surface screen = g_screen.lockSurfaceView();
    LinePicture picture;
    CutoutPoint handle{};
    if (!screen.valid() || !decodeShownCutoutFrame(&picture, &handle)) {
        g_screen.releasePixels();
        return;
    }
    const int32_t w = picture.width;
    const int32_t h = picture.height;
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
        blitOverCanvas(*this, screen, picture, x, y, DirtyExtent::OnePixelMore);
    } else if (cutoutEditMode == EditScale) {
        LinePicture stretched;
        if (dragWidth != 0 && dragHeight != 0 &&
            stretchPicture(picture, static_cast<int32_t>(dragWidth), static_cast<int32_t>(dragHeight), &stretched)) {
            blitOverCanvas(*this, screen, stretched, dragStartX - w, dragStartY - h, DirtyExtent::OnePixelMore);
        }
    } else if (cutoutEditMode == EditShear) {
        const int32_t s = shearDistance;
        dragWidth = static_cast<uint32_t>(std::abs(s) + w);
        LinePicture sheared;
        if (shearPicture(picture, s, &sheared)) {
            blitOverCanvas(*this, screen, sheared, s < 0 ? dragStartX + s : dragStartX, dragStartY, DirtyExtent::Exact);
        }
    } else if (cutoutEditMode == EditRotate && w >= 4 && h >= 4) {
        // The same folded angle that the rotation step pushes, so the preview turns as the
        // release will.
        const double a = foldRotationAngle(rotateAngle);
        LinePicture turned;
        if (rotateLinePicture(picture.pixels, w, h, a, &turned)) {
            dragWidth = static_cast<uint32_t>(turned.width);
            dragHeight = static_cast<uint32_t>(turned.height);
            // The handle, turned with the picture, lands on the centre of the rotation.
            const int32_t hx = handle.x - w / 2;
            const int32_t hy = handle.y - h / 2;
            const int32_t rx = static_cast<int32_t>(std::cos(a) * hx - std::sin(a) * hy);
            const int32_t ry = static_cast<int32_t>(std::sin(a) * hx + std::cos(a) * hy);
            blitOverCanvas(*this, screen, turned, dragStartX - w / 2 - rx - (turned.width - w) / 2,
                           dragStartY - h / 2 - ry - (turned.height - h) / 2, DirtyExtent::Exact);
        }
    }
    g_screen.releasePixels();
}


void Application::drawCutoutFeedback() {
    if (g_mouseFocus == 0 || penOverCanvas == 0 || toolState != ToolCutoutHeld) return;

    if (cutoutEditMode == EditScale) {
        // Shift holds the free mode and Ctrl the squash mode; once either was held, the key
        // mode (proportional without keys) counts until the option popup chooses a mode.
        const bool shift = g_keyDown[42] != 0 || g_keyDown[54] != 0;
        const bool ctrl = g_keyDown[29] != 0;
        scaleModeKeyed = ScaleProportional;
        if (shift) scaleModeKeyed = ScaleFree;
        if (ctrl) scaleModeKeyed = ScaleSquash;
        if (shift || ctrl) scaleModeFromKeys = 1;
    }
    drawHeldCutout();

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
        if (std::sqrt(dx * dx + dy * dy) >= kRotateGuideRadius) drawOverlayLine(screen, &sink, sx, sy, penX, penY);
        drawHandleMarker(screen, sx, sy);
        drawDashedLine(screen, sx, sy, sx + kRotateGuideRadius, sy);
        drawAngleArc(screen, &sink, sx, sy, rotateAngle, kRotateGuideRadius, penX, penY);
        addDirtyRect(std::max(sx - 110, 0), std::max(sy - 74, 0), 126, 126, false);
        addDirtyRect(std::max(penX - kCanvasX, 0), std::max(penY - kCanvasY, 0), 14, 11, false);
    }
    g_screen.releasePixels();
}
