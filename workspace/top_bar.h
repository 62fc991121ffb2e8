#pragma once
// The top bar (y 0..11): the status line at the left, the title in the middle, and at the
// right the lit user-menu and setup buttons and the state icons of the pen, the light table,
// the layout and the sound.

#include "app/desk_panels.h"
#include "workspace/desk_context.h"

class DeskPanels;

class TopBar {
public:
    // Works out the status line and the title and paints the bar whole, its background from the
    // atlas first, only when any of it changed, twice then, once for each display buffer.
    void update(DeskContext& desk, const DeskPanels& panels);
    // What the bar shows now; the status line is kept as the last update worked it out.
    TopBarSignature state(DeskContext& desk, const DeskPanels& panels);
    const char* statusText() const { return statusText_; }

    // Its place was drawn over: the next two updates paint it whatever it shows.
    void invalidate() { shown_.invalidate(); }

private:
    PanelShown<TopBarSignature> shown_;
    char statusText_[256] = "Ready";
};
