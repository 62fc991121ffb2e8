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
    // A shown user menu lies over the canvas and takes the pen from it within its window: its
    // columns x 32 wide, its title bar and rows x 32 high.
    for (int i = 0; i < kUserMenuCount; ++i) {
        const UserMenu& menu = userMenus[i];
        if (userMenuShown[i] && menu.x <= penX && penX < menu.x + menu.columns * 32 && menu.y <= penY &&
            penY < menu.y + 16 + menu.rows * 32) {
            penOverCanvas = 0;
        }
    }

    if (!g_mouseFocus) return;
    // The pointer that fits the tool state is drawn here once the pointer sprites come.
}
