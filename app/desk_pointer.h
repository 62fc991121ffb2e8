#pragma once
// What the stylus buttons and the tooltip keep between two desk steps, beside the
// Application's own fields. setDeskDefaults starts them afresh.

#include <cstdint>

// A barrel button went down while single functions are on: its release runs the function.
extern int32_t g_singleFunctionArmed[2];
// The comma and full-stop keys as the previous call of the stylus buttons saw them.
extern int32_t g_markingKeyWasDown[2];

// Calls with the pen up and still at the same spot, and whether the balloon is wanted.
extern int32_t g_tooltipStillFrames;
extern int32_t g_tooltipVisible;
// Where the pen came to rest: the stillness count began there.
extern int32_t g_tooltipStillX, g_tooltipStillY;
// The balloon on the screen: drawn, its left x, its anchor's y and its width of slices.
struct BalloonShown {
    int32_t drawn;
    int32_t left;
    int32_t anchorY;
    int32_t slices;
};
extern BalloonShown g_balloonShown;

// Steps with the pen resting before the balloon shows.
constexpr int32_t kTooltipDelay = 100;

void resetDeskPointerState();
