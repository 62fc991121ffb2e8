// The display and pen switches of the dispatcher. Every change of look is a palette install or a
// canvas redraw; the composite cache keys are dropped only where the composite itself changes.

#include "app/application.h"
#include "app/core/pixel.h"

void Application::redrawCanvas() { addDirtyRect(0, 0, kFrameWidth, kFrameHeight, true); }

void Application::toggleLayout() {
    document.setShowLayout(document.showLayout() == 0 ? 1 : 0);
    // Outside layout editing the pen draws in its kept colour again.
    if (document.showLayout() != 0 && document.editLayout() == 0) penColour = penColourSaved;
    redrawCanvas();
}

void Application::toggleLight() {
    lightOn = lightOn == 0 ? 1 : 0;
    // Frames drawn while the light was off may have changed what the composite showed; turning
    // it on builds the composite for the current frame anyway.
    if (lightOn == 0) lightCacheFrame = kLightCacheInvalid;
    redrawCanvas();
}

// While the layout is edited the pen draws red and the drawing colour waits in penColourSaved:
// the switch changes the kept colour, so that leaving the layout gives the pen the other colour.
void Application::toggleBlackBlue() {
    if (document.editLayout() != 0) {
        penColourSaved = penColourSaved == kBlueWhite ? kBlackWhite : kBlueWhite;
        return;
    }
    const uint8_t next = penColour == kBlueWhite ? kBlackWhite : kBlueWhite;
    penColour = next;
    penColourSaved = next;
}

void Application::toggleInverse() {
    inverseDisplay = inverseDisplay == 0 ? 1 : 0;
    // The light composite is built through the inverse fades under inverse display.
    if (lightOn != 0) lightCacheFrame = kLightCacheInvalid;
    installPalette();
    clearDirtyRects();
    redrawCanvas();
}

void Application::toggleFieldGuide() {
    fieldGuide = fieldGuide == 0 ? 1 : 0;
    // The marks live only on the screen: a redraw of the canvas removes them.
    if (fieldGuide == 0) redrawCanvas();
}
