#pragma once
// The bottom bar on plain values: where the ruler puts each frame, which frames get a tick and
// a label, where the three markers land, the scrub of the sound while the current-frame marker
// is dragged, and the record of what the bar shows, by which the desk tells whether the bar must
// be drawn again. The Application draws it (workspace/bottom_bar.cpp).

#include <cstdint>

#include "engine/atlas.h"
#include "engine/range_drag.h"

// The ruler spans screen x 187..664; its ticks are on rows 590..592 and its labels at row 594.
constexpr int kRulerLeft = 187;
constexpr int kRulerRight = 664;
constexpr int kBottomBarY = 588;
constexpr int kBottomBarHeight = 12;

// The screen x of frame i (counted from 0) of n frames: 187 + i x 477 / (n - 1), 187 for one
// frame. A pixel position is this truncated.
double rulerX(uint32_t index, uint32_t frameCount);

// A tick at every `tickEvery`-th frame, a label and a major tick at every `labelEvery`-th.
struct RulerSpacing {
    uint32_t tickEvery;
    uint32_t labelEvery;
};
RulerSpacing rulerSpacing(uint32_t frameCount);

// One tick or label of the ruler, in the order the bar draws them.
struct RulerMark {
    int x;       // the tick
    int labelX;  // the label's left edge
    bool tick;
    bool major;
    bool label;
    uint32_t number;  // the label: the frame counted from 1
};
// Calls mark(RulerMark) for every frame of n that has a tick or a label: the tick at
// trunc(x(i)), the label's x at trunc(x(i) - 2 x its characters).
template <class Mark>
void forEachRulerMark(uint32_t frameCount, Mark mark);

// Where a sprite of the bar lands and which atlas piece it is.
struct BarSprite {
    AtlasPiece piece;
    int x, y;
};
// What the markers need: the frames, and the pointer x while a marker is dragged.
struct RulerMarkerInput {
    uint32_t frameCount;
    uint32_t current;  // frames of the layer counted from its first
    uint32_t rangeStart;
    uint32_t rangeEnd;
    bool currentDragged;
    int32_t rangeDragState;  // RangeDrag; the ruler's own markers are dragged in RangeDragRuler*
    int32_t pointerX;
};
BarSprite currentFrameMarker(const RulerMarkerInput& in);
BarSprite rangeStartMarker(const RulerMarkerInput& in);
BarSprite rangeEndMarker(const RulerMarkerInput& in);

// The scrub: the frame the previous call saw and the calls left before a resting scrub stops
// the sound.
struct ScrubState {
    int32_t frame;
    int32_t countdown;
};
enum class ScrubAction { None, Play, Stop };
struct ScrubResult {
    ScrubAction action;
    int64_t byteOffset;  // for Play
};
// One call of the bar while the current-frame marker is dragged. `audible` is a sound loaded
// and not muted; without it only the remembered frame follows.
ScrubResult scrubStep(ScrubState& state, uint32_t current, bool audible, uint32_t soundStartFrame,
                      int32_t bytesPerSecond, float framesPerSecond);

// Everything the bar's picture depends on. Two equal records give the same picture.
struct BottomBarShown {
    int32_t valid;   // 1 in every record made from the desk; a zero-filled record shows nothing
    int32_t hidden;  // the interface is hidden: the bar's place is left empty
    uint32_t frameCount;
    uint32_t rangeStart;
    uint32_t rangeEnd;
    uint32_t current;
    float framesPerSecond;
    int32_t editLayout;
    int32_t lagging;
    int32_t currentDragged;
    int32_t rangeDragState;
    int32_t pointerX;  // the clamped pointer while a marker is dragged, else 0
};
bool sameBottomBar(const BottomBarShown& a, const BottomBarShown& b);

// The screen shows the bar in up to two display buffers: a changed bar is drawn at two
// consecutive calls, an unchanged one not at all.
struct PanelRepaint {
    int32_t passes;
    BottomBarShown shown;
};
// Whether the bar must be drawn now, given what it should show; remembers it.
bool bottomBarNeedsDrawing(PanelRepaint& repaint, const BottomBarShown& now);
// The bar's place was drawn over: the next two calls draw it whatever it shows.
inline void invalidatePanel(PanelRepaint& repaint) { repaint.passes = 2; }

// ---- inline definitions ----

template <class Mark>
void forEachRulerMark(uint32_t frameCount, Mark mark) {
    if (frameCount == 0) return;
    const RulerSpacing s = rulerSpacing(frameCount);
    for (uint32_t i = 0; i < frameCount; ++i) {
        const bool tick = i % s.tickEvery == s.tickEvery - 1 || i == 0;
        const bool label = i % s.labelEvery == s.labelEvery - 1 || i == 0;
        if (!tick && !label) continue;
        const double x = rulerX(i, frameCount);
        uint32_t number = i + 1;
        int digits = 1;
        for (uint32_t v = number; v >= 10; v /= 10) ++digits;
        RulerMark m;
        m.x = static_cast<int>(x);
        m.tick = tick;
        m.major = i % s.labelEvery == s.labelEvery - 1;
        m.label = label;
        m.number = number;
        m.labelX = static_cast<int>(x - 2.0 * digits);
        mark(m);
    }
}
