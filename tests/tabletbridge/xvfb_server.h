#pragma once
// A private X server for the bridge's tests, with no tablet: Xvfb has only its virtual core
// devices and the XTEST keyboard and pointer. display() is empty when no server could be
// started and reached (Xvfb not installed), and the tests that need it skip.
// Include this after gtest: the X headers' macros (None, Bool) would break it.

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

// Runs a program to its end with the environment as it is; gives its exit status, -1 when it
// could not be started.
inline int runProgram(const char* const* argv) {
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class XvfbServer {
public:
    // A server that cannot be reached is replaced by a fresh one.
    XvfbServer() {
        for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) {
            start();
            Display* probe = display_.empty() ? nullptr : XOpenDisplay(display_.c_str());
            if (probe != nullptr) {
                XCloseDisplay(probe);
            } else {
                stop();
            }
        }
    }
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

private:
    void start() {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        // -noreset: a server resets itself whenever its last client leaves, and refuses
        // connections while it does; the tests connect and leave one after another.
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen",  "0",
                              "320x240x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int failed =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (failed != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts connections, then a newline in
        // a write of its own. Reading stops at the newline, and the pipe stays open while the
        // server runs: a server whose newline finds the pipe closed ends at once. The wait is
        // only a guard against a server that never starts.
        readEnd_ = fds[0];
        std::string number;
        pollfd p{readEnd_, POLLIN, 0};
        char c = 0;
        while (number.size() < 16 && poll(&p, 1, 30000) == 1 && read(readEnd_, &c, 1) == 1 &&
               c != '\n') {
            number += c;
        }
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (readEnd_ >= 0) close(readEnd_);
        readEnd_ = -1;
        pid_ = -1;
        display_.clear();
    }

    pid_t pid_ = -1;
    int readEnd_ = -1;
    std::string display_;
};
