#include "platform/host/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace host {
namespace {

int g_lockFd = -1;
int g_listenFd = -1;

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

void askOtherToRaise(const std::string& folder) {
    sockaddr_un addr;
    if (!socketAddress(folder, &addr)) return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // The running instance may take the connection and close it before the byte is sent:
        // that ends the request well enough, and must not end this start with SIGPIPE.
        const char request = 'R';
        ssize_t ignored = send(fd, &request, 1, MSG_NOSIGNAL);
        (void)ignored;
    }
    close(fd);
}

}  // namespace

bool claimInstanceOrRaiseOther() {
    std::string folder;
    if (!runtimeFolder(&folder)) return false;  // no safe place for a lock: run unguarded
    std::string lockPath = folder + "/lumivane.lock";
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        askOtherToRaise(folder);
        return true;
    }
    g_lockFd = fd;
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

void serviceInstanceRequests(void (*raise)()) {
    if (g_listenFd < 0) return;
    for (;;) {
        int c = accept4(g_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c < 0) return;
        close(c);
        if (raise != nullptr) raise();
    }
}

int instanceRequestHandle() { return g_listenFd; }

void releaseInstance() {
    if (g_listenFd >= 0) close(g_listenFd);
    if (g_lockFd >= 0) close(g_lockFd);
    g_listenFd = g_lockFd = -1;
}

}  // namespace host
