#include "platform/host/close_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace host {
namespace {

volatile sig_atomic_t g_closeSignal = 0;
int g_closePipe[2] = {-1, -1};  // both ends non-blocking

void onCloseSignal(int) {
    const int savedErrno = errno;
    g_closeSignal = 1;
    if (g_closePipe[1] >= 0) {
        const char wake = 1;
        ssize_t ignored = write(g_closePipe[1], &wake, 1);
        (void)ignored;
    }
    errno = savedErrno;
}

}  // namespace

void watchCloseSignals() {
    if (g_closePipe[0] < 0 && pipe2(g_closePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        g_closePipe[0] = g_closePipe[1] = -1;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onCloseSignal;
    // The handler only notes the request, so whatever it interrupted simply goes on.
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

bool closeSignalPending() { return g_closeSignal != 0; }

bool takeCloseSignal() {
    if (!g_closeSignal) return false;
    g_closeSignal = 0;
    drainCloseSignalFd();
    return true;
}

int closeSignalFd() { return g_closePipe[0]; }

void drainCloseSignalFd() {
    if (g_closePipe[0] < 0) return;
    char buffer[64];
    while (read(g_closePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void sleepUntilCloseRequest(uint32_t milliseconds) {
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (closeSignalPending()) return;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const int64_t passed =
            (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (passed >= static_cast<int64_t>(milliseconds)) return;
        const int left = static_cast<int>(static_cast<int64_t>(milliseconds) - passed);
        // The pipe becomes readable when a request comes; it is emptied by whoever takes the
        // request, so a wake here only ends the sleep.
        pollfd wake{g_closePipe[0], POLLIN, 0};
        if (g_closePipe[0] < 0) {
            poll(nullptr, 0, left);
        } else if (poll(&wake, 1, left) > 0) {
            return;
        }
    }
}

}  // namespace host
