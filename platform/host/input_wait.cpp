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

void waitForInput(uint32_t milliseconds) {
    SDL_Event queued;
    if (SDL_PeepEvents(&queued, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return;

    pollfd handles[4];
    int count = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        Display* display = info.info.x11.display;
        // Events Xlib has read already (while presenting, say) never show on the connection.
        info.info.x11.lock_func();
        const int pending = XEventsQueued(display, QueuedAlready);
        // Requests still in Xlib's buffer would never be answered while the loop rests.
        if (pending == 0) XFlush(display);
        info.info.x11.unlock_func();
        if (pending > 0) return;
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
    poll(handles, static_cast<nfds_t>(count), timeout);
    if (wake >= 0) {
        uint64_t posted;
        if (read(wake, &posted, sizeof posted) < 0) return;  // nothing was posted
    }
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
