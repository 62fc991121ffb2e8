#pragma once
// How SDL shows the program's 8-bit screen, chosen before SDL starts.

namespace host {

// Sets the presentation settings of SDL 2 and sdl12-compat that fit a 2D 8-bit program (see
// the definition for why); a setting the user already made in the environment is kept.
void chooseDisplaySettings();

}  // namespace host
