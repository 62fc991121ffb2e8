#include "app/application.h"

#include <cstring>

#include "app/startup.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ticker.h"

int Application::step() {
    if (quitRequest) return 0;
    if (g_redrawAll) {
        addDirtyRect(0, 0, kFrameWidth, kFrameHeight, true);
        g_redrawAll = 0;
    }
    if (g_quitRequested) {
        g_quitRequested = 0;
        runCommand(54);
    }
    g_ticker.update();
    g_idleHint = 0;
    if (screenMode != ModePlayback) g_ticker.playbackClock = 0.0;
    if (screenMode != ModePlayback && !g_inputFocus) g_idleHint = 1;

    // The screen modes come with the desk; until then the step keeps the display alive.

    if (screenMode == ModePlayback || g_inputFocus) g_screen.flip();
    return 1;
}

void Application::clearScreen() {
    uint8_t* pixels = g_screen.lockPixels();
    if (pixels == nullptr) return;
    for (int y = 0; y < g_screen.height(); ++y) std::memset(pixels + y * g_screen.pitch(), 0, g_screen.width());
    g_screen.releasePixels();
}


void Application::saveView() {
    savedView[0] = g_viewX;
    savedView[1] = g_viewY;
    savedView[2] = g_viewWidth;
    savedView[3] = g_viewHeight;
    g_viewX = g_viewY = 0;
    g_viewWidth = 800;
    g_viewHeight = 600;
}

void Application::restoreView() {
    g_viewX = savedView[0];
    g_viewY = savedView[1];
    g_viewWidth = savedView[2];
    g_viewHeight = savedView[3];
}
