// Times one start of the program to its desk under an X server, for bench/startup_time.sh:
//   start_timer <program> [arguments]
// Starts the program, answers its start-up boxes (no tablet) at once and leaves the time they
// were up out, and stops at the first desk picture: the window titled "Untitled - Lumivane 3.1"
// showing the blank canvas. Prints one line
//   total_ms=<from the start> boxes_ms=<boxes up> splash=<0|1> cpu_ms=<CPU time> faults=<count>
// and then asks the program to close (SIGTERM). The program's CPU time (user and system) and
// its minor page faults at the desk tell what the start costs when a busy machine stretches the
// wall-clock times (on a virtual machine each first touch of a page is costly). A start that
// ends or hangs before its desk prints "failed: <why>" and gives 1.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

const char kDeskTitle[] = "Untitled - Lumivane 3.1";
const char* const kBoxTitles[] = {"LMV will use the mouse instead of the tablet for this session.",
                                  "Could not initialise tablet"};
const char kSplashTitle[] = "Lumivane";
constexpr double kDeadlineMs = 60000.0;

double nowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Windows come and go while we look at them: a failed request is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

std::string windowName(Display* d, Window w) {
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && type == utf8) {
        name.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    if (!name.empty()) return name;
    char* plain = nullptr;
    if (XFetchName(d, w, &plain) && plain != nullptr) {
        name = plain;
        XFree(plain);
    }
    return name;
}

void pressReturn(Display* d, Window w) {
    XEvent e{};
    e.xkey.type = KeyPress;
    e.xkey.display = d;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(d);
    e.xkey.keycode = XKeysymToKeycode(d, XK_Return);
    e.xkey.same_screen = True;
    XSendEvent(d, w, True, KeyPressMask, &e);
    e.xkey.type = KeyRelease;
    XSendEvent(d, w, True, KeyReleaseMask, &e);
    XFlush(d);
}

// The canvas has been drawn once it is no longer black.
bool canvasShown(Display* d, Window w) {
    XImage* image = XGetImage(d, w, 400, 300, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const bool shown = XGetPixel(image, 0, 0) != 0;
    XDestroyImage(image);
    return shown;
}

struct Usage {
    double cpuMs = -1.0;  // user and system time
    long faults = -1;     // minor page faults
};

// What the process has used so far (negative when unreadable).
Usage usageOf(pid_t pid) {
    Usage usage;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) return usage;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    // The fields after the command name, which is in parentheses and may hold blanks.
    const char* p = read ? std::strrchr(line, ')') : nullptr;
    unsigned long minflt = 0, utime = 0, stime = 0;
    if (p == nullptr || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %lu %*u %*u %*u %lu %lu",
                                    &minflt, &utime, &stime) != 3)
        return usage;
    usage.cpuMs = (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
    usage.faults = static_cast<long>(minflt);
    return usage;
}

void stopProgram(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(50000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: start_timer <program> [arguments]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "start_timer: no display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    if (pid < 0) return 2;

    std::map<Window, double> boxesUp;
    double boxesMs = 0.0;
    bool splash = false;
    Window desk = 0;
    const Atom wmName = XA_WM_NAME;
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    auto checkDesk = [&](Window w) {
        if (desk == 0 && windowName(d, w) == kDeskTitle) desk = w;
    };

    for (;;) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && e.xmap.event == root) {
                const Window w = e.xmap.window;
                const std::string name = windowName(d, w);
                bool box = false;
                for (const char* title : kBoxTitles) box = box || name == title;
                if (box) {
                    boxesUp[w] = nowMs();
                    pressReturn(d, w);
                } else if (e.xmap.override_redirect && name == kSplashTitle) {
                    splash = true;
                } else if (!e.xmap.override_redirect) {
                    // The program's window gets its title after it is mapped.
                    XSelectInput(d, w, PropertyChangeMask);
                    checkDesk(w);
                }
            } else if ((e.type == UnmapNotify && e.xunmap.event == root) ||
                       (e.type == DestroyNotify && e.xdestroywindow.event == root)) {
                const Window w = e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window;
                auto it = boxesUp.find(w);
                if (it != boxesUp.end()) {
                    boxesMs += nowMs() - it->second;
                    boxesUp.erase(it);
                }
            } else if (e.type == PropertyNotify &&
                       (e.xproperty.atom == wmName || e.xproperty.atom == netName)) {
                checkDesk(e.xproperty.window);
            }
        }
        if (desk != 0 && canvasShown(d, desk)) break;

        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::printf("failed: the program ended (%s %d) before its desk showed\n",
                        WIFEXITED(status) ? "exit code" : "signal",
                        WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            return 1;
        }
        if (nowMs() - start > kDeadlineMs) {
            std::printf("failed: no desk after %.0f ms\n", kDeadlineMs);
            stopProgram(pid);
            return 1;
        }
        // Once the desk window is named its canvas is looked at every millisecond; before
        // that the server's events wake us.
        pollfd wait{ConnectionNumber(d), POLLIN, 0};
        poll(&wait, 1, desk != 0 ? 1 : 20);
    }
    const double total = nowMs() - start;
    const Usage usage = usageOf(pid);
    std::printf("total_ms=%.1f boxes_ms=%.1f splash=%d cpu_ms=%.0f faults=%ld\n", total, boxesMs,
                splash ? 1 : 0, usage.cpuMs, usage.faults);
    std::fflush(stdout);
    stopProgram(pid);
    XCloseDisplay(d);
    return 0;
}
