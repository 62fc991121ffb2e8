#include "platform/host/input_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include "platform/host/close_signals.h"
#include "platform/host/messages.h"

namespace host {

void waitForInput(uint32_t milliseconds) {
    SDL_Event queued;
    if (SDL_PeepEvents(&queued, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return;

    pollfd handles[3];
    int count = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        Display* display = info.info.x11.display;
        // Events Xlib has read already (while presenting, say) never show on the connection.
        info.info.x11.lock_func();
        const int pending = XEventsQueued(display, QueuedAlready);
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

    poll(handles, static_cast<nfds_t>(count), static_cast<int>(milliseconds));
    if (wake >= 0) {
        uint64_t posted;
        if (read(wake, &posted, sizeof posted) < 0) return;  // nothing was posted
    }
}

}  // namespace host
