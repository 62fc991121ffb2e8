#pragma once
// The frame strip: seventeen thumbnails of the current layer at the desk's left edge
// (x 0..47, y 12..587). It keeps the pen's press on it and what it last painted; the layer,
// its range and the strip's scroll are the app's, read and changed through DeskContext.

#include <cstdint>

#include "app/desk_panels.h"
#include "workspace/desk_context.h"

class FrameStrip {
public:
    // Drawn when what it shows changed, and on the desk the pen's taps and drags, once a step.
    void update(DeskContext& desk);
    // Its place was drawn over: the next two updates paint it whatever it shows.
    void invalidate() { shown_.invalidate(); }

private:
    void paint(DeskContext& desk, const StripLayout& strip);
    void draw(DeskContext& desk, const StripLayout& strip);
    void handlePen(DeskContext& desk, const StripLayout& strip);

    StripShown shown_;
    int32_t pressedRow_ = -1;   // the frame pressed in the strip, -1 when none
    int32_t sourceFrame_ = 0;   // the original of the pressed frame
    int32_t lastFilled_ = 0;    // the row the copy drag was last over
    bool copyArmed_ = false;    // the press may copy frames
    int32_t eraserAnchor_ = 0;  // where the eraser-end selection began
    int32_t penWasDown_ = 0;    // the pen button at the previous call
};
