#include "platform/host/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace host {
namespace {

int g_lockFd = -1;
int g_listenFd = -1;
std::string g_display;  // the display this instance shows on, for the answers

// A folder only this user can write: $XDG_RUNTIME_DIR, else a private folder in /tmp.
bool runtimeFolder(std::string* out) {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && *xdg == '/') {
        *out = xdg;
        return true;
    }
    std::string dir = "/tmp/lumivane-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return false;
    *out = dir;
    return true;
}

bool socketAddress(const std::string& folder, sockaddr_un* addr) {
    std::string path = folder + "/lumivane.sock";
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (path.size() >= sizeof addr->sun_path) return false;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The answer: "R" when a window was raised, "S" when there was none yet (still starting), then
// a blank, the display and a line end.
constexpr size_t kMaxAnswer = 512;

void askOtherToRaise(const std::string& folder, RunningInstance* other, int waitMs) {
    sockaddr_un addr;
    if (!socketAddress(folder, &addr)) return;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return;
    }
    // The running instance answers a connection as it takes it, and may have answered and
    // closed before the request byte is sent: the send then fails (without SIGPIPE), and the
    // answer waits to be read all the same.
    const char request = 'R';
    ssize_t ignored = send(fd, &request, 1, MSG_NOSIGNAL);
    (void)ignored;
    // The running instance answers between two of its steps; a start-up message of its own can
    // keep it from answering for a while, and then the request waits for it.
    std::string answer;
    char buffer[kMaxAnswer];
    pollfd p{fd, POLLIN, 0};
    while (answer.find('\n') == std::string::npos && answer.size() < kMaxAnswer) {
        const int ready = poll(&p, 1, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    const size_t end = answer.find('\n');
    if (other == nullptr || end == std::string::npos || end < 2 || answer[1] != ' ') return;
    other->answered = true;
    other->raised = answer[0] == 'R';
    other->display = answer.substr(2, end - 2);
}

// ":0" and ":0.0" are the same display: the screen number after the last ':' is left out.
std::string displayOnly(const std::string& display) {
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) return display;
    const size_t dot = display.find('.', colon);
    return dot == std::string::npos ? display : display.substr(0, dot);
}

}  // namespace

bool claimInstanceOrRaiseOther(const char* display, RunningInstance* other, int answerWaitMs) {
    std::string folder;
    if (!runtimeFolder(&folder)) return false;  // no safe place for a lock: run unguarded
    std::string lockPath = folder + "/lumivane.lock";
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        askOtherToRaise(folder, other, answerWaitMs);
        return true;
    }
    g_lockFd = fd;
    g_display = display != nullptr ? display : "";
    sockaddr_un addr;
    if (socketAddress(folder, &addr)) {
        unlink(addr.sun_path);  // a stale socket of an ended run; we hold the lock
        int s = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            listen(s, 4) == 0) {
            g_listenFd = s;
        } else if (s >= 0) {
            close(s);
        }
    }
    return false;
}

void serviceInstanceRequests(bool (*raise)()) {
    if (g_listenFd < 0) return;
    for (;;) {
        int c = accept4(g_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c < 0) return;
        const bool raised = raise != nullptr && raise();
        // A few bytes into a fresh socket: they fit, and a start that has gone loses nothing.
        const std::string answer = std::string(raised ? "R " : "S ") + g_display + "\n";
        ssize_t ignored = send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
        (void)ignored;
        close(c);
    }
}

std::string describeRunningInstance(const RunningInstance& other, const char* ownDisplay) {
    const std::string own = displayOnly(ownDisplay != nullptr ? ownDisplay : "");
    const std::string theirs = displayOnly(other.display);
    if (!other.answered)
        return "Lumivane already runs for this user (one copy runs per user); it was asked to "
               "come to the front but has not answered yet: a message of its own may be open.";
    if (theirs.empty())
        return "Lumivane already runs for this user (one copy runs per user), on no display.";
    const bool elsewhere = theirs != own;
    std::string line = "Lumivane already runs for this user (one copy runs per user)";
    if (elsewhere) line += " on display " + theirs;
    if (!other.raised) return line + "; it is still starting.";
    return line + (elsewhere ? "; its window was brought to the front there."
                             : "; its window was brought to the front.");
}

int instanceRequestHandle() { return g_listenFd; }

void releaseInstance() {
    if (g_listenFd >= 0) close(g_listenFd);
    if (g_lockFd >= 0) close(g_lockFd);
    g_listenFd = g_lockFd = -1;
    g_display.clear();
}

}  // namespace host
