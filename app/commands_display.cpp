// The display and pen switches of the dispatcher. Every change of look is a palette install or a
// canvas redraw; the composite cache keys are dropped only where the composite itself changes.

#include "app/application.h"
#include "engine/pixel.h"

void Application::redrawCanvas() { addDirtyRect(0, 0, kFrameWidth, kFrameHeight, true); }

void Application::toggleLayout() {
    document.setShowLayout(document.showLayout() == 0 ? 1 : 0);
    // Outside layout editing the pen draws in its kept colour again.
    if (document.showLayout() != 0 && document.editLayout() == 0)
        tool.penColour = tool.penColourSaved;
    redrawCanvas();
}

void Application::toggleLight() {
    lightTable.on = lightTable.on == 0 ? 1 : 0;
    redrawCanvas();
}

// While the layout is edited the pen draws red and the drawing colour waits in penColourSaved:
// the switch changes the kept colour, so that leaving the layout gives the pen the other colour.
void Application::toggleBlackBlue() {
    if (document.editLayout() != 0) {
        tool.penColourSaved = tool.penColourSaved == kBlueWhite ? kBlackWhite : kBlueWhite;
        return;
    }
    const uint8_t next = tool.penColour == kBlueWhite ? kBlackWhite : kBlueWhite;
    tool.penColour = next;
    tool.penColourSaved = next;
}

void Application::toggleInverse() {
    view.setInverseDisplay(view.inverseDisplay() == 0 ? 1 : 0);
    installPalette();
    clearDirtyRects();
    redrawCanvas();
}

void Application::toggleFieldGuide() {
    view.setFieldGuide(view.fieldGuide() == 0 ? 1 : 0);
    // The marks live only on the screen: a redraw of the canvas removes them.
    if (view.fieldGuide() == 0) redrawCanvas();
}
