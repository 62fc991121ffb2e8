#pragma once
// The shared input record: the pointer in screen pixels (after the zoom-view mapping), the
// pen-down state, the pressure after the response curve, the stylus buttons, and the queue of
// exact pen samples. Written only here, between two steps; the step reads it.

#include <cstdint>

#include "platform/host/messages.h"

enum InputSource { InputSourceMouse = 0, InputSourceSwitching = 1, InputSourceTablet = 2 };

enum PenButtonBits { PenBitTip = 1, PenBitBarrel1 = 2, PenBitBarrel2 = 4, PenBitEraser = 8 };

constexpr int kPenSampleCapacity = 16;
constexpr int kPenSamplesPerStep = 15;

extern int32_t g_mouseX, g_mouseY;
extern double g_smoothX, g_smoothY;
extern int32_t g_mouseButton;
extern int32_t g_penPressure;
extern int32_t g_penButtons;
extern int32_t g_penButton1, g_penButton2;
extern int32_t g_packetBarrel1, g_packetBarrel2;
extern double g_penHistoryX[16], g_penHistoryY[16];
extern double g_smoothing;
extern uint8_t g_pressureCurve[256];
extern int32_t g_penSampleX[kPenSampleCapacity], g_penSampleY[kPenSampleCapacity];
extern int32_t g_penSamplePressure[kPenSampleCapacity];
extern int32_t g_penSampleCount;

// The pen tip (or the left button) going down and coming up, in the order it happened since the
// drawing tool last took them: a tap that begins and ends between two steps still reaches the
// tool as a press at its place, then a release. A press holds where the pen went down, with the
// pressure and buttons it touched with; a release holds where the pen was last down, with the
// pressure and buttons it had there. `sample` counts the pen samples queued before it: those
// before a press were taken while the pen hovered, those before a release while it pressed.
// Presses and releases alternate; when taps come faster than the record holds, the later ones
// are dropped whole. The step drops what it did not take.
enum PenEventKind { PenEventPress, PenEventRelease };
struct PenEvent {
    PenEventKind kind;
    double x, y;       // screen position after the zoom-view mapping
    int32_t pressure;  // 0..255 after the response curve
    int32_t buttons;   // PenButtonBits
    int32_t sample;    // 0..15
};
constexpr int kPenEventCapacity = 16;
extern PenEvent g_penEvents[kPenEventCapacity];
extern int32_t g_penEventCount;

extern InputSource g_inputSource;
extern int32_t g_mouseEventCount;
extern uint8_t g_inputFocus;
extern uint8_t g_mouseFocus;
extern int32_t g_tabletXMin, g_tabletXMax, g_tabletYMin, g_tabletYMax;
extern int32_t g_tabletPressureMin, g_tabletPressureMax;
extern int32_t g_clientOriginX, g_clientOriginY;

// The part of the screen that pointer input is spread over (0, 0, 800, 600 unzoomed); owned
// by the step, which saves and restores it around full-screen modes.
extern int32_t g_viewX, g_viewY, g_viewWidth, g_viewHeight;
// Set here for the step: redraw everything, and the window was asked to close.
extern uint8_t g_redrawAll;
extern uint8_t g_quitRequested;

// Set by the start-up and read here; kept with the input record, below the start-up's layer.
extern int32_t g_appActive;
extern int32_t g_desktopWidth, g_desktopHeight;
extern uint8_t g_hideSystemCursor;

void buildPressureCurve();
// Opens the tablet context for the window; 0 when there is no tablet (or no bridge).
int initTablet(host::Window* window);
intptr_t mainWindowProc(host::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void onTabletPacket(int32_t x, int32_t y, int32_t pressure, bool eraser);
// Reads the queued SDL events into the record, one pass between two steps; a pass ends where
// reading on would hide a change from the next step (a press, a release, a key that went down
// coming up again) and leaves the rest queued.
void pumpSdlEvents();
// Whether the pump's last pass ended before an event it holds for the next: that event is
// input waiting, though SDL's queue no longer shows it.
bool pumpHoldsEvent();
// Whether the next pass of the pump has events to read: held back, queued, or come from the
// window system since (also those SDL makes no event of).
bool inputWaiting();
void updateClientOrigin();

// What the pump does with a key event; the keyboard module installs it.
using KeyEventHandler = void (*)(const void* sdlEvent);
void setKeyEventHandler(KeyEventHandler handler);
