// The board-area setup (screen mode 8): over the desk, a prompt on the top bar asks for a tap
// on the upper-left and then on the lower-right corner of the board's working area. The area
// is kept only when it is at least 128 x 128 pixels with its corners in order; Esc or a smaller
// pair gives the area from before back.

#include <cstdint>

#include "app/application.h"
#include "app/core/key_codes.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"

namespace {

constexpr int kPromptWidth = 600;
constexpr int kPromptHeight = 12;
constexpr int kMinimumSide = 128;

enum BoardAreaStep : int32_t {
    StepFinished = 0,
    StepStart = 1,
    StepUpperLeft = 2,
    StepLowerRight = 3,
    StepLift = 4
};

}  // namespace

int32_t Application::runBoardAreaSetup() {
    switch (desk.boardAreaStep) {
        case StepStart:
            desk.boardCorners[0] = desk.boardCorners[1] = 0;
            desk.boardCorners[2] = kScreenWidth;
            desk.boardCorners[3] = kScreenHeight;
            desk.boardAreaStep = StepUpperLeft;
            break;
        case StepUpperLeft:
        case StepLowerRight: {
            const bool first = desk.boardAreaStep == StepUpperLeft;
            if (skin() != nullptr) {
                skin()->setPosition(0, 0);
                skin()->drawPart(0, 0, kPromptWidth, kPromptHeight);
            }
            drawText(first ? "Tap down on upper left corner (Press ESC to cancel)"
                           : "Tap down on lower right corner (Press ESC to cancel)",
                     8, 1);
            addDirtyRect(0, 0, kPromptWidth, kPromptHeight, true);
            tool.penX = g_mouseX;
            tool.penY = g_mouseY;
            // A press: down now, up at the previous call. A pen held down from the first tap
            // must lift before the second corner counts.
            if (g_mouseButton != 0 && tool.penCaptured == 0) {
                int32_t* corner = first ? &desk.boardCorners[0] : &desk.boardCorners[2];
                corner[0] = tool.penX;
                corner[1] = tool.penY;
                desk.boardAreaStep = first ? StepLowerRight : StepLift;
            }
            break;
        }
        case StepLift:
            if (g_mouseButton != 0) break;
            desk.boardAreaStep = StepFinished;
            g_boardLeft = desk.boardCorners[0];
            g_boardRight = desk.boardCorners[2];
            g_boardTop = desk.boardCorners[1];
            g_boardBottom = desk.boardCorners[3];
            return 0;
        default:
            // Nothing to set up: finished.
            return 0;
    }
    tool.penCaptured = g_mouseButton;
    return 1;
}

void Application::runBoardAreaMode() {
    if (g_keyDown[KeyEsc]) {
        g_keyDown[KeyEsc] = 0;
        restoreBoardArea();
    } else {
        if (runBoardAreaSetup() != 0) return;
        desk.boardAreaStep = StepFinished;
        // In 64 bits: corners far apart cannot wrap into a small or negative size.
        const int64_t width = static_cast<int64_t>(g_boardRight) - g_boardLeft;
        const int64_t height = static_cast<int64_t>(g_boardBottom) - g_boardTop;
        if (width < kMinimumSide || height < kMinimumSide) restoreBoardArea();
    }
    g_mouseButton = 0;
    tool.penCaptured = 0;
    screenMode = ModeDesk;
    // The desk's top bar comes back where the prompt was.
    repaintDesk(0, 0, kPromptWidth, kPromptHeight);
}
