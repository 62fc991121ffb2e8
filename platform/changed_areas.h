#pragma once
// What a step changed on the screen, found by comparing the screen's pixels with a copy of
// what was last presented. The comparison, not a record kept by each drawing operation, says
// what must be shown: nothing that writes the screen can be left out, and the parts of the
// desk that draw the same pixels again every step (bars, guides, the pointer at rest) cost no
// presentation.

#include "engine/surface.h"

// At most this many areas come from one comparison; further changes widen the last one.
constexpr int kMaxChangedAreas = 32;

// Rows a band of changed rows may skip and still be one area: fewer, slightly larger areas
// cost less to present than many thin ones.
constexpr int kChangedAreaRowGap = 4;

// Compares `current` with `presented` (the same size), copies every changed pixel into
// `presented`, and writes the changed areas into `areas`: bands of changed rows, each as wide
// as the changes in it. Gives the number of areas (0 when nothing changed).
int takeChangedAreas(const Surface& current, const Surface& presented, Rect* areas);
