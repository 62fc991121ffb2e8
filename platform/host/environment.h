#pragma once
// The process environment, for the settings that libraries read from it at start-up (SDL and
// sdl12-compat read theirs when their video subsystem starts).

namespace host {

// Sets name to value, replacing any value the caller had; false when the system refuses.
bool setEnvironment(const char* name, const char* value);

}  // namespace host
