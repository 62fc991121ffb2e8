#pragma once
// The process environment, for the settings that libraries read from it at start-up (SDL and
// sdl12-compat read theirs when their video subsystem starts), and the user's home folder.

#include <string>

namespace host {

// Sets name to value, replacing any value the caller had; false when the system refuses.
bool setEnvironment(const char* name, const char* value);

// The user's home folder: $HOME when it names an absolute path; otherwise, as shells take it,
// the home folder that the password database gives the user running the program. Empty when
// neither gives one (an entry whose folder is not an absolute path gives none).
std::string homeFolder();

// Why homeFolder is empty, in a sentence's words ("HOME is not set, and the password database
// gives this user no home folder"); empty when it is not.
std::string whyNoHomeFolder();

// The password database's home folder of the user running the program: true with the folder,
// false when the user has no entry. Tests put another lookup in its place; null restores it.
using HomeLookup = bool (*)(std::string* home);
void setHomeLookup(HomeLookup lookup);

}  // namespace host
