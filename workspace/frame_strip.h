#pragma once
// The frame strip: seventeen thumbnails of the current layer at the desk's left edge
// (x 0..47, y 12..587). It keeps the pen's press on it, its scroll and what it last painted;
// the layer and its range are the app's, read and changed through DeskContext.

#include <cstdint>

#include "app/desk_context.h"
#include "app/desk_panels.h"

class DeskPanels;

class FrameStrip {
public:
    // Drawn when what it shows changed, and on the desk the pen's taps and drags, once a step.
    void update(DeskContext& desk, const DeskPanels& panels);
    // The strip's first row, kStripFollows while it follows the current frame.
    int32_t top() const { return top_; }
    void setTop(int32_t top) { top_ = top; }
    // The frame under the pointer; -1 outside the strip, last + 1 below the last frame.
    int32_t frameAt(DeskContext& desk) const;
    // The X-sheet strip mode, toggled by its command; it ends when the strip is used.
    bool xStripMode() const { return xStripMode_; }
    void toggleXStripMode() { xStripMode_ = !xStripMode_; }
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
    int32_t top_ = kStripFollows;
    bool xStripMode_ = false;
};
