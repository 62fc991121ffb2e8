/*
 * Keeps one process-wide table of window classes, a list of live windows and a single FIFO queue
 * of messages. createWindow takes its procedure from the registered class, and sendMessage calls
 * that procedure at once. postMessage and postQuitMessage append to the queue and bump an eventfd,
 * so that a main loop resting on messageWakeHandle wakes. Only peekMessage runs the outside work,
 * the poll hook and turning a pending close signal into WM_CLOSE. Handles are raw Window pointers,
 * checked against the live list before each use.
 */
#include "platform/host/messages.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/close_signals.h"

namespace host {

struct Window {
    std::string className;
    std::string title;
    WindowProc proc = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
};

namespace {

struct WindowClass {
    std::string name;
    WindowProc proc;
};

std::mutex g_mutex;  // guards g_queue and g_windows against posts from other threads
std::deque<Message> g_queue;
std::vector<std::unique_ptr<Window>> g_windows;
std::vector<WindowClass> g_classes;
Window* g_closeTarget = nullptr;
PollHook g_pollHook = nullptr;

// Made once, on first use, and kept for the whole run. It is nonblocking, so a read of a zero
// counter returns at once; it stays -1 for good when eventfd failed.
int wakeHandle() {
    static const int handle = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return handle;
}

// Wakes a main loop resting in messageWakeHandle's wait; called after the message is queued.
void wakeWaiter() {
    const int handle = wakeHandle();
    if (handle < 0) return;
    const uint64_t one = 1;
    // A full counter already wakes the waiter: a failed write loses nothing.
    if (write(handle, &one, sizeof one) < 0) return;
}

// The caller holds g_mutex. A linear search by address decides whether a handle is live; the
// pointer is never read for this.
bool knownLocked(Window* w) {
    for (const auto& p : g_windows)
        if (p.get() == w) return true;
    return false;
}

// peekMessage calls this before it takes g_mutex. postMessage, which this calls, locks g_mutex
// itself, so calling this under the lock would deadlock on the non-recursive mutex.
void pollOutside() {
    if (g_pollHook != nullptr) g_pollHook();
    // A request that comes before the window exists waits for it.
    if (g_closeTarget != nullptr && takeCloseSignal()) postMessage(g_closeTarget, WM_CLOSE, 0, 0);
}

}  // namespace

// Names compare exactly, case included. A second registration of a name is refused, and the first
// procedure stays.
bool registerClass(const char* className, WindowProc proc) {
    if (className == nullptr || proc == nullptr) return false;
    for (const WindowClass& c : g_classes)
        if (c.name == className) return false;
    g_classes.push_back({className, proc});
    return true;
}

Window* createWindow(const char* className, const char* title, int x, int y, int width,
                     int height) {
    WindowProc proc = nullptr;
    for (const WindowClass& c : g_classes)
        if (className != nullptr && c.name == className) proc = c.proc;
    if (proc == nullptr) return nullptr;
    auto w = std::make_unique<Window>();
    w->className = className;
    w->title = title ? title : "";
    w->proc = proc;
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
    Window* raw = w.get();
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_windows.push_back(std::move(w));
    }
    // WM_CREATE goes out only after the window is listed, since sendMessage calls no procedure for
    // an unknown window. The procedure runs before createWindow returns.
    sendMessage(raw, WM_CREATE, 0, 0);
    return raw;
}

bool destroyWindow(Window* window) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!knownLocked(window)) return false;
    }
    // WM_DESTROY is sent while the window is still listed, so its procedure still runs. Then its
    // queued messages are dropped, so that no later dispatch reaches the freed object.
    sendMessage(window, WM_DESTROY, 0, 0);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto it = g_queue.begin(); it != g_queue.end();)
        it = it->window == window ? g_queue.erase(it) : it + 1;
    for (auto it = g_windows.begin(); it != g_windows.end(); ++it) {
        if (it->get() == window) {
            g_windows.erase(it);
            break;
        }
    }
    if (g_closeTarget == window) g_closeTarget = nullptr;
    return true;
}

bool isWindow(Window* window) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return knownLocked(window);
}

void getWindowRect(Window* window, int* x, int* y, int* width, int* height) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!knownLocked(window)) return;
    if (x) *x = window->x;
    if (y) *y = window->y;
    if (width) *width = window->width;
    if (height) *height = window->height;
}

intptr_t sendMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    WindowProc proc = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (knownLocked(window)) proc = window->proc;
    }
    // The procedure is called outside the lock, so it may itself send, post or create windows.
    return proc ? proc(window, message, wParam, lParam) : 0;
}

bool postMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // A null window is allowed: such a message is queued, and dispatchMessage returns 0 for it
        // without calling anything.
        if (window != nullptr && !knownLocked(window)) return false;
        g_queue.push_back({window, message, wParam, lParam});
    }
    wakeWaiter();
    return true;
}

void postQuitMessage(int exitCode) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_queue.push_back({nullptr, WM_QUIT, static_cast<uintptr_t>(exitCode), 0});
    }
    wakeWaiter();
}

bool peekMessage(Message* message) {
    pollOutside();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_queue.empty()) return false;
    if (message) *message = g_queue.front();
    return true;
}

// Neither polls nor blocks. On an empty queue it returns false and leaves *message untouched, the
// same result as WM_QUIT, so a caller tells the two apart by peeking first.
bool getMessage(Message* message) {
    Message m;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_queue.empty()) return false;
        m = g_queue.front();
        g_queue.pop_front();
    }
    if (message) *message = m;
    return m.message != WM_QUIT;
}

void translateMessage(const Message*) {
    // Key messages never reach this queue: keys arrive as SDL events in the event pump.
}

intptr_t dispatchMessage(const Message* message) {
    if (message == nullptr || message->window == nullptr) return 0;
    return sendMessage(message->window, message->message, message->wParam, message->lParam);
}

intptr_t defWindowProc(Window*, uint32_t, uintptr_t, intptr_t) { return 0; }

void routeCloseRequestsTo(Window* window) {
    g_closeTarget = window;
    watchCloseSignals();
}

void setPollHook(PollHook hook) { g_pollHook = hook; }

int messageWakeHandle() { return wakeHandle(); }

void wakeMainLoop() { wakeWaiter(); }

void resetMessages() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.clear();
    g_windows.clear();
    g_classes.clear();
    g_closeTarget = nullptr;
    g_pollHook = nullptr;
    // A pending close signal is drained too, so that one caught earlier does not turn into
    // WM_CLOSE after the reset.
    takeCloseSignal();
}

}  // namespace host

// Default visibility keeps the symbol findable by dlsym even when the program's other symbols are
// hidden. The bool becomes 1 or 0 for a C caller.
extern "C" __attribute__((visibility("default"))) int lmvPostMessage(void* window, uint32_t message,
                                                                     uintptr_t wParam,
                                                                     intptr_t lParam) {
    return host::postMessage(static_cast<host::Window*>(window), message, wParam, lParam) ? 1 : 0;
}
