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

extern host::Window* g_mainHwnd;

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
// The desktop's size in pixels: the main window is centred on it, and the tablet spans it.
struct DesktopSize {
    int32_t width = 0, height = 0;
};
int createMainWindow(host::System& system, DesktopSize* desktop);
int isWinampRunning(host::System& system);
// Asks for the program's window to be iconified; the activation event then rests the loop.
void minimizeMainWindow();
// Runs one step of the active Application with the input unless one is already running; false
// when that step ended the program.
bool stepActiveApp(AppBase* app, InputRecord& input);
// The two texts one after the other in a static buffer, cut to fit; each call overwrites it.
const char* joinStrings(const char* first, const char* second);
