#include "platform/host/input_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <climits>

#include "platform/host/close_signals.h"
#include "platform/host/instance_lock.h"
#include "platform/host/messages.h"

namespace host {

bool waitForInput(uint32_t milliseconds) {
    SDL_Event queued;
    if (SDL_PeepEvents(&queued, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return true;

    pollfd handles[4];
    int count = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        Display* display = info.info.x11.display;
        // Requests still in Xlib's buffer would never be answered while the loop rests, so
        // they are sent first. Events read from the connection already never show on it again:
        // those Xlib has queued, and those XCB has taken in while it waited for a reply
        // (presenting, say) or while it wrote, this very flush included, which XCB keeps until
        // Xlib next asks for events. XPending sends the requests and then moves XCB's events
        // into Xlib's queue, reading what the connection holds, and counts them.
        info.info.x11.lock_func();
        const int pending = XPending(display);
        info.info.x11.unlock_func();
        if (pending > 0) return true;
        handles[count++] = pollfd{ConnectionNumber(display), POLLIN, 0};
    }
    const int wake = messageWakeHandle();
    if (wake >= 0) handles[count++] = pollfd{wake, POLLIN, 0};

    // The system asking the program to close ends the wait too; the request is taken (and its
    // descriptor emptied) by the message pump, not here.
    const int closing = closeSignalFd();
    if (closing >= 0) handles[count++] = pollfd{closing, POLLIN, 0};

    // A later start's request to come to the front; it is answered by the message pump.
    const int raise = instanceRequestHandle();
    if (raise >= 0) handles[count++] = pollfd{raise, POLLIN, 0};

    const int timeout = milliseconds == kWaitWithoutEnd ? -1
                        : milliseconds > INT_MAX        ? INT_MAX
                                                        : static_cast<int>(milliseconds);
    const int ready = poll(handles, static_cast<nfds_t>(count), timeout);
    if (wake >= 0) {
        uint64_t posted;
        if (read(wake, &posted, sizeof posted) < 0) return ready > 0;  // nothing was posted
    }
    return ready > 0;
}

bool windowSystemEventsWaiting() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr)
        return false;
    info.info.x11.lock_func();
    // Reads what the connection holds without waiting, and counts the events queued.
    const int queued = XEventsQueued(info.info.x11.display, QueuedAfterReading);
    info.info.x11.unlock_func();
    return queued > 0;
}

}  // namespace host
