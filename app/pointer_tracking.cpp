// The Application's picture of the pen for this step: its position, the exact (smoothed)
// position that strokes follow, last step's position, and whether it is over the canvas.

#include "app/application.h"
#include "platform/input.h"

void Application::trackPen() {
    prevPenX = penX;
    prevPenY = penY;
    penX = g_mouseX;
    penY = g_mouseY;
    penExactX = g_smoothX;
    penExactY = g_smoothY;

    // Screen x 48..767, y 12..587 is the canvas; an open dialog keeps the pen off it.
    penOverCanvas = kCanvasX <= penX && penX < kCanvasX + kFrameWidth && kCanvasY <= penY &&
                    penY < kCanvasY + kFrameHeight && !dialogShown;
    // The windows of the shown user menus lie over the canvas and take the pen from it; they
    // are checked here once the menus come.

    if (!g_mouseFocus) return;
    // The pointer that fits the tool state is drawn here once the pointer sprites come.
}
