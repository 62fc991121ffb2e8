/*
 * Finds the user's home folder: HOME when it is an absolute path, else the home entry from the
 * password lookup, else an empty string. whyNoHomeFolder puts an empty result into words, and
 * setHomeLookup swaps the lookup.
 */
#include "platform/host/environment.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace host {

namespace {

// The user's entry, read again for every question: it is cheap, and never stale.
bool passwordDatabaseHome(std::string* home) {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // Starts at the system's suggested size, or 16 KiB when there is none, and doubles on ERANGE;
    // once the buffer reaches 1 MiB, a further ERANGE makes the lookup fail.
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    for (;;) {
        struct passwd entry;
        struct passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || found->pw_dir == nullptr) return false;
        *home = found->pw_dir;
        return true;
    }
}

HomeLookup g_homeLookup = passwordDatabaseHome;

bool absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

}  // namespace

bool setEnvironment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }

std::string homeFolder() {
    const char* home = getenv("HOME");
    // An empty or relative HOME is passed over in favour of the password entry.
    if (home != nullptr && home[0] == '/') return home;
    std::string entry;
    if (g_homeLookup(&entry) && absolute(entry)) return entry;
    return std::string();
}

std::string whyNoHomeFolder() {
    if (!homeFolder().empty()) return std::string();
    const char* home = getenv("HOME");
    std::string why = home == nullptr ? "HOME is not set"
                      : home[0] == '\0'
                          ? "HOME is empty"
                          : "HOME (\"" + std::string(home) + "\") is not an absolute path";
    std::string entry;
    // The lookup runs again to tell a failed lookup apart from an entry whose home is missing or
    // relative.
    if (!g_homeLookup(&entry))
        return why + ", and the password database has no entry for this user";
    return why + ", and the password database gives this user no home folder";
}

void setHomeLookup(HomeLookup lookup) {
    // Null restores the password-database lookup, so g_homeLookup is never null.
    g_homeLookup = lookup != nullptr ? lookup : passwordDatabaseHome;
}

}  // namespace host
