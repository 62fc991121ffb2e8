#include "workspace/stylus_buttons.h"

#include <algorithm>
#include <cstdlib>

#include "engine/key_codes.h"
#include "engine/marking_menu_geometry.h"
#include "engine/overlays.h"
#include "engine/picture_pieces.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/label_button.h"

namespace {

constexpr int kMenuKeys[2] = {KeyComma, KeyFullStop};
constexpr int kRingSize = menuRect(MenuRing).w;
constexpr int kRingOffset = 67;  // the ring's top-left from the menu origin
constexpr int kCanvasX = 48;
constexpr int kCanvasY = 12;

// The canvas, where the rubber band may be drawn: it is erased by the canvas's repaint.
constexpr int kBandMaxX = kCanvasX + kFrameWidth - 2;  // the band is two pixels thick
constexpr int kBandMaxY = kCanvasY + kFrameHeight - 2;

int32_t* barrel(InputRecord& in, int menu) { return menu == 0 ? &in.barrel1 : &in.barrel2; }

}  // namespace

void StylusButtons::update(DeskContext& desk) {
    InputRecord& in = desk.input();
    bool keyDown[2];
    for (int m = 0; m < 2; ++m) keyDown[m] = in.keys.down[kMenuKeys[m]] != 0;
    const bool anyKey = keyDown[0] || keyDown[1] || keyWasDown_[0] != 0 || keyWasDown_[1] != 0;
    auto rememberStates = [&]() {
        for (int m = 0; m < 2; ++m) {
            buttonWasDown_[m] = *barrel(in, m) != 0 ? 1 : 0;
            keyWasDown_[m] = keyDown[m] ? 1 : 0;
        }
    };

    // Single functions: a click (press, then release) of a barrel button runs its command.
    // The keys always reach the marking menus.
    if (!anyKey) {
        if (desk.singleFunctionsOn()) {
            for (int m = 0; m < 2; ++m) {
                const bool down = *barrel(in, m) != 0;
                if (down && buttonWasDown_[m] == 0) {
                    singleFunctionArmed_[m] = 1;
                } else if (!down && singleFunctionArmed_[m] != 0) {
                    singleFunctionArmed_[m] = 0;
                    desk.executeCommand(desk.singleFunction(m), 0);
                }
            }
            rememberStates();
            return;
        }
        if (!desk.markingMenusOn()) {
            rememberStates();
            return;
        }
    }

    // Menu 1 holds the tip up: nothing draws under it.
    if (menuState_ == 1) in.button = 0;

    for (int m = 0; m < 2; ++m) {
        const bool active = *barrel(in, m) != 0 || keyDown[m];
        const bool wasActive = buttonWasDown_[m] != 0 || keyWasDown_[m] != 0;
        // A press where the ring would not fit is lost, the key's with it.
        if (menuState_ == 0 && active && !wasActive && !markingMenuMayOpen(in.x, in.y)) {
            *barrel(in, m) = 0;
            keyDown[m] = false;
            menuX_ = in.x - 10;
            menuY_ = in.y - 10;
            direction_ = kMarkingNoDirection;
            continue;
        }
        updateMenu(desk, m, active, wasActive);
    }
    rememberStates();
}

void StylusButtons::updateMenu(DeskContext& desk, int menu, bool active, bool wasActive) {
    const InputRecord& in = desk.input();
    const int32_t state = menu + 1;
    // Opening, at the press point.
    if (menuState_ == 0 && active && !wasActive) {
        openMenu(menu, in.x, in.y);
    }
    // Open: drawn, and the direction chosen from the pointer's offset.
    if (menuState_ == state && active) {
        drawMenu(desk, menu);
        direction_ = ::markingMenuDirection(in.x - menuX_ - 11, in.y - menuY_ - 11);
    }
    // The release runs the chosen command.
    if (menuState_ == state && !active && wasActive) {
        const int32_t direction = direction_;
        menuState_ = 0;
        if (direction != kMarkingNoDirection)
            desk.executeCommand(desk.markingMenuCommand(menu, direction), 0);
    }
}

void StylusButtons::drawMenu(DeskContext& desk, int menu) {
    const InputRecord& in = desk.input();
    const int ox = menuX_;
    const int oy = menuY_;
    for (int i = 0; i < kMarkingDirectionCount; ++i) {
        const MarkingOffset& offset = g_markingMenuOffsets[i];
        drawSkinIcon(desk.skin(), desk.markingMenuCommand(menu, i), ox + offset.dx - 4,
                     oy + offset.dy - 4, i == direction_ ? 1 : 0, 0);
    }
    Picture* ring = desk.menuPicture();
    if (ring != nullptr) {
        ring->setPosition(ox - kRingOffset, oy - kRingOffset);
        ring->drawPart(menuRect(MenuRing));
    }
    // The rubber band from the pointer to the press point, two pixels thick. Its pointer end
    // stays on the canvas: only the canvas is repainted under it.
    const int mx = std::clamp(in.x, kCanvasX, kBandMaxX);
    const int my = std::clamp(in.y, kCanvasY, kBandMaxY);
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
    desk.markDirty(left - kCanvasX, top - kCanvasY, std::abs(mx - ox - 10) + 8,
                   std::abs(my - oy - 10) + 8);
    // The ring's area, in canvas coordinates, for the next repaint.
    desk.markDirtyOnce(ox - kRingOffset - kCanvasX - 1, oy - kRingOffset - kCanvasY - 1,
                       kRingSize + 2, kRingSize + 2);
}

void StylusButtons::openMenu(int menu, int x, int y) {
    menuX_ = x - 10;
    menuY_ = y - 10;
    direction_ = kMarkingNoDirection;
    menuState_ = menu + 1;
}
