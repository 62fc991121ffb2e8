#pragma once
// The few X11 windows of our own: message boxes, the splash picture, and raising the
// program's SDL window when a second start asks for it. The boxes, the splash and the screen
// size share one connection to the X server, held from its first use until the program ends.

#include <cstdint>

namespace host {

enum X11BoxResult {
    X11BoxNoDisplay,       // nothing shown (the caller has written the text to the standard error)
    X11BoxDismissed,       // OK, Enter, Escape, Space (at the key's release), the window
                           // manager's close, or its window destroyed by another client
    X11BoxClosedBySignal,  // the system asked the program to close while it was up
};

// Shows a small dialog with the text and an OK button and waits until it is dismissed or the
// system asks the program to close (see watchCloseSignals).
X11BoxResult showX11MessageBox(const char* caption, const char* text);

// The splash: an override-redirect window holding a 24-bit picture (rows top-down, RGB).
bool openSplashWindow(const uint8_t* rgb, int width, int height, int x, int y);
void closeSplashWindow();

// Size of the X screen; false without a display.
bool x11ScreenSize(int* width, int* height);

// Restores, raises and focuses the SDL video window; false when there is none to raise (the
// program is still starting, or shows on no X display).
bool raiseSdlWindow();

}  // namespace host

namespace host {
// Desktop position of the SDL video window's client area; false when it cannot be read.
bool sdlWindowOrigin(int* x, int* y);

// Full screen is a window that covers the screen at the screen's own resolution, and only a
// window manager carries it out: one that runs and says it does (_NET_WM_STATE_FULLSCREEN among
// the states it supports). Without one, SDL would switch the whole screen to the window's
// resolution instead, and not switch it back. True when the video window is no X11 window,
// whose size SDL alone decides.
bool fullScreenGrantable();

// Whether the SDL video window covers the whole X screen, waiting up to `waitMs` for it to
// get there: the window manager grants full screen a moment after it is asked for, or never.
// True when the video window is no X11 window.
bool sdlWindowFillsScreen(int waitMs);
}  // namespace host
