#pragma once
// The operating-system services that start-up, the main loop and the exit sequence call,
// behind one narrow interface: the Linux backend talks to POSIX and X11, and tests put a
// fake in its place to make any step fail and watch what is cleaned up.

#include <cstdint>

#include "platform/host/messages.h"

namespace host {

enum BoxStyle : unsigned {
    BoxInformation = 1,  // information icon, task-modal, top-most, brought to the front
    BoxError = 2,        // error icon, task-modal
    BoxFatal = 3,        // error icon, task-modal, top-most, brought to the front
};

enum BoxEnd : int {
    BoxDismissed = 0,
    BoxEndedByCloseRequest = 1,
};

// The system families a version query tells apart, by their Windows names. Linux stands in for
// the NT family; anything else is refused at start.
enum PlatformId : int {
    PlatformWin32s = 0,
    PlatformNT = 2,
};

class System {
public:
    virtual ~System() = default;

    // The tablet bridge library, from the executable's own folder; null when it is missing.
    virtual void* loadLibrary(const char* fileName) = 0;
    virtual void* librarySymbol(void* library, const char* name) = 0;
    virtual void freeLibrary(void* library) = 0;

    // Blocks until the user dismisses it, or until the system asks the program to close
    // (BoxEndedByCloseRequest, also when that request came before the box); always written
    // to the standard error as well.
    virtual BoxEnd messageBox(const char* caption, const char* text, BoxStyle style) = 0;

    // False when the version cannot be queried.
    virtual bool osPlatform(PlatformId* platform) = 0;

    // True when another instance of the program runs for this user; it has been asked to
    // come to the front. Otherwise this process becomes the running instance.
    virtual bool activateRunningInstance() = 0;

    virtual bool registerClass(const char* className, WindowProc proc) = 0;
    virtual Window* createWindow(const char* className, const char* title, int x, int y, int width,
                                 int height) = 0;
    virtual void destroyWindow(Window* window) = 0;
    // Minimises the program's display window.
    virtual void minimizeWindow() = 0;
    virtual void desktopSize(int* width, int* height) = 0;

    // The splash picture: load gives its size (false when the file is missing), show puts it
    // centred on the screen (false when there is no display to show it on), free takes it away.
    virtual bool loadSplash(const char* path, int* width, int* height) = 0;
    virtual bool showSplash(int x, int y) = 0;
    virtual void freeSplash() = 0;
    // Ends early when the system asks the program to close (see close_signals.h).
    virtual void sleep(uint32_t milliseconds) = 0;

    // Whether a window whose title starts with the given five characters is open.
    virtual bool windowTitleStartsWith(const char* prefix) = 0;
};

// The Linux backend.
System& linuxSystem();

}  // namespace host
