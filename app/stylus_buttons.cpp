// The pen's two barrel buttons (the right mouse button stands for button 1) and the comma and
// full-stop keys. As single functions a click of a button runs one command; as marking menus a
// press opens a ring of eight commands around the pointer, and the release runs the one in the
// direction the pointer moved. The keys open the marking menus in either mode.

#include <algorithm>
#include <cstdlib>

#include "app/application.h"
#include "app/desk_pointer.h"
#include "app/desk_workspace.h"
#include "engine/key_codes.h"
#include "engine/marking_menu_geometry.h"
#include "engine/overlays.h"
#include "engine/picture_pieces.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"

int32_t g_singleFunctionArmed[2] = {0, 0};
int32_t g_markingKeyWasDown[2] = {0, 0};

namespace {

constexpr int kMenuKeys[2] = {KeyComma, KeyFullStop};
constexpr int kRingSize = menuRect(MenuRing).w;
constexpr int kRingOffset = 67;  // the ring's top-left from the menu origin

// The canvas, where the rubber band may be drawn: it is erased by the canvas's repaint.
constexpr int kBandMaxX = kCanvasX + kFrameWidth - 2;  // the band is two pixels thick
constexpr int kBandMaxY = kCanvasY + kFrameHeight - 2;

int32_t* barrel(InputRecord& in, int menu) { return menu == 0 ? &in.barrel1 : &in.barrel2; }

}  // namespace

void Application::updatePenButtons() {
    bool keyDown[2];
    for (int m = 0; m < 2; ++m) keyDown[m] = input().keys.down[kMenuKeys[m]] != 0;
    const bool anyKey =
        keyDown[0] || keyDown[1] || g_markingKeyWasDown[0] != 0 || g_markingKeyWasDown[1] != 0;
    auto rememberStates = [&]() {
        for (int m = 0; m < 2; ++m) {
            desk.markingButtonWasDown[m] = *barrel(input(), m) != 0 ? 1 : 0;
            g_markingKeyWasDown[m] = keyDown[m] ? 1 : 0;
        }
    };

    // Single functions: a click (press, then release) of a barrel button runs its command.
    // The keys always reach the marking menus.
    if (!anyKey) {
        if (settings.singleFunctionsOn != 0) {
            for (int m = 0; m < 2; ++m) {
                const bool down = *barrel(input(), m) != 0;
                if (down && desk.markingButtonWasDown[m] == 0) {
                    g_singleFunctionArmed[m] = 1;
                } else if (!down && g_singleFunctionArmed[m] != 0) {
                    g_singleFunctionArmed[m] = 0;
                    executeCommand(settings.singleFunctions[m]);
                }
            }
            rememberStates();
            return;
        }
        if (settings.markingMenusOn == 0) {
            rememberStates();
            return;
        }
    }

    // Menu 1 holds the tip up: nothing draws under it.
    if (desk.markingMenuState == 1) input().button = 0;

    for (int m = 0; m < 2; ++m) {
        const bool active = *barrel(input(), m) != 0 || keyDown[m];
        const bool wasActive = desk.markingButtonWasDown[m] != 0 || g_markingKeyWasDown[m] != 0;
        // A press where the ring would not fit is lost, the key's with it.
        if (desk.markingMenuState == 0 && active && !wasActive &&
            !markingMenuMayOpen(input().x, input().y)) {
            *barrel(input(), m) = 0;
            keyDown[m] = false;
            desk.markingMenuX = input().x - 10;
            desk.markingMenuY = input().y - 10;
            desk.markingMenuDirection = kMarkingNoDirection;
            continue;
        }
        updateMarkingMenu(m, active, wasActive);
    }
    rememberStates();
}

void Application::updateMarkingMenu(int menu, bool active, bool wasActive) {
    const int32_t state = menu + 1;
    // Opening, at the press point.
    if (desk.markingMenuState == 0 && active && !wasActive) {
        desk.markingMenuX = input().x - 10;
        desk.markingMenuY = input().y - 10;
        desk.markingMenuDirection = kMarkingNoDirection;
        desk.markingMenuState = state;
    }
    // Open: drawn, and the direction chosen from the pointer's offset.
    if (desk.markingMenuState == state && active) {
        drawMarkingMenu(menu);
        desk.markingMenuDirection = ::markingMenuDirection(input().x - desk.markingMenuX - 11,
                                                           input().y - desk.markingMenuY - 11);
    }
    // The release runs the chosen command.
    if (desk.markingMenuState == state && !active && wasActive) {
        const int32_t direction = desk.markingMenuDirection;
        desk.markingMenuState = 0;
        if (direction != kMarkingNoDirection)
            executeCommand(settings.markingMenus[menu][direction]);
    }
}

void Application::drawMarkingMenu(int menu) {
    const int ox = desk.markingMenuX;
    const int oy = desk.markingMenuY;
    for (int i = 0; i < kMarkingDirectionCount; ++i) {
        const MarkingOffset& offset = g_markingMenuOffsets[i];
        deskWorkspace().drawCommandIcon(*this, settings.markingMenus[menu][i], ox + offset.dx - 4,
                                        oy + offset.dy - 4, i == desk.markingMenuDirection ? 1 : 0,
                                        0);
    }
    Picture* ring = interfacePicture(PictureMenu);
    if (ring != nullptr) {
        ring->setPosition(ox - kRingOffset, oy - kRingOffset);
        ring->drawPart(menuRect(MenuRing));
    }
    // The rubber band from the pointer to the press point, two pixels thick. Its pointer end
    // stays on the canvas: only the canvas is repainted under it.
    const int mx = std::clamp(input().x, kCanvasX, kBandMaxX);
    const int my = std::clamp(input().y, kCanvasY, kBandMaxY);
    const Surface screen = g_screen.lockSurfaceView();
    drawOverlayLine(screen, nullptr, mx, my, ox + 10, oy + 10);
    drawOverlayLine(screen, nullptr, mx + 1, my, ox + 11, oy + 10);
    drawOverlayLine(screen, nullptr, mx, my + 1, ox + 10, oy + 11);
    drawOverlayLine(screen, nullptr, mx + 1, my + 1, ox + 11, oy + 11);
    g_screen.releasePixels();
    // The four lines' boxes (each grown by 3, as an overlay line queues its own) in one
    // rectangle: the canvas's lists have room for a limited number.
    const int left = std::min(mx, ox + 10) - 3;
    const int top = std::min(my, oy + 10) - 3;
    addDirtyRect(left - kCanvasX, top - kCanvasY, std::abs(mx - ox - 10) + 8,
                 std::abs(my - oy - 10) + 8, true);
    // The ring's area, in canvas coordinates, for the next repaint.
    addDirtyRect(ox - kRingOffset - kCanvasX - 1, oy - kRingOffset - kCanvasY - 1, kRingSize + 2,
                 kRingSize + 2, false);
}
