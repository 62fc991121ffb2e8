// The Application's picture of the pen for this step: its position, the exact (smoothed)
// position that strokes follow, last step's position, and whether it is over the canvas; and
// the pointer that fits what the tool is doing.
//
// In a window at the full view the system cursor shows the pointer. Where it cannot (full
// screen, or a zoomed view, where the pointer input is spread over a part of the screen) the
// pointer is a sprite from the interface atlas drawn over the desk every step, its rectangle
// queued so that the next repaint erases it.

#include <algorithm>

#include "app/application.h"
#include "engine/overlays.h"
#include "engine/pointer_shapes.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

constexpr bool sameNumbers() {
    const int pointers[] = {PointerCrosshair, PointerHand,      PointerArrow,
                            PointerPen,       PointerSelection, PointerScissors,
                            PointerSheet,     PointerMagnifier, PointerCloud};
    const int cursors[] = {CursorCrosshair, CursorHand,      CursorArrow,
                           CursorPen,       CursorSelection, CursorScissors,
                           CursorSheet,     CursorMagnifier, CursorCloud};
    for (int i = 0; i < kPointerShapeCount; ++i)
        if (pointers[i] != cursors[i]) return false;
    return kPointerShapeCount == kCursorShapeCount;
}
static_assert(sameNumbers(), "the pointer shapes are the system cursors' numbers");

}  // namespace

namespace {

constexpr int kCanvasRight = kCanvasX + kFrameWidth;    // 768
constexpr int kCanvasBottom = kCanvasY + kFrameHeight;  // 588

}  // namespace

void Application::trackPen() {
    tool.prevPenX = tool.penX;
    tool.prevPenY = tool.penY;
    tool.penX = input().x;
    tool.penY = input().y;
    tool.penExactX = input().exactX;
    tool.penExactY = input().exactY;

    tool.penOverCanvas = overCanvas(tool.penX, tool.penY) ? 1 : 0;

    if (!input().mouseFocus) return;
    const PointerChoice choice = choosePointer(screenMode == ModeProgressJob, tool.state,
                                               tool.penOverCanvas != 0, markingMenuOpen());
    if (choice.shape == PointerNone) return;
    drawPointer(choice.shape);
    if (choice.guides == GuidesNone) return;

    // The guide lines through the pen across the whole canvas.
    const int x = std::clamp(tool.penX, kCanvasX, kCanvasRight - 1);
    const int y = std::clamp(tool.penY, kCanvasY, kCanvasBottom - 1);
    const Surface screen = g_screen.lockSurfaceView();
    if (choice.guides == GuidesCrosshair) {
        drawCrosshair(screen, x, y);
    } else {
        drawDottedCrosshair(screen, x, y);
    }
    g_screen.releasePixels();
    addDirtyRect(x - kCanvasX, 0, 2, kFrameHeight, false);
    addDirtyRect(0, y - kCanvasY, kFrameWidth, 2, false);
}

bool Application::overCanvas(int32_t x, int32_t y) const {
    // Screen x 48..767, y 12..587 is the canvas; an open dialog keeps the pen off it.
    if (!(kCanvasX <= x && x < kCanvasRight && kCanvasY <= y && y < kCanvasBottom) ||
        dialogs.dialogShown)
        return false;
    // A shown user menu lies over the canvas and takes the pen from it within its window: its
    // columns x 32 wide, its title bar and rows x 32 high.
    for (int i = 0; i < kUserMenuCount; ++i) {
        const UserMenu& menu = settings.userMenus[i];
        if (userMenuShown(i) && menu.x <= x && x < menu.x + menu.columns * 32 && menu.y <= y &&
            y < menu.y + 16 + menu.rows * 32) {
            return false;
        }
    }
    return true;
}

void Application::drawPointer(int32_t shape) {
    if (g_screen.fullScreen()) {
        drawPointerSprite(shape);
    } else {
        drawSoftCursor(shape);
    }
}

void Application::drawSoftCursor(int32_t shape) {
    const ZoomView& zoom = view.zoom();
    const bool fullView =
        zoom.x + zoom.y == 0 && zoom.width == kScreenWidth && zoom.height == kScreenHeight;
    if (fullView) {
        g_screen.setCursor(shape, view.inverseDisplay() != 0);
        return;
    }
    g_screen.hideCursor();
    drawPointerSprite(shape);
}

void Application::drawPointerSprite(int32_t shape) {
    const PointerSprite* sprite = pointerSprite(shape, g_screen.fullScreen());
    if (sprite == nullptr || skin() == nullptr) return;
    const int x = tool.penX + sprite->offsetX;
    const int y = tool.penY + sprite->offsetY;
    skin()->setPosition(x, y);
    if (sprite->highlighted) {
        skin()->drawPartHighlighted(sprite->atlasX, sprite->atlasY, sprite->width, sprite->height);
    } else {
        skin()->drawPart(sprite->atlasX, sprite->atlasY, sprite->width, sprite->height);
    }
    const bool onCanvas = x >= kCanvasX && y >= kCanvasY && x + sprite->width <= kCanvasRight &&
                          y + sprite->height <= kCanvasBottom;
    if (onCanvas) {
        addDirtyRect(x - kCanvasX, y - kCanvasY, sprite->width, sprite->height, false);
    } else {
        // Over the bars, the strip or the column: those paint only when what they show changes,
        // so the desk's repaint gives them back their place.
        repaintDesk(x, y, sprite->width, sprite->height);
    }
}
