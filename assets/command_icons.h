#pragma once

#include <cstdint>

#include "engine/atlas.h"
#include "engine/command_table.h"

// The command icons of the skin picture: one 32 x 32 pictogram per command with an icon
// cell in the command table, each in a normal and a highlighted ("held") form. Every pixel written
// is an opaque interface colour (2..31 except 16), never the transparent 0 or 1,
// because the desk redraws icons over each other without erasing.
constexpr int kCommandIconSize = kAtlasIconSize;

// Draws the icon of command `id` into dst, a 32 x 32 block of a picture whose rows
// are `pitch` bytes apart. Ids of commands without an icon, and of none, draw nothing.
void drawCommandIcon(int id, bool highlighted, uint8_t* dst, int pitch);
