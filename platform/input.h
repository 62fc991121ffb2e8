#pragma once
// The shared input record: the pointer in screen pixels (after the zoom-view mapping), the
// pen-down state, the pressure after the response curve, the stylus buttons, and the queue of
// exact pen samples. Written only here, between two steps; the step reads it.

#include <cstdint>

#include "engine/input_record.h"
#include "platform/host/messages.h"

// What the event pump keeps from one pass to the next: the record it writes between two steps,
// the last tablet packet's barrel buttons, the last sixteen pen places that smoothing averages
// and how much it smooths (0..1), the pressure response curve, the count that arbitrates between
// mouse and tablet, the tablet's ranges, the window's place on the desktop and the desktop's
// size, and the zoom view that pointer input is spread over.
struct EventPump {
    InputRecord record;
    int32_t packetBarrel1, packetBarrel2;
    double historyX[16], historyY[16];
    double smoothing;
    uint8_t pressureCurve[256];
    int32_t mouseEventCount;
    int32_t tabletXMin, tabletXMax, tabletYMin, tabletYMax;
    int32_t tabletPressureMin, tabletPressureMax;
    int32_t clientOriginX, clientOriginY;
    int32_t desktopWidth, desktopHeight;
    ZoomView view;
};

// The program's event pump, and the record it writes.
EventPump& eventPump();
InputRecord& pumpInput();

// The record's pointer and button under the names the full screens' widgets read them by
// (GuiScreen::processWidgets); everything else reads the record itself.
extern int32_t& g_mouseX;
extern int32_t& g_mouseY;
extern int32_t& g_mouseButton;

// The part of the screen that the pump and the tablet spread pointer input over from now on:
// the app's zoom view, which the app gives here whenever it changes.
void setPointerView(const ZoomView& view);
// How much the pen's place is smoothed from now on, 0 (not at all) to 1.
void setPenSmoothing(double smoothing);

void buildPressureCurve();
// Opens the tablet context for the window, whose desktop (in pixels) the tablet spans; 0 when
// there is no tablet (or no bridge).
int initTablet(host::Window* window, int32_t desktopWidth, int32_t desktopHeight);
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
