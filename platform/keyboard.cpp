#include "platform/keyboard.h"

#include <SDL.h>

#include <cstring>

#include "platform/gui_screen.h"
#include "platform/host/held_keys.h"
#include "platform/input.h"

// The pump (input.cpp), whose record's key table and queue these name.
extern EventPump g_eventPump;

uint8_t (&g_keyDown)[256] = g_eventPump.record.keys.down;
int32_t (&g_keyQueue)[kKeyQueueSize] = g_eventPump.record.keys.queue;
int32_t (&g_keyQueueTyped)[kKeyQueueSize] = g_eventPump.record.keys.typed;
int32_t& g_keyQueueWrite = g_eventPump.record.keys.write;
int32_t& g_keyQueueCount = g_eventPump.record.keys.count;

namespace {

struct KeyMapping {
    int sym;       // SDLKey
    uint8_t code;  // PC set-1 scan code (keypad navigation keys + 128)
};

// The fixed, positional translation: SDL12COMPAT_USE_KEYBOARD_LAYOUT=0 (set by Screen::open)
// makes keysym.sym name the US key at the pressed position, whatever the layout.
// keysym.scancode is not used: sdl12-compat gives 0 for the navigation keys.
constexpr KeyMapping kKeyTable[] = {
    {SDLK_ESCAPE, 1},
    {SDLK_1, 2},
    {SDLK_2, 3},
    {SDLK_3, 4},
    {SDLK_4, 5},
    {SDLK_5, 6},
    {SDLK_6, 7},
    {SDLK_7, 8},
    {SDLK_8, 9},
    {SDLK_9, 10},
    {SDLK_0, 11},
    {SDLK_MINUS, 12},
    {SDLK_EQUALS, 13},
    {SDLK_BACKSPACE, 14},
    {SDLK_TAB, 15},
    {SDLK_q, 16},
    {SDLK_w, 17},
    {SDLK_e, 18},
    {SDLK_r, 19},
    {SDLK_t, 20},
    {SDLK_y, 21},
    {SDLK_u, 22},
    {SDLK_i, 23},
    {SDLK_o, 24},
    {SDLK_p, 25},
    {SDLK_LEFTBRACKET, 26},
    {SDLK_RIGHTBRACKET, 27},
    {SDLK_RETURN, 28},
    {SDLK_LCTRL, 29},
    {SDLK_RCTRL, 29},
    {SDLK_a, 30},
    {SDLK_s, 31},
    {SDLK_d, 32},
    {SDLK_f, 33},
    {SDLK_g, 34},
    {SDLK_h, 35},
    {SDLK_j, 36},
    {SDLK_k, 37},
    {SDLK_l, 38},
    {SDLK_SEMICOLON, 39},
    {SDLK_QUOTE, 40},
    {SDLK_BACKQUOTE, 41},
    {SDLK_LSHIFT, 42},
    {SDLK_BACKSLASH, 43},
    {SDLK_z, 44},
    {SDLK_x, 45},
    {SDLK_c, 46},
    {SDLK_v, 47},
    {SDLK_b, 48},
    {SDLK_n, 49},
    {SDLK_m, 50},
    {SDLK_COMMA, 51},
    {SDLK_PERIOD, 52},
    {SDLK_SLASH, 53},
    {SDLK_RSHIFT, 54},
    {SDLK_KP_MULTIPLY, 55},
    {SDLK_LALT, 56},
    {SDLK_RALT, 56},
    {SDLK_SPACE, 57},
    {SDLK_CAPSLOCK, 58},
    {SDLK_F1, 59},
    {SDLK_F2, 60},
    {SDLK_F3, 61},
    {SDLK_F4, 62},
    {SDLK_F5, 63},
    {SDLK_F6, 64},
    {SDLK_F7, 65},
    {SDLK_F8, 66},
    {SDLK_F9, 67},
    {SDLK_F10, 68},
    {SDLK_NUMLOCK, 69},
    {SDLK_SCROLLOCK, 70},
    // The navigation block: the dedicated keys keep the plain codes.
    {SDLK_HOME, 71},
    {SDLK_UP, 72},
    {SDLK_PAGEUP, 73},
    {SDLK_LEFT, 75},
    {SDLK_RIGHT, 77},
    {SDLK_END, 79},
    {SDLK_DOWN, 80},
    {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82},
    {SDLK_DELETE, 83},
    // The keypad's digits: code + 128 whatever Num Lock says.
    {SDLK_KP7, 71 + 128},
    {SDLK_KP8, 72 + 128},
    {SDLK_KP9, 73 + 128},
    {SDLK_KP4, 75 + 128},
    {SDLK_KP5, 76 + 128},
    {SDLK_KP6, 77 + 128},
    {SDLK_KP1, 79 + 128},
    {SDLK_KP2, 80 + 128},
    {SDLK_KP3, 81 + 128},
    {SDLK_KP0, 82 + 128},
    {SDLK_KP_MINUS, 74},
    {SDLK_KP_PLUS, 78},
    {SDLK_KP_PERIOD, 83},
    {SDLK_KP_ENTER, 28},
    {SDLK_KP_DIVIDE, 53},
    {SDLK_F11, 87},
    {SDLK_F12, 88},
    {SDLK_LSUPER, 91},
    {SDLK_RSUPER, 92},
    {SDLK_MENU, 93},
};

// Keys that were already down when the window got the keyboard, by SDL key symbol: pressed
// while another window had it (often the Enter that answered a start-up box). SDL reports such
// a key as going down when the keyboard comes; it counts as up here until it is released.
bool g_downBeforeFocus[SDLK_LAST] = {};

bool downBeforeFocus(int sym) { return sym > 0 && sym < SDLK_LAST && g_downBeforeFocus[sym]; }

}  // namespace

int scanCodeFromKeysym(int sym) {
    for (const KeyMapping& m : kKeyTable) {
        if (m.sym == sym) return m.code;
    }
    return 0;
}

void applyKeyEvent(int index, bool down, int32_t typed) {
    if (index <= 0 || index > 255) return;
    g_keyDown[index] = down ? 1 : 0;
    // The hook's rule that keypad keys without Num Lock mark left Shift is not ported: it undid
    // a Windows artefact and would leave Shift stuck here.
    if (g_keyQueueCount < kKeyQueueSize && g_keyDown[index] == 1) {
        g_keyQueue[g_keyQueueWrite] = index;
        g_keyQueueTyped[g_keyQueueWrite] = typed;
        g_keyQueueWrite = (g_keyQueueWrite + 1) % kKeyQueueSize;
        ++g_keyQueueCount;
    }
}

void refreshModifierKeys(unsigned modState) {
    g_keyDown[KeyCtrl] = (modState & KMOD_CTRL) != 0 ? 1 : 0;
    g_keyDown[KeyAlt] = (modState & KMOD_ALT) != 0 ? 1 : 0;
}

void onSdlKeyEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    const int sym = e.key.keysym.sym;
    const int index = scanCodeFromKeysym(sym);
    const bool down = e.type == SDL_KEYDOWN;
    if (downBeforeFocus(sym)) {
        // Neither its press (nor the repeats SDL makes of it) nor its modifiers: the key went
        // down elsewhere. Its release makes it an ordinary key again.
        if (down) return;
        g_downBeforeFocus[sym] = false;
    }
    // keysym.sym names the position (the layout is off for it); keysym.unicode is what the
    // layout types at that key.
    applyKeyEvent(index, down, down ? static_cast<int32_t>(e.key.keysym.unicode) : 0);
    // The modifiers as they were at this key, not as they are now: the pump reads a pass's key
    // events after SDL has taken in all of them, and Ctrl+Z read with the state after Ctrl came
    // up would be a plain Z.
    const unsigned mod = e.key.keysym.mod;
    if (index == KeyCtrl || index == KeyAlt) {
        // Releasing one Ctrl (Alt) while the other side is still held keeps the entry down.
        const unsigned held = index == KeyCtrl ? KMOD_CTRL : KMOD_ALT;
        if (!down && (mod & held) != 0) g_keyDown[index] = 1;
    } else {
        refreshModifierKeys(mod);
    }
}

bool capsLockOn() { return (SDL_GetModState() & KMOD_CAPS) != 0; }

bool keyHeld() {
    int count = 0;
    const Uint8* keys = SDL_GetKeyState(&count);
    for (int i = 0; keys != nullptr && i < count; ++i) {
        if (keys[i] != 0 && i != SDLK_CAPSLOCK && i != SDLK_NUMLOCK && i != SDLK_SCROLLOCK &&
            !downBeforeFocus(i))
            return true;
    }
    return false;
}

void ignoreKeysDownAtFocus(const uint8_t* keyState, int count) {
    std::memset(g_downBeforeFocus, 0, sizeof g_downBeforeFocus);
    for (int i = 1; keyState != nullptr && i < count && i < SDLK_LAST; ++i) {
        // The lock keys stay down while locked; their state comes with the modifiers.
        if (i == SDLK_CAPSLOCK || i == SDLK_NUMLOCK || i == SDLK_SCROLLOCK) continue;
        g_downBeforeFocus[i] = keyState[i] != 0;
    }
    // SDL may not yet know of a key held as the keyboard comes: the server's first repeat of it
    // would reach SDL as a fresh press. The server knows.
    host::markKeysHeldAtServer(g_downBeforeFocus, SDLK_LAST);
}

void countPressesQueuedAfterFocus() {
    SDL_Event queued[64];
    const int n = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_EVENTMASK(SDL_KEYDOWN));
    for (int i = 0; i < n; ++i) {
        const int sym = queued[i].key.keysym.sym;
        if (sym > 0 && sym < SDLK_LAST) g_downBeforeFocus[sym] = false;
    }
}

int installKeyboardHook() {
    // A key SDL already holds down went down before the hook could take it (the window may
    // have had the keyboard, and SDL its press, before the hook came): it counts as up until it
    // is released, as a key down when the keyboard comes does.
    int count = 0;
    ignoreKeysDownAtFocus(SDL_GetKeyState(&count), count);
    clearKeyTable();
    flushKeyQueue();
    setKeyEventHandler(onSdlKeyEvent);
    setWidgetKeyboard(popKeyTyped, g_keyDown);
    return 1;
}

void removeKeyboardHook() {
    setKeyEventHandler(nullptr);
    setWidgetKeyboard(nullptr, nullptr);
}

int popKey() { return popKey(g_eventPump.record.keys); }

int popKeyTyped(int32_t* typed) { return popKeyTyped(g_eventPump.record.keys, typed); }

void flushKeyQueue() { flushKeyQueue(g_eventPump.record.keys); }

void clearKeyTable() { std::memset(g_keyDown, 0, sizeof g_keyDown); }
