#pragma once
// How every control of the desk reads the pen. The desk is immediate-mode: each control sees
// the pen once a step and remembers what it saw at its previous call, so presses, holds and
// releases are edges between two calls. The rules all controls share:
//
// - A tap acts on release: a press arms the place it went down on, and the control acts only
//   when the pen comes up over that same place. Coming up anywhere else does nothing.
// - A long press opens options: a press held more than kLongPressTicks ticks (1/100 s) on a
//   command that has options hands the press over to the option popup.
// - A press outside the allowed area is swallowed: a press that began where the control takes
//   none (off its places, or while the pen belongs to the drawing tool) never acts on it, even
//   when the pen slides onto the control before it comes up.

#include <cstdint>

// Held longer than this many ticks, a press opens the option popup.
constexpr int32_t kLongPressTicks = 40;

// What the pen did between a control's previous call and this one.
enum class PenEdge : uint8_t {
    Up,        // up then, up now
    Pressed,   // up then, down now: a fresh press
    Held,      // down then, down now
    Released,  // down then, up now
};

// The edge from the pen now (`down`, the input record's button) and the control's memory of its
// previous call, which is brought up to date.
PenEdge takePenEdge(int32_t down, int32_t& wasDown);

// The same edge for the controls that share the pen with the drawing tool through the
// Application's captured flag instead of a memory of their own: a fresh press is the pen down
// while nothing has captured it, a release is the pen up while it is still captured.
inline PenEdge capturedPenEdge(int32_t down, int32_t captured) {
    if (down != 0) return captured != 0 ? PenEdge::Held : PenEdge::Pressed;
    return captured != 0 ? PenEdge::Released : PenEdge::Up;
}

inline bool isPenDown(PenEdge edge) { return edge == PenEdge::Pressed || edge == PenEdge::Held; }

// Whether a press held for `holdTicks` ticks is a long press.
inline bool isLongPress(int32_t holdTicks) { return holdTicks > kLongPressTicks; }

// The hold time of the pen: a fresh press restarts the whole-tick counter `tickCount` (the
// ticker's, counting on from there), a held pen reads it, an up pen has held for 0 ticks.
int32_t holdTicksAt(PenEdge edge, int32_t& tickCount);

// One control's press: what it went down on, given back when the pen comes up over the same
// thing. Targets are the control's own numbers (a cell, an icon's command, a switch); kNoTarget
// is "none of them".
struct TapPress {
    static constexpr int32_t kNoTarget = -1;

    int32_t target = kNoTarget;

    // Once per call. `under` is the target under the pen now (kNoTarget off the control);
    // `takes` says whether the control may take a fresh press now (the pen is free, the
    // desk is in the right mode). Gives the target to act on: the armed one, at a release over
    // it; otherwise kNoTarget. A press it cannot take arms nothing and is so swallowed.
    int32_t update(PenEdge edge, int32_t under, bool takes);

    bool armed() const { return target != kNoTarget; }
    // The press runs nothing any more, even if the pen comes back over its place.
    void cancel() { target = kNoTarget; }
};
