#include "platform/input.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/host/clock.h"
#include "platform/host/input_wait.h"
#include "platform/host/x11_dialogs.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/tablet_bridge.h"
#include "platform/ticker.h"

namespace {

// The pump as the program starts: the mouse, the window with the keyboard and the pointer, no
// smoothing history, no tablet ranges yet, the whole screen as the zoom view.
constexpr EventPump freshPump() {
    EventPump pump{};
    pump.record.source = InputSourceMouse;
    pump.record.inputFocus = 1;
    pump.record.mouseFocus = 1;
    pump.smoothing = 1.0;
    pump.mouseEventCount = 20;
    pump.view = ZoomView{0, 0, 800, 600};
    return pump;
}

}  // namespace

// Constant-initialized, so that the names below and the keyboard's name its fields before any
// code runs.
EventPump g_eventPump = freshPump();
EventPump& eventPump() { return g_eventPump; }
InputRecord& pumpInput() { return g_eventPump.record; }

// The record's pointer and button under the names the full screens' widgets read them by.
int32_t& g_mouseX = g_eventPump.record.x;
int32_t& g_mouseY = g_eventPump.record.y;
int32_t& g_mouseButton = g_eventPump.record.button;

namespace {

EventPump& g_pump = g_eventPump;
InputRecord& g_in = g_eventPump.record;

KeyEventHandler g_keyEventHandler = nullptr;

// A key held down repeats: after kKeyRepeatDelay ms its press comes again every
// kKeyRepeatInterval ms until it is released, another key goes down or the keyboard goes. The
// repeat is the program's own: SDL's, with the layout's characters switched on, keeps
// repeating a key whose press and release came in one pass of the pump as if it were still
// held, so that a quick tap of Insert on a busy machine went on adding frames.
constexpr Uint32 kKeyRepeatDelay = 250;
constexpr Uint32 kKeyRepeatInterval = 30;
SDL_Event g_repeatKey;
bool g_repeating = false;
Uint32 g_repeatDue = 0;

bool isModifierKey(SDLKey sym) { return sym >= SDLK_NUMLOCK && sym <= SDLK_COMPOSE; }

void noteKeyForRepeat(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        g_repeating = !isModifierKey(e.key.keysym.sym);
        if (!g_repeating) return;
        g_repeatKey = e;
        g_repeatDue = SDL_GetTicks() + kKeyRepeatDelay;
    } else if (g_repeating && e.key.keysym.sym == g_repeatKey.key.keysym.sym) {
        g_repeating = false;
    }
}

// The held key's next press when it is due, with the modifiers as they are now.
void repeatHeldKey() {
    if (!g_repeating || g_keyEventHandler == nullptr) return;
    const Uint32 now = SDL_GetTicks();
    if (static_cast<int32_t>(now - g_repeatDue) < 0) return;
    g_repeatDue = now + kKeyRepeatInterval;
    SDL_Event e = g_repeatKey;
    e.key.keysym.mod = SDL_GetModState();
    g_keyEventHandler(&e);
}

// Maps a tablet coordinate onto 0..size (screen pixels) over the part of the tablet that lies
// under the SDL window. The tablet spans the whole desktop; spans of 0 give the window's edge
// instead of a division by zero.
double tabletToScreen(int32_t value, int32_t min, int32_t max, int32_t origin, int32_t window,
                      int32_t desktop, double size) {
    if (desktop <= 0) desktop = 1;
    const int64_t span = static_cast<int64_t>(max) - min;
    const int64_t lo = min + span * origin / desktop;
    const int64_t hi = min + (static_cast<int64_t>(origin) + window) * span / desktop;
    double v;
    if (value < lo) {
        v = 0.0;
    } else if (value > hi) {
        v = size;
    } else if (hi == lo) {
        v = 0.0;
    } else {
        v = static_cast<double>(value - lo) * size / static_cast<double>(hi - lo);
    }
    if (v < 0.0) v = 0.0;
    if (v > size - 1.0) v = size - 1.0;
    return v;
}

double viewScale(int32_t viewSize, double screenSize) {
    return viewSize > 0 ? screenSize / viewSize : screenSize;
}

// Mouse and tablet both move the system pointer; the count keeps mouse events from fighting
// the pen while packets arrive, and gives the mouse back once they stop.
bool mouseEventUsable() {
    int c;
    if (g_pump.mouseEventCount < 25) {
        c = ++g_pump.mouseEventCount;
    } else {
        c = 25;
    }
    if (c == 6) {
        g_in.source = InputSourceSwitching;
        return false;
    }
    if (c > 6 && g_in.source == InputSourceTablet) {
        g_pump.mouseEventCount = 0;
        return false;
    }
    if (c >= 12) {
        g_in.source = InputSourceMouse;
        return true;
    }
    return g_in.source == InputSourceMouse;
}

// A press that found no room for itself and its release: that release is dropped with it.
bool g_dropNextRelease = false;

// A press or release of the pen, after those not yet taken. A press is kept only with room for
// its release, so that the record always ends in the pen's state: when taps come faster than
// the record holds, the later ones are lost whole, and no stroke joins one tap to another.
void recordPenEvent(PenEventKind kind, double x, double y, int32_t pressure, int32_t buttons) {
    if (g_in.penEventCount < 0) g_in.penEventCount = 0;
    if (kind == PenEventRelease && g_dropNextRelease) {
        g_dropNextRelease = false;
        return;
    }
    if (kind == PenEventPress && g_in.penEventCount >= kPenEventCapacity - 1) {
        g_dropNextRelease = true;
        return;
    }
    g_dropNextRelease = false;
    g_in.penEvents[g_in.penEventCount++] =
        PenEvent{kind, x, y, pressure, buttons, g_in.sampleCount};
}

// The event that the pump's previous pass ended before.
SDL_Event g_heldEvent;
bool g_hasHeldEvent = false;

// The pointer at SDL's window position (0..799, 0..599), spread over the zoom view.
void setPointer(int x, int y) {
    g_in.x = static_cast<int32_t>(x / viewScale(g_pump.view.width, 800.0)) + g_pump.view.x;
    g_in.y = static_cast<int32_t>(y / viewScale(g_pump.view.height, 600.0)) + g_pump.view.y;
    g_in.exactX = g_in.x;
    g_in.exactY = g_in.y;
}

// Whether a button event would change what the record holds (the arbitration aside).
bool buttonEventChanges(const SDL_MouseButtonEvent& e) {
    const int pressed = e.state == SDL_PRESSED ? 1 : 0;
    if (e.button == SDL_BUTTON_LEFT) return pressed != g_in.button;
    if (e.button == SDL_BUTTON_RIGHT) return pressed != g_in.barrel1;
    return false;
}

void onActiveEvent(const SDL_ActiveEvent& e) {
    updateClientOrigin();
    if (e.gain && (e.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE))) {
        // SDL has already taken in, as presses, the keys that are down as the keyboard comes
        // (a key that answered a start-up box, one held while switching windows): none of them
        // was pressed here.
        int count = 0;
        const Uint8* keys = SDL_GetKeyState(&count);
        ignoreKeysDownAtFocus(keys, count);
        countPressesQueuedAfterFocus();
    }
    if (e.gain) {
        if (e.state & SDL_APPACTIVE) {
            g_ticker.playbackClock = 0.0;
            g_in.active = 1;
            g_in.redrawAll = 1;
            g_in.inputFocus = 1;
            // Restored from an icon: the window system may have dropped what it showed.
            g_screen.presentWholeScreenNext();
        } else {
            g_in.mouseFocus = 1;
            g_in.inputFocus = 1;
            g_ticker.playbackClock = 0.0;
        }
    } else {
        if (e.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) {
            clearKeyTable();
            g_repeating = false;
        }
        if (e.state & SDL_APPACTIVE) g_in.active = 0;
        g_in.inputFocus = 0;
        g_in.mouseFocus = 0;
    }
    g_screen.forgetCursor();
}

}  // namespace

void buildPressureCurve() {
    for (int i = 0; i < 256; ++i) {
        double v = 4.4 * std::exp(i / 62.0) - 4.0;
        int n = static_cast<int>(v);
        g_pump.pressureCurve[i] = static_cast<uint8_t>(n > 255 ? 255 : (n < 0 ? 0 : n));
    }
}

int initTablet(host::Window* window, int32_t desktopWidth, int32_t desktopHeight) {
    g_pump.desktopWidth = desktopWidth;
    g_pump.desktopHeight = desktopHeight;
    if (g_noTabletLibrary) return 0;
    const TabletFunctions& t = g_tabletFunctions;
    if (t.wacomTabletInit(window) == 0) return 0;
    t.wacomEnable();
    g_pump.tabletXMin = t.wacomGetX1();
    g_pump.tabletXMax = t.wacomGetX2();
    g_pump.tabletYMin = t.wacomGetY1();
    g_pump.tabletYMax = t.wacomGetY2();
    g_pump.tabletPressureMax = t.wacomGetP1();
    g_pump.tabletPressureMin = t.wacomGetP2();
    std::printf("x1=%i\n", g_pump.tabletXMin);
    std::fflush(stdout);
    std::printf("x2=%i\n", g_pump.tabletXMax);
    std::fflush(stdout);
    std::printf("y1=%i\n", g_pump.tabletYMin);
    std::fflush(stdout);
    std::printf("y2=%i\n", g_pump.tabletYMax);
    std::fflush(stdout);
    std::printf("p1=%i\n", g_pump.tabletPressureMin);
    std::fflush(stdout);
    std::printf("p2=%i\n", g_pump.tabletPressureMax);
    std::fflush(stdout);
    return 1;
}

intptr_t mainWindowProc(host::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case host::WM_CREATE:
            return 0;
        case host::WM_DESTROY:
            if (!g_noTabletLibrary) g_tabletFunctions.wacomClose();
            host::postQuitMessage(0);
            return 0;
        case host::WM_MOVE:
            g_pump.clientOriginX = static_cast<int16_t>(lParam & 0xFFFF);
            g_pump.clientOriginY = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
            return host::defWindowProc(window, message, wParam, lParam);
        case host::WM_ACTIVATE:
            g_in.active = (wParam & 0xFFFF) != 0;
            return 0;
        case host::WM_CLOSE:
            if (!g_noTabletLibrary) g_tabletFunctions.wacomClose();
            host::destroyWindow(window);
            return 0;
        case host::WM_ERASEBKGND:
        case host::WM_NCPAINT:
            // The splash is an X11 window of its own that paints itself.
            return 0;
        case host::WM_ACTIVATEAPP:
            g_in.active = wParam != 0;
            g_in.redrawAll = 1;
            return 0;
        case host::WM_SETCURSOR:
            return 0;
        case host::WT_PACKET: {
            if (g_noTabletLibrary) return 0;
            TabletPacket packet{};
            if (g_tabletFunctions.wacomGetPacket(lParam, wParam, &packet)) {
                g_in.source = InputSourceTablet;
                g_pump.packetBarrel1 = (packet.buttons >> 1) & 1;
                g_pump.packetBarrel2 = (packet.buttons >> 2) & 1;
                onTabletPacket(packet.x, packet.y, static_cast<int32_t>(packet.normalPressure),
                               packet.cursor == 2);
            }
            return 0;
        }
        default:
            return host::defWindowProc(window, message, wParam, lParam);
    }
}

void onTabletPacket(int32_t x, int32_t y, int32_t p, bool eraser) {
    if (!g_in.inputFocus) return;
    int pressure;
    if (p < g_pump.tabletPressureMin) {
        pressure = 0;
    } else if (p > g_pump.tabletPressureMax) {
        pressure = 255;
    } else if (g_pump.tabletPressureMax == g_pump.tabletPressureMin) {
        pressure = 255;
    } else {
        pressure = static_cast<int>(
            (static_cast<int64_t>(p) - g_pump.tabletPressureMin) * 255 /
            (static_cast<int64_t>(g_pump.tabletPressureMax) - g_pump.tabletPressureMin));
    }
    // The pen as the previous packet left it: where a release finds it last down.
    const int32_t wasDown = g_in.button;
    const int32_t downPressure = g_in.pressure, downButtons = g_in.penButtons;
    const double downX = g_in.exactX, downY = g_in.exactY;
    g_in.penButtons = (pressure > 0 ? PenBitTip : 0) | (g_pump.packetBarrel1 * 2) |
                      (g_pump.packetBarrel2 * 4) | ((eraser && pressure > 0) ? PenBitEraser : 0);

    double sx = tabletToScreen(x, g_pump.tabletXMin, g_pump.tabletXMax, g_pump.clientOriginX, 800,
                               g_pump.desktopWidth, 800.0);
    double sy = tabletToScreen(y, g_pump.tabletYMin, g_pump.tabletYMax, g_pump.clientOriginY, 600,
                               g_pump.desktopHeight, 600.0);
    sx = sx / viewScale(g_pump.view.width, 800.0) + g_pump.view.x;
    sy = sy / viewScale(g_pump.view.height, 600.0) + g_pump.view.y;

    g_in.pressure = g_pump.pressureCurve[pressure];
    g_in.barrel1 = (g_in.penButtons & PenBitBarrel1) ? 1 : 0;
    g_in.barrel2 = (g_in.penButtons & PenBitBarrel2) ? 1 : 0;
    g_in.button = (g_in.pressure > 0 && (g_in.penButtons & PenBitTip)) ? 1 : 0;

    for (int i = 0; i < 15; ++i) {
        g_pump.historyX[i] = g_pump.historyX[i + 1];
        g_pump.historyY[i] = g_pump.historyY[i + 1];
    }
    g_pump.historyX[15] = sx;
    g_pump.historyY[15] = sy;

    double s = g_pump.smoothing;
    if (!(s >= 0.0)) s = 0.0;
    if (s > 1.0) s = 1.0;
    g_pump.smoothing = s;
    int k = static_cast<int>(15.0 * s);
    double sumX = 0.0, sumY = 0.0;
    for (int i = k; i < 16; ++i) {
        sumX += g_pump.historyX[i];
        sumY += g_pump.historyY[i];
    }
    g_in.exactX = sumX / (16.0 - 15.0 * s);
    g_in.exactY = sumY / (16.0 - 15.0 * s);
    g_in.x = static_cast<int32_t>(g_in.exactX);
    g_in.y = static_cast<int32_t>(g_in.exactY);

    const int32_t sampleX = static_cast<int32_t>(sx * 4.0);
    const int32_t sampleY = static_cast<int32_t>(sy * 4.0);
    // A press starts at its own sample, the first of the pen down.
    if (g_in.button && !wasDown) {
        recordPenEvent(PenEventPress, sampleX / 4.0, sampleY / 4.0, g_in.pressure, g_in.penButtons);
    } else if (!g_in.button && wasDown) {
        recordPenEvent(PenEventRelease, downX, downY, downPressure, downButtons);
    }
    g_in.sampleX[g_in.sampleCount] = sampleX;
    g_in.sampleY[g_in.sampleCount] = sampleY;
    g_in.samplePressure[g_in.sampleCount] = g_in.pressure;
    if (g_in.sampleCount < kPenSamplesPerStep) ++g_in.sampleCount;
}

void setPointerView(const ZoomView& view) { g_pump.view = view; }

void setPenSmoothing(double smoothing) { g_pump.smoothing = smoothing; }

void pumpSdlEvents() {
    SDL_PumpEvents();
    // The program's one millisecond clock, which the step's deadlines are kept on too.
    g_in.time = host::timeGetTime();
    // A step reads the input record as the pass leaves it, so a pass ends where reading on would
    // hide a change from the step: at a press or release (the step must see it, at its own
    // position); before a press or release that follows pointer motion of this pass (the step
    // must see where the pen was before it changed: where a drag's last move went, where a
    // stroke starts); and before any key's release once a key went down in this pass (the step
    // must see the key down, and the whole chord with it: a hand, like xdotool, often lets Ctrl
    // go before the Z of Ctrl+Z). The rest waits in the queue for the next pass; the event the
    // pass ended before waits here, as SDL cannot take an event back at the head of its queue.
    bool moved = false;
    bool keyWentDown = false;
    SDL_Event e;
    for (;;) {
        if (g_hasHeldEvent) {
            e = g_heldEvent;
            g_hasHeldEvent = false;
        } else if (SDL_PollEvent(&e) <= 0) {
            // Nothing waits any more, a release of the held key least of all.
            repeatHeldKey();
            break;
        }
        switch (e.type) {
            case SDL_ACTIVEEVENT:
                onActiveEvent(e.active);
                break;
            case SDL_MOUSEMOTION:
                if (mouseEventUsable()) {
                    setPointer(e.motion.x, e.motion.y);
                    moved = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool changes = buttonEventChanges(e.button);
                if (changes && moved) {
                    g_heldEvent = e;
                    g_hasHeldEvent = true;
                    return;
                }
                if (mouseEventUsable()) {
                    const int pressed = e.button.state == SDL_PRESSED ? 1 : 0;
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        setPointer(e.button.x, e.button.y);
                        if (pressed != g_in.button) {
                            recordPenEvent(pressed ? PenEventPress : PenEventRelease, g_in.exactX,
                                           g_in.exactY, pressed ? 255 : g_in.pressure,
                                           g_in.penButtons);
                        }
                        g_in.button = pressed;
                        g_in.pressure = pressed ? 255 : 0;
                    } else if (e.button.button == SDL_BUTTON_RIGHT) {
                        setPointer(e.button.x, e.button.y);
                        g_in.barrel1 = pressed;
                    }
                    if (changes) return;
                }
                break;
            }
            case SDL_QUIT:
                g_in.quitRequested = 1;
                break;
            case SDL_VIDEOEXPOSE:
                updateClientOrigin();
                // Part of the window was uncovered and must be shown again.
                g_screen.presentWholeScreenNext();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (g_keyEventHandler != nullptr) {
                    if (e.type == SDL_KEYUP && keyWentDown) {
                        g_heldEvent = e;
                        g_hasHeldEvent = true;
                        return;
                    }
                    g_keyEventHandler(&e);
                    noteKeyForRepeat(e);
                    if (e.type == SDL_KEYDOWN) keyWentDown = true;
                    break;
                }
                std::printf("unhandled event %i\n", e.type);
                break;
            default:
                std::printf("unhandled event %i\n", e.type);
                break;
        }
    }
}

bool pumpHoldsEvent() { return g_hasHeldEvent; }

bool inputWaiting() {
    if (g_hasHeldEvent) return true;
    // What the window system sent is input, also where SDL makes no event of it.
    if (host::windowSystemEventsWaiting()) return true;
    SDL_PumpEvents();
    SDL_Event e;
    return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

void updateClientOrigin() {
    int x, y;
    if (host::sdlWindowOrigin(&x, &y)) {
        g_pump.clientOriginX = x;
        g_pump.clientOriginY = y;
    }
}

void setKeyEventHandler(KeyEventHandler handler) {
    g_keyEventHandler = handler;
    g_repeating = false;
}
