/*
 * Turns the pen's button into edges against a remembered state, gives the hold time for the
 * long-press test, and arms a tap target on a press that acts only on a release over the same
 * target.
 */
#include "engine/press_rules.h"

PenEdge takePenEdge(int32_t down, int32_t& wasDown) {
    const bool now = down != 0;
    const bool before = wasDown != 0;
    wasDown = now ? 1 : 0;
    if (now) return before ? PenEdge::Held : PenEdge::Pressed;
    return before ? PenEdge::Released : PenEdge::Up;
}

int32_t holdTicksAt(PenEdge edge, int32_t& tickCount) {
    switch (edge) {
        case PenEdge::Pressed:
            // Resetting the counter on the press makes every later Held edge read the ticks since
            // this press.
            tickCount = 0;
            return 0;
        case PenEdge::Held:
            return tickCount;
        default:
            return 0;
    }
}

int32_t TapPress::update(PenEdge edge, int32_t under, bool takes) {
    switch (edge) {
        case PenEdge::Pressed:
            // A press off the control, or one it may not take, is swallowed: nothing is armed.
            target = takes ? under : kNoTarget;
            return kNoTarget;
        case PenEdge::Held:
            return kNoTarget;
        case PenEdge::Released: {
            // Armed on 3 and released over 3 gives 3; released over 4 or off the control gives
            // kNoTarget.
            const int32_t acted = target != kNoTarget && under == target ? target : kNoTarget;
            target = kNoTarget;
            return acted;
        }
        case PenEdge::Up:
        default:
            target = kNoTarget;
            return kNoTarget;
    }
}
