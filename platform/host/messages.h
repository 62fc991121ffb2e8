#pragma once
// Window objects with window procedures and one message queue, standing in for the system's
// windows and messages. The main loop drains the queue between two steps (peek, get,
// translate, dispatch). Posting is thread-safe: the tablet reader posts from its own thread.

#include <cstdint>

namespace host {

struct Window;
using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);

enum : uint32_t {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_ACTIVATE = 0x0006,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_NCPAINT = 0x0085,
    WT_PACKET = 0x7FF0,
};

struct Message {
    Window* window = nullptr;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

bool registerClass(const char* className, WindowProc proc);
// Makes a window of a registered class (it receives WM_CREATE); null for an unknown class.
Window* createWindow(const char* className, const char* title, int x, int y, int width, int height);
// Sends WM_DESTROY to the window, drops its queued messages and forgets it.
bool destroyWindow(Window* window);
bool isWindow(Window* window);
void getWindowRect(Window* window, int* x, int* y, int* width, int* height);

intptr_t sendMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool postMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void postQuitMessage(int exitCode);

// Looks at the first waiting message without removing it.
bool peekMessage(Message* message);
// Takes the first waiting message; false when it is WM_QUIT (its code is in wParam).
bool getMessage(Message* message);
void translateMessage(const Message* message);
intptr_t dispatchMessage(const Message* message);
intptr_t defWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The system asking the program to close (SIGTERM, SIGINT, SIGHUP; see close_signals.h)
// reaches `window` as WM_CLOSE at the next peek, as a session ending closes a program's windows.
void routeCloseRequestsTo(Window* window);

// Work the queue does on each peek besides messages (answering a second instance's request
// to raise the window); set by the start-up.
using PollHook = void (*)();
void setPollHook(PollHook hook);

// A descriptor that becomes readable when a message is posted, so that a pass of the main
// loop can rest until then (-1 when none could be made). Reading it clears it.
int messageWakeHandle();
// Makes it readable without a message: ends the main loop's rest so that it looks at what
// another thread has to tell (the sound output gone quiet). Safe from any thread.
void wakeMainLoop();

// Forgets every window, class and message (tests).
void resetMessages();

}  // namespace host

// The one entry point of the message queue that the tablet bridge library reaches: it looks
// the symbol up in the running program (dlsym) and posts its packet messages through it from
// its reader thread. Gives 1 when the message was queued.
extern "C" int lmvPostMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
