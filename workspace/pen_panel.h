#pragma once
// The pen panel (x 768..799, y 28..139): the size and shade sliders of the pen, or of the
// eraser while erasing or while the eraser end touches, over the two switches that make size
// and shade follow the pressure. Drawn by every mode that shows the desk; takes the pen only
// on the desk itself. Painted only when what it shows changed (app/desk_panels.h).

#include <cstdint>

#include "app/desk_context.h"
#include "app/desk_panels.h"
#include "engine/pen_panel_layout.h"
#include "engine/press_rules.h"

class DeskPanels;

class PenPanel {
public:
    // One call of a desk step: the pen, then the painting.
    void update(DeskContext& desk, const DeskPanels& panels);
    // Something painted over the panel: it paints itself again.
    void invalidate() { shown_.invalidate(); }

private:
    // What the panel shows: the set (pen or eraser), its two values and switches, and the
    // pressed and dragged states.
    struct Signature {
        int32_t eraser;
        int32_t size;
        int32_t shade;
        int32_t pressureSize;
        int32_t pressureShade;
        int32_t dragged;  // PenPanelPart of the slider being dragged
        int32_t pressed;  // PenPanelPart of the switch being pressed
    };

    void draw(DeskContext& desk, const Signature& now);

    // The pen between calls.
    int32_t penWasDown_ = 0;
    PenPanelPart dragged_ = PenPanelPart::None;
    int32_t dragStartY_ = kPenPanelTop;
    int32_t dragStartValue_ = 0;
    TapPress switchPress_;  // target: the PenPanelPart of the switch
    PanelShown<Signature> shown_;
};
