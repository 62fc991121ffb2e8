/*
 * Places the ruler markers on the bottom bar, picks tick and label spacing for a frame count,
 * drives sound scrubbing as the current frame changes, and decides when the bar is redrawn. A
 * dragged marker follows the pointer clamped to the ruler; otherwise rulerX places it by frame
 * index. scrubStep and bottomBarNeedsDrawing keep their memory between calls in caller-owned
 * ScrubState and PanelRepaint.
 */
#include "engine/bottom_bar_layout.h"

#include <algorithm>

namespace {

constexpr int kRulerSpan = kRulerRight - kRulerLeft;

// The rows the markers land on.
constexpr int kCurrentMarkerY = 591;
constexpr int kRangeMarkerY = 589;

int clampToRuler(int32_t x) {
    return std::min(std::max(static_cast<int>(x), kRulerLeft), kRulerRight);
}

BarSprite sprite(AtlasPiece piece, int x, int y) { return BarSprite{piece, x, y}; }

}  // namespace

double rulerX(uint32_t index, uint32_t frameCount) {
    // With 0 or 1 frames the step is 0, so every index lands on kRulerLeft and frameCount - 1 is
    // never used as a divisor. Example: with 11 frames, index 5 lands at kRulerLeft + kRulerSpan /
    // 2.
    const double step = frameCount > 1 ? static_cast<double>(kRulerSpan) / (frameCount - 1) : 0.0;
    return kRulerLeft + index * step;
}

RulerSpacing rulerSpacing(uint32_t n) {
    // By frame count: up to `upTo` frames, a tick every d-th frame and a label every f-th.
    struct Row {
        uint32_t upTo, d, f;
    };
    static constexpr Row kRows[] = {
        {10, 1, 1},   {24, 1, 2},     {50, 1, 5},      {100, 1, 10},    {200, 2, 20},
        {300, 5, 50}, {500, 10, 100}, {1000, 20, 200}, {2000, 40, 400}, {5000, 80, 800},
    };
    // Rows rise by upTo, so the first row with n <= upTo wins. Example: n = 150 gives a tick every
    // 2nd frame and a label every 20th; n = 0 takes the first row.
    for (const Row& row : kRows)
        if (n <= row.upTo) return RulerSpacing{row.d, row.f};
    // 5001 to 9999: labels every 1500 frames, which is no multiple of the tick spacing.
    return RulerSpacing{120, 1500};
}

BarSprite currentFrameMarker(const RulerMarkerInput& in) {
    if (in.currentDragged)
        return sprite(AtlasRulerCurrentDragged, clampToRuler(in.pointerX) - 6, kCurrentMarkerY);
    // AtlasRulerCurrent is 13 wide, so - 6 puts its middle column on the frame's x.
    return sprite(AtlasRulerCurrent, static_cast<int>(rulerX(in.current, in.frameCount) - 6),
                  kCurrentMarkerY);
}

BarSprite rangeStartMarker(const RulerMarkerInput& in) {
    if (in.rangeDragState == RangeDragRulerStart)
        return sprite(AtlasRulerStartDragged, clampToRuler(in.pointerX) - 8, kRangeMarkerY);
    return sprite(AtlasRulerStart, static_cast<int>(rulerX(in.rangeStart, in.frameCount) - 9),
                  kRangeMarkerY);
}

BarSprite rangeEndMarker(const RulerMarkerInput& in) {
    if (in.rangeDragState == RangeDragRulerEnd)
        return sprite(AtlasRulerEndDragged, clampToRuler(in.pointerX) - 4, kRangeMarkerY);
    return sprite(AtlasRulerEnd, static_cast<int>(rulerX(in.rangeEnd, in.frameCount)),
                  kRangeMarkerY);
}

ScrubResult scrubStep(ScrubState& state, uint32_t current, bool audible, uint32_t soundStartFrame,
                      int32_t bytesPerSecond, float framesPerSecond) {
    ScrubResult result{ScrubAction::None, 0};
    if (audible) {
        // A new frame plays from its byte offset. Example: 44100 bytes per second at frame 30,
        // with sound from frame 5 at 25 fps, gives 44100. Frames before soundStartFrame play
        // nothing, but any change still resets the countdown.
        if (static_cast<int64_t>(current) != state.frame) {
            if (current >= soundStartFrame) {
                const double offset = static_cast<double>(bytesPerSecond) *
                                      (current - soundStartFrame) / framesPerSecond;
                // A rate of 0 or an offset past any sound the device can hold plays nothing.
                if (offset >= 0.0 && offset <= 2147483647.0)
                    result = ScrubResult{ScrubAction::Play, static_cast<int64_t>(offset)};
            }
            state.countdown = 4;
        } else if (state.countdown == 0) {
            // Resting: the sound stops on the fifth call, and again at every call after.
            result.action = ScrubAction::Stop;
        } else {
            --state.countdown;
        }
    }
    // Stored even while silent, so a frame reached with sound off is not taken as a change once
    // sound is heard.
    state.frame = static_cast<int32_t>(current);
    return result;
}

bool sameBottomBar(const BottomBarShown& a, const BottomBarShown& b) {
    return a.valid == b.valid && a.hidden == b.hidden && a.frameCount == b.frameCount &&
           a.rangeStart == b.rangeStart && a.rangeEnd == b.rangeEnd && a.current == b.current &&
           a.framesPerSecond == b.framesPerSecond && a.editLayout == b.editLayout &&
           a.lagging == b.lagging && a.currentDragged == b.currentDragged &&
           a.rangeDragState == b.rangeDragState && a.pointerX == b.pointerX;
}

// A change sets two passes, so the bar is drawn on this call and the next. After that it returns
// false until the shown state differs again.
bool bottomBarNeedsDrawing(PanelRepaint& repaint, const BottomBarShown& now) {
    if (!sameBottomBar(repaint.shown, now)) {
        repaint.shown = now;
        repaint.passes = 2;
    }
    if (repaint.passes <= 0) return false;
    --repaint.passes;
    return true;
}
