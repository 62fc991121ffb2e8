#pragma once
// What one pass of the event pump found: the pointer, the pen and its buttons, the presses and
// releases of the pass in order, the queued pen samples, the keys, and the time. The platform
// writes it between two steps; the step and everything it runs read it (and clear the key
// entries they act on), so a press and a release in one pass both reach the step.
//
// Plain data, no window system: the engine's pen-to-stroke code and the tests take it as it is.

#include <cstdint>

#include "engine/key_codes.h"

enum InputSource { InputSourceMouse = 0, InputSourceSwitching = 1, InputSourceTablet = 2 };

enum PenButtonBits { PenBitTip = 1, PenBitBarrel1 = 2, PenBitBarrel2 = 4, PenBitEraser = 8 };

constexpr int kPenSampleCapacity = 16;
constexpr int kPenSamplesPerStep = 15;

// The pen tip (or the left button) going down and coming up, in the order it happened since the
// drawing tool last took them: a tap that begins and ends between two steps still reaches the
// tool as a press at its place, then a release. A press holds where the pen went down, with the
// pressure and buttons it touched with; a release holds where the pen was last down, with the
// pressure and buttons it had there. `sample` counts the pen samples queued before it: those
// before a press were taken while the pen hovered, those before a release while it pressed.
// Presses and releases alternate; when taps come faster than the record holds, the later ones
// are dropped whole. The step drops what it did not take.
enum PenEventKind { PenEventPress, PenEventRelease };
struct PenEvent {
    PenEventKind kind;
    double x, y;       // screen position after the zoom-view mapping
    int32_t pressure;  // 0..255 after the response curve
    int32_t buttons;   // PenButtonBits
    int32_t sample;    // 0..15
};
constexpr int kPenEventCapacity = 16;

constexpr int kKeyQueueSize = 64;

// The keyboard, indexed by PC set-1 scan codes (key_codes.h): which keys are down and the queue
// of presses with the character the layout gives for each. A consumer clears the entry of
// `down` it acts on, so one press triggers one action; the modifiers are only read.
struct KeyState {
    uint8_t down[256];  // 1 while the key is down (set again by auto-repeat), 0 after release
    int32_t queue[kKeyQueueSize];
    int32_t typed[kKeyQueueSize];  // the layout's character of each press, 0 when none
    int32_t write;
    int32_t read;
    int32_t count;
};

// The oldest queued key index, removed from the queue; 0 when the queue is empty. *typed gets
// the character the layout gives for that press (0 when none).
inline int popKeyTyped(KeyState& keys, int32_t* typed) {
    *typed = 0;
    if (keys.count <= 0) return 0;
    const int index = keys.queue[keys.read];
    *typed = keys.typed[keys.read];
    keys.read = (keys.read + 1) % kKeyQueueSize;
    --keys.count;
    return index;
}
inline int popKey(KeyState& keys) {
    int32_t typed = 0;
    return popKeyTyped(keys, &typed);
}
// Empties the queue; the table keeps its entries.
inline void flushKeyQueue(KeyState& keys) {
    keys.write = 0;
    keys.read = 0;
    keys.count = 0;
}

// The part of the screen that pointer input is spread over: (0, 0, 800, 600) unzoomed.
struct ZoomView {
    int32_t x, y, width, height;
    bool full() const { return x == 0 && y == 0 && width == 800 && height == 600; }
};

struct InputRecord {
    // The pointer in screen pixels after the zoom-view mapping, and its exact (smoothed) place.
    int32_t x, y;
    double exactX, exactY;
    int32_t button;      // the pen tip or left button down
    int32_t pressure;    // 0..255 after the response curve
    int32_t penButtons;  // PenButtonBits
    int32_t barrel1, barrel2;
    InputSource source;

    PenEvent penEvents[kPenEventCapacity];
    int32_t penEventCount;
    int32_t sampleX[kPenSampleCapacity], sampleY[kPenSampleCapacity];
    int32_t samplePressure[kPenSampleCapacity];
    int32_t sampleCount;

    KeyState keys;

    uint8_t active;      // the window is shown, not an icon: the main loop steps
    uint8_t inputFocus;  // the window has the keyboard
    uint8_t mouseFocus;  // the pointer is over the window
    uint8_t redrawAll;   // everything is to be drawn again
    uint8_t quitRequested;
    uint32_t time;  // the program's millisecond clock at the pass, the one deadlines are kept on
};
