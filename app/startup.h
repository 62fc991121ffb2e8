#pragma once
// The program's entry and outermost control: start-up in its fixed order with every
// failure's message and exit code, the main loop, and the exit sequence.

#include <cstdint>

#include "platform/host/input_wait.h"
#include "platform/host/system.h"

class AppBase;
struct InputRecord;
class Screen;
class SoundDevice;

extern int32_t g_appActive;
extern host::Window* g_mainHwnd;
extern int32_t g_splashWidth, g_splashHeight;
extern int32_t g_desktopWidth, g_desktopHeight;
extern uint8_t g_hideSystemCursor;
extern uint8_t g_soundEnabled;
extern int32_t g_winampFound;
extern int32_t g_quit;
extern uint8_t g_idleHint;
// Set by a step after which nothing changes until input arrives (no playback, no pen, pen
// button or key held): the main loop may then rest until input rather than the next tick.
extern uint8_t g_restUntilInput;
// Set with g_restUntilInput by a step that shows something new at a time of its own without
// input (a number field's caret blinks): the rest ends at g_restDeadline (milliseconds of the
// host clock) at the latest. Without it only input ends the rest.
extern uint8_t g_restHasDeadline;
extern uint32_t g_restDeadline;
// Set by a step of a full screen or dialog with no work in progress: the next step waits for
// the display's next frame (60 a second), and when nothing moves (g_restUntilInput) the loop
// rests until input first.
extern uint8_t g_paceToDisplay;
extern uint8_t g_minimizeRequest;

// What the entry function works on: the system services, the platform singletons and the
// Application (null when it could not be allocated). Tests put fakes in every place.
struct StartupContext {
    host::System* system;
    Screen* screen;
    SoundDevice* sound;
    AppBase* app;
    // The record the event pump fills and each step reads; null: a record of the loop's own,
    // that no pump fills.
    InputRecord* input = nullptr;
    // Reads the window system's events into the record once per pass of the main loop.
    void (*pumpEvents)() = nullptr;
    // Whether the window system has input for the pump (asked just before it); null: never.
    bool (*inputWaiting)() = nullptr;
    // Rests until input may be waiting or the time (milliseconds) has passed, host::
    // kWaitWithoutEnd for a rest that only input ends; null: no rest.
    void (*waitForInput)(uint32_t milliseconds) = nullptr;
    // The keyboard's table and queue: installing gives 0 when keys cannot be read.
    int (*installKeyboardHook)() = nullptr;
    void (*removeKeyboardHook)() = nullptr;
};

// Runs the program to its end: -1 after a fatal start-up failure, 0 when another instance
// was brought to the front, 0 after a normal end. The command line is what follows the
// program's name.
int runProgram(StartupContext& context, const char* commandLine);

// 1 when the system is of the NT family (host::System::osPlatform), which Linux stands in for;
// otherwise 0 after its message box.
int checkWindowsVersion(host::System& system);
int activatePreviousInstance(host::System& system);
int registerMainWindowClass(host::System& system);
int createMainWindow(host::System& system);
int isWinampRunning(host::System& system);
// Asks for the program's window to be iconified; the activation event then rests the loop.
void minimizeMainWindow();
// Runs one step of the active Application with the input unless one is already running.
void stepActiveApp(AppBase* app, InputRecord& input);
// The two texts one after the other in a static buffer, cut to fit; each call overwrites it.
const char* joinStrings(const char* first, const char* second);
