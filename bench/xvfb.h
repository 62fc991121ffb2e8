#pragma once
// A private virtual X server (Xvfb, 1024 x 768 x 24) for the benchmarks that present in a window
// as the program does on a desktop without a graphics card. It runs while the object lives.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace bench {

// display() is empty when none could be started.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        // -noreset: the server stays up between the clients that come and go before the desk's.
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                              "1024x768x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int failed =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display number once it takes connections, then a newline in a
        // write of its own. Reading stops at the newline, and the pipe stays open while the
        // server runs: a server whose newline finds the pipe closed ends at once.
        readEnd_ = fds[0];
        if (failed != 0) {
            pid_ = -1;
            return;
        }
        std::string number;
        pollfd p{readEnd_, POLLIN, 0};
        char c = 0;
        while (number.size() < 16 && poll(&p, 1, 30000) == 1 && read(readEnd_, &c, 1) == 1 &&
               c != '\n')
            number += c;
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (readEnd_ >= 0) close(readEnd_);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    int readEnd_ = -1;
    std::string display_;
};

}  // namespace bench
