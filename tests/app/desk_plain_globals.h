#pragma once
// The plain globals of the program up to its workspace: the pointer's focus, the input record,
// the key queue, the desk's press states and what the screens leave behind.

#include <vector>

#include "app/application.h"
#include "app/desk_panels.h"
#include "app/desk_pointer.h"
#include "app/startup.h"
#include "engine/cutout_history.h"
#include "platform/dir_lister.h"
#include "platform/gui_screen.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tests/common/plain_globals.h"

inline std::vector<PlainGlobal> deskPlainGlobals() {
    return {
        // The event pump: its input record with the keyboard, and its pointer and tablet state.
        plain(eventPump()),
        // The screen, its widgets and the folder lister.
        plain(g_currentCursor),
        plain(g_fullScreen),
        plain(g_noFrame),
        plain(g_scrollerLine),
        plain(g_scrollerEventText),
        plain(g_textFieldLastKey),
        plain(g_foundTime),
        plain(g_foundSize),
        // The start and the main loop.
        plain(g_appActive),
        plain(g_splashWidth),
        plain(g_splashHeight),
        plain(g_desktopWidth),
        plain(g_desktopHeight),
        plain(g_hideSystemCursor),
        plain(g_soundEnabled),
        plain(g_winampFound),
        plain(g_quit),
        plain(g_idleHint),
        plain(g_restUntilInput),
        plain(g_minimizeRequest),
        // The desk: jobs, the board, the strip, the tool column, the pointer's presses and
        // tooltips,
        // the interface setup and the cutout.
        plain(g_boardLeft),
        plain(g_boardRight),
        plain(g_boardTop),
        plain(g_boardBottom),
        plain(g_singleFunctionArmed),
        plain(g_markingKeyWasDown),
        plain(g_tooltipStillFrames),
        plain(g_tooltipVisible),
        plain(g_tooltipStillX),
        plain(g_tooltipStillY),
        plain(g_balloonShown),
        plain(g_cutoutSmoothing),
    };
}
