/*
 * Marks in a caller's array, indexed by SDL 1.2 key symbol, the keys the X server reports as held
 * down. It asks SDL for its X11 display and reads the server's keymap bitmap under SDL's display
 * lock. Each pressed keycode is turned into its first-group, unshifted keysym, then into an SDL
 * key through a table of keys that layouts do not change. Keys outside the table, and everything
 * when SDL is not on X11, leave the array untouched.
 */
#include "platform/host/held_keys.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace host {
namespace {

// The SDL key symbol of an X key symbol the layout does not change; 0 for the others.
int sdlKeyOf(KeySym sym) {
    // Both ranges are contiguous, so an offset maps them: XK_F3 gives SDLK_F1 + 2.
    if (sym >= XK_F1 && sym <= XK_F15) return SDLK_F1 + static_cast<int>(sym - XK_F1);
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return SDLK_KP0 + static_cast<int>(sym - XK_KP_0);
    switch (sym) {
        case XK_BackSpace:
            return SDLK_BACKSPACE;
        case XK_Tab:
            return SDLK_TAB;
        case XK_Return:
            return SDLK_RETURN;
        case XK_Escape:
            return SDLK_ESCAPE;
        case XK_space:
            return SDLK_SPACE;
        case XK_Delete:
            return SDLK_DELETE;
        case XK_Pause:
            return SDLK_PAUSE;
        case XK_Home:
            return SDLK_HOME;
        case XK_Left:
            return SDLK_LEFT;
        case XK_Up:
            return SDLK_UP;
        case XK_Right:
            return SDLK_RIGHT;
        case XK_Down:
            return SDLK_DOWN;
        case XK_Prior:
            return SDLK_PAGEUP;
        case XK_Next:
            return SDLK_PAGEDOWN;
        case XK_End:
            return SDLK_END;
        case XK_Insert:
            return SDLK_INSERT;
        // With level 0, a keypad key usually reports its navigation symbol, so these are mapped
        // onto the keypad digit keys.
        case XK_KP_Insert:
            return SDLK_KP0;
        case XK_KP_End:
            return SDLK_KP1;
        case XK_KP_Down:
            return SDLK_KP2;
        case XK_KP_Next:
            return SDLK_KP3;
        case XK_KP_Left:
            return SDLK_KP4;
        case XK_KP_Begin:
            return SDLK_KP5;
        case XK_KP_Right:
            return SDLK_KP6;
        case XK_KP_Home:
            return SDLK_KP7;
        case XK_KP_Up:
            return SDLK_KP8;
        case XK_KP_Prior:
            return SDLK_KP9;
        case XK_KP_Delete:
            return SDLK_KP_PERIOD;
        case XK_KP_Divide:
            return SDLK_KP_DIVIDE;
        case XK_KP_Multiply:
            return SDLK_KP_MULTIPLY;
        case XK_KP_Subtract:
            return SDLK_KP_MINUS;
        case XK_KP_Add:
            return SDLK_KP_PLUS;
        case XK_KP_Enter:
            return SDLK_KP_ENTER;
        case XK_Shift_L:
            return SDLK_LSHIFT;
        case XK_Shift_R:
            return SDLK_RSHIFT;
        case XK_Control_L:
            return SDLK_LCTRL;
        case XK_Control_R:
            return SDLK_RCTRL;
        case XK_Alt_L:
            return SDLK_LALT;
        case XK_Alt_R:
            return SDLK_RALT;
        case XK_Super_L:
            return SDLK_LSUPER;
        case XK_Super_R:
            return SDLK_RSUPER;
        default:
            return 0;
    }
}

}  // namespace

void markKeysHeldAtServer(bool* held, int count) {
    SDL_SysWMinfo info;
    // SDL_GetWMInfo needs the version filled in first, or it fails.
    SDL_VERSION(&info.version);
    if (held == nullptr || SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr)
        return;
    Display* display = info.info.x11.display;
    char keys[32];
    // Takes SDL's display lock so these Xlib calls do not interleave with SDL's own use of the
    // display.
    info.info.x11.lock_func();
    XQueryKeymap(display, keys);
    // X keycodes run from 8 to 255. Code 38 is bit 6 of byte 4 in the 32-byte bitmap.
    for (int code = 8; code < 256; ++code) {
        if ((keys[code / 8] & (1 << (code % 8))) == 0) continue;
        const int sym = sdlKeyOf(XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0));
        // Symbols at or beyond count are dropped, so held is never written past its end.
        if (sym > 0 && sym < count) held[sym] = true;
    }
    info.info.x11.unlock_func();
}

}  // namespace host
