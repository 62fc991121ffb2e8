#pragma once
// The top bar (y 0..11): the status line at the left, the title in the middle, and at the
// right the lit user-menu and setup buttons and the state icons of the pen, the light table,
// the layout and the sound.

#include "app/desk_context.h"
#include "app/desk_panels.h"
#include "engine/press_rules.h"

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
    // Taps on the setup button, once a desk step after the bottom bar's fields: the release
    // over the button that was pressed enters the setup screen.
    void handleSetupButton(DeskContext& desk, const DeskPanels& panels);
    // The button lit while a press on it is armed; the setup screen that opens puts it out.
    bool setupPressed() const { return setupPressed_; }
    void releaseSetupButton() { setupPressed_ = false; }

private:
    PanelShown<TopBarSignature> shown_;
    char statusText_[256] = "Ready";
    bool setupPressed_ = false;
    int32_t setupPenWasDown_ = 0;
    TapPress setupPress_;
};
