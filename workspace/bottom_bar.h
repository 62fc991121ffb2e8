#pragma once
// The bottom bar under the canvas (y 588..599): the frame count, the range, the current frame
// and the frame rate as numbers, and between them the ruler of all frames with the current-frame
// marker and the two range markers. While the current-frame marker is dragged the loaded sound
// plays from the frame under it.

#include "app/desk_context.h"
#include "engine/bottom_bar_layout.h"
#include "workspace/number_fields.h"

class DeskPanels;

class BottomBar {
public:
    // The desk's step calls it every step, playback once per shown frame. It draws only when
    // what it shows changed or its place was drawn over, twice then, once for each display
    // buffer: an idle desk leaves the bar as it is on the screen.
    void update(DeskContext& desk, const DeskPanels& panels);
    // The bar's number fields take their taps (number_fields.h).
    NumberFields fields;
    // Its place was drawn over: the next two calls draw it whatever it shows.
    void invalidate() { invalidatePanel(repaint_); }

private:
    PanelRepaint repaint_{};
    ScrubState scrub_{};
};
